// The one-to-one contour of a tool-centre chain (see the header): every
// figure moved back by the radius, then each pair of neighbours joined as
// the control will offset them.
#include "contour/OneToOneContour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace one_to_one {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180.0;
// Ends closer than this meet; an arc moved back to a radius below it is the
// point at its centre (the corner arc round a drawn corner).
constexpr double kMeet = 1e-6;
constexpr double kPointRadius = 1e-4;
// How far a bend of the contour may take the tool centre off its chain:
// it leaves the chain so far before the turn that an arc of the radius
// there parts from its tangent by this much.
constexpr double kLeaveDeviation = 1e-4;
// The bends tried, up to this many radii.
constexpr double kLargestBend = 64.0;
// The least sine of the corner the control meets the bends' offsets in,
// and the least run of the tool centre on a bend: both hold the corner's
// place against the last printed digit.
constexpr double kLeastCornerSine = 0.05;
constexpr double kLeastBendRun = 0.005;
// An arc of the contour shorter than this is taken whole by a bend.
constexpr double kShortArc = 0.25;
// How much nearer than the radius the control's turn between bends may
// take the tool to the figures on either side (farther: the chain's stock).
constexpr double kBendGouge = 1e-4;
// The least of a moved-back piece a bend leaves standing.
constexpr double kLeastRest = 0.02;
// A corner the tool centre rounds on so short an arc that it parts from
// the tangents by no more than this is left to the control's own corner.
constexpr double kDropDeviation = 2e-5;
// A short corner arc left out leaves no more stock than this.
constexpr double kDropStock = 2e-4;
constexpr double kShortTurn = 0.1;

struct P {
    double x = 0.0, y = 0.0;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(P a, double k) { return {a.x * k, a.y * k}; }
double dot(P a, P b) { return a.x * b.x + a.y * b.y; }
double cross(P a, P b) { return a.x * b.y - a.y * b.x; }
double length(P a) { return std::hypot(a.x, a.y); }
P unit(P a)
{
    const double l = length(a);
    return l > 0.0 ? a * (1.0 / l) : P{};
}

// The angle in [0, 2 pi).
double turnOf(double a)
{
    a = std::fmod(a, 2.0 * kPi);
    return a < 0.0 ? a + 2.0 * kPi : a;
}

// A line (a to b), an arc (centre c, radius, start angle, sweep >= 0 in its
// direction, dir 1 anticlockwise) or the point c that an arc moved back to
// nothing leaves.
struct Piece {
    enum class Kind { Line, Arc, Point } kind = Kind::Line;
    P a, b;
    P c;
    double radius = 0.0, start = 0.0, sweep = 0.0;
    int dir = 1;
    bool circle = false;
    ZUKEI source{};

