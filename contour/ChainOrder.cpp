#include "contour/ChainOrder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "contour/OffsetTable.h"
#include "core/qelcadDoc.h"
#include "shapemath/shapemath.h"

namespace {
namespace chainorder {

constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;

struct End {
    double x = 0.0, y = 0.0;
};

// The start (0) and end (1) point of a line or an arc; other kinds have
// no ends and stand alone.
bool endsOf(const ZUKEI& z, End (&ends)[2])
{
    if (z.type == FigureKind::Line) {
        ends[0] = {z.sx, z.sy};
        ends[1] = {z.ex, z.ey};
        return true;
    }
    if (z.type == FigureKind::Arc) {
        const double r = std::fabs(z.r);
        ends[0] = {z.sx + r * std::cos(z.sa * DegreesToRadians), z.sy + r * std::sin(z.sa * DegreesToRadians)};
        ends[1] = {z.sx + r * std::cos(z.ea * DegreesToRadians), z.sy + r * std::sin(z.ea * DegreesToRadians)};
        return true;
    }
    return false;
}

struct Meeting {
    int figure;  // position in the block
    int end;     // 0 its start, 1 its end
};

// For every end of every figure of the block, the ends of other figures
// it meets, found through the ends sorted by x.
std::vector<std::vector<Meeting>> meetings(const ZUKEI* figs, int st, int n, double tol)
{
    struct Point {
        End at;
        Meeting who;
    };
    std::vector<Point> points;
    for (int k = 0; k < n; ++k) {
        End ends[2];
        if (!endsOf(figs[st + k], ends))
            continue;
        for (int e = 0; e < 2; ++e)
            if (std::isfinite(ends[e].x) && std::isfinite(ends[e].y))
                points.push_back({ends[e], {k, e}});
    }
    std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.at.x < b.at.x; });
    std::vector<std::vector<Meeting>> met(2 * static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size() && points[j].at.x - points[i].at.x < tol; ++j) {
            const Point& a = points[i];
            const Point& b = points[j];
            if (a.who.figure == b.who.figure ||
                std::hypot(a.at.x - b.at.x, a.at.y - b.at.y) >= tol)
                continue;
            met[2 * a.who.figure + a.who.end].push_back(b.who);
            met[2 * b.who.figure + b.who.end].push_back(a.who);
        }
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

// The new order of the block's figures.
std::vector<Step> chainOrder(const std::vector<std::vector<Meeting>>& met, int n)
{
    std::vector<char> used(n, 0);
    const auto open = [&](int k, int end) {
        return std::none_of(met[2 * k + end].begin(), met[2 * k + end].end(),
                            [&](const Meeting& m) { return !used[m.figure]; });
    };
    std::vector<Step> order;
    order.reserve(n);
    for (int first = 0; first < n; ++first) {
        if (used[first])
            continue;
        // The figures that join the first one, in table order.
        std::vector<int> group{first};
        std::vector<char> inGroup(n, 0);
        inGroup[first] = 1;
        for (std::size_t g = 0; g < group.size(); ++g)
            for (int end = 0; end < 2; ++end)
                for (const Meeting& m : met[2 * group[g] + end])
                    if (!inGroup[m.figure]) {
                        inGroup[m.figure] = 1;
                        group.push_back(m.figure);
                    }
        std::sort(group.begin(), group.end());

        for (;;) {
            // An open start first, then an open end (run from it), then the
            // first figure left: a closed chain starts where it did.
            Step start{-1, false};
            for (int k : group)
                if (!used[k] && open(k, 0)) {
                    start = {k, false};
                    break;
                }
            for (int k : group)
                if (start.figure < 0 && !used[k] && open(k, 1))
                    start = {k, true};
            for (int k : group)
                if (start.figure < 0 && !used[k])
                    start = {k, false};
            if (start.figure < 0)
                break;
            for (Step at = start;;) {
                used[at.figure] = 1;
                order.push_back(at);
                const std::vector<Meeting>& next = met[2 * at.figure + (at.reversed ? 0 : 1)];
                const auto free = [&](int end) {
                    return std::find_if(next.begin(), next.end(),
                                        [&](const Meeting& m) { return !used[m.figure] && m.end == end; });
                };
                auto it = free(0);
                if (it == next.end())
                    it = free(1);
                if (it == next.end())
                    break;
                at = {it->figure, it->end == 1};
            }
        }
    }
    return order;
}

} // namespace chainorder
} // namespace

void OrderSelectionInChains(CqelcadDoc& doc, double tol)
{
    ZUKEI* figs = doc.m_Figures.data();
    int* disp = doc.m_DisplayFlags.data();
    int* sel = doc.m_SelectFlags.data();
    int* mask = doc.m_MaskFlags.data();
    int st = 0;
    int ed = 0;
    if (gs_GetSelectLine(figs, disp, sel, mask, doc.m_FigureCount, 0, &st, &ed) < 2 || ed <= st)
        return;
    const int n = ed - st + 1;
    const std::vector<chainorder::Step> order =
        chainorder::chainOrder(chainorder::meetings(figs, st, n, tol), n);

    bool same = true;
    for (int k = 0; k < n; ++k)
        same = same && order[k].figure == k && !order[k].reversed;
    if (same)
        return;

    struct Entry {
        ZUKEI figure;
        int displayed, selected, masked;
    };
    std::vector<Entry> block;
    block.reserve(n);
    for (int p = st; p <= ed; ++p)
        block.push_back({figs[p], disp[p], sel[p], mask[p]});
    for (int k = 0; k < n; ++k) {
        Entry& e = block[order[k].figure];
        const int p = st + k;
        figs[p] = e.figure;
        if (order[k].reversed)
            gs_DirectReverse(&figs[p]);
        disp[p] = e.displayed;
        sel[p] = e.selected;
        mask[p] = e.masked;
    }
    doc.SetModified(true);
}

bool SelectionHoldsOutline(const CqelcadDoc& doc)
{
    for (int i = 1; i <= doc.m_FigureCount; ++i) {
        const ZUKEI& z = doc.m_Figures[i];
        if (doc.m_SelectFlags[i] != 0 && doc.m_MaskFlags[i] == 0 &&
            (offset_table::isLine(z) || offset_table::isRound(z)) && !offset_table::hasNoLength(z))
            return true;
    }
    return false;
}
