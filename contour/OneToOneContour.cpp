// The one-to-one contour of a tool-centre chain (see the header): every
// figure moved back by the radius, then each pair of neighbours joined as
// the control will offset them.
#include "contour/OneToOneContour.h"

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
// How far from the turn of the tool-centre chain its rounding may lie.
constexpr double kFilletReach = 1.0;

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
        const double s = atEnd ? sweepTo(p, p.start, q) : turnOf(p.dir * (p.endAngle() - std::atan2(q.y - p.c.y, q.x - p.c.x)));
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

// Joins the moved-back pieces a and b, copies of the tool-centre pieces pa
// and pb, as the control will offset them; a rounding arc, when one is
// needed, goes to fillet. False when they cannot be joined.
bool join(Piece& a, Piece& b, const Piece& pa, const Piece& pb, double radius, double side,
          std::optional<Piece>& fillet)
{
    fillet.reset();
    const P ea = a.last(), sb = b.first();
    if (length(ea - sb) < kMeet)
        return true;
    const P gap = (ea + sb) * 0.5;
    // Where the moved-back figures cross, the control meets their offsets
    // at the turn of the tool-centre chain: a corner of the contour.
    P found[2];
    const int n = crossings(a, b, found);
    int best = -1;
    for (int k = 0; k < n; ++k)
        if (canMoveEnd(a, found[k], true) && canMoveEnd(b, found[k], false) &&
            (best < 0 || length(found[k] - gap) < length(found[best] - gap)))
            best = k;
    if (best >= 0) {
        moveEnd(a, found[best], true);
        moveEnd(b, found[best], false);
        return true;
    }
    // They part: the chain turns into the tool's side at a point the tool
    // touches nothing from (a notch, a step or a trough narrower than the
    // tool). The contour goes round that turn on an arc of the radius and
    // the margin, which the control offsets into a rounding of the margin:
    // its centre lies the margin from both tool-centre figures, and it
    // meets the moved-back ones square to that centre.
    const P turn = (pa.last() + pb.first()) * 0.5;
    Piece oa = pa, ob = pb;
    if (!offset(oa, side * kArcMargin) || !offset(ob, side * kArcMargin))
        return false;
    P centres[2];
    const int m = crossings(oa, ob, centres);
    int near = -1;
    for (int k = 0; k < m; ++k)
        if (length(centres[k] - turn) < kFilletReach &&
            (near < 0 || length(centres[k] - turn) < length(centres[near] - turn)))
            near = k;
    if (near < 0)
        return false;
    const P f = centres[near];
    const P fa = footOn(a, f), fb = footOn(b, f);
    if ((a.kind != Piece::Kind::Point && !canMoveEnd(a, fa, true)) ||
        (b.kind != Piece::Kind::Point && !canMoveEnd(b, fb, false)))
        return false;
    moveEnd(a, fa, true);
    moveEnd(b, fb, false);
    Piece arc;
    arc.kind = Piece::Kind::Arc;
    arc.source = pa.source;
    arc.c = f;
    arc.radius = length(fa - f);
    // Its centre lies on the tool's side.
    arc.dir = side > 0.0 ? -1 : 1;
    arc.start = std::atan2(fa.y - f.y, fa.x - f.x);
    arc.sweep = sweepTo(arc, arc.start, fb);
    if (arc.radius < radius)
        return false;
    fillet = arc;
    return true;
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

} // namespace

std::optional<std::vector<ZUKEI>> ContourOfToolPath(const ToolPathChain& chain)
{
    const std::size_t n = chain.figures.size();
    std::vector<Piece> path, moved;
    for (const ZUKEI& f : chain.figures) {
        if (f.type != FigureKind::Line && f.type != FigureKind::Arc && f.type != FigureKind::Circle)
            return std::nullopt;
        path.push_back(pieceOf(f));
        moved.push_back(path.back());
        if (!offset(moved.back(), -chain.side * chain.radius))
            return std::nullopt;
    }
    // The rounding arcs after each piece.
    std::vector<std::optional<Piece>> after(n);
    const std::size_t joins = chain.closed && n > 1 ? n : n - (n > 0 ? 1 : 0);
    for (std::size_t k = 0; k < joins; ++k) {
        const std::size_t next = (k + 1) % n;
        if (!join(moved[k], moved[next], path[k], path[next], chain.radius, chain.side, after[k]))
            return std::nullopt;
    }
    std::vector<ZUKEI> contour;
    for (std::size_t k = 0; k < n; ++k) {
        // A line the joins turned round would run against the chain.
        if (moved[k].kind == Piece::Kind::Line && dot(moved[k].b - moved[k].a, path[k].b - path[k].a) < 0.0)
            return std::nullopt;
        if (hasLength(moved[k]))
            contour.push_back(figureOf(moved[k]));
        if (after[k] && hasLength(*after[k]))
            contour.push_back(figureOf(*after[k]));
    }
    return contour;
}

} // namespace one_to_one