    P at(double angle) const { return c + P{std::cos(angle), std::sin(angle)} * radius; }
    double endAngle() const { return start + dir * sweep; }
    P first() const { return kind == Kind::Arc ? at(start) : kind == Kind::Line ? a : c; }
    P last() const { return kind == Kind::Arc ? at(endAngle()) : kind == Kind::Line ? b : c; }
    P tangentAt(double angle) const { return P{-std::sin(angle), std::cos(angle)} * dir; }
    P startTangent() const { return kind == Kind::Line ? unit(b - a) : tangentAt(start); }
    P endTangent() const { return kind == Kind::Line ? unit(b - a) : tangentAt(endAngle()); }
};

Piece pieceOf(const ZUKEI& f)
{
    Piece p;
    p.source = f;
    if (f.type == FigureKind::Line) {
        p.a = {f.sx, f.sy};
        p.b = {f.ex, f.ey};
        return p;
    }
    p.kind = Piece::Kind::Arc;
    p.c = {f.sx, f.sy};
    p.radius = std::fabs(f.r);
    p.dir = f.r >= 0.0 ? 1 : -1;
    p.start = f.sa * kDegree;
    p.circle = f.type == FigureKind::Circle;
    const double raw = f.r >= 0.0 ? f.ea - f.sa : f.sa - f.ea;
    p.sweep = p.circle || std::fabs(raw - 360.0) <= 0.001 ? 2.0 * kPi : turnOf(raw * kDegree);
    return p;
}

// The piece moved sideways by d (positive: to the right of its travel);
// false when an arc would turn inside out.
bool offset(Piece& p, double d)
{
    if (p.kind == Piece::Kind::Line) {
        const P t = unit(p.b - p.a);
        const P n{t.y * d, -t.x * d};
        p.a = p.a + n;
        p.b = p.b + n;
        return true;
    }
    if (p.kind == Piece::Kind::Point)
        return false;
    const double r = p.radius + p.dir * d;
    if (r < -kPointRadius)
        return false;
    if (r < kPointRadius) {
        if (p.circle)
            return false;
        p.kind = Piece::Kind::Point;
        p.radius = 0.0;
        return true;
    }
    p.radius = r;
    return true;
}

// Where the carriers (the whole line or circle) of a and b cross; a point
// crosses what passes through it.
int crossings(const Piece& a, const Piece& b, P out[2])
{
    using K = Piece::Kind;
    if (a.kind == K::Point || b.kind == K::Point) {
        const Piece& pt = a.kind == K::Point ? a : b;
        const Piece& other = a.kind == K::Point ? b : a;
        double off = 0.0;
        if (other.kind == K::Point)
            off = length(other.c - pt.c);
        else if (other.kind == K::Line)
            off = std::fabs(cross(unit(other.b - other.a), pt.c - other.a));
        else
            off = std::fabs(length(pt.c - other.c) - other.radius);
        out[0] = pt.c;
        return off < kMeet ? 1 : 0;
    }
    if (a.kind == K::Line && b.kind == K::Line) {
        const P u = a.b - a.a, v = b.b - b.a;
        const double den = cross(u, v);
        if (std::fabs(den) < 1e-12 * length(u) * length(v))
            return 0;
        out[0] = a.a + u * (cross(b.a - a.a, v) / den);
        return 1;
    }
    if (a.kind == K::Line || b.kind == K::Line) {
        const Piece& l = a.kind == K::Line ? a : b;
        const Piece& c = a.kind == K::Line ? b : a;
        const P t = unit(l.b - l.a);
        const double along = dot(c.c - l.a, t);
        const P foot = l.a + t * along;
        const double h = length(c.c - foot);
        if (h > c.radius)
            return 0;
        const double half = std::sqrt(c.radius * c.radius - h * h);
        out[0] = foot - t * half;
        out[1] = foot + t * half;
        return 2;
    }
    const P d = b.c - a.c;
    const double dist = length(d);
    if (dist < 1e-12 || dist > a.radius + b.radius || dist < std::fabs(a.radius - b.radius))
        return 0;
    const double along = (dist * dist + a.radius * a.radius - b.radius * b.radius) / (2.0 * dist);
    const double h = std::sqrt(std::fmax(0.0, a.radius * a.radius - along * along));
    const P u = d * (1.0 / dist);
    const P m = a.c + u * along;
    out[0] = m + P{-u.y, u.x} * h;
    out[1] = m - P{-u.y, u.x} * h;
    return 2;
}

// The arc's sweep from its start to the direction of q, in its direction.
double sweepTo(const Piece& p, double from, P q)
{
    return turnOf(p.dir * (std::atan2(q.y - p.c.y, q.x - p.c.x) - from));
}

// The arc's sweep from the direction of q to its end, in its direction.
double sweepOnFrom(const Piece& p, P q)
{
    return turnOf(p.dir * (p.endAngle() - std::atan2(q.y - p.c.y, q.x - p.c.x)));
}

// Whether the piece can end at q (atEnd) or start there and keep its
// direction of travel.
bool canMoveEnd(const Piece& p, P q, bool atEnd)
{
    switch (p.kind) {
    case Piece::Kind::Point: return length(q - p.c) < kMeet;
    case Piece::Kind::Line: {
        const P t = unit(p.b - p.a);
        return atEnd ? dot(q - p.a, t) > kMeet : dot(p.b - q, t) > kMeet;
    }
    case Piece::Kind::Arc: {
        if (p.circle)
            return false;
        const double s = atEnd ? sweepTo(p, p.start, q) : sweepOnFrom(p, q);
        return s > 1e-9 && s < 2.0 * kPi - 1e-9 && std::fabs(s - p.sweep) < kPi;
    }
    }
    return false;
}

void moveEnd(Piece& p, P q, bool atEnd)
{
    if (p.kind == Piece::Kind::Line) {
        (atEnd ? p.b : p.a) = q;
    } else if (p.kind == Piece::Kind::Arc) {
        if (atEnd) {
            p.sweep = sweepTo(p, p.start, q);
        } else {
            const double end = p.endAngle();
            p.start = std::atan2(q.y - p.c.y, q.x - p.c.x);
            p.sweep = turnOf(p.dir * (end - p.start));
        }
    }
}

// The point of the piece's carrier nearest q.
P footOn(const Piece& p, P q)
{
    if (p.kind == Piece::Kind::Point)
        return p.c;
    if (p.kind == Piece::Kind::Line) {
        const P t = unit(p.b - p.a);
        return p.a + t * dot(q - p.a, t);
    }
    return p.c + unit(q - p.c) * p.radius;
}

// Moves a's end and b's start to the crossing of their carriers nearest
// near where both keep their direction of travel; false when there is none.
bool meetAtCrossing(Piece& a, Piece& b, P near)
{
    P found[2];
    const int n = crossings(a, b, found);
    int best = -1;
    for (int k = 0; k < n; ++k)
        if (canMoveEnd(a, found[k], true) && canMoveEnd(b, found[k], false) &&
            (best < 0 || length(found[k] - near) < length(found[best] - near)))
            best = k;
    if (best < 0)
        return false;
    moveEnd(a, found[best], true);
    moveEnd(b, found[best], false);
    return true;
}

double lengthOf(const Piece& p)
{
    if (p.kind == Piece::Kind::Line)
        return length(p.b - p.a);
    return p.kind == Piece::Kind::Arc ? p.radius * p.sweep : 0.0;
}

// Where the contour bends off a moved-back piece toward a turn it cannot
// follow: at the foot of the tool centre a little before the turn (after
// it, for the piece beyond the turn), on an arc round a centre rho beyond
// that foot on the part's side. The control offsets it into a circle that
// touches the tool-centre chain there and keeps outside it, so the tool
// centre leaves the chain where its own last digits cannot turn it into the
// part.
struct Bend {
    Piece arc;
    P foot;
    // The bend takes the whole moved-back piece: nothing of it is left too
    // short for the control to tell its direction.
    bool whole = false;
};

// The length of the moved-back piece from q to its far end from the turn.
double restOf(const Piece& moved, P q, bool beforeTurn)
{
    if (moved.kind == Piece::Kind::Line)
        return length(beforeTurn ? q - moved.a : moved.b - q);
    if (moved.kind != Piece::Kind::Arc)
        return 0.0;
    return moved.radius * (beforeTurn ? sweepTo(moved, moved.start, q) : sweepOnFrom(moved, q));
}

Bend bendOff(const Piece& moved, const Piece& path, bool beforeTurn, double leave, double rho, bool wholeShortArcs)
{
    const auto toolCentreAt = [&](double d, P& travel) {
        if (path.kind == Piece::Kind::Line) {
            const P u = unit(path.b - path.a);
            travel = u;
            return beforeTurn ? path.b - u * d : path.a + u * d;
        }
        const double angle = beforeTurn ? path.endAngle() - path.dir * d / path.radius
                                        : path.start + path.dir * d / path.radius;
        travel = path.tangentAt(angle);
        return path.at(angle);
    };
    Bend bend;
    P travel;
    P t = toolCentreAt(std::fmin(leave, 0.5 * lengthOf(path)), travel);
    bend.foot = footOn(moved, t);
    // A short arc's printed centre is too rough for the control to offset
    // its end where the bend needs it: the bend takes it whole.
    const bool shortArc = wholeShortArcs && moved.kind == Piece::Kind::Arc && lengthOf(moved) < kShortArc;
    if (moved.kind != Piece::Kind::Point && (shortArc || restOf(moved, bend.foot, beforeTurn) < kLeastRest)) {
        t = toolCentreAt(lengthOf(path), travel);
        bend.foot = beforeTurn ? moved.first() : moved.last();
        bend.whole = true;
    }
    const P n = unit(t - bend.foot);
    Piece& arc = bend.arc;
    arc.kind = Piece::Kind::Arc;
    arc.source = path.source;
    arc.c = bend.foot - n * rho;
    arc.radius = rho;
    arc.dir = cross(n, travel) > 0.0 ? 1 : -1;
    arc.start = std::atan2(n.y, n.x);
    arc.sweep = 0.0;
    return bend;
}

// What is left of a moved-back piece a bend goes off: up to the bend's foot,
// or nothing where the bend takes it whole.
bool cutAtBend(Piece& moved, const Bend& bend, bool beforeTurn, bool check)
{
    if (moved.kind == Piece::Kind::Point)
        return true;
    if (bend.whole) {
        if (!check) {
            if (moved.kind == Piece::Kind::Line) {
                moved.a = moved.b = bend.foot;
            } else {
                if (!beforeTurn)
                    moved.start = moved.endAngle();
                moved.sweep = 0.0;
            }
        }
        return true;
    }
    if (check)
        return canMoveEnd(moved, bend.foot, beforeTurn);
    moveEnd(moved, bend.foot, beforeTurn);
    return true;
}

// Joins the moved-back pieces a and b, copies of the tool-centre pieces pa
// and pb, as the control will offset them; the arcs the contour bends on
// between them, when they are needed, go to between. False when they
// cannot be joined.
bool join(Piece& a, Piece& b, const Piece& pa, const Piece& pb, const ToolPathChain& chain, bool bEndJoined,
          std::vector<Piece>& between)
{
    between.clear();
    const double radius = chain.radius, side = chain.side;
    const P ea = a.last(), sb = b.first();
    if (length(ea - sb) < kMeet)
        return true;
    // Where the moved-back figures cross, the control meets their offsets
    // at the turn of the tool-centre chain: a corner of the contour.
    if (meetAtCrossing(a, b, (ea + sb) * 0.5))
        return true;
    // They part: the tool centre turns into the tool's side at a point from
    // which it touches two places (a notch, a step or a trough narrower than
    // the tool). The contour bends off one or both of them on arcs whose
    // offsets the control meets in a corner at the turn, at an angle its
    // last digits cannot move far. A corner point has no figure to meet but
    // its arc; a figure is bent off too where its own carrier meets nothing.
    const P turn = (pa.last() + pb.first()) * 0.5;
    const bool pointA = a.kind == Piece::Kind::Point, pointB = b.kind == Piece::Kind::Point;
    const double leave = std::sqrt(kLeaveDeviation * 2.0 * radius);
    // Which of them bend: the corner points, then the figures too (their
    // own carriers were tried above).
    std::vector<std::array<bool, 2>> bends;
    for (const std::array<bool, 2> use :
         {std::array{pointA, pointB}, std::array{true, pointB}, std::array{pointA, true}, std::array{true, true}})
        if ((use[0] || use[1]) && std::find(bends.begin(), bends.end(), use) == bends.end())
            bends.push_back(use);
    // Short arcs taken whole first; where no bend then holds, bent off.
    for (const bool wholeShortArcs : {true, false}) {
        for (double rho = radius; rho <= kLargestBend * radius; rho *= 2.0) {
            for (const auto& use : bends) {
                const Bend ba = bendOff(a, pa, true, leave, rho, wholeShortArcs);
                // A bend takes the piece beyond the turn whole only once that
                // piece's far end is joined: the next join would grow it again
                // from where the bend ended.
                const Bend bb = bendOff(b, pb, false, leave, rho, wholeShortArcs && bEndJoined);
                Piece na = use[0] ? ba.arc : a;
                Piece nb = use[1] ? bb.arc : b;
                if (!meetAtCrossing(na, nb, turn))
                    continue;
                // A corner the control cuts inside, square enough to hold its
                // place, with the tool centre going forward on both sides of it.
                if (cross(na.endTangent(), nb.startTangent()) * side > -kLeastCornerSine)
                    continue;
                Piece oa = na, ob = nb;
                if (!offset(oa, side * radius) || !offset(ob, side * radius))
                    continue;
                P met[2];
                const int m = crossings(oa, ob, met);
                int near = -1;
                for (int k = 0; k < m; ++k) {
                    const double off = length(met[k] - turn);
                    if (off < 2.0 * leave && (near < 0 || off < length(met[near] - turn)))
                        near = k;
                }
                if (near < 0)
                    continue;
                // Where the control turns, the tool touches both sides as it did
                // at the chain's turn: no nearer, and hardly farther.
                const auto keeps = [&](const Piece& figure) {
                    const double d = length(met[near] - footOn(figure, met[near]));
                    return d >= radius - kBendGouge && d <= radius + chain.stock;
                };
                if (!keeps(a) || !keeps(b))
                    continue;
                if ((use[0] && length(met[near] - oa.first()) < kLeastBendRun) ||
                    (use[1] && length(ob.last() - met[near]) < kLeastBendRun))
                    continue;
                if ((use[0] && !cutAtBend(a, ba, true, true)) || (use[1] && !cutAtBend(b, bb, false, true)))
                    continue;
                if (use[0]) {
                    cutAtBend(a, ba, true, false);
                    between.push_back(na);
                } else {
                    a = na;
                }
                if (use[1]) {
                    cutAtBend(b, bb, false, false);
                    between.push_back(nb);
                } else {
                    b = nb;
                }
                return true;
            }
        }
    }
    return false;
}

ZUKEI figureOf(const Piece& p)
{
    ZUKEI z = p.source;
    if (p.kind == Piece::Kind::Line) {
        z.type = FigureKind::Line;
        z.sx = p.a.x;
        z.sy = p.a.y;
        z.ex = p.b.x;
        z.ey = p.b.y;
        z.r = 0.0;
        z.sa = z.ea = 0.0;
        return z;
    }
    z.sx = p.c.x;
    z.sy = p.c.y;
    z.r = p.dir * p.radius;
    if (p.circle)
        return z;
    z.type = FigureKind::Arc;
    const auto degrees = [](double a) { return turnOf(a) / kDegree; };
    z.sa = degrees(p.start);
    z.ea = degrees(p.endAngle());
    z.ex = z.ey = 0.0;
    return z;
}

bool hasLength(const Piece& p)
{
    if (p.kind == Piece::Kind::Point)
        return false;
    if (p.kind == Piece::Kind::Line)
        return length(p.b - p.a) > kMeet;
    return p.sweep * p.radius > kMeet;
}

// Whether b goes on from a's end in a's direction.
bool goesOnSmoothly(const Piece& a, const Piece& b)
{
    return length(a.last() - b.first()) < kMeet && dot(a.endTangent(), b.startTangent()) > 0.0 &&
           std::fabs(cross(a.endTangent(), b.startTangent())) < 1e-6;
}

// Leaves out the tool-centre arcs round corners that turn so little that
// the control's own meeting of their neighbours' offsets keeps to them: a
// corner point its neighbours do not pass through (they then meet at the
// crossing of their carriers), and a short corner arc the neighbours run
// on from smoothly (the control rounds the corner where their carriers
// cross). Chords so joined can then be written as the arcs they keep to.
void dropShortTurns(std::vector<Piece>& path, std::vector<Piece>& moved, double radius, bool closed)
{
    const std::size_t n = path.size();
    if (n < 3)
        return;
    std::vector<bool> drop(n, false);
    for (std::size_t k = 0; k < n; ++k) {
        if (path[k].kind != Piece::Kind::Arc || path[k].circle || moved[k].kind == Piece::Kind::Line)
            continue;
        if (!closed && (k == 0 || k + 1 == n))
            continue;
        const Piece& before = moved[(k + n - 1) % n];
        const Piece& after = moved[(k + 1) % n];
        const double turn = path[k].sweep;
        if (moved[k].kind == Piece::Kind::Point) {
            P at[2];
            drop[k] = radius * turn * turn / 2.0 <= kDropDeviation &&
                      (crossings(before, moved[k], at) == 0 || crossings(moved[k], after, at) == 0);
        } else {
            drop[k] = turn < kShortTurn && moved[k].radius * turn * turn / 8.0 <= kDropStock &&
                      before.kind != Piece::Kind::Point && after.kind != Piece::Kind::Point &&
                      goesOnSmoothly(before, moved[k]) && goesOnSmoothly(moved[k], after);
        }
    }
    std::size_t kept = 0;
    for (std::size_t k = 0; k < n; ++k)
        if (!drop[k]) {
            path[kept] = path[k];
            moved[kept] = moved[k];
            ++kept;
        }
    path.resize(kept);
    moved.resize(kept);
}

} // namespace

