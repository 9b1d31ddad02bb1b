// Picking and snapping: the figures under the pointer, and the point the
// user meant (a figure end, a crossing of the two picked figures, or a grid
// node), marked on the window with its tag.
#include <algorithm>
#include <cmath>
#include <utility>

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

// The construction commands take a snapped point alone: an end or a
// crossing they snap to is their point, not a reference figure. The
// dimension command takes an end the same way, but a crossing keeps its
// figure (a diameter picked beside a centre line measures the circle).
bool clearsPickAfterEndSnap(int code)
{
    return code == 381 || code == 382 || code == 383 || code == 270 || code == 411;
}

bool clearsPickAfterCrossing(int code)
{
    return code == 381 || code == 382 || code == 383 || code == 411;
}

// The pick tolerance in millimetres: leg1 pixels, but never more than
// leg1 millimetres.
double pickTolerance(double leg1)
{
    return std::min(leg1, leg1 / gs_Getgscale());
}

CULGEO geometry(const ZUKEI& z)
{
    return CULGEO{z.type, z.sx, z.sy, z.sz, z.ex, z.ey, z.ez, z.r, z.sa, z.ea};
}

// Whether a point found as a crossing of the figures' lines and circles
// lies on the figure as drawn: within a segment, or within an arc's sweep.
bool liesOnFigure(const ZUKEI& z, double x, double y)
{
    constexpr double Slack = 1e-6;  // millimetres, for the solver's rounding
    switch (z.type) {
    case FigureKind::Line: {
        const double dx = z.ex - z.sx;
        const double dy = z.ey - z.sy;
        const double length = std::hypot(dx, dy);
        if (length < Slack)
            return gs_Getlength(x, y, z.sx, z.sy) < Slack;
        const double along = ((x - z.sx) * dx + (y - z.sy) * dy) / length;
        return along >= -Slack && along <= length + Slack;
    }
    case FigureKind::Arc:
        return gs_mselectArc(z.sx, z.sy, z.r, z.sa, z.ea, x, y) < Slack;
    case FigureKind::Circle:
        return true;
    default:
        return false;
    }
}

// The crossing of two figures as drawn that lies nearest the pointer and
// within the pick tolerance of it; false when there is none.
bool crossingNearPointer(const ZUKEI& a, const ZUKEI& b, double px, double py, double tolerance,
                         double* x, double* y)
{
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    if (gs_mGetPoint(0, geometry(a), geometry(b), &x1, &y1, &x2, &y2) == 0)
        return false;
    bool found = false;
    double best = tolerance;
    for (const auto& [cx, cy] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
        const double d = gs_Getlength(px, py, cx, cy);
        if (d <= best && liesOnFigure(a, cx, cy) && liesOnFigure(b, cx, cy)) {
            best = d;
            *x = cx;
            *y = cy;
            found = true;
        }
    }
    return found;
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
    const double t = viewsnap::pickTolerance(leg1);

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
    const bool nothingPicked = *nearest == 0;
    m_SnapTookEnd = false;
    double px = gs_Absx(x);
    double py = gs_Absy(y);
    const int picks[2] = {*nearest, *nearest != 0 ? *second : 0};

    if (code < 400)
        for (int f : picks)
            if (f != 0 && doc.m_Figures[f].type == FigureKind::Arc && doc.m_Figures[f].r < 0.0)
                gs_DirectReverse(&doc.m_Figures[f]);

    // An end of either picked figure comes first, the one nearest the
    // pointer (the nearest figure's on a tie); only without one does a
    // crossing of the two, near the pointer and on both as drawn, count.
    enum class Snap { None, End, Crossing } snap = Snap::None;
    int endOf = 0;
    double endDistance = 0.0;
    for (int f : picks) {
        double hx = 0.0;
        double hy = 0.0;
        if (f == 0 || GRAPH::FindPickedEnd(doc.m_Figures[f], x, y, sd.Tolerances.leg1, &hx, &hy) == 0)
            continue;
        const double d = gs_Getlength(px, py, hx, hy);
        if (endOf == 0 || d < endDistance) {
            endOf = f;
            endDistance = d;
        }
    }
    if (endOf != 0) {
        // Marks the end taken.
        GRAPH::CheckPickedFigure(doc.m_Figures[endOf], x, y, sd.Tolerances.leg1, &px, &py);
        snap = Snap::End;
    }
    if (snap == Snap::None && picks[1] != 0) {
        if (viewsnap::crossingNearPointer(doc.m_Figures[picks[0]], doc.m_Figures[picks[1]], px, py,
                                          viewsnap::pickTolerance(sd.Tolerances.leg1), &px, &py))
            snap = Snap::Crossing;
    }
    if ((snap == Snap::End && viewsnap::clearsPickAfterEndSnap(code)) ||
        (snap == Snap::Crossing && viewsnap::clearsPickAfterCrossing(code)))
        *nearest = 0;

    // Only the figures the command takes are shown as picked: a command
    // that takes the snapped point alone shows the point's tag.
    if (*nearest != 0) {
        for (int f : picks) {
            if (f == 0)
                continue;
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
        }
    }

    if (snap != Snap::None) {
        const QPoint pixel(gs_Getmposx(px), gs_Getmposy(py));
        if (step == 1)
            m_ptPress = pixel;
        else
            m_ptLast = pixel;
        if (snap == Snap::End) {
            result = 1;
            m_SnapTookEnd = true;
            DrawSnapTag(step == 1 ? "E1" : "E2", pixel.x(), pixel.y());
            if (step != 1)
                PauseForFeedback();
        } else {
            gs_circle(dc, px, py, 5.0 / gs_Getgscale());
            DrawSnapTag(step == 1 ? "C1" : "C2", pixel.x(), pixel.y());
            if (step != 1)
                result = 1;
            PauseForFeedback();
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
