#pragma once
// Searches over the figure table that the selection commands share with the
// class tools.
#include <string>

#include "figure_record/figure_record.h"

namespace platform {
class DrawContext;
}

// Selects every repetition of the group of selected concentric circles
// (at most six). Returns 1.
int SearchSameCircles(platform::DrawContext* dc, ZUKEI* figs, int* displayed, int* selected,
                      int* masked, int count);
// The first unselected arc or circle from start on with the radius; for
// patternNumber 1 its centre becomes (*x, *y), later ones must lie on it.
// The figure's index, or 0.
int FindSameRadiusCircle(platform::DrawContext* dc, ZUKEI* figs, int* displayed, int* selected,
                         int* masked, int count, int start, double radius, double* x, double* y,
                         int patternNumber);
// The measure text of a figure by the measure word, drawn at the pixel
// (px, py); empty for word 0.
std::string FormatMeasureText(platform::DrawContext* dc, ZUKEI figure, int index, int px, int py,
                              COLORREF textColour, COLORREF background, const std::string& font,
                              double scale, int measureWord);

