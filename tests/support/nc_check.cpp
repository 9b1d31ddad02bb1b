// Runs every NC program the tests kept (tests/support/nc_keep.h) through an
// independent NC interpreter, LinuxCNC's rs274, and judges what it would
// make the machine do:
//   - the interpreter takes the program without an error;
//   - every arc ends on its circle within 0.001 mm (or more where the
//     check says so in an "arcs" line, for programs of coarser digits);
//   - no tool-centre point of a cutting move comes nearer to the part than
//     the clearance, less 0.001 mm (or less where the check says so in an
//     "inside" line; approach and retreat included) and less what the
//     interpreter's report rounds off the points (a clearance below that
//     lets the path onto the part by no more than the difference);
//   - where the program has no part but a path drawn for the tool centre
//     (material "along"), every point of a cutting move lies the
//     clearance from that path, within the "along" tolerance;
//   - where the check asks for it (a "reach" line), the cut also leaves
//     nothing behind: every point of the outline that the tool can touch
//     (all but the corners it cannot enter and the points where a tool
//     standing square to the outline would stand in the part: a trough
//     or a step narrower than the tool) lies within the clearance and
//     that reach of some tool-centre point of a cutting move.
// rs274 compensates the tool radius itself for 1:1 programs, so the path
// judged is always the tool centre it computes.
//
// Usage: nc_check <folder of kept programs>. Exit 0 when every program
// passes, 1 when one fails, 77 (skipped) when rs274 is not installed.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "nc_dialect.h"

namespace fs = std::filesystem;

