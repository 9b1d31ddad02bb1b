// The same-circle search, which selects every repetition of the selected
// group of concentric circles, and the measure text shown beside the
// pointer while it hovers over a figure.
#include <cmath>
#include <cstdio>
#include <string>

#include "shapemath/shapemath.h"
#include "view/qelcadView.h"

namespace {
namespace circlesearch {

// Radii and centres closer than this are the same.
constexpr double Tolerance = 0.02;
// Sizes both arrays of SearchSameCircles. Its collecting loop stops at this count, so a seventh
// selected circle takes no part in the pattern.
constexpr int MaxPattern = 6;

bool isRound(int kind)
{
    return kind == FigureKind::Arc || kind == FigureKind::Circle;
}

// Already selected figures drop out, which keeps the original group from matching itself and a
// repetition from being found again once SearchSameCircles has marked it.
bool isCandidate(const ZUKEI* figs, const int* displayed, const int* selected, const int* masked,
                 int k)
{
    return isRound(figs[k].type) && displayed[k] == 1 && masked[k] != 1 && selected[k] != 1;
}

std::string formatted(const char* format, double v)
{
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

} // namespace circlesearch
} // namespace

int FindSameRadiusCircle(platform::DrawContext* /*dc*/, ZUKEI* figs, int* displayed, int* selected,
                         int* masked, int count, int start, double radius, double* x, double* y,
                         int patternNumber)
{
    using namespace circlesearch;
    for (int k = start; k <= count; ++k) {
        if (!isCandidate(figs, displayed, selected, masked, k))
            continue;
        if (!(std::fabs(figs[k].r - radius) < Tolerance))
            continue;
        // The first radius fixes the centre through x and y; the calls for the other radii only
        // read it back, so pattern number 1 has to be searched first.
        if (patternNumber == 1) {
            *x = figs[k].sx;
            *y = figs[k].sy;
            return k;
        }
        // Only the first circle of the radius counts; off the reference
        // centre the trial fails.
        return gs_Getlength(figs[k].sx, figs[k].sy, *x, *y) < Tolerance ? k : 0;
    }
    return 0;
}

int SearchSameCircles(platform::DrawContext* dc, ZUKEI* figs, int* displayed, int* selected,
                      int* masked, int count)
{
    using namespace circlesearch;
    double pattern[MaxPattern];
    int n = 0;
    // Only full circles form the pattern, while a repetition may also contain arcs, since
    // isCandidate accepts both.
    for (int i = 1; i <= count && n < MaxPattern; ++i) {
        if (figs[i].type == FigureKind::Circle && masked[i] != 1 && displayed[i] == 1 &&
            selected[i] == 1)
            pattern[n++] = figs[i].r;
    }
    if (n == 0)
        return 1;

    int found[MaxPattern];
    for (int i = 1; i <= count; ++i) {
        if (!isCandidate(figs, displayed, selected, masked, i))
            continue;
        double x = 0.0;
        double y = 0.0;
        int j = 0;
        // Each radius is searched from the same i. With pattern radii 5 and 10, a circle of 5 at
        // (40, 0) sets the centre, and the next circle of 10 must lie within 0.02 of it; otherwise
        // the loop breaks with j below n.
        for (; j < n; ++j) {
            found[j] = FindSameRadiusCircle(dc, figs, displayed, selected, masked, count, i,
                                            pattern[j], &x, &y, j + 1);
            if (found[j] == 0)
                break;
        }
        if (j < n)
            continue;
        // Marking waits until all radii are found, so an incomplete group leaves no selection
        // behind.
        for (j = 0; j < n; ++j)
            gs_BoolFlgSet(&selected[found[j]], 1);
    }
    return 1;
}

std::string FormatMeasureText(platform::DrawContext* dc, ZUKEI figure, int index, int px, int py,
                              COLORREF textColour, COLORREF background, const std::string& font,
                              double scale, int measureWord)
{
    using circlesearch::formatted;
    const int w = measureWord;
    if (w == 0)
        return {};
    std::string text;
    // A kind whose bit is off leaves the text empty. A circle with r = -2.5 and its bit set gives
    // φ5.000000: the sign is dropped and the diameter shown.
    if (figure.type == FigureKind::Line && gs_BitChkNo(w, 1))
        text = formatted("  A %8.6f", gs_GetAngle(figure.sx, figure.sy, figure.ex, figure.ey));
    else if (figure.type == FigureKind::Arc && gs_BitChkNo(w, 3))
        text = formatted("  R %8.6f", std::fabs(figure.r));
    else if (figure.type == FigureKind::Circle && gs_BitChkNo(w, 2))
        text = formatted("  φ%8.6f", 2.0 * std::fabs(figure.r));

    // The words 8 and 32 are compared whole, not by bit, and replace what the chain above
    // produced, whatever the figure's kind.
    if (w == 8)
        text = formatted("  L %8.6f", ncw_NcLength(&figure));
    if (w == 32) {
        char number[32];
        std::snprintf(number, sizeof number, "   %d ", index);
        text = number;
    } else {
        ncw_SetStr(&text, 1);
    }
    dm_Text(dc, text, px, py, 4, 0, textColour, background, font, scale, 199);
    return text;
}
