#pragma once
// A closed flower outline of many short lines and arcs: the rose
// r(t) = R (1 + a cos(k t)) walked anticlockwise in equal steps of t, the
// steps taken in turn by a chord and by an arc through the curve's point
// half a step on. Neighbouring figures meet at slight kinks (a chord
// leaves its point at another angle than the arc that reaches it), the
// petal tips are tighter than a 3 mm tool and the valleys tighter still,
// so offsets on either side both round corners and trim crossings. Beside
// it, a circle drawn in chords.
#include <cmath>
#include <numbers>
#include <vector>

#include "figure_record/figure_record.h"

namespace flower {

struct Shape {
    double radius = 50.0;
    double depth = 0.3;
    int petals = 10;
    // Where the walk starts: 0 at a petal tip, pi / petals in a valley.
    double start = 0.0;
};

struct Pt {
    double x, y;
};

inline Pt pointAt(const Shape& s, double t)
{
    const double r = s.radius * (1.0 + s.depth * std::cos(s.petals * t));
    return {r * std::cos(t), r * std::sin(t)};
}

inline ZUKEI line(Pt a, Pt b)
{
    ZUKEI z{};
    z.type = FigureKind::Line;
    z.sx = a.x;
    z.sy = a.y;
    z.ex = b.x;
    z.ey = b.y;
    return z;
}

// The arc from a through m to b; a line when the three are in line.
inline ZUKEI arcThrough(Pt a, Pt m, Pt b)
{
    const double ax = m.x - a.x, ay = m.y - a.y, bx = b.x - a.x, by = b.y - a.y;
    const double cross = ax * by - ay * bx;
    const double chord = std::hypot(bx, by);
    if (std::fabs(cross) < 1e-9 * chord * chord)
        return line(a, b);
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
    const double cx = a.x + (by * a2 - ay * b2) / (2.0 * cross);
    const double cy = a.y + (ax * b2 - bx * a2) / (2.0 * cross);
    ZUKEI z{};
    z.type = FigureKind::Arc;
    z.sx = cx;
    z.sy = cy;
    // Through m anticlockwise when m lies left of the chord a -> b.
    z.r = (cross > 0.0 ? 1.0 : -1.0) * std::hypot(a.x - cx, a.y - cy);
    z.sa = std::atan2(a.y - cy, a.x - cx) * 180.0 / std::numbers::pi;
    z.ea = std::atan2(b.y - cy, b.x - cx) * 180.0 / std::numbers::pi;
    return z;
}

// The outline in count figures (count even), chords first.
inline std::vector<ZUKEI> outline(int count, const Shape& s = {})
{
    std::vector<ZUKEI> out;
    out.reserve(static_cast<size_t>(count));
    const double step = 2.0 * std::numbers::pi / count;
    const Pt first = pointAt(s, s.start);
    Pt a = first;
    for (int k = 0; k < count; ++k) {
        const Pt b = k + 1 == count ? first : pointAt(s, s.start + (k + 1) * step);
        if (k % 2 == 0)
            out.push_back(line(a, b));
        else
            out.push_back(arcThrough(a, pointAt(s, s.start + (k + 0.5) * step), b));
        a = b;
    }
    return out;
}

// The flower's plain neighbour: a circle of radius r round the origin in
// equal chords, anticlockwise from (r, 0).
inline std::vector<ZUKEI> chordCircle(int chords, double r)
{
    std::vector<ZUKEI> out;
    out.reserve(static_cast<size_t>(chords));
    for (int k = 0; k < chords; ++k) {
        const double a0 = 2.0 * std::numbers::pi * k / chords;
        const double a1 = 2.0 * std::numbers::pi * ((k + 1) % chords) / chords;
        out.push_back(line({r * std::cos(a0), r * std::sin(a0)}, {r * std::cos(a1), r * std::sin(a1)}));
    }
    return out;
}

} // namespace flower