namespace {

using ncdialect::classDialect;
using ncdialect::dNumbers;
using ncdialect::inUnits;
using ncdialect::prepare;
using ncdialect::toolNumbers;

constexpr double Tolerance = 0.001;
constexpr int SkipCode = 77;
constexpr double MmPerInch = 25.4;
// The interpreter reports positions to 0.0001 mm: a point it reports lies
// up to this far from the point the program names.
constexpr double ReportRounding = 0.00005 * std::numbers::sqrt2;
// Tool-path arcs are judged as chords no further than this from the arc.
constexpr double ChordError = 1e-5;

struct Pt {
    double x, y;
};

Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt operator*(Pt a, double k) { return {a.x * k, a.y * k}; }
double dot(Pt a, Pt b) { return a.x * b.x + a.y * b.y; }
double cross(Pt a, Pt b) { return a.x * b.y - a.y * b.x; }
double len(Pt a) { return std::hypot(a.x, a.y); }

// An outline figure: a segment, or an arc anticlockwise from a0 over sweep
// (radians; a whole circle has sweep 2 pi).
struct Figure {
    bool arc = false;
    Pt a{}, b{};
    Pt c{};
    double r = 0.0, a0 = 0.0, sweep = 0.0;
};

struct Check {
    std::string test;
    std::string material = "none";
    double clearance = 0.0;
    double diameter = 0.0;
    bool wireCut = false;
    // Class NC programs are written for controls of the Fanuc kind; see
    // classDialect below for what is mapped for rs274.
    bool classDialect = false;
    double unit = 1.0;  // millimetres of a number word without a point
    // How much farther than the clearance the cut may pass from the
    // outline; below 0 when the check does not ask.
    double reach = -1.0;
    // How much nearer than the clearance the tool centre may come: the
    // cut of the last digit unless the check asks for less.
    double inside = Tolerance;
    // Material "along": how far the tool centre may lie from the outline
    // (the path drawn for it), more or less than the clearance.
    double along = Tolerance;
    // How far an arc may end off its circle: the cut of the last digit of
    // a program of thousandths unless the check says more.
    double arcs = Tolerance;
    std::vector<Figure> outline;
};

double normal(double a)
{
    a = std::fmod(a, 2.0 * std::numbers::pi);
    return a < 0.0 ? a + 2.0 * std::numbers::pi : a;
}

bool withinArc(const Figure& f, Pt p)
{
    if (f.sweep >= 2.0 * std::numbers::pi - 1e-12)
        return true;
    return normal(std::atan2(p.y - f.c.y, p.x - f.c.x) - f.a0) <= f.sweep;
}

Pt arcPoint(const Figure& f, double t) { return {f.c.x + f.r * std::cos(t), f.c.y + f.r * std::sin(t)}; }

double pointSegment(Pt p, Pt a, Pt b)
{
    const Pt d = b - a;
    const double l2 = dot(d, d);
    const double t = l2 > 0.0 ? std::clamp(dot(p - a, d) / l2, 0.0, 1.0) : 0.0;
    return len(p - (a + d * t));
}

double pointFigure(Pt p, const Figure& f)
{
    if (!f.arc)
        return pointSegment(p, f.a, f.b);
    if (withinArc(f, p))
        return std::fabs(len(p - f.c) - f.r);
    return std::min(len(p - arcPoint(f, f.a0)), len(p - arcPoint(f, f.a0 + f.sweep)));
}

bool segmentsCross(Pt a, Pt b, Pt c, Pt d)
{
    const double d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
    const double d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// Exact distance between the segment ab and an outline figure.
double segmentFigure(Pt a, Pt b, const Figure& f)
{
    double best = std::min(pointFigure(a, f), pointFigure(b, f));
    if (!f.arc) {
        if (segmentsCross(a, b, f.a, f.b))
            return 0.0;
        return std::min({best, pointSegment(f.a, a, b), pointSegment(f.b, a, b)});
    }
    if (f.sweep < 2.0 * std::numbers::pi - 1e-12)
        best = std::min({best, pointSegment(arcPoint(f, f.a0), a, b),
                         pointSegment(arcPoint(f, f.a0 + f.sweep), a, b)});
    const Pt d = b - a;
    const double l2 = dot(d, d);
    if (l2 <= 0.0)
        return best;
    // Nearest point of the line to the centre, and where it meets the circle.
    const double t = std::clamp(dot(f.c - a, d) / l2, 0.0, 1.0);
    const Pt q = a + d * t;
    if (withinArc(f, q))
        best = std::min(best, std::fabs(len(q - f.c) - f.r));
    const double tm = dot(f.c - a, d) / l2;
    const double h2 = f.r * f.r - std::pow(len(a + d * tm - f.c), 2);
    if (h2 >= 0.0) {
        const double dt = std::sqrt(h2 / l2);
        for (double s : {tm - dt, tm + dt})
            if (s >= 0.0 && s <= 1.0 && withinArc(f, a + d * s))
                return 0.0;
    }
    return best;
}

// The outline as a polygon of fine chords, for telling inside from outside.
std::vector<std::pair<Pt, Pt>> polygonOf(const std::vector<Figure>& outline)
{
    // Corners on a nanometre grid: an arc end worked out by cos and sin
    // then meets its neighbour's end exactly, and a ray through that
    // corner crosses the outline once, not twice.
    const auto snap = [](Pt p) {
        return Pt{std::round(p.x * 1e9) / 1e9, std::round(p.y * 1e9) / 1e9};
    };
    std::vector<std::pair<Pt, Pt>> edges;
    for (const Figure& f : outline) {
        if (!f.arc) {
            edges.push_back({snap(f.a), snap(f.b)});
            continue;
        }
        const int n = std::max(8, static_cast<int>(std::ceil(f.sweep / (std::numbers::pi / 360.0))));
        for (int k = 0; k < n; ++k)
            edges.push_back({snap(arcPoint(f, f.a0 + f.sweep * k / n)),
                             snap(arcPoint(f, f.a0 + f.sweep * (k + 1) / n))});
    }
    return edges;
}

// The polygon's edges by the bands of y they span: a ray from a point
// crosses only edges of the point's band, so an outline of many thousand
// figures is not walked whole for every piece of a long program.
class Bands {
public:
    explicit Bands(const std::vector<std::pair<Pt, Pt>>& edges) : m_Edges(edges)
    {
        if (edges.empty())
            return;
        m_Low = m_High = edges.front().first.y;
        for (const auto& [a, b] : edges) {
            m_Low = std::min({m_Low, a.y, b.y});
            m_High = std::max({m_High, a.y, b.y});
        }
        m_Bands.resize(std::clamp<std::size_t>(edges.size() / 8, 1, 1 << 16));
        for (std::size_t e = 0; e < edges.size(); ++e) {
            const auto& [a, b] = edges[e];
            for (std::size_t k = band(std::min(a.y, b.y)); k <= band(std::max(a.y, b.y)); ++k)
                m_Bands[k].push_back(e);
        }
    }
    bool inside(Pt p) const
    {
        if (m_Bands.empty())
            return false;
        bool in = false;
        for (const std::size_t e : m_Bands[band(p.y)]) {
            const auto& [a, b] = m_Edges[e];
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
                in = !in;
        }
        return in;
    }

private:
    std::size_t band(double y) const
    {
        const double t = m_High > m_Low ? (y - m_Low) / (m_High - m_Low) : 0.0;
        const double n = static_cast<double>(m_Bands.size());
        return static_cast<std::size_t>(std::clamp(t * n, 0.0, n - 1.0));
    }

    const std::vector<std::pair<Pt, Pt>>& m_Edges;
    double m_Low = 0.0, m_High = 0.0;
    std::vector<std::vector<std::size_t>> m_Bands;
};

struct Box {
    double x1, y1, x2, y2;
};

Box boxOf(const Figure& f)
{
    Box b{std::min(f.a.x, f.b.x), std::min(f.a.y, f.b.y), std::max(f.a.x, f.b.x),
          std::max(f.a.y, f.b.y)};
    if (!f.arc)
        return b;
    const Pt s = arcPoint(f, f.a0), e = arcPoint(f, f.a0 + f.sweep);
    b = {std::min(s.x, e.x), std::min(s.y, e.y), std::max(s.x, e.x), std::max(s.y, e.y)};
    // The circle's extremes that the arc passes.
    if (withinArc(f, f.c + Pt{1.0, 0.0}))
        b.x2 = f.c.x + f.r;
    if (withinArc(f, f.c + Pt{0.0, 1.0}))
        b.y2 = f.c.y + f.r;
    if (withinArc(f, f.c + Pt{-1.0, 0.0}))
        b.x1 = f.c.x - f.r;
    if (withinArc(f, f.c + Pt{0.0, -1.0}))
        b.y1 = f.c.y - f.r;
    return b;
}

double boxesApart(const Box& a, const Box& b)
{
    return std::hypot(std::max({0.0, b.x1 - a.x2, a.x1 - b.x2}),
                      std::max({0.0, b.y1 - a.y2, a.y1 - b.y2}));
}

// The outline's figures by the squares their bounds touch: a piece is
// measured only against figures whose bounds come nearer than the limit,
// the only ones that can.
class Squares {
public:
    Squares(const std::vector<Figure>& figures, double side) : m_Figures(figures), m_Side(side)
    {
        for (const Figure& f : figures)
            m_Boxes.push_back(boxOf(f));
        if (figures.empty() || !(side > 0.0))
            return;
        m_Area = m_Boxes.front();
        for (const Box& b : m_Boxes)
            m_Area = {std::min(m_Area.x1, b.x1), std::min(m_Area.y1, b.y1),
                      std::max(m_Area.x2, b.x2), std::max(m_Area.y2, b.y2)};
        // No more than a few million squares, however far the outline
        // reaches.
        m_Side = std::max(side, std::sqrt((m_Area.x2 - m_Area.x1) * (m_Area.y2 - m_Area.y1) / MostSquares));
        m_Columns = static_cast<std::size_t>(std::floor((m_Area.x2 - m_Area.x1) / m_Side)) + 1;
        m_Rows = static_cast<std::size_t>(std::floor((m_Area.y2 - m_Area.y1) / m_Side)) + 1;
        m_Squares.resize(m_Columns * m_Rows);
        for (std::size_t i = 0; i < m_Boxes.size(); ++i)
            for (std::size_t y = row(m_Boxes[i].y1); y <= row(m_Boxes[i].y2); ++y)
                for (std::size_t x = column(m_Boxes[i].x1); x <= column(m_Boxes[i].x2); ++x)
                    m_Squares[y * m_Columns + x].push_back(i);
    }
    // The distance from ab to the nearest figure when it is below limit,
    // otherwise a distance of limit or more.
    double nearest(Pt a, Pt b, double limit) const
    {
        double best = 1e300;
        if (m_Squares.empty() || !(limit > 0.0))
            return best;
        const Box piece{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                        std::max(a.y, b.y)};
        for (std::size_t y = row(piece.y1 - limit); y <= row(piece.y2 + limit); ++y)
            for (std::size_t x = column(piece.x1 - limit); x <= column(piece.x2 + limit); ++x)
                for (const std::size_t i : m_Squares[y * m_Columns + x])
                    if (boxesApart(piece, m_Boxes[i]) < limit)
                        best = std::min(best, segmentFigure(a, b, m_Figures[i]));
        return best;
    }

private:
    static constexpr double MostSquares = 4e6;

    std::size_t cell(double v, double from, std::size_t count) const
    {
        const double k = std::floor((v - from) / m_Side);
        return static_cast<std::size_t>(std::clamp(k, 0.0, static_cast<double>(count) - 1.0));
    }
    std::size_t column(double x) const { return cell(x, m_Area.x1, m_Columns); }
    std::size_t row(double y) const { return cell(y, m_Area.y1, m_Rows); }

    const std::vector<Figure>& m_Figures;
    double m_Side;
    std::vector<Box> m_Boxes;
    Box m_Area{};
    std::size_t m_Columns = 0, m_Rows = 0;
    std::vector<std::vector<std::size_t>> m_Squares;
};

bool readCheck(const fs::path& file, Check& check, std::string& error)
{
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "test") {
            words >> check.test;
        } else if (key == "material") {
            words >> check.material;
        } else if (key == "clearance") {
            words >> check.clearance;
        } else if (key == "diameter") {
            words >> check.diameter;
        } else if (key == "wirecut") {
            int w = 0;
            words >> w;
            check.wireCut = w != 0;
        } else if (key == "dialect") {
            std::string d;
            words >> d;
            check.classDialect = d == "class";
        } else if (key == "unit") {
            words >> check.unit;
        } else if (key == "reach") {
            words >> check.reach;
        } else if (key == "arcs") {
            words >> check.arcs;
        } else if (key == "along") {
            words >> check.along;
        } else if (key == "inside") {
            words >> check.inside;
        } else if (key == "line") {
            Figure f;
            words >> f.a.x >> f.a.y >> f.b.x >> f.b.y;
            check.outline.push_back(f);
        } else if (key == "arc" || key == "circle") {
            Figure f;
            f.arc = true;
            double r, sa = 0.0, ea = 360.0;
            words >> f.c.x >> f.c.y >> r;
            if (key == "arc")
                words >> sa >> ea;
            const double rad = std::numbers::pi / 180.0;
            f.r = std::fabs(r);
            f.a0 = (r >= 0.0 ? sa : ea) * rad;
            // An arc whose end lies a turn (within 0.001 degree) after its
            // start is drawn as a whole circle, not as a point.
            const double turn = r >= 0.0 ? ea - sa : sa - ea;
            if (key == "circle" || std::fabs(turn - 360.0) <= 0.001)
                f.sweep = 2.0 * std::numbers::pi;
            else
                f.sweep = normal(turn * rad);
            check.outline.push_back(f);
        } else if (!key.empty()) {
            error = "unknown line in " + file.string() + ": " + line;
            return false;
        }
    }
    if (check.material != "none" && check.outline.empty()) {
        error = file.string() + " names a material side but no outline";
        return false;
    }
    return true;
}


