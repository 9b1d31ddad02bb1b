// Mouse input: presses, releases, moves, wheel notches and double clicks
// become rubber bands, click-dispatcher steps, previews and finishers of
// the current command.
#include <QMouseEvent>
#include <QWheelEvent>

#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/CommandIds.h"
#include "core/Shell.h"
#include "core/qelcadDoc.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"
#include "core/CommandState.h"
#include "view/Graph.h"
#include "view/ToolSteps.h"
#include "view/ViewState.h"
#include "view/ViewTools.h"
#include "view/qelcadView.h"

namespace {
namespace viewmouse {

unsigned flagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    unsigned flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MouseFlag::LButton;
    if (buttons & Qt::RightButton)
        flags |= MouseFlag::RButton;
    if (buttons & Qt::MiddleButton)
        flags |= MouseFlag::MButton;
    if (modifiers & Qt::ShiftModifier)
        flags |= MouseFlag::Shift;
    if (modifiers & Qt::ControlModifier)
        flags |= MouseFlag::Control;
    return flags;
}

bool twoClickOption(const SystemData& sd)
{
    return gs_BitChkNo(sd.OptionWords[11], 5);
}

bool oneOf(int code, std::initializer_list<int> codes)
{
    for (int c : codes)
        if (c == code)
            return true;
    return false;
}

bool inRange(int code, int lo, int hi)
{
    return lo <= code && code <= hi;
}

// Runs the mouse step `slot` of the current command's tool; false when
// the tool has no such step.
bool runToolStep(CqelcadView& view, ToolMouseStep ToolSteps::*slot, unsigned flags, int x, int y)
{
    const ToolSteps* steps = FindToolSteps(qelCADCommandFlg);
    if (!steps || !(steps->*slot))
        return false;
    (steps->*slot)(view, flags, x, y);
    return true;
}

} // namespace viewmouse
} // namespace

// The click counter of the two-click drawing option: counts 1, 2, 1, ...
// with the option on, always 2 (a finished step) with it off.
int NextTwoClickCount(int usr11, int previous)
{
    if (!gs_BitChkNo(usr11, 5))
        return 2;
    const int next = previous + 1;
    return next >= 3 ? 1 : next;
}

// --- Qt events ---------------------------------------------------------------

void CqelcadView::mousePressEvent(QMouseEvent* event)
{
    const unsigned flags = viewmouse::flagsOf(event->buttons(), event->modifiers());
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(flags, point);
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(flags, point);
}

void CqelcadView::mouseReleaseEvent(QMouseEvent* event)
{
    const unsigned flags = viewmouse::flagsOf(event->buttons(), event->modifiers());
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(flags, point);
    else if (event->button() == Qt::RightButton)
        OnRButtonUp(flags, point);
    else if (event->button() == Qt::MiddleButton)
        OnMButtonUp(flags, point);
}

void CqelcadView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const unsigned flags = viewmouse::flagsOf(event->buttons(), event->modifiers());
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(flags, point);
    else if (event->button() == Qt::RightButton)
        OnRButtonDblClk(flags, point);
}

void CqelcadView::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(viewmouse::flagsOf(event->buttons(), event->modifiers()),
                event->position().toPoint());
}

void CqelcadView::wheelEvent(QWheelEvent* event)
{
    OnMouseWheel(viewmouse::flagsOf(event->buttons(), event->modifiers()),
                 event->angleDelta().y(), event->position().toPoint());
    event->accept();
}

// --- handlers ----------------------------------------------------------------

void CqelcadView::UpdateKeyFlags(unsigned flags)
{
    m_CtrlKeyFlg = (flags & MouseFlag::Control) ? 1 : 0;
}

void CqelcadView::SetPressPoint(int x, int y)
{
    m_ptPress = QPoint(x, y);
    m_ptLast = m_ptPress;
    fx_mStPos = 1;
    if (Shell* shell = TheShell())
        shell->SetRightPressPoint(m_ptPress);
}

