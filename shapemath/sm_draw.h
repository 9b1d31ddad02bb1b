#pragma once
// Drawing on a device context: the shared 1600 x 1200 drawing surface or
// a window image. Functions taking world coordinates map them with the
// library's scale and screen origin. Functions that take a colour create
// their own pen for the call and select the caller's pen again afterwards;
// all others draw with the pen, brush and raster mode the caller selected,
// so a caller's XOR mode for rubber bands carries through.
//
// Arcs follow the device-context rule: counter-clockwise as seen on the
// screen, from the radial through the start point to the radial through
// the end point; equal radials draw the whole circle.
#include <algorithm>
#include <string>

#include "figure_record/figure_record.h"
#include "platform/colorref.h"
#include "platform/drawcontext.h"
#include "shapemath/export.h"

// --- Whole surface ---------------------------------------------------------

// Copies the 1600 x 1200 pixels of src onto dst (plain source copy).
SM_API int gs_put_pV(platform::DrawContext* src, platform::DrawContext* dst);
// Fills the surface with the colour.
SM_API int gs_cls(platform::DrawContext* dc, COLORREF colour);
// Fills the surface with black, then inverts it with the brush selected in
// dc (pattern invert), so that it takes the brush's colour. src is handed to
// the block transfer but not read.
SM_API int gs_bkWhite(platform::DrawContext* dc, platform::DrawContext* src);

// --- Pixel coordinates -----------------------------------------------------

// Segment from (x1, y1) to (x2, y2), end pixel left out. gs_line2 returns
// the line-to result, gs_line1 0.
SM_API int gs_line1(platform::DrawContext* dc, int x1, int y1, int x2, int y2);
SM_API int gs_line2(platform::DrawContext* dc, int x1, int y1, int x2, int y2);
// Outline through (x1, y1), (x2, y1), (x2, y2), (x1, y2) and back.
SM_API int gs_rectangle(platform::DrawContext* dc, int x1, int y1, int x2, int y2);
// Full circle about (cx, cy) with radius px - cx; py is not used.
SM_API int gs_circle1(platform::DrawContext* dc, int cx, int cy, int px, int py);
// The elliptic arc call with its eight values passed through unchanged:
// box, start radial point, end radial point. Returns 0.
SM_API int gs_circle2(platform::DrawContext* dc, int left, int top, int right, int bottom,
                      int xs, int ys, int xe, int ye);
// Outline of the full ellipse in the box.
SM_API int gs_circle3(platform::DrawContext* dc, int left, int top, int right, int bottom);

// --- World coordinates -----------------------------------------------------

// Full circle; a negative radius draws the same circle. Returns 0.
SM_API int gs_circle(platform::DrawContext* dc, double cx, double cy, double r);
// Counter-clockwise arc of the circle (cx, cy, r) from the radial through
// (sx, sy) to the radial through (ex, ey).
SM_API int gs_arc(platform::DrawContext* dc, double cx, double cy, double r, double sx,
                  double sy, double ex, double ey);
// Arc from angle sa to angle ea (degrees). An arc whose end points lie one
// pixel or less apart is not drawn, since the arc call would draw the whole
// circle for coinciding radials. Returns 1.
SM_API int gs_arc1(platform::DrawContext* dc, double cx, double cy, double r, double sa,
                   double ea);
// Arc as chords that stray at most w from it (a clockwise arc for r < 0),
// at most 1001 chords plus the closing one. With the marking flag set the
// start point gets a point mark; the flag is the same afterwards.
SM_API int gs_arc2(platform::DrawContext* dc, double cx, double cy, double r, double sa,
                   double ea, double w);
// Segment; with the marking flag set, a point mark at (x1, y1) first.
// Returns 1.
SM_API int gs_line(platform::DrawContext* dc, double x1, double y1, double x2, double y2);
// Cross of +-10 pixels centred on the point.
SM_API int gs_pointMk(platform::DrawContext* dc, double x, double y);

// --- Symbols and marks -----------------------------------------------------

// Arrow head: two strokes of length len from the point at the angles
// ang + half and ang - half. Returns 0.
SM_API int gs_SymbleMk_V(platform::DrawContext* dc, double x, double y, double ang, double len,
                         double half);