std::string readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string shellQuote(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// One move of the tool centre as the interpreter reports it.
struct Move {
    bool feed = false;
    bool arc = false;
    Pt from{}, to{}, centre{};
    int turn = 0; // arcs: > 0 anticlockwise, < 0 clockwise
    int line = 0; // line of the interpreter's output
};

std::vector<double> arguments(const std::string& line, std::size_t open)
{
    std::vector<double> v;
    std::string inner = line.substr(open + 1, line.rfind(')') - open - 1);
    std::istringstream s(inner);
    std::string part;
    while (std::getline(s, part, ','))
        v.push_back(std::atof(part.c_str()));
    return v;
}

std::vector<Move> movesOf(const std::string& canon)
{
    std::vector<Move> moves;
    Pt at{0.0, 0.0};
    std::istringstream in(canon);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        for (const char* name : {"STRAIGHT_TRAVERSE(", "STRAIGHT_FEED(", "ARC_FEED("}) {
            const std::size_t p = line.find(name);
            if (p == std::string::npos)
                continue;
            const std::vector<double> v = arguments(line, p + std::string(name).size() - 1);
            if (v.size() < 2)
                break;
            Move m;
            m.line = n;
            m.from = at;
            m.to = {v[0], v[1]};
            m.feed = std::string(name) != "STRAIGHT_TRAVERSE(";
            if (std::string(name) == "ARC_FEED(" && v.size() >= 5) {
                m.arc = true;
                m.centre = {v[2], v[3]};
                m.turn = static_cast<int>(v[4]);
            }
            moves.push_back(m);
            at = m.to;
            break;
        }
    }
    return moves;
}

