// Vertical writing of the text renderer, one character per cell from top
// to bottom, and the two record operations of the dimension and symbol
// painters.
#include <cstddef>
#include <string>

#include "shapemath/sm_solver.h"
#include "shapemath/sm_state.h"
#include "view/DXFMTextREV14.h"

namespace {

// Bytes of the UTF-8 character at i; a broken sequence counts its lead
// byte alone, so every byte is drawn or replaced, none is lost.
std::size_t charLength(const std::string& s, std::size_t i)
{
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    std::size_t n = 1;
    if ((lead & 0xE0) == 0xC0)
        n = 2;
    else if ((lead & 0xF0) == 0xE0)
        n = 3;
    else if ((lead & 0xF8) == 0xF0)
        n = 4;
    if (i + n > s.size())
        return 1;
    for (std::size_t k = 1; k < n; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 1;
    }
    return n;
}

} // namespace

void DXFMTextREV14::DrawVertical(const ZUKEI& text, int angle)
{
    m_angle = angle;
    m_attachment = 2;
    m_advance = {};
    m_current = {text.sx, text.sy};
    m_text = text.str;
    CreateRunFont(m_angle, m_height);
    // The buffer holds the whole text, however long.
    m_charBuffer = text.str;
    m_charIndex = 0;
    DrawVerticalChars();
    ReleaseRunFont();
}

void DXFMTextREV14::DrawVerticalChars()
{
    while (m_charIndex < m_charBuffer.size())
        DrawChar(NextChar());
}

std::string DXFMTextREV14::NextChar()
{
    const std::size_t n = charLength(m_charBuffer, m_charIndex);
    std::string ch = m_charBuffer.substr(m_charIndex, n);
    m_charIndex += n;
    return ch;
}

void DXFMTextREV14::DrawChar(const std::string& ch)
{
    const platform::Point extent = m_dc->textExtent(ch);
    m_charCx = extent.x;
    m_charCy = extent.y;
    Vec shift;
    PlaceChar(m_charCx, m_charCy, shift, m_advance);
    m_charPx = gs_Getmposx(m_current.x - shift.x);
    m_charPy = gs_Getmposy(m_current.y - shift.y);
    m_dc->textOut(m_charPx, m_charPy, ch);
    m_current.x += m_advance.x;
    m_current.y += m_advance.y;
}

void DXFMTextREV14::PlaceChar(int cx, int cy, Vec& shift, Vec& advance) const
{
    // Centred on the current x with its top at the current y; the next
    // character stands one cell lower.
    shift = {(cx / 2) / m_scale, 0.0};
    advance = {0.0, -(cy / m_scale)};
    if (m_angle != 0) {
        gs_cul_Rotation(&shift.x, &shift.y, 0.0, 0.0, m_angle / 10);
        gs_cul_Rotation(&advance.x, &advance.y, 0.0, 0.0, m_angle / 10);
    }
}

void DXFMTextREV14::ConvertToTextFigure(ZUKEI* out, ZUKEI source)
{
    *out = source;
    out->type = FigureKind::Text;
    out->sx = source.sa;
    out->sy = source.ea;
    out->r = static_cast<double>(source.lwidth);
    out->sa = source.r;
    out->ez = 0.0;
    out->ltype = source.ltype == 13 || source.ltype == 131 ? 4 : 0;
}

void DXFMTextREV14::SetTextAlignUpright(ZUKEI* text, int code)
{
    text->ltype = 8;
    text->lwidth = 0;
    switch (code) {
    case 41: case 42: case 51: case 52: case 53: case 54: case 81: case 93: case 411:
        text->ltype = 7;
        break;
    case 13:
    case 131:
        text->ltype = 4;
        if (text->sa > 90.001 && text->sa <= 180.0)
            text->ltype = 6;
        if (text->sa >= -180.0 && text->sa < -89.999) {
            text->ltype = 6;
            text->sa += 180.0;
        }
        break;
    default:
        break;
    }
}
