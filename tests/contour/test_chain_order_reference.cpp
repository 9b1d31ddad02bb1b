// The chain order of the contour NC run on large tables, beside the plain
// order it was first written as (kept here as the reference): a list of
// meetings per end and a fresh mark per group. Every figure, its direction
// and its flags must come out the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "contour/ChainOrder.h"
#include "flower_outline.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "shapemath/shapemath.h"

namespace {
namespace reference {

// Orders large tables of figures twice, once by OrderSelectionInChains inside a document and once
// by a slow, simple reference, and demands the same sequence from both. The reference turns
// figures into end points, end points into lists of touching ends, and then walks those lists from
// figure to figure, turning the ones it enters at their far end. End 0 is a figure's start and end
// 1 its finish, and slot 2 * figure + end holds what that end touches. Both sides get the same
// figures and tolerance, so results are compared exactly.
struct End {
    double x = 0.0, y = 0.0;
};

// For an arc sx, sy is the centre and sa, ea are degrees. Other kinds return false and leave ends
// unset; such a figure touches nothing and comes out of the walk as a chain of one.
bool endsOf(const ZUKEI& z, End (&ends)[2])
{
    constexpr double toRadians = std::numbers::pi / 180.0;
    if (z.type == FigureKind::Line) {
        ends[0] = {z.sx, z.sy};
        ends[1] = {z.ex, z.ey};
        return true;
    }
    if (z.type == FigureKind::Arc) {
        // The sign of r is dropped, since a negative radius would put both ends on the opposite
        // side of the centre.
        const double r = std::fabs(z.r);
        ends[0] = {z.sx + r * std::cos(z.sa * toRadians), z.sy + r * std::sin(z.sa * toRadians)};
        ends[1] = {z.sx + r * std::cos(z.ea * toRadians), z.sy + r * std::sin(z.ea * toRadians)};
        return true;
    }
    return false;
}

struct Meeting {
    int figure;
    int end;
};

std::vector<std::vector<Meeting>> meetings(const std::vector<ZUKEI>& figs, double tol)
{
    struct Point {
        End at;
        Meeting who;
    };
    const int n = static_cast<int>(figs.size());
    std::vector<Point> points;
    for (int k = 0; k < n; ++k) {
        End ends[2];
        if (!endsOf(figs[static_cast<std::size_t>(k)], ends))
            continue;
        // Ends that are not finite stay out: a NaN would break the ordering std::sort needs, and
        // such an end can touch nothing.
        for (int e = 0; e < 2; ++e)
            if (std::isfinite(ends[e].x) && std::isfinite(ends[e].y))
                points.push_back({ends[e], {k, e}});
    }
    std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.at.x < b.at.x; });
    std::vector<std::vector<Meeting>> met(2 * static_cast<std::size_t>(n));
    // Sorted by x, the inner loop can stop at the first point a tolerance or more to the right, as
    // all later ones are further still. With a tolerance of 0.01 and ends at x 0, 0.006 and 0.012,
    // the first is tried against the second only.
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size() && points[j].at.x - points[i].at.x < tol; ++j) {
            const Point& a = points[i];
            const Point& b = points[j];
            // A figure's own two ends never count as meeting, so a line shorter than the tolerance
            // is not its own neighbour.
            if (a.who.figure == b.who.figure || std::hypot(a.at.x - b.at.x, a.at.y - b.at.y) >= tol)
                continue;
            // Each meeting is entered on both sides. The search for a group relies on this to
            // reach the same figures from whichever member it starts.
            met[static_cast<std::size_t>(2 * a.who.figure + a.who.end)].push_back(b.who);
            met[static_cast<std::size_t>(2 * b.who.figure + b.who.end)].push_back(a.who);
        }
    // Sorting by figure and then end makes the walk's first match the lowest figure number, and
    // removes the chance order of points with equal x.
    for (auto& list : met)
        std::sort(list.begin(), list.end(), [](const Meeting& a, const Meeting& b) {
            return a.figure != b.figure ? a.figure < b.figure : a.end < b.end;
        });
    return met;
}

struct Step {
    int figure;
    bool reversed;
};

