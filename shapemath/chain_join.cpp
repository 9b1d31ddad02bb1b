// Orienting and joining figures into chains.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "shapemath/shapemath.h"
#include "shapemath/state_internal.h"

using sm_chain_detail::ChainEnds;
using sm_chain_detail::chainCode;
using sm_chain_detail::chainEnds;

namespace {

bool isLineOrArc(int type) { return type == FigureKind::Line || type == FigureKind::Arc; }

// Turns the geometry of a record around; attributes and flags stay.
void reverseGeometry(ZUKEI& z)
{
    CULGEO g{};
    gs_setCulPSwapFromDxf(&g, z);
    shapemath_internal::gs_CulGeoReverse(&g);
    gs_setCulPSwapToDxf(&z, g);
}

void swapFigures(ZUKEI* figs, int* disp, int* sel, int* mask, int a, int b)
{
    gs_DxfSwap(&figs[a], &figs[b], &disp[a], &disp[b], &sel[a], &sel[b], &mask[a], &mask[b]);
}

// End points of figures on a grid of cells at least as wide as the
// tolerance, so that every point that can meet a given one lies in its
// cell or a neighbouring cell. Turns the search for meeting figures from
// a scan of the whole range into a look at a few cells.
class EndGrid {
public:
    explicit EndGrid(double tol) : m_active(tol > 0.0 && std::isfinite(tol))
    {
        // A little wider than the tolerance: distances are compared in
        // single precision.
        m_cell = tol * 1.001;
    }

    void add(int id, const ChainEnds& e)
    {
        if (!m_active || !e.known)
            return;
        addPoint(id, e.sx, e.sy);
        addPoint(id, e.ex, e.ey);
    }

    // Calls f(id) for every figure with an end near either end of e; an id
    // can come more than once.
    template <class F>
    void forNear(const ChainEnds& e, F f) const
    {
        if (!m_active)
            return;
        nearPoint(e.sx, e.sy, f);
        nearPoint(e.ex, e.ey, f);
    }

private:
    struct Key {
        std::int64_t x, y;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const
        {
            return std::hash<std::int64_t>()(k.x * 0x9E3779B97F4A7C15LL ^ k.y);
        }
    };

    // Clamping keeps neighbouring points in neighbouring cells.
    std::int64_t cellOf(double v) const
    {
        const double c = std::floor(v / m_cell);
        return static_cast<std::int64_t>(std::clamp(c, -1e15, 1e15));
    }

    void addPoint(int id, double x, double y)
    {
        if (!std::isfinite(x) || !std::isfinite(y))
            return;
        m_cells[Key{cellOf(x), cellOf(y)}].push_back(id);
    }

    template <class F>
    void nearPoint(double x, double y, F& f) const
    {
        if (!std::isfinite(x) || !std::isfinite(y))
            return;
        const std::int64_t cx = cellOf(x);
        const std::int64_t cy = cellOf(y);
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const auto it = m_cells.find(Key{cx + dx, cy + dy});
                if (it == m_cells.end())
                    continue;
                for (const int id : it->second)
                    f(id);
            }
        }
    }

    bool m_active;
    double m_cell = 0.0;
    std::unordered_map<Key, std::vector<int>, KeyHash> m_cells;
};

// Step 1 of the join: a line or arc that meets no later figure of the
// range is an open end and is brought forward. The exchanges only touch
// positions up to the current one, so every figure is judged against the
// later figures as they stood at the start.
void bringOpenEndsForward(ZUKEI* figs, int* disp, int* sel, int* mask, int st, int ed, double tol)
{
    const int n = ed - st + 1;
    std::vector<ChainEnds> ends(n);
    EndGrid grid(tol);
    for (int p = st; p <= ed; ++p) {
        ends[p - st] = chainEnds(figs[p]);
        grid.add(p, ends[p - st]);
    }

    std::vector<char> isEnd(n, 0);
    std::vector<int> seen(n, 0);
    for (int i = st; i < ed; ++i) {
        if (!isLineOrArc(figs[i].type))
            continue;
        // The figure itself counts as meeting (code 22) when the
        // tolerance admits any meeting at all.
        int meeting = chainCode(figs[i], figs[i], tol) != ChainCode::None ? 1 : 0;
        grid.forNear(ends[i - st], [&](int j) {
            if (j <= i || meeting > 1 || seen[j - st] == i)
                return;
            seen[j - st] = i;
            if (chainCode(figs[i], figs[j], tol) != ChainCode::None)
                ++meeting;
        });
        isEnd[i - st] = meeting == 1 ? 1 : 0;
    }

    int k = st;
    for (int i = st; i < ed; ++i) {
        if (!isEnd[i - st])
            continue;
        if (i != k)
            swapFigures(figs, disp, sel, mask, i, k);
        k = i + 1;
    }
}

