// Whole-surface copies and fills, and the drawing calls in pixels. They
// draw with whatever pen, brush and raster mode the caller selected.
#include <algorithm>
#include <cstdint>

#include "platform/drawcontext.h"
#include "shapemath/sm_draw.h"

namespace {

// Copies and fills always cover the fixed drawing surface.
constexpr int kSurfaceWidth = 1600;
constexpr int kSurfaceHeight = 1200;

// The whole ellipse in the box, outline only. The box is ordered first so
// that a negative radius draws the same circle.
void fullEllipse(platform::DrawContext* dc, int x1, int y1, int x2, int y2)
{
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2);
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    // Equal radials make the arc call draw the whole ellipse. The middle
    // of two ints fits one; their sum need not.
    const int middle = static_cast<int>((std::int64_t{top} + bottom) / 2);
    dc->arc(left, top, right, bottom, right, middle, right, middle);
}

} // namespace

SM_API int gs_put_pV(platform::DrawContext* src, platform::DrawContext* dst)
{
    dst->bitBlt(0, 0, kSurfaceWidth, kSurfaceHeight, src, 0, 0, platform::BlockOp::SourceCopy);
    return 0;
}

SM_API int gs_cls(platform::DrawContext* dc, COLORREF colour)
{
    dc->fillSolidRect(0, 0, kSurfaceWidth, kSurfaceHeight, colour);
    return 0;
}

SM_API int gs_bkWhite(platform::DrawContext* dc, platform::DrawContext* src)
{
    dc->fillSolidRect(0, 0, kSurfaceWidth, kSurfaceHeight, 0x000000);
    dc->bitBlt(0, 0, kSurfaceWidth, kSurfaceHeight, src, 0, 0, platform::BlockOp::PatternInvert);
    return 0;
}

SM_API int gs_line1(platform::DrawContext* dc, int x1, int y1, int x2, int y2)
{
    dc->moveTo(x1, y1);
    dc->lineTo(x2, y2);
    return 0;
}

SM_API int gs_line2(platform::DrawContext* dc, int x1, int y1, int x2, int y2)
{
    dc->moveTo(x1, y1);
    return dc->lineTo(x2, y2) ? 1 : 0;
}

SM_API int gs_rectangle(platform::DrawContext* dc, int x1, int y1, int x2, int y2)
{
    dc->moveTo(x1, y1);
    dc->lineTo(x2, y1);
    dc->lineTo(x2, y2);
    dc->lineTo(x1, y2);
    dc->lineTo(x1, y1);
    return 0;
}

SM_API int gs_circle1(platform::DrawContext* dc, int cx, int cy, int px, int /*py*/)
{
    const int r = px - cx;
    fullEllipse(dc, cx - r, cy - r, cx + r, cy + r);
    return 0;
}

SM_API int gs_circle2(platform::DrawContext* dc, int left, int top, int right, int bottom,
                      int xs, int ys, int xe, int ye)
{
    dc->arc(left, top, right, bottom, xs, ys, xe, ye);
    return 0;
}

SM_API int gs_circle3(platform::DrawContext* dc, int left, int top, int right, int bottom)
{
    fullEllipse(dc, left, top, right, bottom);
    return 0;
}
