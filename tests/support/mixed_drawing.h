#pragma once
// A fixed drawing of every kind the draw-all pass paints: lines and arcs in
// every pen style and a few widths, circles, spline and point chains, texts,
// dimensions and symbols, some of them reaching off the surface. Tiles of it
// repeat on a grid, so the same mix also makes a drawing of any size.
#include <QImage>

#include <cmath>
#include <cstdint>
#include <string>

#include "core/qelcadDoc.h"
#include "shapemath/shapemath.h"

namespace qeltest {

class MixedDrawing {
public:
    explicit MixedDrawing(CqelcadDoc& doc) : m_doc(doc) {}

    // Appends `tiles` copies of the mix, tile k shifted by (dx, dy) times
    // its column and row in a grid of `columns`.
    void fill(int tiles, int columns, double dx, double dy)
    {
        for (int k = 0; k < tiles; ++k)
            tile((k % columns) * dx, (k / columns) * dy, k);
    }

    // One copy of the mix about (ox, oy); seed varies colours and angles.
    void tile(double ox, double oy, int seed)
    {
        const COLORREF colours[] = {0x00FF00, 0x0000FF, 0xFF8000, 0xFFFFFF, 0x40C0C0};
        auto colour = [&](int n) { return colours[(n + seed) % 5]; };
        for (int style = 0; style < 5; ++style)
            for (int width = 0; width <= 3; ++width) {
                ZUKEI z{};
                const double y = oy + style * 9.0 + width * 2.0;
                gs_SetDxfLine_line(&z, ox - 60.0, y, ox + 40.0, y + 7.0 * (width - 1));
                pen(z, style, width, colour(style + width));
                add(z);
            }
        // Steep, diagonal and backwards lines, one far past the surface.
        for (int n = 0; n < 6; ++n) {
            ZUKEI z{};
            const double a = (seed * 17 + n * 61) * 3.14159265358979 / 180.0;
            gs_SetDxfLine_line(&z, ox + 50.0, oy, ox + 50.0 + 30.0 * std::cos(a),
                               oy + 30.0 * std::sin(a));
            pen(z, n % 5, n % 2, colour(n));
            add(z);
        }
        {
            ZUKEI z{};
            gs_SetDxfLine_line(&z, ox - 5000.0, oy - 1234.5, ox + 4000.0, oy + 987.25);
            pen(z, 0, 1, colour(2));
            add(z);
        }
        // Arcs both ways round, tiny and huge ones, every style.
        const double arcs[][5] = {{ox - 40, oy - 30, 12.0, 10.0, 170.0},
                                  {ox - 10, oy - 30, -9.5, 30.0, 300.0},
                                  {ox + 20, oy - 30, 15.25, 350.0, 20.0},
                                  {ox + 45, oy - 30, 0.3, 0.0, 180.0},
                                  {ox, oy - 200, 800.0, 40.0, 140.0},
                                  {ox + 60, oy + 40, -6.0, 200.0, 90.0}};
        int n = 0;
        for (const auto& a : arcs) {
            ZUKEI z{};
            gs_SetDxfLine_arc(&z, a[0], a[1], a[2], a[3] + seed % 7, a[4]);
            pen(z, n % 5, n % 3, colour(n));
            add(z);
            ++n;
        }
        // Circles from below a pixel to past the surface.
        const double radii[] = {0.2, 1.0, 2.5, 4.0, 7.5, 18.0, 33.3, 1500.0};
        n = 0;
        for (const double r : radii) {
            ZUKEI z{};
            gs_SetDxfLine_circle(&z, ox - 70.0 + n * 9.0, oy + 60.0, n % 2 ? r : -r);
            pen(z, n % 5, n % 4, colour(n));
            add(z);
            ++n;
        }
        // A spline chain, then a point chain whose first point has no
        // spline before it.
        for (int i = 0; i < 12; ++i) {
            ZUKEI z{};
            z.type = i == 0 ? FigureKind::SplineFirst : FigureKind::SplinePoint;
            z.sx = ox - 50.0 + i * 6.0;
            z.sy = oy + 80.0 + 8.0 * std::sin(i * 0.7 + seed);
            pen(z, i % 3, i % 2, colour(1));
            add(z);
        }
        for (int i = 0; i < 8; ++i) {
            ZUKEI z{};
            z.type = FigureKind::ChainPoint;
            z.sx = ox + 20.0 + i * 5.0;
            z.sy = oy + 95.0 - i * 2.0;
            pen(z, 0, 0, colour(3));
            add(z);
        }
        // Texts of both kinds, turned and upright, Japanese and plain.
        const char* const texts[] = {"ABC 123", "寸法テキスト", "%%c25", "R12.5"};
        for (int i = 0; i < 4; ++i) {
            ZUKEI z{};
            z.type = i % 2 ? FigureKind::DxfText : FigureKind::Text;
            z.sx = ox - 60.0 + i * 30.0;
            z.sy = oy - 60.0;
            z.r = 4.0 + i;
            z.sa = i * 30.0;
            z.ltype = i % 3;
            z.str = texts[i];
            z.color = colour(i);
            add(z);
        }
        // Dimensions and symbols of the painted sub-kinds.
        const struct {
            int kind, sub;
            double x1, y1, x2, y2, tx, ty, sz;
        } marks[] = {{FigureKind::Dimension, 11, 0, 0, 50, 0, 25, 20, 0},
                     {FigureKind::Dimension, 12, 0, -10, 50, -10, 25, 10, 0},
                     {FigureKind::Dimension, 13, 0, 0, 0, -30, 40, 0, 0},
                     {FigureKind::Dimension, 41, 10, 0, -10, 0, 30, 0, 0},
                     {FigureKind::Dimension, 81, 0, 0, 0, 60, 30, 10, 0},
                     {FigureKind::Dimension, 93, 0, 0, 30, 20, 30, 20, 0},
                     {FigureKind::Symbol, 52, 0, 0, 30, 20, 30, 20, 0},
                     {FigureKind::Symbol, 53, 0, 0, 0, 5, 0, 0, 2}};
        for (const auto& m : marks) {
            ZUKEI z{};
            const double bx = ox + 80.0;
            const double by = oy - 80.0;
            if (m.kind == FigureKind::Dimension)
                gs_SetDxfLine_dim(&z, bx + m.x1, by + m.y1, bx + m.x2, by + m.y2, bx + m.tx,
                                  by + m.ty, m.sz, 0.0, 0);
            else
                gs_SetDxfLine_symb(&z, bx + m.x1, by + m.y1, bx + m.x2, by + m.y2, bx + m.tx,
                                   by + m.ty, m.sz, 0.0, 0);
            z.ltype = m.sub;
            z.lwidth = 5;
            z.color = colour(m.sub);
            z.dval = 5.0;
            z.str = "12.5";
            add(z);
        }
    }

private:
    static void pen(ZUKEI& z, int style, int width, COLORREF c)
    {
        z.ltype = style;
        z.lwidth = width;
        z.color = c;
    }

    void add(const ZUKEI& z)
    {
        const int i = ++m_doc.m_FigureCount;
        m_doc.m_Figures[i] = z;
        m_doc.m_DisplayFlags[i] = 1;
        m_doc.m_SelectFlags[i] = i % 7 == 3 ? 1 : 0;
        m_doc.m_MaskFlags[i] = 0;
    }

    CqelcadDoc& m_doc;
};

// FNV-1a over the pixels of an image, row by row.
inline std::uint64_t pixelChecksum(const QImage& image)
{
    std::uint64_t h = 14695981039346656037ull;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            h ^= row[x] & 0xFFFFFFu;
            h *= 1099511628211ull;
        }
    }
    return h;
}

} // namespace qeltest
