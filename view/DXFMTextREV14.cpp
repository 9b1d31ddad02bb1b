// Horizontal layout of the text renderer: runs, their fonts, placement by
// the attachment point and turning about the anchor.
#include <string>
#include <utility>

#include "platform/cp932.h"
#include "shapemath/sm_dimtext.h"
#include "shapemath/sm_solver.h"
#include "shapemath/sm_state.h"
#include "view/DXFMTextREV14.h"

namespace {

using Vec = DXFMTextREV14::Vec;

struct Placement {
    Vec shift;  // subtracted from the anchor: the top-left corner of the cell
    Vec end;    // the far corner of the cell relative to the anchor
};

// Attachment codes: 1 top left .. 9 bottom right in rows of three; 0 and
// any code outside 0..9 are placed as 7 (bottom left).
Placement placement(int attachment, double w, double hw, double hh, double ht)
{
    switch (attachment) {
    case 1: return {{0, 0}, {w, -ht}};
    case 2: return {{hw, 0}, {hw, -ht}};
    case 3: return {{w, 0}, {0, -ht}};
    case 4: return {{0, -hh}, {w, -hh}};
    case 5: return {{hw, -hh}, {hw, -hh}};
    case 6: return {{w, -hh}, {0, -hh}};
    case 8: return {{hw, -ht}, {hw, 0}};
    case 9: return {{w, -ht}, {0, 0}};
    default: return {{0, -ht}, {w, 0}};
    }
}

// The left code of the attachment's row: a group of runs is aligned as a
// whole, so its runs are placed from the left.
int rowLeft(int attachment)
{
    switch (attachment) {
    case 1: case 2: case 3: return 1;
    case 4: case 5: case 6: return 4;
    default: return 7;
    }
}

// Offsets turn by whole degrees (tenths divided towards zero); the font
// itself keeps the tenths.
void turn(Vec& v, int angle)
{
    if (angle != 0)
        gs_cul_Rotation(&v.x, &v.y, 0.0, 0.0, angle / 10);
}

bool tooSmall(int height, double scale)
{
    return dm_getTextFontSize(height, scale) < 2;
}

} // namespace

bool DXFMTextREV14::DrawsNothing(const ZUKEI& text, double scale)
{
    return tooSmall(Truncate(text.r), scale);
}

void DXFMTextREV14::Draw(platform::DrawContext* dc, ZUKEI text, COLORREF textColour,
                         COLORREF backColour, const std::string& face, double scale, int upright)
{
    if (!dc)
        return;
    MTextContextCanvas canvas(*dc);
    Draw(&canvas, std::move(text), textColour, backColour, face, scale, upright);
    m_dc = nullptr;
}

void DXFMTextREV14::Draw(MTextCanvas* dc, ZUKEI text, COLORREF textColour, COLORREF backColour,
                         const std::string& face, double scale, int upright)
{
    m_dc = dc;
    m_height = Truncate(text.r);
    m_face = face;
    m_scale = scale;
    m_attachment = text.ltype;
    m_escapedBackslashes = text.type == FigureKind::DxfMText;
    m_textColour = textColour;
    m_backColour = backColour;
    m_upright = upright;
    if (!dc || tooSmall(m_height, scale))
        return;
    m_charWidth = text.ez > 0.0 && text.ez <= 99.0 ? Truncate(m_height * text.ez * scale / 2.0) : 0;
    const int angle = Truncate(text.sa * 10.0);
    if (text.lwidth == 4 || text.lwidth == 68) {
        m_upright = 0;
        DrawVertical(text, angle);
        return;
    }
    Layout(dc, text.str, text.sx, text.sy, m_height, angle, textColour, backColour, face, scale,
           m_attachment);
}

void DXFMTextREV14::Layout(MTextCanvas* dc, const std::string& text, double x, double y,
                           int height, int angle, COLORREF textColour, COLORREF backColour,
                           const std::string& face, double scale, int attachment)
{
    m_dc = dc;
    m_text = text;
    m_height = height;
    m_angle = angle;
    m_textColour = textColour;
    m_backColour = backColour;
    m_face = face;
    m_scale = scale;
    m_attachment = attachment;
    m_advance = {};
    m_start = {x, y};
    m_current = m_start;
    if (m_upright)
        FlipUpright();

    m_runCount = 0;
    if (!SplitRuns(text)) {
        // No group: the whole text is one run and no code in it is read.
        m_runAttachment = m_attachment;
        const platform::Point extent = DrawRun(text, m_current.x, m_current.y, height, 0);
        AddRun(text, true);
        m_runs[1].cx = extent.x;
        m_runs[1].cy = extent.y;
        m_end = m_current;
        return;
    }

    MeasureRuns();
    m_totalWidth = TotalRunWidth();
    AlignRunGroup();
    for (int i = 1; i <= m_runCount; ++i) {
        TextRun& run = m_runs[static_cast<std::size_t>(i)];
        // The group is already aligned: the first run stands at the
        // anchor's row from the left, every later one on the bottom line
        // where the run before it ended.
        m_runAttachment = i == 1 ? rowLeft(m_attachment) : 7;
        std::string work = run.text;
        int runHeight = height;
        run.state = 0;
        if (run.literal) {
            DrawRun(work, m_current.x, m_current.y, runHeight, 0);
            continue;
        }
        ParseHeight(work, runHeight);
        std::string upper;
        const bool stacked = ParseStacked(work, upper);
        ParsePlusMinus(work);
        Vec p = m_current;
        if (stacked) {
            run.state = 2;
            DrawRun(upper, p.x, p.y, runHeight, 2);
            run.state = 1;
        }
        Vec q = m_current;
        DrawRun(work, q.x, q.y, runHeight, run.state);
        const bool upperLonger = stacked && platform::cp932::byteLength(upper) >= platform::cp932::byteLength(work);
        m_current = upperLonger ? p : q;
    }
    m_end = m_current;
}

