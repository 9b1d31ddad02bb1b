#pragma once
// A spatial index of figure bounds for the offset checks: a uniform grid
// of cells over the figures, so that a check compares a figure or a point
// only with figures whose bounds come near it instead of with every
// figure. Built once from all entries; queries allocate nothing once the
// caller's vector has grown.
#include <algorithm>
#include <vector>

#include "contour/OffsetTable.h"

class OffsetGrid {
public:
    struct Entry {
        long index;
        offset_table::Bounds bounds;
    };
    // minCell: the smallest cell side worth having (the typical query).
    OffsetGrid(std::vector<Entry> entries, double minCell);

    // The indices whose bounds meet b, each once, in ascending order.
    void query(const offset_table::Bounds& b, std::vector<long>& out) const;
    // Calls fn(index, bounds) for each entry whose bounds meet b, each
    // once, in no particular order, until fn returns false; false then.
    template <class Visit>
    bool visit(const offset_table::Bounds& b, Visit&& fn) const;

private:
    static bool overlaps(const offset_table::Bounds& a, const offset_table::Bounds& b)
    {
        return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
    }
    long col(double x) const;
    long row(double y) const;

    std::vector<Entry> m_Entries;
    std::vector<int> m_Start;  // per cell, into m_Items; one more than the cells
    std::vector<int> m_Items;  // entry numbers, cell by cell
    std::vector<int> m_Wide;   // entries too large for the cells
    double m_X = 0.0, m_Y = 0.0, m_Cell = 1.0;
    long m_Cols = 0, m_Rows = 0;
    // Per entry, the number of the visit that last met it.
    mutable std::vector<unsigned> m_Seen;
    mutable unsigned m_Visit = 0;
};

template <class Visit>
bool OffsetGrid::visit(const offset_table::Bounds& b, Visit&& fn) const
{
    if (m_Entries.empty())
        return true;
    if (++m_Visit == 0) {
        std::fill(m_Seen.begin(), m_Seen.end(), 0u);
        m_Visit = 1;
    }
    for (int k : m_Wide)
        if (overlaps(m_Entries[static_cast<size_t>(k)].bounds, b) &&
            !fn(m_Entries[static_cast<size_t>(k)].index, m_Entries[static_cast<size_t>(k)].bounds))
            return false;
    const long c1 = col(b.x1), c2 = col(b.x2), r1 = row(b.y1), r2 = row(b.y2);
    for (long r = r1; r <= r2; ++r)
        for (long c = c1; c <= c2; ++c) {
            const size_t cell = static_cast<size_t>(r * m_Cols + c);
            for (int n = m_Start[cell]; n < m_Start[cell + 1]; ++n) {
                const size_t k = static_cast<size_t>(m_Items[static_cast<size_t>(n)]);
                if (m_Seen[k] == m_Visit)
                    continue;
                m_Seen[k] = m_Visit;
                const Entry& e = m_Entries[k];
                if (overlaps(e.bounds, b) && !fn(e.index, e.bounds))
                    return false;
            }
        }
    return true;
}