void CqelcadView::OnLButtonDown(unsigned flags, QPoint point)
{
    SystemData& sd = Settings();
    const int x = point.x();
    const int y = point.y();
    UpdateKeyFlags(flags);
    SetPressPoint(x, y);
    m_LDragFlg = 1;
    m_bMoved = 0;
    m_nPressCommand = qelCADCommandFlg;
    const auto& classWindowShown = InstalledViewTools().classInputWindowShown;
    if (!classWindowShown || !classWindowShown())
        sd.ClassSettings.inputWindowOpen = 0;

    if (sd.ClassSettings.inputWindowOpen == 1) {
        // While the class input window is open every click places: a plain
        // click takes the place point, one with the right button held
        // stores the element there. The window may have been opened from
        // the menu, with another command still active: that command ends
        // here, and its release of this press is not run.
        if (const auto& command = InstalledViewTools().classWindowClickCommand)
            qelCADCommandFlg = command(qelCADCommandFlg);
        if (m_RDragFlg == 0) {
            OnCommandClick(x, y, 1);
        } else {
            SendViewCommand(cmd::PlaceClassElement);
            m_flgraver = 0;
        }
    } else if (fx_mSelect == 0) {
        const bool twoClick = viewmouse::twoClickOption(sd);
        switch (qelCADCommandFlg) {
        case 246:
        case 383:
            m_flgraver = 3;
            if (!twoClick)
                OnCommandClick(x, y, 1);
            break;
        case 247:
        case 381:
            m_flgraver = 1;
            if (!twoClick)
                OnCommandClick(x, y, 1);
            break;
        case 382:
            m_flgraver = 12;
            if (!twoClick)
                OnCommandClick(x, y, 1);
            break;
        case 411:
            m_flgraver = 1;
            OnCommandClick(x, y, 1);
            break;
        case 901:
        case 902:
        case 903:
            OnCommandClick(x, y, 1);
            break;
        default:
            viewmouse::runToolStep(*this, &ToolSteps::press, flags, x, y);
            break;
        }
    }
    const ToolSteps* steps = FindToolSteps(qelCADCommandFlg);
    if (sd.ClassSettings.moveBetweenClasses == 1 && !(steps && steps->keepsClassMove))
        sd.ClassSettings.moveBetweenClasses = 0;
}

void CqelcadView::OnLButtonUp(unsigned flags, QPoint point)
{
    SystemData& sd = Settings();
    const int x = point.x();
    const int y = point.y();
    m_LDragFlg = 0;
    m_bMoved = 0;
    UpdateKeyFlags(flags);
    if (m_CtrlKeyFlg || fx_mSelect)
        return;
    fx_mStPos = 0;
    // A press that ended its command (an origin click returning to the
    // previous mode) does not also end a step of the next one.
    if (qelCADCommandFlg != m_nPressCommand)
        return;

    // The two-click option: the first release only takes the start point
    // and keeps the band alive as if the button were still held.
    auto twoClickStep = [&] {
        m_2PointMouseCount =
            static_cast<std::int16_t>(NextTwoClickCount(sd.OptionWords[11], m_2PointMouseCount));
        if (m_2PointMouseCount == 1) {
            m_LDragFlg = 1;
            fx_mStPos = 1;
        }
        return static_cast<int>(m_2PointMouseCount);
    };

    const int code = qelCADCommandFlg;
    switch (code) {
    case 246:
        // After its click the corner R tool builds its corner.
        OnCommandClick(x, y, twoClickStep());
        viewmouse::runToolStep(*this, &ToolSteps::release, flags, x, y);
        break;
    case 381:
    case 382:
    case 383:
        OnCommandClick(x, y, twoClickStep());
        break;
    case 530:
        SelectInWindow();
        m_flgraver = 2;
        break;
    case 531:
    case 532:
        OnCommandClick(x, y, 2);
        m_flgraver = 1;
        break;
    case 247:
        // After its click the chamfer tool sets up its pair.
        OnCommandClick(x, y, 2);
        viewmouse::runToolStep(*this, &ToolSteps::release, flags, x, y);
        break;
    case 249:
    case 384:
    case 411:
    case 721:
    case 722:
        OnCommandClick(x, y, 2);
        break;
    default:
        viewmouse::runToolStep(*this, &ToolSteps::release, flags, x, y);
        break;
    }
}

