// Picking and snapping: the figures under the pointer, and the point the
// user meant (a figure end, a crossing of the two picked figures, or a grid
// node), marked on the window with its tag.
#include <algorithm>
#include <cmath>

#include "core/qelcadDoc.h"
#include "core/Shell.h"
#include "shapemath/shapemath.h"
#include "core/CommandState.h"
#include "view/Graph.h"
#include "view/qelcadView.h"

namespace {
namespace viewsnap {

// The family switch of the pick filter; kinds without one pass.
bool familyPicked(const SdSelectFilter& f, int kind)
{
    switch (kind) {
    case FigureKind::Line:
        return f.Line == 1;
    case FigureKind::Arc:
        return f.Arc == 1;
    case FigureKind::Circle:
        return f.Circle == 1;
    case FigureKind::ChainPoint111:
    case FigureKind::ChainPoint:
        return f.PolyLine == 1;
    case FigureKind::SplineFirst:
    case FigureKind::SplinePoint:
        return f.SpLine == 1;
    case FigureKind::Symbol:
        return f.Arrow == 1;
    case FigureKind::DxfText:
    case FigureKind::DxfMText:
    case FigureKind::Text:
        return f.Text == 1;
    case 124:
        return f.Kind124 == 1;
    default:
        return true;
    }
}

constexpr COLORREF SnapPenColour = 0x379B37;
constexpr COLORREF CornerRColour = 0xDC8223;
constexpr COLORREF TagColour = 0xFFFFFF;

bool clearsPickAfterEndSnap(int code)
{
    return code == 381 || code == 382 || code == 383 || code == 270 || code == 411;
}

} // namespace viewsnap
} // namespace

bool CqelcadView::PassesLayerFilter(const ZUKEI& figure) const
{
    const SystemData& sd = Settings();
    return !(sd.SelectFilter.referenceLayerLimit != 0 &&
             figure.layer != sd.CurrentAttributes.grLlayer);
}

int CqelcadView::FindNearestFigures(int x, int y, int* nearest, int* second)
{
    const SystemData& sd = Settings();
    const CqelcadDoc& doc = *m_pDocument;
    const double leg1 = sd.Tolerances.leg1;
    setSelectLength = leg1;
    fx_mSelect = 0;
    const double t = std::min(leg1, leg1 / gs_Getgscale());

    int n1 = 0;
    int n2 = 0;
    double best = t;
    double next = t;
    const double px = gs_Absx(x);
    const double py = gs_Absy(y);
    for (int i = 1; i <= doc.m_FigureCount; ++i) {
        if (doc.m_DisplayFlags[i] != 1)
            continue;
        const ZUKEI& z = doc.m_Figures[i];
        if (!viewsnap::familyPicked(sd.SelectFilter, z.type) || !PassesLayerFilter(z))
            continue;
        double d;
        switch (z.type) {
        case FigureKind::Line:
            // A line through the start of the nearest line (a chain going on
            // from it) never takes that line's place.
            if (n1 != 0 && doc.m_Figures[n1].type == FigureKind::Line &&
                gs_mselectLine(z.sx, z.sy, z.ex, z.ey, doc.m_Figures[n1].sx,
                               doc.m_Figures[n1].sy) < 0.001)
                continue;
            d = gs_mselectLine(z.sx, z.sy, z.ex, z.ey, px, py);
            break;
        case FigureKind::Arc:
            d = gs_mselectArc(z.sx, z.sy, z.r, z.sa, z.ea, px, py);
            break;
        case FigureKind::Circle:
            d = gs_mselectCircle(z.sx, z.sy, z.r, px, py);
            break;
        case FigureKind::SplineFirst:
        case FigureKind::SplinePoint:
        case FigureKind::ChainPoint111:
        case FigureKind::ChainPoint:
        case FigureKind::DxfText:
        case FigureKind::DxfMText:
        case FigureKind::Text:
            d = gs_Getlength(px, py, z.sx, z.sy);
            break;
        default:
            continue;
        }
        if (d < best) {
            n2 = n1;
            next = best;
            n1 = i;
            best = d;
        } else if (d < next) {
            n2 = i;
            next = d;
        }
    }
    *nearest = n1;
    *second = n2;
    return 0;
}

void CqelcadView::DrawSnapTag(const char* tag, int px, int py)
{
    const SystemData& sd = Settings();
    dm_Text(WindowDC(), tag, px, py, 99, 0, viewsnap::TagColour, sd.DisplayColours.bkcol,
            sd.TextStyle.TextFontFace, gs_Getgscale(), 99);
}

