// The lead check on fine outlines beside the plain check it was first
// written as (kept here as the reference), which measures every point of
// a lead's fine steps: lines and arcs of many lengths, directions and
// distances round the clearance must be judged the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "contour/LeadClearance.h"
#include "contour/OffsetTable.h"
#include "flower_outline.h"
#include "shapemath/shapemath.h"

using namespace offset_table;

namespace {
namespace reference {

constexpr double kDeg = std::numbers::pi / 180.0;

double normalAngle(double a)
{
    a = std::fmod(a, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

bool onArc(const ZUKEI& fig, double a)
{
    if (fig.type == FigureKind::Circle)
        return true;
    const double from = fig.r >= 0.0 ? fig.sa : fig.ea;
    const double to = fig.r >= 0.0 ? fig.ea : fig.sa;
    return normalAngle(a - from) <= normalAngle(to - from) + 1e-9;
}

double distanceTo(Point p, const ZUKEI& fig)
{
    if (isLine(fig)) {
        const double dx = fig.ex - fig.sx, dy = fig.ey - fig.sy;
        const double l2 = dx * dx + dy * dy;
        double t = l2 > 0.0 ? ((p.x - fig.sx) * dx + (p.y - fig.sy) * dy) / l2 : 0.0;
        t = std::fmin(1.0, std::fmax(0.0, t));
        return std::hypot(p.x - (fig.sx + t * dx), p.y - (fig.sy + t * dy));
    }
    const double a = std::atan2(p.y - fig.sy, p.x - fig.sx) / kDeg;
    if (onArc(fig, a))
        return std::fabs(std::hypot(p.x - fig.sx, p.y - fig.sy) - std::fabs(fig.r));
    const Point s = startOf(fig), e = endOf(fig);
    return std::fmin(std::hypot(p.x - s.x, p.y - s.y), std::hypot(p.x - e.x, p.y - e.y));
}

Point leadPoint(const ZUKEI& lead, double t)
{
    if (isLine(lead))
        return {lead.sx + t * (lead.ex - lead.sx), lead.sy + t * (lead.ey - lead.sy)};
    const double sweep = lead.r >= 0.0 ? normalAngle(lead.ea - lead.sa) : -normalAngle(lead.sa - lead.ea);
    const double a = (lead.sa + t * sweep) * kDeg;
    return {lead.sx + std::fabs(lead.r) * std::cos(a), lead.sy + std::fabs(lead.r) * std::sin(a)};
}

bool keepsClear(const std::vector<ZUKEI>& figs, const ZUKEI& lead, double clearance)
{
    if (clearance <= 0.0 || !(isLine(lead) || isArc(lead)))
        return true;
    const double length = ncw_NcLength(&lead);
    const int coarse = std::max(1, static_cast<int>(std::ceil(length / 0.5)));
    const double step = length / coarse;
    const int fine = std::max(1, static_cast<int>(std::ceil(step / 0.001)));
    Bounds b = boundsOf(lead);
    b = {b.x1 - clearance, b.y1 - clearance, b.x2 + clearance, b.y2 + clearance};
    for (const ZUKEI& f : figs) {
        if (!(isLine(f) || isRound(f)))
            continue;
        const Bounds fb = boundsOf(f);
        if (fb.x1 > b.x2 || fb.x2 < b.x1 || fb.y1 > b.y2 || fb.y2 < b.y1)
            continue;
        for (int k = 0; k <= coarse; ++k) {
            const double t = static_cast<double>(k) / coarse;
            const double near = distanceTo(leadPoint(lead, t), f);
            if (near < clearance)
                return false;
            if (near >= clearance + step / 2.0)
                continue;
            for (int m = -fine / 2; m <= fine / 2; ++m) {
                const double u = t + static_cast<double>(m) / fine / coarse;
                if (u >= 0.0 && u <= 1.0 && distanceTo(leadPoint(lead, u), f) < clearance)
                    return false;
            }
        }
    }
    return true;
}

} // namespace reference

// Leads about the outline: from a point beside a figure, at about the
// clearance from it on either side, lines and arcs of many lengths in
// every direction.
std::vector<ZUKEI> leadsBeside(const std::vector<ZUKEI>& outline, double clearance, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // A point beside the middle of a figure, away from it on either side,
    // and the figure's direction there; false for a figure of no length.
    const auto beside = [&](double away, Point& at, Point& along) {
        const ZUKEI& f = outline[random() % outline.size()];
        const Point s = startOf(f), e = endOf(f);
        const double len = std::hypot(e.x - s.x, e.y - s.y);
        if (len <= 0.0)
            return false;
        along = {(e.x - s.x) / len, (e.y - s.y) / len};
        const double side = random() % 2 == 0 ? 1.0 : -1.0;
        at = {(s.x + e.x) / 2.0 - side * away * along.y, (s.y + e.y) / 2.0 + side * away * along.x};
        return true;
    };
    std::vector<ZUKEI> leads;
    Point at, along;
    for (int n = 0; n < 600; ++n) {
        if (!beside(clearance + (unit(random) * 0.4 - 0.05), at, along))
            continue;
        const double length = std::array{0.004, 0.08, 0.3, 0.7, 1.0, 2.5}[static_cast<std::size_t>(n % 6)];
        const double heading = unit(random) * 2.0 * std::numbers::pi;
        ZUKEI lead{};
        if (n % 3 != 2) {
            lead = flower::line({at.x, at.y}, {at.x + length * std::cos(heading), at.y + length * std::sin(heading)});
        } else {
            // An arc of radius 0.5 to 5 starting at the point, either way round.
            const double r = 0.5 + 4.5 * unit(random);
            const double sweep = std::min(350.0, length / r / reference::kDeg);
            const bool ccw = random() % 2 == 0;
            lead.type = FigureKind::Arc;
            lead.sx = at.x - r * std::cos(heading);
            lead.sy = at.y - r * std::sin(heading);
            const double a0 = heading / reference::kDeg;
            lead.r = ccw ? r : -r;
            lead.sa = reference::normalAngle(ccw ? a0 : a0 - sweep);
            lead.ea = reference::normalAngle(ccw ? a0 + sweep : a0);
        }
        leads.push_back(lead);
    }
    // Lines along the outline just inside or outside the clearance, whose
    // nearest point lies between the points of their coarse steps: only
    // the fine steps tell these apart.
    for (int n = 0; n < 600; ++n) {
        if (!beside(clearance + (unit(random) - 0.5) * 0.004, at, along))
            continue;
        const double length = n % 2 == 0 ? 0.5 : 1.0;
        const double from = -length / 2.0 + (unit(random) - 0.5) * 0.2;
        leads.push_back(flower::line({at.x + from * along.x, at.y + from * along.y},
                                     {at.x + (from + length) * along.x, at.y + (from + length) * along.y}));
    }
    return leads;
}

struct Case {
    const char* name;
    std::vector<ZUKEI> (*outline)();
    double clearance;
};

class LeadClearanceReference : public ::testing::TestWithParam<Case> {};

TEST_P(LeadClearanceReference, JudgesAsThePlainCheck)
{
    const Case& c = GetParam();
    const std::vector<ZUKEI> outline = c.outline();
    std::vector<ZUKEI> table{ZUKEI{}};
    table.insert(table.end(), outline.begin(), outline.end());
    int clear = 0, refused = 0;
    for (const ZUKEI& lead : leadsBeside(outline, c.clearance, 17)) {
        const bool expected = reference::keepsClear(outline, lead, c.clearance);
        EXPECT_EQ(LeadKeepsClearOf(table.data(), 1, static_cast<long>(outline.size()), lead, c.clearance), expected)
            << c.name << ": lead from " << lead.sx << ", " << lead.sy << " r " << lead.r;
        ++(expected ? clear : refused);
    }
    // Both answers occur, many of them from the fine steps.
    EXPECT_GT(clear, 100) << c.name;
    EXPECT_GT(refused, 100) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    FineOutlines, LeadClearanceReference,
    ::testing::Values(Case{"Flower", [] { return flower::outline(10000); }, 2.999},
                      Case{"FlowerSmallTool", [] { return flower::outline(10000); }, 0.499},
                      Case{"ChordCircle", [] { return flower::chordCircle(2000, 25.0); }, 2.999}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