void CqelcadView::OnMouseMove(unsigned flags, QPoint point)
{
    const int dx = point.x() - m_ptPress.x();
    const int dy = point.y() - m_ptPress.y();
    // Only moves within a few pixels of the press point are dropped; a drag
    // along the press row or column still shows its band and snap.
    if (std::abs(dx) < 3 && std::abs(dy) < 3)
        return;
    m_bMoved = 1;
    if (fx_mSelect == 0) {
        OnHoverMove(flags, point.x(), point.y());
        TrackRubberBand(flags, point.x(), point.y());
    } else if (m_RDragFlg == 0) {
        OnDragPreview(flags, point.x(), point.y());
    } else {
        // Moving with the right button held drops the pending step.
        fx_mPopMenu = 0;
        fx_mSelect = 0;
    }
}

void CqelcadView::OnHoverMove(unsigned flags, int x, int y)
{
    UpdateRubberBand(x, y);
    const int code = qelCADCommandFlg;
    const bool dragsBand = viewmouse::oneOf(code, {246, 247, 381, 382, 383});
    const bool hoverSnaps = dragsBand || viewmouse::inRange(code, 381, 384) ||
                            viewmouse::inRange(code, 901, 903) ||
                            viewmouse::oneOf(code, {249, 411, 531, 721, 722});
    if (!hoverSnaps) {
        viewmouse::runToolStep(*this, &ToolSteps::hover, flags, x, y);
        return;
    }
    if (m_LDragFlg == 1) {
        if (dragsBand && m_RDragFlg == 0) {
            // The dispatcher repaints the window, which removes the band,
            // and gives snap feedback; the band is then drawn once more.
            OnCommandClick(x, y, 2);
            m_ptLast = m_ptPress;
            UpdateRubberBand(x, y);
        }
        return;
    }
    if (m_RDragFlg == 0)
        OnCommandClick(x, y, 1);
}

void CqelcadView::TrackRubberBand(unsigned, int x, int y)
{
    UpdateRubberBand(x, y);
}

void CqelcadView::OnDragPreview(unsigned flags, int x, int y)
{
    switch (qelCADCommandFlg) {
    case 246:
    case 381:
    case 383:
    case 384:
        PreviewCandidateSelection(x, y);
        break;
    default:
        viewmouse::runToolStep(*this, &ToolSteps::dragPreview, flags, x, y);
        break;
    }
}

void CqelcadView::OnMButtonUp(unsigned flags, QPoint point)
{
    viewmouse::runToolStep(*this, &ToolSteps::middleUp, flags, point.x(), point.y());
    // In every case both drag flags end here.
    m_LDragFlg = 0;
    m_RDragFlg = 0;
}

void CqelcadView::OnMouseWheel(unsigned flags, int delta, QPoint point)
{
    // Every notch toggles the flag and only every second one acts.
    m_bMoved = m_bMoved ? 0 : 1;
    if (!m_bMoved)
        return;
    if (flags & MouseFlag::Control)
        WheelZoom(flags, delta, point);
    else if (flags & MouseFlag::Shift)
        WheelPan(flags, delta, point);
}

void CqelcadView::WheelZoom(unsigned, int delta, QPoint)
{
    const double scale = gs_Getgscale();
    double f = 1.0;
    if (delta == 120) {
        f = 0.9;
        if (scale > 150.0)
            f = 0.2;
        if (scale < 0.2)
            f = 1.0;
    } else if (delta == -120) {
        f = scale > 110.0 ? 1.0 : 1.1;
    }
    const double nx = std::round(m_ptOriginOffset.x() * f);
    const double ny = std::round(m_ptOriginOffset.y() * f);
    // Any offset the screen mapping can hold is fine; only one beyond a
    // 32-bit pixel coordinate is refused.
    if (std::fabs(nx) > INT_MAX || std::fabs(ny) > INT_MAX)
        return;
    GRAPH::ZoomBy(f);
    m_ptOriginOffset = QPoint(static_cast<int>(nx), static_cast<int>(ny));
    const QPoint origin = qelview::pixelSum(m_ptOriginOffset, m_ptViewCentre);
    GRAPH::SetViewportSize(origin.x(), origin.y());
    UpdateVisibleSet();
    Redraw();
    m_bMoved = 1;
    Status(1, platform::formatC("%5.3f X%d Y%d ", gs_Getgscale(), m_ptOriginOffset.x(),
                                m_ptOriginOffset.y()));
}