// Step 2: each line or arc is followed by the first later figure that
// meets it.
void followEachFigure(ZUKEI* figs, int* disp, int* sel, int* mask, int st, int ed, double tol)
{
    const int n = ed - st + 1;
    // Figures are named by their position when the step begins; posOf and
    // idAt follow the exchanges.
    std::vector<int> posOf(n);
    std::vector<int> idAt(n);
    std::vector<ChainEnds> ends(n);
    EndGrid grid(tol);
    for (int p = st; p <= ed; ++p) {
        posOf[p - st] = p;
        idAt[p - st] = p;
        ends[p - st] = chainEnds(figs[p]);
        grid.add(p, ends[p - st]);
    }

    for (int i = st; i < ed; ++i) {
        if (!isLineOrArc(figs[i].type))
            continue;
        int best = 0;
        grid.forNear(ends[idAt[i - st] - st], [&](int id) {
            const int j = posOf[id - st];
            if (j <= i || (best != 0 && j >= best))
                return;
            if (chainCode(figs[i], figs[j], tol) != ChainCode::None)
                best = j;
        });
        if (best == 0 || best == i + 1)
            continue;
        swapFigures(figs, disp, sel, mask, i + 1, best);
        const int idA = idAt[i + 1 - st];
        const int idB = idAt[best - st];
        std::swap(idAt[i + 1 - st], idAt[best - st]);
        posOf[idA - st] = best;
        posOf[idB - st] = i + 1;
    }
}

} // namespace

SM_API int gs_DirectLine2(ZUKEI* figs, int* /*disp*/, int* /*sel*/, int* /*mask*/, int /*count*/,
                          int st, int ed, double tol)
{
    int reversed = 0;
    for (int i = std::max(st, 1) + 1; i <= ed; ++i) {
        ZUKEI& a = figs[i - 1];
        ZUKEI& b = figs[i];
        switch (chainCode(a, b, tol)) {
        case ChainCode::StartStart:
            reverseGeometry(a);
            ++reversed;
            break;
        case ChainCode::StartEnd:
            reverseGeometry(a);
            reverseGeometry(b);
            ++reversed;
            break;
        case ChainCode::EndEnd:
            reverseGeometry(b);
            ++reversed;
            break;
        default: break;
        }
    }
    return reversed;
}

SM_API int gs_DirectLine(ZUKEI* figs, int* disp, int* sel, int* mask, int count, double tol)
{
    int st = 0;
    int ed = 0;
    gs_GetSelectLine(figs, disp, sel, mask, count, 0, &st, &ed);
    return gs_DirectLine2(figs, disp, sel, mask, count, st, ed, tol);
}

SM_API int gs_JoinLine2(ZUKEI* figs, int* disp, int* sel, int* mask, int /*unused*/, int st, int ed,
                        double tol)
{
    st = std::max(st, 1);
    if (st >= ed)
        return 0;
    bringOpenEndsForward(figs, disp, sel, mask, st, ed, tol);
    followEachFigure(figs, disp, sel, mask, st, ed, tol);
    return 0;
}

SM_API int gs_JoinLine(ZUKEI* figs, int* disp, int* sel, int* mask, int count, double tol)
{
    int st = 0;
    int ed = 0;
    const int gathered = gs_GetSelectLine(figs, disp, sel, mask, count, 0, &st, &ed);
    gs_JoinLine2(figs, disp, sel, mask, count, st, ed, tol);
    return gathered;
}