// The chords of a tool-path move.
std::vector<std::pair<Pt, Pt>> piecesOf(const Move& m)
{
    if (!m.arc)
        return {{m.from, m.to}};
    const double r = len(m.from - m.centre);
    double a0 = std::atan2(m.from.y - m.centre.y, m.from.x - m.centre.x);
    double a1 = std::atan2(m.to.y - m.centre.y, m.to.x - m.centre.x);
    double sweep = m.turn > 0 ? normal(a1 - a0) : -normal(a0 - a1);
    const int extra = std::abs(m.turn) - 1;
    if (std::fabs(sweep) < 1e-12)
        sweep = m.turn > 0 ? 2.0 * std::numbers::pi : -2.0 * std::numbers::pi;
    else
        sweep += (m.turn > 0 ? 2.0 : -2.0) * std::numbers::pi * extra;
    const double step = r > ChordError ? 2.0 * std::acos(std::max(-1.0, 1.0 - ChordError / r)) : 1.0;
    const int n = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / step)), 1, 200000);
    std::vector<std::pair<Pt, Pt>> pieces;
    Pt p = m.from;
    for (int k = 1; k <= n; ++k) {
        const double t = a0 + sweep * k / n;
        const Pt q{m.centre.x + r * std::cos(t), m.centre.y + r * std::sin(t)};
        pieces.push_back({p, q});
        p = q;
    }
    return pieces;
}

