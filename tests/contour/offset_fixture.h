#pragma once
// A small figure table for the offset tests, contour builders, and an
// independent distance function that checks offset results against their
// source contour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "contour/MLineOffset.h"
#include "figure_record/figure_record.h"

namespace offset_test {

struct Table {
    explicit Table(int capacity = 4000)
        : figs(capacity + 2), disp(capacity + 2, 0), sel(capacity + 2, 0), mask(capacity + 2, 0)
    {
    }
    ZUKEI* f() { return figs.data(); }
    int* d() { return disp.data(); }
    int* s() { return sel.data(); }
    int* m() { return mask.data(); }

    int add(const ZUKEI& z, bool selected = true)
    {
        ++count;
        figs[count] = z;
        disp[count] = 1;
        sel[count] = selected ? 1 : 0;
        mask[count] = 0;
        return count;
    }
    int line(double x1, double y1, double x2, double y2, bool selected = true)
    {
        ZUKEI z{};
        z.type = FigureKind::Line;
        z.sx = x1;
        z.sy = y1;
        z.ex = x2;
        z.ey = y2;
        z.color = 0x00FF00;
        return add(z, selected);
    }
    // An arc of centre (cx, cy) from sa to ea: counter-clockwise for r > 0,
    // clockwise for r < 0.
    int arc(double cx, double cy, double r, double sa, double ea, bool selected = true)
    {
        ZUKEI z{};
        z.type = FigureKind::Arc;
        z.sx = cx;
        z.sy = cy;
        z.r = r;
        z.sa = sa;
        z.ea = ea;
        z.color = 0x00FF00;
        return add(z, selected);
    }
    // An anticlockwise rectangle from (x, y).
    void rectangle(double x, double y, double w, double h)
    {
        line(x, y, x + w, y);
        line(x + w, y, x + w, y + h);
        line(x + w, y + h, x, y + h);
        line(x, y + h, x, y);
    }

    std::vector<ZUKEI> figs;
    std::vector<int> disp, sel, mask;
    int count = 0;
};

// The table's figures offset by the engine's distance as the contour run
// lays one range, without the selection's gathering (which takes at most
// 19,999 figures), then the connection check: the path the driver hands
// to the distance guard. Returns the last record of the path.
inline int layWholeTable(CMLineOffset& engine, Table& t, double distance)
{
    const int source = t.count;
    const int type = distance < 0.0 ? 1 : 2;
    engine.SetMode(544);
    engine.m_FirstIndex = 1;
    engine.m_LastIndex = source;
    const int n =
        engine.OffsetChain(t.f(), t.d(), t.s(), t.m(), source, distance, 1, source, type);
    engine.CheckConnectAfterSetup(nullptr, t.f(), t.d(), t.s(), t.m(), source + n, source + 1,
                                  source + n, 0.01);
    return source + n;
}

struct P {
    double x, y;
};

inline P pointAt(double cx, double cy, double r, double deg)
{
    const double a = deg * std::numbers::pi / 180.0;
    return {cx + std::fabs(r) * std::cos(a), cy + std::fabs(r) * std::sin(a)};
}

// The swept angle of an arc in its direction of travel (0 < sweep <= 360).
inline double sweepOf(const ZUKEI& z)
{
    double s = z.r >= 0.0 ? z.ea - z.sa : z.sa - z.ea;
    s = std::fmod(s, 360.0);
    if (s <= 1e-12)
        s += 360.0;
    return s;
}

inline P startPoint(const ZUKEI& z)
{
    if (z.type == FigureKind::Line)
        return {z.sx, z.sy};
    return pointAt(z.sx, z.sy, z.r, z.sa);
}

inline P endPoint(const ZUKEI& z)
{
    if (z.type == FigureKind::Line)
        return {z.ex, z.ey};
    return pointAt(z.sx, z.sy, z.r, z.ea);
}

inline double dist(P a, P b) { return std::hypot(a.x - b.x, a.y - b.y); }

inline double lengthOf(const ZUKEI& z)
{
    if (z.type == FigureKind::Line)
        return dist({z.sx, z.sy}, {z.ex, z.ey});
    return std::fabs(z.r) * sweepOf(z) * std::numbers::pi / 180.0;
}

// Points along a line or arc in its direction of travel, ends included.
inline std::vector<P> samples(const ZUKEI& z, int n = 16)
{
    std::vector<P> out;
    for (int k = 0; k <= n; ++k) {
        const double t = static_cast<double>(k) / n;
        if (z.type == FigureKind::Line) {
            out.push_back({z.sx + (z.ex - z.sx) * t, z.sy + (z.ey - z.sy) * t});
        } else {
            const double s = sweepOf(z) * t;
            out.push_back(pointAt(z.sx, z.sy, z.r, z.r >= 0.0 ? z.sa + s : z.sa - s));
        }
    }
    return out;
}

// Shortest distance from p to a line segment or an arc.
inline double distanceTo(P p, const ZUKEI& z)
{
    if (z.type == FigureKind::Line) {
        const double dx = z.ex - z.sx, dy = z.ey - z.sy;
        const double l2 = dx * dx + dy * dy;
        double t = l2 > 0.0 ? ((p.x - z.sx) * dx + (p.y - z.sy) * dy) / l2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        return dist(p, {z.sx + t * dx, z.sy + t * dy});
    }
    double a = std::atan2(p.y - z.sy, p.x - z.sx) * 180.0 / std::numbers::pi;
    // Angle from the start in the direction of travel.
    double along = z.r >= 0.0 ? a - z.sa : z.sa - a;
    along = std::fmod(along, 360.0);
    if (along < 0.0)
        along += 360.0;
    if (along <= sweepOf(z))
        return std::fabs(dist(p, {z.sx, z.sy}) - std::fabs(z.r));
    return std::min(dist(p, startPoint(z)), dist(p, endPoint(z)));
}

inline double distanceTo(P p, const std::vector<ZUKEI>& source)
{
    double best = 1e300;
    for (const ZUKEI& z : source)
        best = std::min(best, distanceTo(p, z));
    return best;
}

// Every live line and arc of from..to lies at |d| from the source within
// 1e-6 mm.
inline void expectAtDistance(const Table& t, int from, int to, const std::vector<ZUKEI>& source,
                             double d)
{
    for (int i = from; i <= to; ++i) {
        const ZUKEI& z = t.figs[i];
        if (z.type != FigureKind::Line && z.type != FigureKind::Arc)
            continue;
        for (const P& p : samples(z)) {
            EXPECT_NEAR(distanceTo(p, source), std::fabs(d), 1e-6)
                << "figure " << i << " at (" << p.x << ", " << p.y << ")";
        }
    }
}

// The live figures of from..to, in order.
inline std::vector<ZUKEI> live(const Table& t, int from, int to)
{
    std::vector<ZUKEI> out;
    for (int i = from; i <= to; ++i)
        if (t.figs[i].type > 0)
            out.push_back(t.figs[i]);
    return out;
}

// Each figure ends where the next one starts; closed: the last where the
// first starts.
inline void expectChained(const std::vector<ZUKEI>& path, bool closed, double tol = 1e-6)
{
    ASSERT_FALSE(path.empty());
    for (size_t k = 0; k + 1 < path.size(); ++k)
        EXPECT_LT(dist(endPoint(path[k]), startPoint(path[k + 1])), tol) << "after figure " << k;
    if (closed) {
        EXPECT_LT(dist(endPoint(path.back()), startPoint(path.front())), tol) << "closing";
    }
}

} // namespace offset_test
