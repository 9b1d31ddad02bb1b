// The NC start-point overlay of the view: where the contour NC output will
// start. It is drawn over the window after a redraw, so the next copy of
// the drawing surface takes it away again; the drawing surface and the
// figure table stay as they are.
#include <cmath>

#include "contour/ContourNc.h"
#include "contour/ContourNcDialog.h"
#include "core/CommandState.h"
#include "core/qelcadDoc.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"
#include "view/DimensionTool.h"
#include "view/DrawingWindow.h"

namespace {
namespace startpoints {

constexpr COLORREF OverlayPen = 0xFFFF37;    // RGB(55, 255, 255)
constexpr COLORREF LabelColour = 0x00FF9B;   // RGB(155, 255, 0)
constexpr double OriginMarkLength = 20.0;    // millimetres
constexpr int OriginTextHeight = 15;

bool contourCommand(int code)
{
    return code == 543 || code == contournc::MillingCode || code == contournc::WireCutCode;
}

bool listed(const CqelcadDoc& doc, int i)
{
    return i >= 1 && doc.m_SelectFlags[i] != 0 && doc.m_MaskFlags[i] == 0;
}

// The centre of the tool outline at the start of figure f, offset by d to
// its side; false when there is none.
bool outlineCentre(const ZUKEI& f, double d, double* x, double* y)
{
    switch (f.type) {
    case FigureKind::Line: {
        const double angle = gs_GetAngle(f.sx, f.sy, f.ex, f.ey);
        *x = f.sx;
        *y = f.sy;
        gs_posOffSet(x, y, angle, d);
        return true;
    }
    case FigureKind::Arc:
    case FigureKind::Circle: {
        const double r = f.r + d;
        if (gs_sgn(r) != gs_sgn(f.r))
            return false;
        double ex, ey;
        gs_ArcEdgePoint(f.sx, f.sy, r, f.sa, f.ea, x, y, &ex, &ey);
        return true;
    }
    default:
        return false;
    }
}

} // namespace startpoints
} // namespace

int DrawNcStartPoints(DrawingWindow& view)
{
    platform::DrawContext* dc = view.WindowDC();
    const CqelcadDoc& doc = *view.GetDocument();
    const SystemData& sd = view.Settings();
    const double scale = gs_Getgscale();
    const platform::Pen previous = dc->selectPen(platform::Pen{0, 0, startpoints::OverlayPen});
    const COLORREF background = sd.DisplayColours.bkcol;
    const std::string& font = sd.TextStyle.TextFontFace;

    if (m_pNcConvmain != nullptr && m_pNcConvmain->isVisible()) {
        const double ox = view.NcOriginX(), oy = view.NcOriginY();
        gs_circle(dc, ox, oy, 5.0 / scale);
        gs_circle(dc, ox, oy, 8.0 / scale);
        const double tx = ox + startpoints::OriginMarkLength, ty = oy + startpoints::OriginMarkLength;
        gs_line(dc, ox, oy, tx, ty);
        dm_Text(dc, "CL ORG", gs_Getmposx(tx), gs_Getmposy(ty), startpoints::OriginTextHeight, 0,
                sd.TextStyle.TextColour, background, font, scale, txt_type);
    }

    int h = static_cast<int>(14.0 / scale);
    if (h < 1)
        h = 2;
    int k = 0;
    const double tolerance = sd.Tolerances.leg2;
    const auto& nc = sd.NcSystemData;
    const bool outlines = nc.compensationType == 13 && startpoints::contourCommand(qelCADCommandFlg);
    for (int i = 1; i <= doc.m_FigureCount; ++i) {
        if (!startpoints::listed(doc, i))
            continue;
        const ZUKEI& f = doc.m_Figures[i];
        if (sd.SelectFilter.DirectionDisplay != 0) {
            // A chain goes on only from a listed figure that ends where
            // this one starts.
            const bool continues =
                startpoints::listed(doc, i - 1) &&
                gs_ChkChainLine(doc.m_Figures[i - 1], f, nullptr, nullptr, tolerance) == ChainCode::EndStart;
            if (!continues) {
                double x, y;
                gs_OffsetShowSpoint(&f, &x, &y);
                ++k;
                dm_Text(dc, platform::formatC("Sp%d", k), gs_Getmposx(x + 1.0), gs_Getmposy(y + 1.0), h,
                        0, startpoints::LabelColour, background, font, scale, txt_type);
            }
        }
        if (outlines) {
            double d = 0.0;
            if (gs_BitChkNo(static_cast<int>(f.flag1), FlagBit::Compensation))
                d = gs_BitChkNo(static_cast<int>(f.flag1), FlagBit::RightSide) ? std::fabs(nc.toolRadius)
                                                                             : -std::fabs(nc.toolRadius);
            double cx, cy;
            if (startpoints::outlineCentre(f, d, &cx, &cy))
                gs_circle(dc, cx, cy, std::fabs(nc.toolRadius));
        }
    }
    dc->selectPen(previous);
    view.Refresh();
    return 1;
}