// The tangent of a figure at its start or end, in the direction of travel.
Pt tangentOf(const Figure& f, bool atEnd)
{
    if (!f.arc) {
        const Pt d = f.b - f.a;
        const double l = len(d);
        return l > 0.0 ? d * (1.0 / l) : Pt{0.0, 0.0};
    }
    // Arcs of the check run anticlockwise.
    const double t = atEnd ? f.a0 + f.sweep : f.a0;
    return {-std::sin(t), std::cos(t)};
}

Pt startOf(const Figure& f) { return f.arc ? arcPoint(f, f.a0) : f.a; }
Pt endOf(const Figure& f) { return f.arc ? arcPoint(f, f.a0 + f.sweep) : f.b; }

// How far a tool standing square to a point may reach into the part and
// still count as touching it.
constexpr double FitSlack = 1e-4;

// A corner the tool cannot enter: round it the tool touches neither
// figure nearer to the corner than this.
struct Shadow {
    Pt at;
    double reach;
};

// The points of the outline a tool of the radius can touch, every step
// along each figure; the loops are the runs of figures that meet end to
// start, and the tool stands on the side away from the material.
std::vector<Pt> touchable(const std::vector<Figure>& outline, bool materialInside, double radius, double step)
{
    std::vector<Shadow> shadows;
    std::vector<bool> unreachable(outline.size(), false);
    // 1 where the tool stands on the left of a figure, -1 on its right.
    std::vector<double> toolSide(outline.size(), 1.0);
    for (std::size_t s = 0; s < outline.size();) {
        std::size_t e = s;
        while (e + 1 < outline.size() && len(endOf(outline[e]) - startOf(outline[e + 1])) < 1e-6)
            ++e;
        double area = 0.0;
        for (std::size_t k = s; k <= e; ++k) {
            const Figure& f = outline[k];
            const int n = f.arc ? 64 : 1;
            for (int m = 0; m < n; ++m) {
                const Pt a = f.arc ? arcPoint(f, f.a0 + f.sweep * m / n) : f.a;
                const Pt b = f.arc ? arcPoint(f, f.a0 + f.sweep * (m + 1) / n) : f.b;
                area += cross(a, b);
            }
        }
        // Which way a turn of the outline goes into the tool's side.
        const double toolLeft = (area > 0.0) != materialInside ? 1.0 : -1.0;
        const bool closed = len(endOf(outline[e]) - startOf(outline[s])) < 1e-6;
        for (std::size_t k = s; k <= e; ++k) {
            const Figure& f = outline[k];
            toolSide[k] = toolLeft;
            // An arc bending round the tool's side narrower than the tool.
            if (f.arc && toolLeft > 0.0 && f.r < radius)
                unreachable[k] = true;
            if (k == e && !closed)
                continue;
            const Figure& g = outline[k == e ? s : k + 1];
            const Pt t1 = tangentOf(f, true), t2 = tangentOf(g, false);
            const double turn = std::atan2(cross(t1, t2), dot(t1, t2));
            if (turn * toolLeft > 1e-9)
                shadows.push_back({endOf(f), radius * std::tan(std::fabs(turn) / 2.0)});
        }
        s = e + 1;
    }
    // A point is touched by a tool standing square to its figure; where
    // that tool would stand in the part (a trough or a step narrower than
    // the tool, however finely drawn), the point cannot be touched.
    const Squares part(outline, std::max(radius, 0.5));
    const auto toolFits = [&](Pt p, Pt tangent, double side) {
        const Pt centre = p + Pt{-tangent.y, tangent.x} * (side * radius);
        return part.nearest(centre, centre, radius) >= radius - FitSlack;
    };
    std::vector<Pt> points;
    for (std::size_t k = 0; k < outline.size(); ++k) {
        if (unreachable[k])
            continue;
        const Figure& f = outline[k];
        const double length = f.arc ? f.r * f.sweep : len(f.b - f.a);
        const int n = std::max(1, static_cast<int>(std::ceil(length / step)));
        for (int m = 0; m <= n; ++m) {
            const double along = f.sweep * m / n;
            const Pt p = f.arc ? arcPoint(f, f.a0 + along) : f.a + (f.b - f.a) * (1.0 * m / n);
            const Pt tangent = f.arc ? Pt{-std::sin(f.a0 + along), std::cos(f.a0 + along)} : tangentOf(f, false);
            bool shaded = false;
            for (const Shadow& sh : shadows)
                shaded = shaded || len(p - sh.at) < sh.reach + 0.01;
            if (!shaded && toolFits(p, tangent, toolSide[k]))
                points.push_back(p);
        }
    }
    return points;
}