// Two pixel circles of radius 3 and 4 about the point. Returns 0.
SM_API int gs_SymbleMk_O(platform::DrawContext* dc, double x, double y, int unused);
// Surface-finish mark: n triangles of width and height pitch side by side,
// centred on the point, apexes on it, bases pitch above it, the whole
// turned about the point by ang; nothing for n <= 0. Returns 0.
SM_API int gs_SymbleMk_W(platform::DrawContext* dc, double x, double y, double ang,
                         double pitch, int n);
// Revision triangle: base from (x - size/2, y + 1.2) to (x + size/2, y + 1.2)
// (1.2 world units), apex at (x, y + 1.1 size). Returns 0.
SM_API int gs_SymbleMk_A(platform::DrawContext* dc, double x, double y, double unused1,
                         double size, int unused2);
// One line of text at (x, y), turned by ang degrees. The pixel height is
// height x scale + 5, truncated; at 8 pixels or less nothing is drawn, at
// 80 or more the height becomes 32. The text colour stays set afterwards.
SM_API int gs_dxfText(platform::DrawContext* dc, double x, double y, double ang,
                      const std::string& text, int height, COLORREF colour,
                      const std::string& face);

// Selection marks in a dashed one-pixel pen of the colour: a circle of
// radius 3 pixels, a cross of +-3 pixels, a triangle 6 pixels high.
SM_API int gs_mSelectSetMark(platform::DrawContext* dc, double x, double y, COLORREF colour);
SM_API int gs_mSelectSetMarkX(platform::DrawContext* dc, double x, double y, COLORREF colour);
SM_API int gs_mSelectSetMark3(platform::DrawContext* dc, double x, double y, COLORREF colour);

// --- Figures ---------------------------------------------------------------

// Entry i (0 to 9) of the construction candidate table: a line from its
// start to its end point, or an arc of its centre and radius from its start
// to its end point; other kinds and other indices draw nothing. Returns 0.
SM_API int gs_mMakeLineSelectOne(platform::DrawContext* dc, int i);
// One step of a spline point chain: when both records are spline points
// (104, 105), a dot of 1.5 pixels radius at pt and the segment from prev to
// pt, in a pen of pt's line type and width and the colour. Returns 0.
SM_API int gs_mSplineGeo(platform::DrawContext* dc, const ZUKEI& pt, const ZUKEI& prev,
                         COLORREF colour, int unused);
// One line (101), arc (122) or circle (123) in a pen of the figure's line
// type and width and the colour, with a mark in the figure's own colour:
// 1 circle at the start, 2 arrow at the end, 3 triangle at the start,
// 4 cross at the start; other values no mark. Other kinds, and arcs of one
// pixel radius or less, draw nothing and get no mark. Returns 0.
SM_API int gs_OneSelectGeo(platform::DrawContext* dc, const ZUKEI& fig, COLORREF colour,
                           int mark);
// The pen gs_mSplineGeo and gs_OneSelectGeo draw a figure in: its line
// type and width and the colour, a width below 1 as the 1 the context
// keeps for it. Finding this pen selected, they select none of their own;
// a caller drawing many figures may keep it selected from one to the next.
inline platform::Pen gs_FigurePen(const ZUKEI& fig, COLORREF colour)
{
    return platform::Pen{fig.ltype, std::max(fig.lwidth, 1), colour};
}

#if defined(SHAPEMATH_BUILD)
// Inside the library only: the pens of the functions that draw in their
// own colour.
namespace sm_draw_detail {

// A pen selected for the duration of one call; the caller's pen comes back.
// When it is selected already, nothing is selected either way.
class SelectedPen {
public:
    SelectedPen(platform::DrawContext* dc, const platform::Pen& pen)
        : m_dc(dc), m_previous(dc->pen()), m_changes(!(m_previous == pen))
    {
        if (m_changes)
            m_dc->selectPen(pen);
    }
    ~SelectedPen()
    {
        if (m_changes)
            m_dc->selectPen(m_previous);
    }
    SelectedPen(const SelectedPen&) = delete;
    SelectedPen& operator=(const SelectedPen&) = delete;

private:
    platform::DrawContext* m_dc;
    platform::Pen m_previous;
    bool m_changes;
};

// The pen of the selection marks: dashed, one pixel wide, in their colour.
inline platform::Pen markPen(COLORREF colour) { return platform::Pen{1, 1, colour}; }

} // namespace sm_draw_detail
#endif