void DXFMTextREV14::MeasureRuns()
{
    for (int i = 1; i <= m_runCount; ++i) {
        TextRun& run = m_runs[static_cast<std::size_t>(i)];
        std::string shown = run.text;
        if (!run.literal) {
            ParseHeight(shown, run.height);
            std::string upper;
            const bool stacked = ParseStacked(shown, upper);
            ParsePlusMinus(shown);
            if (stacked && platform::cp932::byteLength(upper) >= platform::cp932::byteLength(shown))
                shown = upper;
        }
        // A run too small to draw is skipped by the pass and takes no room.
        run.cx = 0;
        run.cy = 0;
        if (tooSmall(run.height, m_scale))
            continue;
        CreateRunFont(m_angle, run.height);
        const platform::Point extent = m_dc->textExtent(Shown(shown));
        ReleaseRunFont();
        run.cx = extent.x;
        run.cy = extent.y;
    }
}

int DXFMTextREV14::TotalRunWidth() const
{
    int total = 0;
    for (int i = 1; i <= m_runCount; ++i)
        total += m_runs[static_cast<std::size_t>(i)].cx;
    return total;
}

void DXFMTextREV14::AlignRunGroup()
{
    const double half = (m_totalWidth / 2) / m_scale;
    const double full = m_totalWidth / m_scale;
    Vec shift;
    switch (m_attachment) {
    case 2: case 5: case 8: shift.x = half; break;
    case 3: case 6: case 9: shift.x = full; break;
    default: break;
    }
    turn(shift, m_angle);
    m_current.x -= shift.x;
    m_current.y -= shift.y;
}

void DXFMTextREV14::FlipUpright()
{
    if (m_angle >= 901 || m_angle < -900)
        m_angle += 1800;
}

platform::Point DXFMTextREV14::DrawRun(const std::string& text, double& x, double& y, int height,
                                       int mode)
{
    if (tooSmall(height, m_scale))
        return {0, 0};
    CreateRunFont(m_angle, height);
    const std::string shown = Shown(text);
    const platform::Point extent = m_dc->textExtent(shown);
    const double w = extent.x / m_scale;
    const double hh = (extent.y / 2) / m_scale;
    const double hw = (extent.x / 2) / m_scale;
    const double ht = extent.y / m_scale;

    // Both parts of a stack stand on the bottom line: the lower part on
    // it, the upper part one cell above.
    const Placement place = placement(mode == 0 ? m_runAttachment : 7, w, hw, hh, ht);
    Vec shift = place.shift;
    m_advance = place.end;
    if (mode == 1)
        m_advance = {w, 0.0};
    else if (mode == 2)
        shift = {0.0, -2.0 * ht};
    turn(shift, m_angle);
    turn(m_advance, m_angle);

    const int px = gs_Getmposx(x - shift.x);
    const int py = gs_Getmposy(y - shift.y);
    m_dc->setBkColor(m_backColour);
    m_dc->setTextColor(m_textColour);
    m_dc->textOut(px, py, shown);
    ReleaseRunFont();
    x += m_advance.x;
    y += m_advance.y;
    return extent;
}

void DXFMTextREV14::CreateRunFont(int angle, int height)
{
    platform::Font font;
    font.height = dm_getTextFontSize(height, m_scale);  // cell height
    font.width = m_charWidth;
    font.escapement = angle;
    font.orientation = 0;
    font.weight = 400;
    font.face = platform::substituteFace(m_face);
    m_previousFont = m_dc->selectFont(font);
    m_fontSelected = true;
    // The background mode stays as the context has it, so each cell is
    // filled with the background colour.
    m_dc->setBkColor(m_backColour);
    m_dc->setTextColor(m_textColour);
}

void DXFMTextREV14::ReleaseRunFont()
{
    if (!m_fontSelected)
        return;
    m_dc->selectFont(m_previousFont);
    m_fontSelected = false;
}

void DXFMTextREV14::GetTextSpan(double* startX, double* startY, double* endX, double* endY) const
{
    *startX = m_start.x;
    *startY = m_start.y;
    *endX = m_end.x;
    *endY = m_end.y;
}