// Points of a cutting move to measure it by: its ends and middle, and
// for an arc points all along it (one every eighth of its sweep).
std::vector<Pt> samplesOf(const Move& m)
{
    if (!m.arc)
        return {m.from, (m.from + m.to) * 0.5, m.to};
    const double r = len(m.from - m.centre);
    const double a0 = std::atan2(m.from.y - m.centre.y, m.from.x - m.centre.x);
    const double a1 = std::atan2(m.to.y - m.centre.y, m.to.x - m.centre.x);
    double sweep = m.turn > 0 ? normal(a1 - a0) : -normal(a0 - a1);
    if (std::fabs(sweep) < 1e-12)
        sweep = m.turn > 0 ? 2.0 * std::numbers::pi : -2.0 * std::numbers::pi;
    sweep += (m.turn > 0 ? 2.0 : -2.0) * std::numbers::pi * (std::abs(m.turn) - 1);
    std::vector<Pt> points;
    for (int k = 0; k <= 8; ++k) {
        const double t = a0 + sweep * k / 8;
        points.push_back({m.centre.x + r * std::cos(t), m.centre.y + r * std::sin(t)});
    }
    points.back() = m.to;
    return points;
}

// Where a cutting move leaves the path drawn for the tool centre: every
// point of it lies the clearance from the outline, within the "along"
// tolerance (and what the report rounds off).
void checkAlong(const std::string& name, const Check& check, const std::vector<Move>& moves,
                std::vector<std::string>& errors)
{
    const double far = check.clearance + check.along + ReportRounding;
    const double near = check.clearance - check.along - ReportRounding;
    const Squares squares(check.outline, std::max(far, 0.5));
    int reported = 0;
    for (const Move& m : moves) {
        if (!m.feed)
            continue;
        for (const Pt& p : samplesOf(m)) {
            const double d = squares.nearest(p, p, far);
            if ((d > far || d < near) && reported++ < 5) {
                std::ostringstream why;
                why.precision(6);
                why << std::fixed << name << ": the tool centre at canon line " << m.line << " (" << p.x << ", "
                    << p.y << ") lies ";
                if (d >= 1e299)
                    why << "farther than " << far << " mm from the outline";
                else
                    why << d << " mm from the outline (clearance " << check.clearance << ")";
                errors.push_back(why.str());
            }
        }
    }
}