// Collects all figures linked through meetings into a group, then takes chains from that group
// until none is left, before going on to the next unused figure. Each figure enters the order
// exactly once.
std::vector<Step> chainOrder(const std::vector<std::vector<Meeting>>& met, int n)
{
    std::vector<char> used(static_cast<std::size_t>(n), 0);
    const auto at = [&](int k, int end) -> const std::vector<Meeting>& {
        return met[static_cast<std::size_t>(2 * k + end)];
    };
    // An end is open when nothing touches it or when all that touches it has been taken already,
    // so earlier chains of a group can open ends for later ones.
    const auto open = [&](int k, int end) {
        return std::none_of(at(k, end).begin(), at(k, end).end(),
                            [&](const Meeting& m) { return !used[static_cast<std::size_t>(m.figure)]; });
    };
    std::vector<Step> order;
    for (int first = 0; first < n; ++first) {
        if (used[static_cast<std::size_t>(first)])
            continue;
        std::vector<int> group{first};
        std::vector<char> inGroup(static_cast<std::size_t>(n), 0);
        inGroup[static_cast<std::size_t>(first)] = 1;
        // The group grows while it is being read, so it is walked by index; push_back could
        // invalidate an iterator.
        for (std::size_t g = 0; g < group.size(); ++g)
            for (int end = 0; end < 2; ++end)
                for (const Meeting& m : at(group[g], end))
                    if (!inGroup[static_cast<std::size_t>(m.figure)]) {
                        inGroup[static_cast<std::size_t>(m.figure)] = 1;
                        group.push_back(m.figure);
                    }
        std::sort(group.begin(), group.end());
        const auto unused = [&](int k) { return !used[static_cast<std::size_t>(k)]; };
        for (;;) {
            // A chain starts at the lowest figure with an open start, else at the lowest with an
            // open finish, turned round, else at any unused figure, as in a closed loop. Take
            // figure 0 from (1,0) to (0,0) and figure 1 from (1,0) to (2,0): neither start is
            // open, so figure 0 is taken reversed and figure 1 follows forward.
            Step start{-1, false};
            for (int k : group)
                if (unused(k) && open(k, 0)) {
                    start = {k, false};
                    break;
                }
            for (int k : group)
                if (start.figure < 0 && unused(k) && open(k, 1))
                    start = {k, true};
            for (int k : group)
                if (start.figure < 0 && unused(k))
                    start = {k, false};
            if (start.figure < 0)
                break;
            for (Step s = start;;) {
                used[static_cast<std::size_t>(s.figure)] = 1;
                order.push_back(s);
                // A reversed figure is left at its end 0, so the next figure is looked for there.
                const std::vector<Meeting>& next = at(s.figure, s.reversed ? 0 : 1);
                const auto free = [&](int end) {
                    return std::find_if(next.begin(), next.end(),
                                        [&](const Meeting& m) { return unused(m.figure) && m.end == end; });
                };
                // A figure that can be entered at its start is preferred, even over a
                // lower-numbered one that would have to be turned.
                auto it = free(0);
                if (it == next.end())
                    it = free(1);
                if (it == next.end())
                    break;
                s = {it->figure, it->end == 1};
            }
        }
    }
    return order;
}

// The figures in the order the reference takes them.
std::vector<ZUKEI> ordered(const std::vector<ZUKEI>& figs, double tol)
{
    std::vector<ZUKEI> out;
    for (const Step& s : chainOrder(meetings(figs, tol), static_cast<int>(figs.size()))) {
        ZUKEI z = figs[static_cast<std::size_t>(s.figure)];
        if (s.reversed)
            gs_DirectReverse(&z);
        out.push_back(z);
    }
    return out;
}

} // namespace reference

// The figures shuffled, about every third turned round.
std::vector<ZUKEI> shuffled(std::vector<ZUKEI> figs, unsigned seed)
{
    std::mt19937 random(seed);
    std::shuffle(figs.begin(), figs.end(), random);
    for (ZUKEI& z : figs)
        if (random() % 3 == 0)
            gs_DirectReverse(&z);
    return figs;
}

// A closed zigzag of steps as long as the tolerance, and a copy of it a
// little over half a tolerance across: every end meets several others.
std::vector<ZUKEI> fineTwins()
{
    std::vector<ZUKEI> out;
    for (double shift : {0.0, 0.006}) {
        std::vector<flower::Pt> points;
        // The lower row runs right and the upper row runs back, 6000 lines to a copy. A twin point
        // lies about 0.0085 away, the next point of the same copy about 0.0108.
        for (int k = 0; k < 3000; ++k)
            points.push_back({k * 0.01 + shift, (k % 2) * 0.004 + shift});
        for (int k = 2999; k >= 0; --k)
            points.push_back({k * 0.01 + shift, 5.0 + (k % 2) * 0.004 + shift});
        for (std::size_t k = 0; k < points.size(); ++k)
            out.push_back(flower::line(points[k], points[(k + 1) % points.size()]));
    }
    return out;
}

