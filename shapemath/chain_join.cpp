// Orienting and joining figures into chains.
#include <algorithm>
#include <cmath>
#include <cstdint>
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

// End points of figures on a grid of cells at least twice as wide as the
// tolerance, so that every point that can meet a given one lies in its
// cell or in one of the three neighbours on the side it is nearer to.
// Turns the search for meeting figures from a scan of the whole range into
// a look at four cells. The cells are hashed into buckets laid out in one
// array, built once for a range.
class EndGrid {
public:
    // ends[k] belongs to the figure named firstId + k.
    EndGrid(double tol, const std::vector<ChainEnds>& ends, int firstId)
        : m_active(tol > 0.0 && std::isfinite(tol)), m_cell(tol * 2.002)
    {
        // A little wider than twice the tolerance: distances are compared
        // in single precision.
        if (!m_active)
            return;
        std::vector<Entry> entries;
        entries.reserve(2 * ends.size());
        for (std::size_t k = 0; k < ends.size(); ++k) {
            const ChainEnds& e = ends[k];
            if (!e.known)
                continue;
            const int id = firstId + static_cast<int>(k);
            addPoint(entries, id, e.sx, e.sy);
            addPoint(entries, id, e.ex, e.ey);
        }
        std::size_t buckets = 16;
        while (buckets < 2 * entries.size())
            buckets *= 2;
        m_mask = buckets - 1;
        m_start.assign(buckets + 1, 0);
        for (const Entry& en : entries)
            ++m_start[bucketOf(en.key) + 1];
        for (std::size_t b = 0; b < buckets; ++b)
            m_start[b + 1] += m_start[b];
        m_entries.resize(entries.size());
        std::vector<std::size_t> fill(m_start.begin(), m_start.end() - 1);
        for (const Entry& en : entries)
            m_entries[fill[bucketOf(en.key)]++] = en;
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
    struct Entry {
        Key key;
        int id;
    };

    // Clamping keeps neighbouring points in neighbouring cells.
    std::int64_t cellOf(double v) const
    {
        const double c = std::floor(v / m_cell);
        return static_cast<std::int64_t>(std::clamp(c, -1e15, 1e15));
    }

    std::size_t bucketOf(const Key& k) const
    {
        std::uint64_t h = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ULL ^
                          static_cast<std::uint64_t>(k.y);
        h ^= h >> 31;
        h *= 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 29;
        return static_cast<std::size_t>(h) & m_mask;
    }

    void addPoint(std::vector<Entry>& entries, int id, double x, double y) const
    {
        if (std::isfinite(x) && std::isfinite(y))
            entries.push_back({Key{cellOf(x), cellOf(y)}, id});
    }

    template <class F>
    void nearPoint(double x, double y, F& f) const
    {
        if (!std::isfinite(x) || !std::isfinite(y))
            return;
        const std::int64_t cx = cellOf(x);
        const std::int64_t cy = cellOf(y);
        const std::int64_t nx = x / m_cell - std::floor(x / m_cell) < 0.5 ? cx - 1 : cx + 1;
        const std::int64_t ny = y / m_cell - std::floor(y / m_cell) < 0.5 ? cy - 1 : cy + 1;
        for (const Key key : {Key{cx, cy}, Key{nx, cy}, Key{cx, ny}, Key{nx, ny}}) {
            const std::size_t b = bucketOf(key);
            for (std::size_t k = m_start[b]; k < m_start[b + 1]; ++k) {
                if (m_entries[k].key == key)
                    f(m_entries[k].id);
            }
        }
    }

    bool m_active;
    double m_cell;
    std::size_t m_mask = 0;
    std::vector<std::size_t> m_start;
    std::vector<Entry> m_entries;
};

// Step 1 of the join: a line or arc that meets no later figure of the
// range is an open end and is brought forward. The exchanges only touch
// positions up to the current one, so every figure is judged against the
// later figures as they stood at the start.
void bringOpenEndsForward(ZUKEI* figs, int* disp, int* sel, int* mask, int st, int ed, double tol)
{
    const int n = ed - st + 1;
    std::vector<ChainEnds> ends(n);
    for (int p = st; p <= ed; ++p)
        ends[p - st] = chainEnds(figs[p]);
    const EndGrid grid(tol, ends, st);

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
    for (int p = st; p <= ed; ++p) {
        posOf[p - st] = p;
        idAt[p - st] = p;
        ends[p - st] = chainEnds(figs[p]);
    }
    const EndGrid grid(tol, ends, st);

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
