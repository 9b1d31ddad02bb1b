// The text drawer of dimensions and symbols, its balloon outline and the
// extent of the last text it measured.
#include <string>
#include <utility>

#include "platform/drawcontext.h"
#include "shapemath/shapemath.h"

namespace {

// Size of the last text measured, shared by all callers; dm_Text overwrites it before
// dm_TextModifier reads it for the outline.
int g_textWidth = 0;
int g_textHeight = 0;

DimTextMeasurer& measurer()
{
    // Built on first use, so a measurer can be set even while other files' globals are being
    // initialised.
    static DimTextMeasurer m;
    return m;
}

platform::Point measure(const platform::DrawContext& dc, const std::string& text)
{
    // An empty measurer means the context measures the text itself.
    if (measurer())
        return measurer()(dc, text);
    return dc.textExtent(text);
}

bool isLeftPlaced(int kind)
{
    return kind == 0 || kind == 51 || kind == 93;
}

bool isCentred(int kind)
{
    switch (kind) {
    case 11:
    case 12:
    case 14:
    case 41:
    case 42:
    case 52:
    case 54:
    case 81:
    case 411:
        return true;
    default:
        return false;
    }
}

bool isSerial(int kind)
{
    return kind == 13 || kind == 131;
}

// An escapement that turns a serial dimension's text upside down.
bool isReversed(int esc)
{
    // The limits are not symmetric: -900 counts as reversed, while 900 and 901 do not.
    return esc > 901 || esc <= -900;
}

} // namespace

DimTextMeasurer dm_SetTextMeasurer(DimTextMeasurer m)
{
    // Hands back the previous measurer so the caller can restore it later.
    return std::exchange(measurer(), std::move(m));
}

void dm_SetTextSize(int w, int h)
{
    g_textWidth = w;
    g_textHeight = h;
}

int dm_TextSize_x()
{
    return g_textWidth;
}

int dm_TextSize_y()
{
    return g_textHeight;
}

int dm_TextModifier(platform::DrawContext* dc, int px, int py, int kind, double margin)
{
    if (kind != 52 || !dc)
        return 0;
    const int w = g_textWidth;
    const int t = g_textHeight;
    // Half the straight part of the outline. With w = 100, t = 20 and margin 2, hw is 45, top lies
    // 23 above py and r is 11, so the balloon reaches 56 to each side of px.
    const int hw = (w - t / 2) / 2;
    const int m = static_cast<int>(1.5 * margin);
    const int top = py - m - t;
    const int r = (py - top) / 2;

    dc->moveTo(px - hw, top);
    dc->lineTo(px + hw, top);
    dc->moveTo(px - hw, py);
    dc->lineTo(px + hw, py);
    // The left arc runs from top to bottom and the right one from bottom to top, so both bulge
    // outwards when drawn counterclockwise.
    dc->arc(px - hw - r, top, px - hw + r, py, px - hw, top, px - hw, py);
    dc->arc(px + hw - r, top, px + hw + r, py, px + hw, py, px + hw, top);
    return 0;
}

int dm_Text(platform::DrawContext* dc, std::string text, int px, int py, int size, int esc,
            COLORREF textColour, COLORREF backColour, std::string face, double scale, int kind)
{
    // Only the font is turned back to stay readable, 1200 becoming -600; esc keeps its value
    // because the placement below still needs it.
    int fontEsc = esc;
    if (isSerial(kind)) {
        if (fontEsc > 901)
            fontEsc -= 1800;
        else if (fontEsc <= -900)
            fontEsc += 1800;
    }

    int h;
    if (kind == 99)
        h = 20;
    else if (kind == 199)
        h = 14;
    else
        h = dm_getTextFontSize(size, scale);
    // Leaves before the font is selected, so the stored text size stays that of the previous text.
    if (h == -1 || !dc)
        return 0;

    platform::Font font;
    font.height = h;
    font.width = 0;
    font.escapement = fontEsc;
    font.orientation = 0;
    font.weight = 400;
    font.face = face;  // the context maps it to an installed face
    const platform::Font previous = dc->selectFont(font);

    // Measured only after the font is selected, since the extent depends on it.
    const platform::Point extent = measure(*dc, text);
    dm_SetTextSize(extent.x, extent.y);
    const int w = extent.x;

    dm_TextModifier(dc, px, py, kind, scale);

    int tx = px;
    int ty = py;
    // The start point is set for unturned text in drawing coordinates, where pixel widths are
    // divided by scale, then rotated about the anchor and turned back into pixels. Kinds outside
    // these groups, except 99, start at px, py itself.
    if (isLeftPlaced(kind) || isCentred(kind) || isSerial(kind)) {
        const double p0x = gs_Absx(px);
        const double p0y = gs_Absy(py);
        double wx = p0x;
        double wy = gs_Absy(py - h) + 1.0;
        if (isCentred(kind)) {
            wx = p0x - (w / 2) / scale;
        } else if (isSerial(kind)) {
            // Tests esc, not fontEsc, which has already been folded back and would no longer show
            // the reversal.
            if (isReversed(esc)) {
                // The font was turned by 180 degrees: start at the far end.
                wx = p0x + w / scale;
                wy = gs_Absy(py + h / 2);
            } else {
                wy = gs_Absy(py - h / 2);
            }
        }
        // Escapement counts tenths of a degree, so 900 turns the point by 90 degrees.
        gs_cul_Rotation(&wx, &wy, p0x, p0y, esc / 10);
        tx = gs_Getmposx(wx);
        ty = gs_Getmposy(wy);
    } else if (kind == 99) {
        ty = py - 20;
    }

    dc->setBkColor(backColour);
    dc->setTextColor(textColour);
    dc->textOut(tx, ty, text);
    dc->selectFont(previous);
    return 1;
}
