#pragma once
// Figure records and figure tables for the shapemath tests.
#include <initializer_list>
#include <utility>
#include <vector>

#include "figure_record/figure_record.h"
#include "platform/colorref.h"

namespace smtest {

// A line (101) from (x1, y1) to (x2, y2). The id goes into the layer, so a
// test can follow a figure through a reordering of the table.
inline ZUKEI line(double x1, double y1, double x2, double y2, int id = 0)
{
    ZUKEI z{};
    z.type = FigureKind::Line;
    z.sx = x1;
    z.sy = y1;
    z.ex = x2;
    z.ey = y2;
    z.layer = id;
    return z;
}

// An arc (122) or circle (123) of the kind given, about (cx, cy); the id
// goes into the layer.
inline ZUKEI arc(int type, double cx, double cy, double r, double sa, double ea, int id = 0)
{
    ZUKEI z{};
    z.type = type;
    z.sx = cx;
    z.sy = cy;
    z.r = r;
    z.sa = sa;
    z.ea = ea;
    z.layer = id;
    return z;
}

// A circle (123) about (cx, cy), from 0 to 360 degrees.
inline ZUKEI circle(double cx, double cy, double r, int id = 0)
{
    return arc(FigureKind::Circle, cx, cy, r, 0, 360, id);
}

// The closed outline through the corners as lines, the last back to the
// first.
inline std::vector<ZUKEI> polygon(std::initializer_list<std::pair<double, double>> corners)
{
    const std::vector<std::pair<double, double>> c(corners);
    std::vector<ZUKEI> out;
    for (std::size_t k = 0; k < c.size(); ++k) {
        const auto& a = c[k];
        const auto& b = c[(k + 1) % c.size()];
        out.push_back(line(a.first, a.second, b.first, b.second));
    }
    return out;
}

// A record of the kind whose geometry fields hold 1 to 9 in their order
// (sx, sy, sz, ex, ey, ez, r, sa, ea), with line width 11 and layer 12, so
// a test sees exactly which fields a function changed.
inline ZUKEI numberedRecord(int type)
{
    ZUKEI z{};
    z.type = type;
    z.sx = 1;
    z.sy = 2;
    z.sz = 3;
    z.ex = 4;
    z.ey = 5;
    z.ez = 6;
    z.r = 7;
    z.sa = 8;
    z.ea = 9;
    z.lwidth = 11;
    z.layer = 12;
    return z;
}

// A figure table as the library takes it: records and their displayed,
// selected and masked flags from index 1 to the count n, with room behind
// the count.
struct Table {
    explicit Table(int capacity = 64) { resize(capacity); }

    // Empties the table and gives it the capacity.
    void resize(int capacity)
    {
        figs.assign(capacity, ZUKEI{});
        disp.assign(capacity, 0);
        sel.assign(capacity, 0);
        mask.assign(capacity, 0);
        n = 0;
    }
    // Appends a displayed, unmasked figure; returns its index.
    int add(const ZUKEI& z, int selected = 0)
    {
        ++n;
        figs[n] = z;
        disp[n] = 1;
        sel[n] = selected;
        mask[n] = 0;
        return n;
    }
    // The square (0, 0) .. (size, size) as four selected lines,
    // counter-clockwise from the origin.
    void square(double size, COLORREF colour = 0)
    {
        const double corners[5][2] = {{0, 0}, {size, 0}, {size, size}, {0, size}, {0, 0}};
        for (int k = 0; k < 4; ++k) {
            ZUKEI z = line(corners[k][0], corners[k][1], corners[k + 1][0], corners[k + 1][1]);
            z.color = colour;
            add(z, 1);
        }
    }
    // The ids (layers) of figures 1..n in their order.
    std::vector<int> ids() const
    {
        std::vector<int> out;
        for (int i = 1; i <= n; ++i)
            out.push_back(figs[i].layer);
        return out;
    }
    // The indices of the selected figures among 1..n.
    std::vector<int> selected() const
    {
        std::vector<int> out;
        for (int i = 1; i <= n; ++i) {
            if (sel[i] != 0)
                out.push_back(i);
        }
        return out;
    }

    std::vector<ZUKEI> figs;
    std::vector<int> disp, sel, mask;
    int n = 0;
};

} // namespace smtest
