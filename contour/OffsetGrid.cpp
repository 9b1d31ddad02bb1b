// The grid of the offset checks.
#include "contour/OffsetGrid.h"

#include <algorithm>
#include <cmath>

using offset_table::Bounds;

namespace {

// An entry that covers more cells than this is kept in a separate list and compared in every
// query, which limits the cell items one entry can take. One of 32 by 32 cells still goes into the
// cells, one of 40 by 30 does not.
constexpr long kWideCells = 1024;

} // namespace

OffsetGrid::OffsetGrid(std::vector<Entry> entries, double minCell) : m_Entries(std::move(entries))
{
    m_Seen.assign(m_Entries.size(), 0u);
    if (m_Entries.empty())
        return;
    double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300, extent = 0.0;
    for (const Entry& e : m_Entries) {
        x1 = std::min(x1, e.bounds.x1);
        y1 = std::min(y1, e.bounds.y1);
        x2 = std::max(x2, e.bounds.x2);
        y2 = std::max(y2, e.bounds.y2);
        extent += (e.bounds.x2 - e.bounds.x1) + (e.bounds.y2 - e.bounds.y1);
    }
    const double n = static_cast<double>(m_Entries.size());
    // Cells of about one figure, but no more than four cells per figure
    // over the whole area, whatever the shape of the contour.
    m_Cell = std::max({extent / (2.0 * n), minCell, std::sqrt((x2 - x1) * (y2 - y1) / (4.0 * n)),
                       std::max(x2 - x1, y2 - y1) / 4096.0, 1e-9});
    m_X = x1;
    m_Y = y1;
    m_Cols = static_cast<long>((x2 - x1) / m_Cell) + 1;
    m_Rows = static_cast<long>((y2 - y1) / m_Cell) + 1;

    std::vector<int> counts(static_cast<size_t>(m_Cols * m_Rows) + 1, 0);
    auto each = [&](int k, auto&& put) {
        const Bounds& b = m_Entries[static_cast<size_t>(k)].bounds;
        const long c1 = col(b.x1), c2 = col(b.x2), r1 = row(b.y1), r2 = row(b.y2);
        for (long r = r1; r <= r2; ++r)
            for (long c = c1; c <= c2; ++c)
                put(r * m_Cols + c);
    };
    // Both passes below ask this and must get the same answer, or the items would not fit the
    // counted places.
    auto wide = [&](int k) {
        const Bounds& b = m_Entries[static_cast<size_t>(k)].bounds;
        return (col(b.x2) - col(b.x1) + 1) * (row(b.y2) - row(b.y1) + 1) > kWideCells;
    };
    const int total = static_cast<int>(m_Entries.size());
    for (int k = 0; k < total; ++k) {
        if (wide(k))
            m_Wide.push_back(k);
        else
            each(k, [&](long cell) { ++counts[static_cast<size_t>(cell) + 1]; });
    }
    // Counts of 2, 0 and 3 stand as 0, 2, 0, 3 and become 0, 2, 2, 5: the start of each cell, with
    // the total last.
    for (size_t c = 1; c < counts.size(); ++c)
        counts[c] += counts[c - 1];
    // Copied before the filling pass, which moves the entries of counts forward as write
    // positions.
    m_Start = counts;
    m_Items.resize(static_cast<size_t>(counts.back()));
    for (int k = 0; k < total; ++k)
        if (!wide(k))
            each(k, [&](long cell) { m_Items[static_cast<size_t>(counts[static_cast<size_t>(cell)]++)] = k; });
}

long OffsetGrid::col(double x) const
{
    // Positions outside the grid fall into the border cells; the overlap test in query sorts out
    // what does not really meet.
    return std::clamp(static_cast<long>(std::floor((x - m_X) / m_Cell)), 0L, m_Cols - 1);
}

long OffsetGrid::row(double y) const
{
    return std::clamp(static_cast<long>(std::floor((y - m_Y) / m_Cell)), 0L, m_Rows - 1);
}

void OffsetGrid::query(const Bounds& b, std::vector<long>& out) const
{
    out.clear();
    if (m_Entries.empty())
        return;
    // When the query number wraps round to 0, the old marks are wiped so that none can pass for a
    // current one. Queries write these marks although they are const, so two threads must not
    // query one grid at the same time.
    if (++m_Visit == 0) {
        std::fill(m_Seen.begin(), m_Seen.end(), 0u);
        m_Visit = 1;
    }
    for (int k : m_Wide)
        if (overlaps(m_Entries[static_cast<size_t>(k)].bounds, b))
            out.push_back(m_Entries[static_cast<size_t>(k)].index);
    const long c1 = col(b.x1), c2 = col(b.x2), r1 = row(b.y1), r2 = row(b.y2);
    for (long r = r1; r <= r2; ++r)
        for (long c = c1; c <= c2; ++c) {
            const size_t cell = static_cast<size_t>(r * m_Cols + c);
            for (int n = m_Start[cell]; n < m_Start[cell + 1]; ++n) {
                const size_t k = static_cast<size_t>(m_Items[static_cast<size_t>(n)]);
                if (m_Seen[k] == m_Visit)
                    continue;
                // Marked before the overlap test, so that a rejected entry is not tested again in
                // its other cells.
                m_Seen[k] = m_Visit;
                const Entry& e = m_Entries[k];
                if (overlaps(e.bounds, b))
                    out.push_back(e.index);
            }
        }
    // The wide entries come first and the others in cell order, so only sorting gives the
    // ascending order that is promised.
    std::sort(out.begin(), out.end());
}
