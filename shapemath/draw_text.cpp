// Texts of DXF figures: one line in a font sized by the drawing scale.
#include <cmath>

#include "platform/drawcontext.h"
#include "shapemath/sm_draw.h"
#include "shapemath/sm_state.h"

namespace {

// Texts at 8 pixels or less are not legible and are left out; very large
// ones are drawn at a fixed size so that a zoom does not fill the screen
// with a few letters.
constexpr int kSmallestHeight = 8;
constexpr int kLargeHeight = 80;
constexpr int kLargeDrawnHeight = 32;

} // namespace

SM_API int gs_dxfText(platform::DrawContext* dc, double x, double y, double ang,
                      const std::string& text, int height, COLORREF colour,
                      const std::string& face)
{
    int px = gs_Getmposx(x);
    int py = gs_Getmposy(y);
    dc->moveTo(px, py);

    // Compared as a double first: a height read from a file may be far too
    // large for an int once scaled.
    const double scaled = height * gs_Getgscale() + 5.0;
    if (!(scaled >= kSmallestHeight + 1))
        return 0;
    int h = scaled >= kLargeHeight ? kLargeDrawnHeight : static_cast<int>(scaled);

    // The point is the text's lower left; texts output from their top left,
    // which for upright and vertical texts lies one height away.
    if (ang == 0.0)
        py -= h;
    else if (ang == 90.0)
        px -= h;

    platform::Font font;
    font.height = h;  // positive: the cell height
    font.width = 0;
    // Whole turns are dropped first so that any angle fits the int field.
    font.escapement = std::isfinite(ang) ? static_cast<int>(std::fmod(ang, 360.0) * 10.0) : 0;
    font.orientation = 0;
    font.weight = 400;
    font.face = face;
    const platform::Font previous = dc->selectFont(font);
    dc->setTextColor(colour);
    dc->textOut(px, py, text);
    dc->selectFont(previous);
    return 0;
}
