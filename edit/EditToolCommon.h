#pragma once
// Small services the editing tools share: the figure under a step, the
// edit lock, the preview pen and markers, showing the drawing surface and
// the room test before an append.
#include "figure_record/figure_record.h"
#include "platform/drawcontext.h"

class CqelcadDoc;
class DrawingWindow;

namespace edittool {

// The dashed pen of the previews (RGB 55, 155, 55).
constexpr COLORREF PreviewColour = 0x379B37;
const platform::Pen PreviewPen{1, 1, PreviewColour};  // dashed

const char* const LockedText = "編集禁止";

CqelcadDoc& document(const DrawingWindow& view);
// Figure i of the view's document (slot 0, the empty record, outside the table).
ZUKEI& figure(const DrawingWindow& view, int i);
bool isLocked(const ZUKEI& fig);
bool isCircular(int kind);
// Sets or clears bit (1 = least significant) of a flag word.
void setFlagBit(std::uint32_t& word, int bit, bool on);

// Turns a clockwise arc or circle of the view's table counter-clockwise
// (the same figure), marking the drawing changed when it was turned.
void makeCounterClockwise(DrawingWindow& view, ZUKEI& fig);

// Copies the drawing surface to the window and to the view's buffer,
// which wipes the last preview.
void showSurface(DrawingWindow& view);
// A full circle of the given radius in pixels about a world point.
void markPoint(platform::DrawContext* dc, double x, double y, double pixels);
// The world point of a pixel.
void worldPoint(int px, int py, double* x, double* y);
// The point of the circle (cx, cy, r) at angle a.
void pointAtAngle(double cx, double cy, double r, double a, double* x, double* y);
// Direction of (x, y) from (cx, cy) in [0, 360).
double directionOf(double cx, double cy, double x, double y);

// True when n more figures fit below the append limit; otherwise the
// table-full box is shown.
bool roomFor(const CqelcadDoc& doc, int n);
// Keeps the count before an append, so the Esc undo removes what follows.
void saveCount(CqelcadDoc& doc);

} // namespace edittool
