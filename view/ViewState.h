#pragma once
// State shared by the view's own source files: the construction by clicks
// (one program-wide state, so a step begun in one window ends in another
// with the first window's point), small readers of the view's inputs and
// the saturating pixel arithmetic of the screen mapping.
#include <QPoint>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "figure_record/figure_record.h"

class CqelcadDoc;
class SystemData;

namespace qelview {

struct ClickConstruction {
    double p1x = 0.0, p1y = 0.0;  // first click point P1 (world)
    int pick1 = 0;                // figure picked with P1
    double p2x = 0.0, p2y = 0.0;  // second click point P2
    int pick2 = 0;
    double distance = 0.0;        // |P1 P2|, recomputed at every call
    // The two points kept by the first stage of a three-point circle.
    double savedX1 = 0.0, savedY1 = 0.0, savedX2 = 0.0, savedY2 = 0.0;
    // Corners C and D of the last rectangle.
    double cornerCx = 0.0, cornerCy = 0.0, cornerDx = 0.0, cornerDy = 0.0;
};

ClickConstruction& clickConstruction();

// The number typed in the input bar's value field (decimal only; other
// text reads 0).
double typedValue(const SystemData& settings);

// Figure i of the document; the empty record for an index outside 0..count.
const ZUKEI& figureAt(const CqelcadDoc& doc, int i);

// Pixel arithmetic of the screen mapping: a drawing far larger than the
// window puts its origin near the ends of the int range, where a sum or a
// conversion would overflow; each saturates at the range's ends instead.
inline int saturatedPixel(std::int64_t v)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
// v truncated towards zero; not a number gives 0.
inline int saturatedPixel(double v)
{
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(v), static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}
inline QPoint pixelSum(QPoint a, QPoint b)
{
    return {saturatedPixel(std::int64_t{a.x()} + b.x()), saturatedPixel(std::int64_t{a.y()} + b.y())};
}

inline bool isCircular(int kind)
{
    return kind == FigureKind::Arc || kind == FigureKind::Circle;
}

} // namespace qelview

// True when P lies on the right of p1 -> p2, or on the line: the side the
// rectangle command keeps its inside on.
bool IsPointOnOffsetSide(double x1, double y1, double x2, double y2, double px, double py);