// Two thousand open and closed little chains, apart from one another.
std::vector<ZUKEI> manyChains()
{
    std::vector<ZUKEI> out;
    for (int k = 0; k < 2000; ++k) {
        // Chains stand 3 apart in rows of 50 and are 1 wide. Chain 123 starts in column 23 of row
        // 2, at (69, 6).
        const flower::Pt o{(k % 50) * 3.0, (k / 50) * 3.0};
        const flower::Pt a{o.x + 1.0, o.y}, b{o.x + 1.0, o.y + 1.0};
        out.push_back(flower::line(o, a));
        out.push_back(flower::line(a, b));
        if (k % 3 != 0)
            out.push_back(flower::line(b, o));
    }
    return out;
}

// Holds a function, not a table, so the figures are built only when their test runs.
struct Case {
    const char* name;
    std::vector<ZUKEI> (*figures)();
};

class ChainOrderReference : public ::testing::TestWithParam<Case> {};

TEST_P(ChainOrderReference, OrdersAsThePlainOrder)
{
    const std::vector<ZUKEI> figs = GetParam().figures();
    SystemData sd;
    CqelcadDoc doc(sd);
    doc.ClearFigures();
    // One figure before and one after the selection keep their places.
    const ZUKEI outside = flower::line({-500.0, -500.0}, {-490.0, -500.0});
    // Figures count from 1, hence the increment before use.
    doc.m_Figures[++doc.m_FigureCount] = outside;
    for (const ZUKEI& z : figs) {
        const int i = ++doc.m_FigureCount;
        doc.m_Figures[i] = z;
        doc.m_SelectFlags[i] = 1;
        doc.m_DisplayFlags[i] = 1;
    }
    doc.m_Figures[++doc.m_FigureCount] = outside;
    const double tol = sd.Tolerances.leg2;
    const std::vector<ZUKEI> expected = reference::ordered(figs, tol);
    ASSERT_EQ(expected.size(), figs.size());

    OrderSelectionInChains(doc, tol);
    ASSERT_EQ(doc.m_FigureCount, static_cast<int>(figs.size()) + 2);
    EXPECT_EQ(doc.m_Figures[1].sx, outside.sx);
    EXPECT_EQ(doc.m_Figures[doc.m_FigureCount].sx, outside.sx);
    int differing = 0;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        // The outside figure holds place 1, so the first ordered figure is at 2.
        const ZUKEI& z = doc.m_Figures[static_cast<int>(k) + 2];
        const ZUKEI& e = expected[k];
        const bool same = z.type == e.type && z.sx == e.sx && z.sy == e.sy && z.ex == e.ex && z.ey == e.ey &&
                          z.r == e.r && z.sa == e.sa && z.ea == e.ea && z.flag1 == e.flag1;
        // The count goes on past five, but only the first five differences are reported one by
        // one.
        if (!same && ++differing <= 5)
            ADD_FAILURE() << GetParam().name << ": figure " << k << " differs";
        EXPECT_EQ(doc.m_SelectFlags[static_cast<int>(k) + 2], 1);
    }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    LargeTables, ChainOrderReference,
    ::testing::Values(
        Case{"ShuffledFlower", [] { return shuffled(flower::outline(10000), 7); }},
        Case{"ShuffledValleyFlower",
             [] {
                 flower::Shape s;
                 s.start = std::numbers::pi / s.petals;
                 return shuffled(flower::outline(19998, s), 11);
             }},
        Case{"FineTwins", [] { return shuffled(fineTwins(), 3); }},
        Case{"FineTwinsInOrder", fineTwins},
        Case{"ManyChains", [] { return shuffled(manyChains(), 5); }},
        // Spread over far more tolerances of x than it has ends.
        Case{"FarApart",
             [] {
                 std::vector<ZUKEI> figs = manyChains();
                 // Every seventh line is moved, not every seventh chain, so chains are torn apart
                 // as well as spread out.
                 for (std::size_t k = 0; k < figs.size(); k += 7) {
                     figs[k].sx += 1.0e6;
                     figs[k].ex += 1.0e6;
                 }
                 return shuffled(figs, 13);
             }}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
