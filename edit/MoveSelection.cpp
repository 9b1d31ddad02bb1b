#include "edit/MoveSelection.h"

#include "core/CommandState.h"
#include "core/qelcadDoc.h"
#include "edit/MoveDialog.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "view/DrawingWindow.h"

namespace {
namespace movesel {

constexpr int AngleDimension = 81;
constexpr int RelativeDimension = 93;

int selectedCount(const CqelcadDoc& doc)
{
    int n = 0;
    for (int i = 1; i <= doc.m_FigureCount; ++i)
        if (doc.m_SelectFlags[i] != 0)
            ++n;
    return n;
}

void scalePoint(double& x, double& y, double cx, double cy, double s)
{
    x = (x - cx) * s + cx;
    y = (y - cy) * s + cy;
}

// In the order of the dialog's modes 1 to 4.
enum class Transform { Move, Rotate, Mirror, Scale };

// The common frame of the four commands: with the dialog closed it opens
// it; otherwise the transform runs with Esc armed to take it back.
void runTransform(DrawingWindow& view, Transform kind, const char* status)
{
    CqelcadDoc& doc = *view.GetDocument();
    auto& mv = view.Settings().MoveSettings;
    if (mv.open == 0) {
        OpenMoveDialog();
        view.Status(1, status);
        return;
    }
    // From the menu as from "Go": a field that does not read is refused
    // before anything moves.
    if (m_pMoveDxf && !m_pMoveDxf->AcceptFields())
        return;
    // Copies go behind the count; they must all fit or none is made.
    if (kind != Transform::Scale && mv.copies != 0) {
        const long long perCopy = selectedCount(doc);
        const long long wanted = kind == Transform::Mirror ? perCopy : perCopy * mv.copies;
        if (!FitsAppendLimit(doc, wanted)) {
            platform::messageBox(FigureTable::FullMessage);
            return;
        }
    }
    fx_mUndo = 1;
    mv.SavedFigureCount = doc.m_FigureCount;
    // Esc undoes this step as it runs now, not as the dialog reads later.
    view.LastFigureMove() = {static_cast<int>(kind) + 1, mv.copies, doc.m_FigureCount,
                             mv.dx, mv.dy, mv.angle, mv.pointX, mv.pointY, {}};
    for (int i = 1; i <= doc.m_FigureCount; ++i)
        if (doc.m_SelectFlags[i] != 0)
            view.LastFigureMove().figures.push_back(i);
    ZUKEI* figs = doc.m_Figures.data();
    int* disp = doc.m_DisplayFlags.data();
    int* sel = doc.m_SelectFlags.data();
    int* mask = doc.m_MaskFlags.data();
    const int n = doc.m_FigureCount;
    switch (kind) {
    case Transform::Move:
        doc.m_FigureCount = gs_MoveTranseDxf(figs, disp, sel, mask, n, mv.copies, mv.dx, mv.dy,
                                             mv.selectLast != 0 ? 1 : 0);
        break;
    case Transform::Rotate:
        doc.m_FigureCount =
            gs_MoveRotatDxf(figs, disp, sel, mask, n, mv.copies, mv.pointX, mv.pointY, mv.angle);
        break;
    case Transform::Mirror:
        doc.m_FigureCount = gs_MoveMirrorDxf(figs, disp, sel, mask, n, mv.copies, mv.pointX,
                                             mv.pointY, mv.angle, 1);
        break;
    case Transform::Scale:
        ScaleSelection(figs, disp, sel, mask, n, mv.copies, mv.scalePointX, mv.scalePointY,
                       mv.scale, 0);
        break;
    }
    doc.SetModified(true);
    if (kind != Transform::Scale)
        view.UpdateVisibleSet();
    view.Redraw();
    view.Status(1, status);
}

} // namespace movesel
} // namespace

bool FitsAppendLimit(const CqelcadDoc& doc, long long n)
{
    // The last of them is appended while the count is at most the limit.
    return n <= 0 ||
           doc.m_FigureCount + n - 1 <= static_cast<long long>(doc.m_FigureMax) - FigureTable::Reserve;
}

void OnMoveSelection(DrawingWindow& view)
{
    movesel::runTransform(view, movesel::Transform::Move, "Ok  Line Move");
}

void OnRotateSelection(DrawingWindow& view)
{
    movesel::runTransform(view, movesel::Transform::Rotate, "Ok  Line Rotat");
}

void OnMirrorSelection(DrawingWindow& view)
{
    movesel::runTransform(view, movesel::Transform::Mirror, "Ok  Line Mirror");
}

void OnScaleSelection(DrawingWindow& view)
{
    movesel::runTransform(view, movesel::Transform::Scale, "Ok  MoveScale");
}

int ScaleSelection(ZUKEI* figures, int*, int* selected, int*, int count, int, double cx, double cy,
                   double scale, int)
{
    using movesel::scalePoint;
    for (int i = 1; i <= count; ++i) {
        if (selected[i] == 0)
            continue;
        ZUKEI& z = figures[i];
        switch (z.type) {
        case FigureKind::Line:
            scalePoint(z.sx, z.sy, cx, cy, scale);
            scalePoint(z.ex, z.ey, cx, cy, scale);
            break;
        case FigureKind::Arc:
        case FigureKind::Circle:
            z.r *= scale;
            scalePoint(z.sx, z.sy, cx, cy, scale);
            scalePoint(z.ex, z.ey, cx, cy, scale);
            break;
        case FigureKind::DxfText:
        case FigureKind::DxfMText:
        case FigureKind::Text:
            scalePoint(z.sx, z.sy, cx, cy, scale);
            z.r *= scale;
            break;
        case FigureKind::Dimension:
            // An angle dimension keeps its angles there, a relative one its
            // offsets.
            if (z.ltype != movesel::AngleDimension && z.ltype != movesel::RelativeDimension)
                scalePoint(z.ex, z.ey, cx, cy, scale);
            scalePoint(z.sx, z.sy, cx, cy, scale);
            scalePoint(z.sa, z.ea, cx, cy, scale);
            z.sz *= scale;
            z.ez *= scale;
            z.lwidth = static_cast<std::int32_t>(z.lwidth * scale + 0.5);
            break;
        default:
            selected[i] = 0;
            break;
        }
    }
    return count;
}
