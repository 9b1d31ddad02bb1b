// The distance guard against the plain search it was made fast from: every
// path figure measured against every outline figure whose bounds come
// within the distance, with the same exact distances. On large outlines
// of short figures both must give the same answer for the whole path, for
// single path figures held at distances on either side of where they lie,
// and for the whole path with one figure moved nearer to the outline or
// away from it by a little less or more than the slack, wherever it lies
// in the path. The plain search lives here only, as the reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "contour/MLineOffset.h"
#include "contour/OffsetDistanceCheck.h"
#include "contour/OffsetGrid.h"
#include "contour/OffsetTable.h"
#include "flower_outline.h"
#include "offset_fixture.h"
#include "platform/messagebox.h"
#include "slot_outline.h"

using namespace offset_table;

namespace reference {

constexpr double kDeg = 180.0 / std::numbers::pi;

struct Piece {
    bool round = false;
    Point a, b, c;
    double r = 0.0, sa = 0.0, sweep = 0.0;
    bool ccw = true;
};

Piece pieceOf(const ZUKEI& z)
{
    Piece p;
    p.a = startOf(z);
    p.b = endOf(z);
    if (isRound(z)) {
        p.round = true;
        p.c = {z.sx, z.sy};
        p.r = std::fabs(z.r);
        p.sa = z.sa;
        p.sweep = sweepOf(z);
        p.ccw = z.r >= 0.0;
    }
    return p;
}

double distance(Point p, Point q) { return std::hypot(p.x - q.x, p.y - q.y); }

bool onArc(const Piece& p, double x, double y)
{
    if (p.sweep >= 360.0)
        return true;
    const double a = std::atan2(y, x) * kDeg;
    return angle360(p.ccw ? a - p.sa : p.sa - a) <= p.sweep;
}

double pointToPiece(Point q, const Piece& p)
{
    if (!p.round) {
        const double dx = p.b.x - p.a.x, dy = p.b.y - p.a.y;
        const double l2 = dx * dx + dy * dy;
        const double t =
            l2 > 0.0 ? std::clamp(((q.x - p.a.x) * dx + (q.y - p.a.y) * dy) / l2, 0.0, 1.0) : 0.0;
        return std::hypot(q.x - (p.a.x + t * dx), q.y - (p.a.y + t * dy));
    }
    const double vx = q.x - p.c.x, vy = q.y - p.c.y;
    const double dv = std::hypot(vx, vy);
    if (dv == 0.0)
        return p.r;
    if (onArc(p, vx, vy))
        return std::fabs(dv - p.r);
    return std::min(distance(q, p.a), distance(q, p.b));
}

double endsApart(const Piece& p, const Piece& q)
{
    return std::min({pointToPiece(p.a, q), pointToPiece(p.b, q), pointToPiece(q.a, p),
                     pointToPiece(q.b, p)});
}

double cross(Point o, Point a, Point b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double lineToLine(const Piece& p, const Piece& q)
{
    const double o1 = cross(p.a, p.b, q.a), o2 = cross(p.a, p.b, q.b);
    const double o3 = cross(q.a, q.b, p.a), o4 = cross(q.a, q.b, p.b);
    if (((o1 < 0.0 && o2 > 0.0) || (o1 > 0.0 && o2 < 0.0)) &&
        ((o3 < 0.0 && o4 > 0.0) || (o3 > 0.0 && o4 < 0.0)))
        return 0.0;
    return endsApart(p, q);
}

double lineToArc(const Piece& l, const Piece& a)
{
    double best = endsApart(l, a);
    const double dx = l.b.x - l.a.x, dy = l.b.y - l.a.y;
    const double len = std::hypot(dx, dy);
    if (len == 0.0)
        return best;
    const double ux = dx / len, uy = dy / len;
    const double t = (a.c.x - l.a.x) * ux + (a.c.y - l.a.y) * uy;
    const Point f{l.a.x + t * ux, l.a.y + t * uy};
    const double df = distance(f, a.c);
    if (t >= 0.0 && t <= len && df > 0.0 && onArc(a, f.x - a.c.x, f.y - a.c.y))
        best = std::min(best, std::fabs(df - a.r));
    if (df <= a.r) {
        const double h = std::sqrt(a.r * a.r - df * df);
        for (const double s : {-h, h}) {
            const Point x{f.x + s * ux, f.y + s * uy};
            if (t + s >= 0.0 && t + s <= len && onArc(a, x.x - a.c.x, x.y - a.c.y))
                return 0.0;
        }
    }
    return best;
}

double arcToArc(const Piece& p, const Piece& q)
{
    double best = endsApart(p, q);
    const double dx = q.c.x - p.c.x, dy = q.c.y - p.c.y;
    const double dc = std::hypot(dx, dy);
    if (dc == 0.0) {
        if (onArc(p, q.a.x - p.c.x, q.a.y - p.c.y) || onArc(q, p.a.x - q.c.x, p.a.y - q.c.y))
            best = std::min(best, std::fabs(p.r - q.r));
        return best;
    }
    const double ux = dx / dc, uy = dy / dc;
    for (const double sp : {-1.0, 1.0}) {
        if (!onArc(p, sp * ux, sp * uy))
            continue;
        const Point pp{p.c.x + sp * p.r * ux, p.c.y + sp * p.r * uy};
        for (const double sq : {-1.0, 1.0})
            if (onArc(q, sq * ux, sq * uy))
                best = std::min(best, distance(pp, {q.c.x + sq * q.r * ux, q.c.y + sq * q.r * uy}));
    }
    if (dc <= p.r + q.r && dc >= std::fabs(p.r - q.r)) {
        const double along = (dc * dc + p.r * p.r - q.r * q.r) / (2.0 * dc);
        const double h = std::sqrt(std::max(0.0, p.r * p.r - along * along));
        const Point m{p.c.x + along * ux, p.c.y + along * uy};
        for (const double s : {-h, h}) {
            const Point x{m.x - s * uy, m.y + s * ux};
            if (onArc(p, x.x - p.c.x, x.y - p.c.y) && onArc(q, x.x - q.c.x, x.y - q.c.y))
                return 0.0;
        }
    }
    return best;
}

double pieceDistance(const Piece& p, const Piece& q)
{
    if (!p.round && !q.round)
        return lineToLine(p, q);
    if (!p.round)
        return lineToArc(p, q);
    if (!q.round)
        return lineToArc(q, p);
    return arcToArc(p, q);
}

double boundsApart(const Bounds& a, const Bounds& b)
{
    const double dx = std::max({0.0, b.x1 - a.x2, a.x1 - b.x2});
    const double dy = std::max({0.0, b.y1 - a.y2, a.y1 - b.y2});
    return std::hypot(dx, dy);
}

bool overlaps(const Bounds& a, const Bounds& b)
{
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

bool usable(const ZUKEI& z) { return z.type > 0 && (isLine(z) || isRound(z)); }

bool checked(const CMLineOffset::LaidChain& c) { return c.closed && c.distance >= 0.002; }

bool keepsDistance(const ZUKEI* figs, const std::vector<CMLineOffset::LaidChain>& chains)
{
    std::vector<long> outline;
    for (const auto& c : chains) {
        if (!checked(c))
            continue;
        for (long i = c.sourceFirst; i <= c.sourceLast; ++i)
            if (usable(figs[i]))
                outline.push_back(i);
        bool path = false;
        for (long k = c.pathFirst; k <= c.pathLast && !path; ++k)
            path = usable(figs[k]) && figs[k].ltype != 0;
        if (!path)
            return false;
    }
    std::sort(outline.begin(), outline.end());
    outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
    std::vector<Piece> pieces;
    std::vector<Bounds> bounds;
    std::vector<OffsetGrid::Entry> entries;
    for (long i : outline) {
        pieces.push_back(pieceOf(figs[i]));
        bounds.push_back(boundsOf(figs[i]));
        entries.push_back({static_cast<long>(entries.size()), bounds.back()});
    }
    // The outline figures whose bounds meet a reach, as the overlap test
    // over every figure finds them, without visiting every figure: the
    // grid gives exactly the entries whose bounds meet the box asked.
    const OffsetGrid grid(std::move(entries), 1.0);
    std::vector<long> near;
    for (const auto& c : chains) {
        if (!checked(c))
            continue;
        const double limit = c.distance - 0.001;
        for (long k = c.pathFirst; k <= c.pathLast; ++k) {
            const ZUKEI& z = figs[k];
            if (!usable(z) || z.ltype == 0)
                continue;
            const Bounds b = boundsOf(z);
            const Piece p = pieceOf(z);
            const Bounds reach{b.x1 - limit, b.y1 - limit, b.x2 + limit, b.y2 + limit};
            grid.query(reach, near);
            for (const long at : near) {
                const size_t n = static_cast<size_t>(at);
                if (overlaps(bounds[n], reach) && boundsApart(b, bounds[n]) < limit &&
                    pieceDistance(p, pieces[n]) < limit)
                    return false;
            }
        }
    }
    return true;
}

} // namespace reference

namespace {

enum class Outline { Flower, Slot };

struct Case {
    const char* name;
    Outline outline;
    flower::Shape shape;
    int figures;
    double distance;  // signed: < 0 inside (left)
    bool single;      // single figures too
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The figure moved by by along its normal: a line across itself, an arc
// or circle out from its centre.
ZUKEI moved(ZUKEI z, double by)
{
    if (isRound(z)) {
        z.r = z.r >= 0.0 ? z.r + by : z.r - by;
        return z;
    }
    const double dx = z.ex - z.sx, dy = z.ey - z.sy, len = std::hypot(dx, dy);
    z.sx -= by * dy / len;
    z.ex -= by * dy / len;
    z.sy += by * dx / len;
    z.ey += by * dx / len;
    return z;
}

class DistanceGuardReference : public ::testing::TestWithParam<Case> {
protected:
    // The path of the outline after the connection check, as the driver
    // hands it to the guard.
    void SetUp() override
    {
        platform::setMessageResponder(
            [](const platform::MessageRequest& r) { return platform::defaultAnswer(r.buttons); });
        const Case& c = GetParam();
        for (const ZUKEI& z : c.outline == Outline::Slot ? slot::outline() : flower::outline(c.figures, c.shape))
            t.add(z);
        CMLineOffset engine(c.distance, 0.01, c.distance < 0.0 ? 1 : 2);
        offset_test::layWholeTable(engine, t, c.distance);
        chains = engine.LaidChains();
        ASSERT_EQ(chains.size(), 1u);
    }

    offset_test::Table t{200000};
    std::vector<CMLineOffset::LaidChain> chains;
};

TEST_P(DistanceGuardReference, AnswersAsThePlainSearch)
{
    const bool whole = reference::keepsDistance(t.f(), chains);
    EXPECT_EQ(OffsetKeepsDistance(t.f(), chains), whole);

    // The whole path in two chains, the second held a little nearer or
    // farther than it lies.
    const CMLineOffset::LaidChain all = chains.front();
    for (const double shift : {-0.01, 0.0009, 0.0011}) {
        CMLineOffset::LaidChain first = all, second = all;
        first.pathLast = (all.pathFirst + all.pathLast) / 2;
        second.pathFirst = first.pathLast + 1;
        second.distance = all.distance + shift;
        EXPECT_EQ(OffsetKeepsDistance(t.f(), {first, second}),
                  reference::keepsDistance(t.f(), {first, second}))
            << "second half shifted " << shift;
    }

    // The whole path with one figure moved across it: at the path's ends,
    // at either side of where a search of the path by runs of figures
    // could part it, and in its middle. The rest of the path answers as the
    // unmoved path, so the plain search need only measure the moved one.
    std::vector<long> path;
    for (long k = all.pathFirst; k <= all.pathLast; ++k)
        if (t.figs[static_cast<size_t>(k)].type > 0 && t.figs[static_cast<size_t>(k)].ltype != 0)
            path.push_back(k);
    ASSERT_FALSE(path.empty());
    int kept = 0, refused = 0;
    for (const size_t at : {size_t{0}, size_t{255}, size_t{256}, size_t{511}, size_t{512},
                            size_t{1023}, size_t{1024}, path.size() / 2, path.size() - 1}) {
        if (at >= path.size())
            continue;
        const size_t k = static_cast<size_t>(path[at]);
        const ZUKEI before = t.figs[k];
        for (const double by : {-0.0012, -0.0008, 0.0008, 0.0012}) {
            t.figs[k] = moved(before, by);
            CMLineOffset::LaidChain one = all;
            one.pathFirst = one.pathLast = static_cast<long>(k);
            const bool expected = whole && reference::keepsDistance(t.f(), {one});
            EXPECT_EQ(OffsetKeepsDistance(t.f(), chains), expected)
                << "path figure " << at << " of " << path.size() << " moved " << by;
            (expected ? kept : refused) += 1;
        }
        t.figs[k] = before;
    }
    if (whole) {
        EXPECT_GT(kept, 0);
        EXPECT_GT(refused, 0);
    }
    if (!GetParam().single)
        return;

    // Single path figures, each held at distances from a little nearer to
    // a little farther than it lies: both answers occur, and must agree.
    kept = refused = 0;
    const long step = std::max(1L, (all.pathLast - all.pathFirst) / 30);
    for (long k = all.pathFirst; k <= all.pathLast; k += step) {
        if (t.figs[static_cast<size_t>(k)].type <= 0)
            continue;
        for (const double shift : {-0.01, 0.0009, 0.001, 0.0011, 0.01}) {
            CMLineOffset::LaidChain one = all;
            one.pathFirst = one.pathLast = k;
            one.distance = all.distance + shift;
            const bool expected = reference::keepsDistance(t.f(), {one});
            EXPECT_EQ(OffsetKeepsDistance(t.f(), {one}), expected) << "figure " << k << " shift " << shift;
            (expected ? kept : refused) += 1;
        }
    }
    EXPECT_GT(kept, 0);
    EXPECT_GT(refused, 0);
}

const flower::Shape kTip{};
const flower::Shape kValley{50.0, 0.3, 10, std::numbers::pi / 10.0};
const flower::Shape kDeep{40.0, 0.6, 7, 0.3};

INSTANTIATE_TEST_SUITE_P(
    LargeOutlines, DistanceGuardReference,
    // At 40,000 figures the arcs offset inside at the petal tips are a few
    // micrometres long; at 80,000 the inside path comes too near the
    // outline.
    ::testing::Values(Case{"tip_inside_3", Outline::Flower, kTip, 10000, -3.0, true},
                      Case{"tip_outside_3", Outline::Flower, kTip, 10000, 3.0, true},
                      Case{"valley_inside_3", Outline::Flower, kValley, 10000, -3.0, true},
                      Case{"deep_inside_4", Outline::Flower, kDeep, 6000, -4.0, true},
                      Case{"deep_outside_half", Outline::Flower, kDeep, 6000, 0.5, true},
                      Case{"tip_inside_3_coarse", Outline::Flower, kTip, 1000, -3.0, true},
                      Case{"valley_outside_3_coarse", Outline::Flower, kValley, 1000, 3.0, true},
                      Case{"valley_inside_3_fine", Outline::Flower, kValley, 19998, -3.0, false},
                      Case{"tip_outside_3_fine", Outline::Flower, kTip, 19998, 3.0, false},
                      Case{"tip_inside_3_finer", Outline::Flower, kTip, 40000, -3.0, false},
                      Case{"tip_inside_3_finest", Outline::Flower, kTip, 80000, -3.0, false},
                      Case{"valley_outside_3_finest", Outline::Flower, kValley, 80000, 3.0, false},
                      Case{"slot_inside_3", Outline::Slot, {}, 0, -3.0, false},
                      Case{"slot_outside_3", Outline::Slot, {}, 0, 3.0, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
