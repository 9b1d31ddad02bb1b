// The painters of dimension records (kind 270, and the arrow symbol) and
// symbol records (kind 252) that the draw-all pass calls per record: the
// record's text first, then its lines through the dimension drawings of
// the construction helpers, in the dimension-line or symbol colour.
#include <cmath>

#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "shapemath/shapemath.h"
#include "core/CommandState.h"
#include "view/DXFMTextREV14.h"
#include "view/Graph.h"
#include "view/qelcadView.h"

namespace {
namespace painters {

// Selects the pen of a record for the life of the painter and puts the
// previous pen back afterwards.
class RecordPen {
public:
    RecordPen(platform::DrawContext* dc, COLORREF colour) : m_dc(dc), m_previous(dc->selectPen({0, 0, colour})) {}
    ~RecordPen() { m_dc->selectPen(m_previous); }
    RecordPen(const RecordPen&) = delete;
    RecordPen& operator=(const RecordPen&) = delete;

private:
    platform::DrawContext* m_dc;
    platform::Pen m_previous;
};

// The colour of a record's lines: the selection colour, else the symbol
// or the dimension-line colour.
COLORREF lineColour(const SystemData& sd, const ZUKEI& z, int selected)
{
    if (selected == 1)
        return sd.DisplayColours.selcol;
    if (z.type == FigureKind::Symbol)
        return sd.TextStyle.SymbolColour;
    return sd.DimensionStyle.DimensionLineColour;
}

// The start shared by both painters: false when the record's text is too
// small to draw at this scale, which hides the whole record.
bool startRecord(const SystemData& sd, const ZUKEI& z)
{
    if (dm_getTextFontSize(z.lwidth, gs_Getgscale()) == -1)
        return false;
    if (sd.SelectFilter.MarkerDisplay)
        gs_mSelectSetMark(m_DrawDC, z.sa, z.ea, sd.DimensionStyle.txcol);
    return true;
}

int truncated(double v)
{
    return static_cast<int>(std::trunc(v));
}

} // namespace painters
} // namespace

void CqelcadView::DrawDimensionFigure(int index)
{
    const CqelcadDoc& doc = *m_pDocument;
    const SystemData& sd = Settings();
    const ZUKEI& z = doc.m_Figures[index];
    if (!painters::startRecord(sd, z))
        return;
    platform::DrawContext* dc = m_DrawDC;
    const painters::RecordPen pen(dc, painters::lineColour(sd, z, doc.m_SelectFlags[index]));
    const double scale = gs_Getgscale();

    // The text keeps the record's own colour; the lines take the pen's.
    DXFMTextREV14 renderer;
    ZUKEI text{};
    DXFMTextREV14::ConvertToTextFigure(&text, z);
    DXFMTextREV14::SetTextAlignUpright(&text, z.ltype);
    renderer.Draw(dc, text, z.color, sd.DisplayColours.bkcol, sd.TextStyle.TextFontFace, scale, 1);

    // Working copies: the drawings may move the points, the record stays.
    // A stored record hands nothing back: the text bar and the dimension
    // angle belong to the tools.
    const ScopedDimensionHandBack drawOnly({false, false});
    double x1 = z.sx, y1 = z.sy, x2 = z.ex, y2 = z.ey, tx = z.sa, ty = z.ea;
    switch (z.ltype) {
    case 11:
    case 12:
    case 14:
        // Mode 1: the record's own angle, never the tool's choice between
        // horizontal and vertical.
        GRAPH::DrawLinearDimension(dc, &x1, &y1, &x2, &y2, &tx, &ty, z.r, z.ltype,
                                   static_cast<int>(z.flag1), z.dval, sd.DimensionStyle.arrow2, 1);
        break;
    case 411:
        GRAPH::DrawLinearDimension(dc, &x1, &y1, &x2, &y2, &tx, &ty, z.r, 12,
                                   static_cast<int>(z.flag1), z.dval, sd.DimensionStyle.arrow2, 0);
        break;
    case 13:
    case 131:
        GRAPH::DrawSerialDimension(dc, &x1, &y1, &x2, &y2, &tx, &ty, z.r, z.ltype, dm_removeflg);
        break;
    case 41:
    case 42:
        GRAPH::DrawAngleRadiusDimension(dc, &x1, &y1, &x2, &y2, &tx, &ty, z.ltype);
        break;
    case 81:
        GRAPH::DrawArcDimension(dc, z.sx, z.sy, z.ex, z.ey, z.sa, z.ea, z.sz, z.ez,
                                static_cast<int>(z.flag1), 81);
        break;
    case 51:
    case 93: {
        // The leader runs from point 1 to the text and along it.
        double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
        renderer.GetTextSpan(&sx, &sy, &ex, &ey);
        GRAPH::DrawAngleRadiusDimension(dc, &x1, &y1, &sx, &sy, &ex, &ey, 51);
        break;
    }
    default:
        break;  // the text only
    }
}

void CqelcadView::DrawSymbolFigure(int index)
{
    const CqelcadDoc& doc = *m_pDocument;
    const SystemData& sd = Settings();
    const ZUKEI& z = doc.m_Figures[index];
    if (!painters::startRecord(sd, z))
        return;
    platform::DrawContext* dc = m_DrawDC;
    const painters::RecordPen pen(dc, painters::lineColour(sd, z, doc.m_SelectFlags[index]));
    const double scale = gs_Getgscale();

    // Symbol texts are written as they stand, without inline codes.
    dm_Text(dc, z.str, gs_Getmposx(z.sa), gs_Getmposy(z.ea), z.lwidth, painters::truncated(z.r * 10.0),
            z.color, sd.DisplayColours.bkcol, sd.TextStyle.TextFontFace, scale, z.ltype);

    switch (z.ltype) {
    case 52: {
        double x1 = z.sx, y1 = z.sy, x2 = z.ex, y2 = z.ey, tx = z.sa, ty = z.ea;
        GRAPH::DrawAngleRadiusDimension(dc, &x1, &y1, &x2, &y2, &tx, &ty, 52);
        break;
    }
    case 53:
        // The triangle count is the record's own; the tool's live count
        // is left alone.
        gs_SymbleMk_W(dc, z.sx, z.sy, z.ex, z.ey, painters::truncated(z.sz));
        break;
    case 54:
        gs_SymbleMk_A(dc, z.ex, z.ey, 0.0, static_cast<double>(z.lwidth), 54);
        break;
    default:
        break;
    }
}