std::optional<std::vector<ZUKEI>> ContourOfToolPath(const ToolPathChain& chain)
{
    std::vector<Piece> path, moved;
    for (const ZUKEI& f : chain.figures) {
        if (f.type != FigureKind::Line && f.type != FigureKind::Arc && f.type != FigureKind::Circle)
            return std::nullopt;
        path.push_back(pieceOf(f));
        moved.push_back(path.back());
        if (!offset(moved.back(), -chain.side * chain.radius))
            return std::nullopt;
    }
    dropShortTurns(path, moved, chain.radius, chain.closed);
    const std::size_t n = path.size();
    // The bends after each piece.
    std::vector<std::vector<Piece>> after(n);
    const std::size_t joins = chain.closed && n > 1 ? n : n - (n > 0 ? 1 : 0);
    for (std::size_t k = 0; k < joins; ++k) {
        const std::size_t next = (k + 1) % n;
        // The next piece's far end is where the chain ends, or was joined
        // first (the closing join of a closed chain).
        const bool nextEndJoined = chain.closed ? next == 0 : next + 1 == n;
        if (!join(moved[k], moved[next], path[k], path[next], chain, nextEndJoined, after[k]))
            return std::nullopt;
    }
    std::vector<ZUKEI> contour;
    for (std::size_t k = 0; k < n; ++k) {
        // A line the joins turned round would run against the chain.
        if (moved[k].kind == Piece::Kind::Line && dot(moved[k].b - moved[k].a, path[k].b - path[k].a) < 0.0)
            return std::nullopt;
        if (hasLength(moved[k]))
            contour.push_back(figureOf(moved[k]));
        for (const Piece& bend : after[k])
            if (hasLength(bend))
                contour.push_back(figureOf(bend));
    }
    return contour;
}

} // namespace one_to_one
