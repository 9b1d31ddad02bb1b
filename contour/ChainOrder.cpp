#include "contour/ChainOrder.h"

#include <algorithm>
#include <cmath>
#include <utility>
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
// it meets, in the order of their figures and ends: one list for the
// whole block, with where each end's meetings begin.
class Meetings {
public:
    Meetings(const ZUKEI* figs, int st, int n, double tol);
    // The meetings of figure k's start (end 0) or end (end 1).
    const Meeting* begin(int k, int end) const { return m_list.data() + m_first[key(k, end)]; }
    const Meeting* end(int k, int end) const { return m_list.data() + m_first[key(k, end) + 1]; }

private:
    static std::size_t key(int k, int end)
    {
        return 2 * static_cast<std::size_t>(k) + static_cast<std::size_t>(end);
    }

    std::vector<int> m_first;
    std::vector<Meeting> m_list;
};

// Sorts the points by x. Most ends lie within a few times tol of their
// neighbours in x, so the points are dealt into bands of x as wide as tol
// and each band sorted on its own; points spread over far more bands than
// there are of them are sorted as a whole.
template <class Point>
void sortByX(std::vector<Point>& points, double tol)
{
    const auto byX = [](const Point& a, const Point& b) { return a.at.x < b.at.x; };
    if (points.size() < 2)
        return;
    const auto [lo, hi] = std::minmax_element(points.begin(), points.end(), byX);
    const double low = lo->at.x;
    const double span = (hi->at.x - low) / tol;
    if (!(tol > 0.0) || !(span < 4.0 * static_cast<double>(points.size())))
        return std::sort(points.begin(), points.end(), byX);
    const std::size_t bands = static_cast<std::size_t>(span) + 1;
    const auto bandOf = [&](const Point& p) {
        return std::min(bands - 1, static_cast<std::size_t>((p.at.x - low) / tol));
    };
    std::vector<std::size_t> band(points.size());
    std::vector<std::size_t> first(bands + 1, 0);
    for (std::size_t k = 0; k < points.size(); ++k)
        ++first[(band[k] = bandOf(points[k])) + 1];
    for (std::size_t b = 1; b <= bands; ++b)
        first[b] += first[b - 1];
    std::vector<Point> dealt(points.size());
    std::vector<std::size_t> next(first.begin(), first.end() - 1);
    for (std::size_t k = 0; k < points.size(); ++k)
        dealt[next[band[k]]++] = points[k];
    for (std::size_t b = 0; b < bands; ++b)
        if (first[b + 1] - first[b] > 1)
            std::sort(dealt.begin() + static_cast<std::ptrdiff_t>(first[b]),
                      dealt.begin() + static_cast<std::ptrdiff_t>(first[b + 1]), byX);
    points.swap(dealt);
}

// The ends are found through the ends sorted by x.
Meetings::Meetings(const ZUKEI* figs, int st, int n, double tol)
    : m_first(2 * static_cast<std::size_t>(n) + 1, 0)
{
    struct Point {
        End at;
        Meeting who;
    };
    std::vector<Point> points;
    points.reserve(2 * static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        End ends[2];
        if (!endsOf(figs[st + k], ends))
            continue;
        for (int e = 0; e < 2; ++e)
            if (std::isfinite(ends[e].x) && std::isfinite(ends[e].y))
                points.push_back({ends[e], {k, e}});
    }
    sortByX(points, tol);
    // Each meeting of two ends, once.
    std::vector<std::pair<Meeting, Meeting>> pairs;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size() && points[j].at.x - points[i].at.x < tol; ++j) {
            const Point& a = points[i];
            const Point& b = points[j];
            // Ends as far apart across as tol are no nearer along the
            // hypotenuse, which is never shorter than a side.
            if (a.who.figure == b.who.figure || std::fabs(a.at.y - b.at.y) >= tol ||
                std::hypot(a.at.x - b.at.x, a.at.y - b.at.y) >= tol)
                continue;
            pairs.push_back({a.who, b.who});
        }
    for (const auto& [a, b] : pairs) {
        ++m_first[key(a.figure, a.end) + 1];
        ++m_first[key(b.figure, b.end) + 1];
    }
    for (std::size_t k = 1; k < m_first.size(); ++k)
        m_first[k] += m_first[k - 1];
    m_list.resize(2 * pairs.size());
    std::vector<int> filled(m_first.begin(), m_first.end() - 1);
    for (const auto& [a, b] : pairs) {
        m_list[static_cast<std::size_t>(filled[key(a.figure, a.end)]++)] = b;
        m_list[static_cast<std::size_t>(filled[key(b.figure, b.end)]++)] = a;
    }
    for (std::size_t k = 0; k + 1 < m_first.size(); ++k)
        std::sort(m_list.begin() + m_first[k], m_list.begin() + m_first[k + 1],
                  [](const Meeting& a, const Meeting& b) {
                      return a.figure != b.figure ? a.figure < b.figure : a.end < b.end;
                  });
}

struct Step {
    int figure;
    bool reversed;
};

// The new order of the block's figures.
std::vector<Step> chainOrder(const Meetings& met, int n)
{
    std::vector<char> used(n, 0);
    const auto open = [&](int k, int end) {
        return std::none_of(met.begin(k, end), met.end(k, end),
                            [&](const Meeting& m) { return !used[m.figure]; });
    };
    // The figures that meet make groups of their own: a figure is in one
    // group only.
    std::vector<char> inGroup(n, 0);
    std::vector<Step> order;
    order.reserve(n);
    for (int first = 0; first < n; ++first) {
        if (used[first])
            continue;
        // The figures that join the first one, in table order.
        std::vector<int> group{first};
        inGroup[first] = 1;
        for (std::size_t g = 0; g < group.size(); ++g)
            for (int end = 0; end < 2; ++end)
                for (const Meeting* m = met.begin(group[g], end); m != met.end(group[g], end); ++m)
                    if (!inGroup[m->figure]) {
                        inGroup[m->figure] = 1;
                        group.push_back(m->figure);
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
                const int reached = at.reversed ? 0 : 1;
                const Meeting* const last = met.end(at.figure, reached);
                const auto free = [&](int end) {
                    return std::find_if(met.begin(at.figure, reached), last,
                                        [&](const Meeting& m) { return !used[m.figure] && m.end == end; });
                };
                const Meeting* it = free(0);
                if (it == last)
                    it = free(1);
                if (it == last)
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
        chainorder::chainOrder(chainorder::Meetings(figs, st, n, tol), n);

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
