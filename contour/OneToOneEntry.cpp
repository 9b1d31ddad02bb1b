// The control's entry onto a one-to-one contour (see the header).
#include "contour/OneToOneEntry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "contour/LeadClearance.h"
#include "shapemath/shapemath.h"

namespace one_to_one {

namespace {

using offset_table::Point;
using offset_table::crossOf;
using offset_table::isArc;
using offset_table::isLine;
using offset_table::isRound;
using offset_table::onSweep;
using offset_table::startOf;
using offset_table::sweepOf;

// A run-on shorter than this is none.
constexpr double kRunOn = 0.01;
// How near the tool may come to the contour on its way in.
constexpr double kLeadTolerance = 0.001;

// The length of a line or arc.
double lengthOf(const ZUKEI& f)
{
    if (isLine(f))
        return std::hypot(f.ex - f.sx, f.ey - f.sy);
    return std::fabs(f.r) * sweepOf(f) * std::numbers::pi / 180.0;
}

// The first part of a line or arc, as long as along.
ZUKEI firstPart(const ZUKEI& f, double along)
{
    ZUKEI part = f;
    const double whole = lengthOf(f);
    if (isLine(f)) {
        const double k = along / whole;
        part.ex = f.sx + k * (f.ex - f.sx);
        part.ey = f.sy + k * (f.ey - f.sy);
    } else {
        const double sweep = along / std::fabs(f.r) * 180.0 / std::numbers::pi;
        part.type = FigureKind::Arc;
        part.ea = std::fmod(f.sa + (f.r >= 0.0 ? sweep : -sweep) + 720.0, 360.0);
    }
    return part;
}

// A line that passes a circle closer to touching it than this is taken to
// miss it: with the printed digits the control may find it does.
constexpr double kGraze = 0.005;

// Where the line through a along u meets the carrier (line or circle) of
// f: of two crossings the one nearer a; none where it only grazes a circle.
std::optional<Point> meetCarrier(Point a, Point u, const ZUKEI& f)
{
    if (isLine(f)) {
        const double l = lengthOf(f);
        const Point d{(f.ex - f.sx) / l, (f.ey - f.sy) / l};
        const double den = crossOf(u, d);
        if (std::fabs(den) < 1e-12)
            return std::nullopt;
        const double s = crossOf({f.sx - a.x, f.sy - a.y}, d) / den;
        return Point{a.x + s * u.x, a.y + s * u.y};
    }
    const Point from{a.x - f.sx, a.y - f.sy};
    const double b = from.x * u.x + from.y * u.y;
    const double c = from.x * from.x + from.y * from.y - f.r * f.r;
    const double apart = std::fabs(f.r) - std::sqrt(std::max(0.0, from.x * from.x + from.y * from.y - b * b));
    if (b * b - c < 0.0 || apart < kGraze)
        return std::nullopt;
    const double root = std::sqrt(b * b - c);
    const double s = std::fabs(-b - root) < std::fabs(-b + root) ? -b - root : -b + root;
    return Point{a.x + s * u.x, a.y + s * u.y};
}

// Where on the tool-centre chain path a compensating control first puts
// the tool on the path when it enters along the line from the plunge point
// onto the contour's start q, the tool on side (1 right, -1 left), and the
// entry turns into the tool's side (turnsIn): where the entry's offset
// first meets the chain's figures; nothing when the control goes round
// the start instead. The control itself goes on along the entry's offset
// to where it meets the first figure's line or circle (first).
std::optional<Point> entryLanding(Point plunge, Point q, const std::vector<ZUKEI>& path, double side, double radius,
                                  bool* turnsIn, std::optional<Point>* first)
{
    *turnsIn = false;
    first->reset();
    const double length = std::hypot(q.x - plunge.x, q.y - plunge.y);
    if (length <= radius || path.empty())
        return std::nullopt;
    const Point u{(q.x - plunge.x) / length, (q.y - plunge.y) / length};
    const ZUKEI& start = path.front();
    Point t;
    if (isLine(start)) {
        const double l = lengthOf(start);
        t = {(start.ex - start.sx) / l, (start.ey - start.sy) / l};
    } else {
        const double a = start.sa * std::numbers::pi / 180.0, turn = start.r >= 0.0 ? 1.0 : -1.0;
        t = {-turn * std::sin(a), turn * std::cos(a)};
    }
    if (side * crossOf(u, t) > -1e-9)
        return std::nullopt;
    *turnsIn = true;
    // The entry's offset: o + s u.
    const Point o{q.x + side * u.y * radius, q.y - side * u.x * radius};
    *first = meetCarrier(o, u, start);
    double before = 0.0;
    for (const ZUKEI& f : path) {
        const double l = lengthOf(f);
        std::optional<Point> best;
        if (isLine(f)) {
            const Point d{(f.ex - f.sx) / l, (f.ey - f.sy) / l};
            const double den = crossOf(d, u);
            if (std::fabs(den) > 1e-12) {
                const double k = std::clamp(crossOf({o.x - f.sx, o.y - f.sy}, u) / den, -1.0, l + 1.0);
                if (k >= -1e-9 && k <= l + 1e-9)
                    best = Point{f.sx + k * d.x, f.sy + k * d.y};
            }
        } else if (isRound(f)) {
            const Point from{o.x - f.sx, o.y - f.sy};
            const double b = from.x * u.x + from.y * u.y;
            const double c = from.x * from.x + from.y * from.y - f.r * f.r;
            double nearest = 1e300;
            if (b * b - c >= 0.0) {
                for (const double k : {-1.0, 1.0}) {
                    const double s = -b + k * std::sqrt(b * b - c);
                    const Point e{from.x + s * u.x, from.y + s * u.y};
                    const double at = std::atan2(e.y, e.x) * 180.0 / std::numbers::pi;
                    const double sweep = std::fmod((f.r >= 0.0 ? at - f.sa : f.sa - at) + 720.0, 360.0);
                    if (sweep <= std::min(sweepOf(f), 180.0) + 1e-9 && sweep < nearest) {
                        nearest = sweep;
                        best = Point{f.sx + e.x, f.sy + e.y};
                    }
                }
            }
        }
        if (best)
            return best;
        before += l;
        // The entry meets the chain next to its start or not at all.
        if (before > 20.0 * radius)
            break;
    }
    return std::nullopt;
}

// A closed contour entered along a line from the plunge point onto the
// start of one of its later figures, into the tool's side (1 right, -1
// left), where the control meets the entry's offset with that figure's own
// and the tool's way there keeps clear of the contour: the figure and how
// far along it the tool lands.
struct LaterEntry {
    std::size_t figure;
    double along;
};
std::optional<LaterEntry> laterEntry(Point plunge, const std::vector<ZUKEI>& outline, double side, double radius,
                                     double clearance)
{
    for (std::size_t k = 1; k < outline.size(); ++k) {
        const ZUKEI& f = outline[k];
        if (!(isLine(f) || isArc(f)))
            continue;
        const Point q = startOf(f);
        const double length = std::hypot(q.x - plunge.x, q.y - plunge.y);
        if (length <= radius)
            continue;
        const Point u{(q.x - plunge.x) / length, (q.y - plunge.y) / length};
        Point t;
        ZUKEI moved = f;
        if (isLine(f)) {
            const double l = lengthOf(f);
            t = {(f.ex - f.sx) / l, (f.ey - f.sy) / l};
            const Point n{side * t.y * radius, -side * t.x * radius};
            gs_setdxf_line(&moved, f.sx + n.x, f.sy + n.y, f.ex + n.x, f.ey + n.y);
        } else {
            const double a = f.sa * std::numbers::pi / 180.0, turn = f.r >= 0.0 ? 1.0 : -1.0;
            t = {-turn * std::sin(a), turn * std::cos(a)};
            const double r = std::fabs(f.r) + turn * side * radius;
            if (r <= 0.0)
                continue;
            moved.r = turn * r;
        }
        if (side * crossOf(u, t) > -1e-9)
            continue;
        const Point o{q.x + side * u.y * radius, q.y - side * u.x * radius};
        const std::optional<Point> x = meetCarrier(o, u, moved);
        if (!x)
            continue;
        double along = 0.0;
        if (isLine(f)) {
            along = (x->x - moved.sx) * t.x + (x->y - moved.sy) * t.y;
            if (along < 0.0 || along > lengthOf(f))
                continue;
        } else {
            const double at = std::atan2(x->y - f.sy, x->x - f.sx) * 180.0 / std::numbers::pi;
            if (!onSweep(f, at))
                continue;
            along = std::fmod((f.r >= 0.0 ? at - f.sa : f.sa - at) + 720.0, 360.0) * std::fabs(f.r) *
                    std::numbers::pi / 180.0;
        }
        ZUKEI way = f;
        gs_setdxf_line(&way, plunge.x, plunge.y, x->x, x->y);
        if (LeadKeepsClearOf(outline.data(), 0, static_cast<long>(outline.size()) - 1, way, clearance))
            return LaterEntry{k, along};
    }
    return std::nullopt;
}

// Where on a line or arc of the contour the tool centre at p stands the
// radius off it, square to it: the distance along the figure; nothing when
// p is not beside it.
std::optional<double> besideAt(const ZUKEI& f, Point p, double radius)
{
    constexpr double kBeside = 0.01;
    if (isLine(f)) {
        const double l = lengthOf(f);
        const Point d{(f.ex - f.sx) / l, (f.ey - f.sy) / l};
        const double k = (p.x - f.sx) * d.x + (p.y - f.sy) * d.y;
        const double off = std::fabs(crossOf(d, {p.x - f.sx, p.y - f.sy}));
        if (k >= -kBeside && k <= l + kBeside && std::fabs(off - radius) < kBeside)
            return std::clamp(k, 0.0, l);
        return std::nullopt;
    }
    const double off = std::hypot(p.x - f.sx, p.y - f.sy);
    if (std::fabs(std::fabs(off - std::fabs(f.r)) - radius) >= kBeside)
        return std::nullopt;
    const double at = std::atan2(p.y - f.sy, p.x - f.sx) * 180.0 / std::numbers::pi;
    const double sweep = std::fmod((f.r >= 0.0 ? at - f.sa : f.sa - at) + 720.0, 360.0);
    if (sweep > sweepOf(f) + 1e-6)
        return std::nullopt;
    return sweep * std::fabs(f.r) * std::numbers::pi / 180.0;
}


// Whether the control's entry onto the first move (meeting the approach's
// offset with the first move's at meets, or nowhere) keeps the tool clear
// of the contour.
bool entersSoundly(Point plunge, const std::optional<Point>& meets, const ZUKEI& first,
                   const std::vector<ZUKEI>& contour, double radius)
{
    if (!meets)
        return false;
    if (!isLine(first)) {
        // The control takes the tool straight from the plunge point to
        // where the offsets meet on the arc.
        const double at = std::atan2(meets->y - first.sy, meets->x - first.sx) * 180.0 / std::numbers::pi;
        ZUKEI way = first;
        gs_setdxf_line(&way, plunge.x, plunge.y, meets->x, meets->y);
        return onSweep(first, at) &&
               LeadKeepsClearOf(contour.data(), 0, static_cast<long>(contour.size()) - 1, way, radius - kLeadTolerance);
    }
    // Beyond the first move the tool comes back along its line.
    const double l = lengthOf(first);
    const double along = ((meets->x - first.sx) * (first.ex - first.sx) + (meets->y - first.sy) * (first.ey - first.sy)) / l;
    if (along >= 0.0 && along <= l)
        return true;
    ZUKEI back = first;
    gs_setdxf_line(&back, meets->x, meets->y, first.ex, first.ey);
    return LeadKeepsClearOf(contour.data(), 0, static_cast<long>(contour.size()) - 1, back, radius - kLeadTolerance);
}

} // namespace

std::optional<std::vector<ZUKEI>> EnteredContour(Point plunge, const std::vector<ZUKEI>& contour,
                                                 const ToolPathChain& chain, bool mayMoveStart)
{
    bool turnsIn = false;
    std::optional<Point> meets;
    const std::optional<Point> landing =
        entryLanding(plunge, startOf(contour.front()), chain.figures, chain.side, chain.radius, &turnsIn, &meets);
    if (turnsIn && !entersSoundly(plunge, meets, chain.figures.front(), contour, chain.radius)) {
        if (!chain.closed || !mayMoveStart)
            return std::nullopt;
        const std::optional<LaterEntry> later =
            laterEntry(plunge, contour, chain.side, chain.radius, chain.radius - kLeadTolerance);
        if (!later)
            return std::nullopt;
        const auto k = static_cast<std::ptrdiff_t>(later->figure);
        std::vector<ZUKEI> entered(contour.begin() + k, contour.end());
        entered.insert(entered.end(), contour.begin(), contour.begin() + k);
        if (later->along > kRunOn)
            entered.push_back(firstPart(contour[later->figure], later->along));
        return entered;
    }
    std::vector<ZUKEI> entered = contour;
    if (!chain.closed || !landing)
        return entered;
    for (const ZUKEI& f : contour) {
        const std::optional<double> at = besideAt(f, *landing, chain.radius);
        if (at && *at <= kRunOn)
            break;
        entered.push_back(at ? firstPart(f, *at) : f);
        if (at)
            break;
    }
    return entered;
}

} // namespace one_to_one