// Where the cut leaves material the tool could have taken.
void checkReach(const std::string& name, const Check& check, const std::vector<Move>& moves,
                std::vector<std::string>& errors)
{
    std::vector<Figure> path;
    for (const Move& m : moves)
        if (m.feed)
            for (const auto& [a, b] : piecesOf(m))
                path.push_back(Figure{false, a, b});
    const double limit = check.clearance + check.reach + ReportRounding;
    const Squares squares(path, std::max(limit, 0.5));
    int reported = 0;
    for (const Pt& p : touchable(check.outline, check.material == "inside", check.clearance, 0.02)) {
        const double nearest = squares.nearest(p, p, limit);
        if (nearest > limit && reported++ < 5) {
            std::ostringstream why;
            why.precision(6);
            why << std::fixed << name << ": the cut passes " << (nearest >= 1e299 ? 0.0 : nearest - check.clearance)
                << " mm farther than the clearance from the outline at (" << p.x << ", " << p.y << ")";
            if (nearest >= 1e299)
                why << " (no cut within " << limit << ")";
            errors.push_back(why.str());
        }
    }
}

// Runs one program; the reasons it fails go to errors.
void checkProgram(const fs::path& program, const Check& check, const fs::path& work,
                  std::vector<std::string>& errors)
{
    const std::string name = program.filename().string();
    const fs::path home = work / (name + ".home");
    fs::create_directories(home);
    const std::string text = readAll(program);
    const fs::path ngc = work / (name + ".ngc");
    const std::string mapped = check.classDialect ? classDialect(text, check.unit)
                               : check.unit != 1.0   ? inUnits(text, check.unit)
                                                     : text;
    std::ofstream(ngc) << prepare(mapped, check.wireCut);
    // The control reads its tool table in inches.
    const fs::path table = work / (name + ".tbl");
    {
        std::ofstream t(table);
        t.precision(10);
        std::vector<int> numbers = dNumbers(text);
        // A class program changes tools and takes their lengths itself.
        if (check.classDialect)
            for (const char letter : {'T', 'H'})
                for (int n : toolNumbers(text, letter))
                    if (std::find(numbers.begin(), numbers.end(), n) == numbers.end())
                        numbers.push_back(n);
        if (std::find(numbers.begin(), numbers.end(), 1) == numbers.end())
            numbers.push_back(1);
        for (int d : numbers)
            t << "T" << d << " P" << d << " D" << check.diameter / MmPerInch << " ;\n";
    }
    const fs::path canon = work / (name + ".canon");
    const fs::path messages = work / (name + ".err");
    const std::string command = "cd " + shellQuote(work.string()) + " && HOME=" + shellQuote(home.string()) +
                                " timeout 60 rs274 -g -t " + shellQuote(table.string()) + " " +
                                shellQuote(ngc.string()) + " " + shellQuote(canon.string()) +
                                " </dev/null >" + shellQuote(messages.string()) + " 2>&1";
    const int status = std::system(command.c_str());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::string said = readAll(messages);
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r'))
        said.pop_back();
    if (code != 0) {
        errors.push_back(name + ": the interpreter refuses it (exit " + std::to_string(code) + "): " + said);
        return;
    }

    const std::vector<Move> moves = movesOf(readAll(canon));
    for (const Move& m : moves) {
        if (!m.arc)
            continue;
        const double rs = len(m.from - m.centre), re = len(m.to - m.centre);
        if (std::fabs(rs - re) > check.arcs)
            errors.push_back(name + ": arc of canon line " + std::to_string(m.line) + " ends " +
                             std::to_string(std::fabs(rs - re)) + " mm off its circle");
    }
    if (check.material == "none")
        return;
    if (check.material == "along") {
        checkAlong(name, check, moves, errors);
        return;
    }

    if (check.reach >= 0.0)
        checkReach(name, check, moves, errors);
    const auto edges = polygonOf(check.outline);
    const Bands bands(edges);
    const bool materialInside = check.material == "inside";
    const double limit = check.clearance - check.inside - ReportRounding;
    const Squares squares(check.outline, std::max(limit, 0.5));
    int reported = 0;
    for (const Move& m : moves) {
        if (!m.feed)
            continue;
        for (const auto& [a, b] : piecesOf(m)) {
            const double nearest = squares.nearest(a, b, limit);
            const bool inMaterial = bands.inside(a) == materialInside;
            // Where the check lets the path onto the part (a clearance
            // below what it allows inside, as for a contour judged as
            // printed), a point in the part is held to that depth.
            const bool fault = limit >= 0.0 ? inMaterial || nearest < limit
                                            : inMaterial && squares.nearest(a, a, -limit) >= -limit;
            if (fault && reported++ < 5) {
                std::ostringstream why;
                why.precision(6);
                why << std::fixed << name << ": the tool centre at canon line " << m.line << " ("
                    << a.x << ", " << a.y << ") - (" << b.x << ", " << b.y << ") "
                    << (inMaterial ? "runs in the part" : "comes within ") ;
                if (!inMaterial)
                    why << nearest << " mm of the part (clearance " << check.clearance << ")";
                errors.push_back(why.str());
            }
        }
    }
}