void CqelcadView::WheelPan(unsigned, int delta, QPoint)
{
    int step = 0;
    if (delta == 120)
        step = 50;
    else if (delta == -120)
        step = -50;
    const QPoint offset = qelview::pixelSum(m_ptOriginOffset, m_bPanHorizontal ? QPoint(step, 0) : QPoint(0, step));
    if (offset.x() >= -10000)
        m_ptOriginOffset = offset;
    const QPoint origin = qelview::pixelSum(m_ptOriginOffset, m_ptViewCentre);
    GRAPH::SetViewportSize(origin.x(), origin.y());
    UpdateVisibleSet();
    Redraw();
    m_bMoved = 1;
    Status(1, platform::formatC("%3.3f %d %d ", gs_Getgscale(), m_ptOriginOffset.x(),
                                m_ptOriginOffset.y()));
}

void CqelcadView::OnLButtonDblClk(unsigned flags, QPoint point)
{
    m_bMoved = 0;
    if (!viewmouse::runToolStep(*this, &ToolSteps::doubleClick, flags, point.x(), point.y())) {
        fx_mSelect = 0;
        fx_mStPos = 0;
    }
}

void CqelcadView::OnRButtonDown(unsigned flags, QPoint point)
{
    m_RDragFlg = 1;
    m_bMoved = 0;
    m_ptPress = point;
    if (Shell* shell = TheShell())
        shell->SetRightPressPoint(point);
    if (flags & MouseFlag::Control) {
        fx_mPopMenu = 1;
        return;
    }
    if (flags & MouseFlag::Shift) {
        m_flgraver = 1;
        fx_mPopMenu = 1;
    } else if (crtCommandFlg == 102) {
        m_flgraver = 2;
    } else if (crtCommandFlg == 103) {
        m_flgraver = 1;
    }
    SetPressPoint(point.x(), point.y());
}

void CqelcadView::OnRButtonUp(unsigned flags, QPoint point)
{
    m_RDragFlg = 0;
    m_bMoved = 0;
    if (flags & MouseFlag::Shift) {
        ViewGesture(103);
    } else if (fx_mSelect == 0) {
        if (crtCommandFlg == 102 && std::abs(m_ptPress.x() - point.x()) >= 20)
            ViewGesture(102);
        else if (crtCommandFlg == 103)
            ViewGesture(103);
    } else if (fx_mPopMenu != 0) {
        FinishStepByRightButton(flags, point.x(), point.y());
    } else {
        CommitConstruction();
        EndRubberBand(point.x(), point.y());
    }
    RestoreWindowSelectBand();
    fx_mStPos = 0;
    fx_mSelect = 0;
    viewmouse::runToolStep(*this, &ToolSteps::rightRelease, flags, point.x(), point.y());
    // The context menu comes last, after the step has used fx_mPopMenu,
    // which ends with it whether a menu was shown or the button dragged.
    if (Shell* shell = TheShell())
        shell->OnContextMenu(this, mapToGlobal(point));
    fx_mPopMenu = 0;
}

void CqelcadView::FinishStepByRightButton(unsigned flags, int x, int y)
{
    switch (qelCADCommandFlg) {
    case 381:
    case 383:
        RedrawAtOrigin();
        break;
    default:
        viewmouse::runToolStep(*this, &ToolSteps::finishRight, flags, x, y);
        break;
    }
}

void CqelcadView::OnRButtonDblClk(unsigned, QPoint)
{
    RestoreWindowSelectBand();
    m_bMoved = 0;
}
