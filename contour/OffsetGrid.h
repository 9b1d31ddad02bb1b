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
    // One entry per index.
    struct Entry {
        long index;
        offset_table::Bounds bounds;
    };
    // minCell: the smallest cell side worth having (the typical query).
    OffsetGrid(std::vector<Entry> entries, double minCell);

    // The indices whose bounds meet b, each once, in ascending order. An
    // entry that spans several cells is met once per cell; only its first
    // meeting counts.
    void query(const offset_table::Bounds& b, std::vector<long>& out) const;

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
    // Per entry, the number of the query that last met it.
    mutable std::vector<unsigned> m_Seen;
    mutable unsigned m_Visit = 0;
};