bool haveInterpreter()
{
    return std::system("command -v rs274 >/dev/null 2>&1") == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: nc_check <folder of kept programs>\n";
        return 2;
    }
    if (!haveInterpreter()) {
        std::cout << "SKIPPED: rs274 (Debian package linuxcnc-uspace) is not installed; "
                     "the kept NC programs were not run on a control.\n";
        return SkipCode;
    }
    const fs::path folder = argv[1];
    std::vector<fs::path> programs;
    if (fs::is_directory(folder))
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().extension() == ".nc")
                programs.push_back(e.path());
    std::sort(programs.begin(), programs.end());
    if (programs.empty()) {
        std::cerr << "no NC programs kept in " << folder << ": did the tests run?\n";
        return 1;
    }
    const fs::path work = fs::temp_directory_path() / ("nc_check." + std::to_string(::getpid()));
    fs::create_directories(work);
    std::vector<std::string> errors;
    int failed = 0;
    for (const fs::path& program : programs) {
        Check check;
        std::string error;
        fs::path description = program;
        description.replace_extension(".check");
        const std::size_t before = errors.size();
        if (!readCheck(description, check, error))
            errors.push_back(error);
        else
            checkProgram(program, check, work, errors);
        if (errors.size() > before)
            ++failed;
    }
    fs::remove_all(work);
    for (const std::string& e : errors)
        std::cout << "FAIL " << e << "\n";
    std::cout << programs.size() << " programs run on rs274, " << failed << " with faults\n";
    return failed == 0 ? 0 : 1;
}
