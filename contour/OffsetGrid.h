#pragma once
// A spatial index of figure bounds for the offset checks: a uniform grid
// of cells over the figures, so that a check compares a figure or a point
// only with figures whose bounds come near it instead of with every
// figure. Built once from all entries; queries allocate nothing once the
// caller's vector has grown.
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

private:
    long col(double x) const;
    long row(double y) const;

    std::vector<Entry> m_Entries;
    std::vector<int> m_Start;  // per cell, into m_Items; one more than the cells
    std::vector<int> m_Items;  // entry numbers, cell by cell
    std::vector<int> m_Wide;   // entries too large for the cells
    double m_X = 0.0, m_Y = 0.0, m_Cell = 1.0;
    long m_Cols = 0, m_Rows = 0;
};