int CqelcadView::SnapPickPoint(int x, int y, int step, int* nearest, int* second, double* wx,
                               double* wy)
{
    SystemData& sd = Settings();
    CqelcadDoc& doc = *m_pDocument;
    platform::DrawContext* dc = WindowDC();
    const platform::Pen pen = dc->selectPen(platform::Pen{1, 1, viewsnap::SnapPenColour});
    const int code = qelCADCommandFlg;

    int result = 0;
    bool nothingPicked = true;
    m_SnapTookEnd = false;
    double px = gs_Absx(x);
    double py = gs_Absy(y);
    for (int pass = 1; pass <= 2; ++pass) {
        if (*nearest == 0 || (pass == 2 && *second == 0))
            break;
        nothingPicked = false;
        const int f = pass == 1 ? *nearest : *second;
        COLORREF colour = sd.DisplayColours.selcol;
        auto measure = [&] {
            return FormatMeasureText(dc, doc.m_Figures[f], f, x, y, viewsnap::TagColour,
                                     sd.DisplayColours.bkcol, sd.TextStyle.TextFontFace,
                                     gs_Getgscale(), sd.SelectFilter.measureDisplay);
        };
        if (gs_BitChkNo(static_cast<int>(doc.m_Figures[f].flag3), FlagBit::CornerR) &&
            (code == 246 || code == 247)) {
            colour = viewsnap::CornerRColour;
            measure();
        }
        if (code == 722) {
            const std::string text = measure();
            if (Shell* shell = TheShell())
                shell->SetTextBarText(text);
        }
        gs_OneSelectGeo(dc, doc.m_Figures[f], colour, 0);
        if (code < 400 && doc.m_Figures[f].type == FigureKind::Arc && doc.m_Figures[f].r < 0.0)
            gs_DirectReverse(&doc.m_Figures[f]);

        double hx = 0.0;
        double hy = 0.0;
        if (GRAPH::CheckPickedFigure(doc.m_Figures[f], x, y, sd.Tolerances.leg1, &hx, &hy) != 0) {
            result = 1;
            m_SnapTookEnd = true;
            px = hx;
            py = hy;
            const QPoint pixel(gs_Getmposx(hx), gs_Getmposy(hy));
            if (step == 1) {
                m_ptPress = pixel;
                DrawSnapTag("E1", pixel.x(), pixel.y());
            } else {
                m_ptLast = pixel;
                DrawSnapTag("E2", pixel.x(), pixel.y());
                PauseForFeedback();
            }
            if (viewsnap::clearsPickAfterEndSnap(code))
                *nearest = 0;
            continue;
        }

        // The crossing of the two picked figures (none without a second).
        const ZUKEI& other = doc.m_Figures[*second >= 1 ? *second : 0];
        double ix = 0.0;
        double iy = 0.0;
        if (gs_mSelectPointget(dc, doc.m_Figures[*nearest], other, x, y, &ix, &iy) != 0) {
            px = ix;
            py = iy;
            const QPoint pixel(gs_Getmposx(ix), gs_Getmposy(iy));
            if (step == 1) {
                m_ptPress = pixel;
                DrawSnapTag("C1", pixel.x(), pixel.y());
            } else {
                m_ptLast = pixel;
                DrawSnapTag("C2", pixel.x(), pixel.y());
                result = 1;
            }
            PauseForFeedback();
            if (code < 900 || code > 905)
                *nearest = 0;
        }
    }

    // The grid lives in the drawing commands and the class creation only.
    if (!(code == 1001 || (code >= 381 && code <= 389)))
        sd.GridSettings.used = 0;
    if (sd.GridSettings.used != 0 && nothingPicked) {
        const auto& g = sd.GridSettings;
        if (g.kind == 0)
            gs_GridLineModMain(dc, &px, &py, m_ClassOriginX, m_ClassOriginY, g.angle, g.pitchX,
                               g.pitchY, 1);
        else
            gs_GridCircleModMain(dc, &px, &py, m_ClassOriginX, m_ClassOriginY, g.angle,
                                 g.arcPitch, g.startAngle);
        Status(1, " Grid On　Ｆ9　push");
        PauseForFeedback();
    }
    dc->selectPen(pen);
    *wx = px;
    *wy = py;
    return result;
}

int CqelcadView::FindNearestText(const ZUKEI* figs, const int* displayed, const int*,
                                 const int* masked, int count, int x, int y) const
{
    const double px = gs_Absx(x);
    const double py = gs_Absy(y);
    int found = 0;
    double best = 10.0;
    for (int i = 1; i <= count; ++i) {
        if (masked[i] == 1 || displayed[i] == 0)
            continue;
        const int kind = figs[i].type;
        if (kind != FigureKind::Text && kind != FigureKind::DxfText &&
            kind != FigureKind::DxfMText)
            continue;
        const double d = gs_Getlength(px, py, figs[i].sx, figs[i].sy);
        if (d < best) {
            best = d;
            found = i;
        }
    }
    return found;
}
