// The mouse steps of the class commands: class creation takes the place
// point at a click (and stores the element at a middle click with the
// option); the search and the picks of element, class number and height
// act at the press; the window commands drag a rectangle and act at the
// release; the area delete and the same-circle search likewise.
#include "classnc/ClassSteps.h"

#include <string>

#include "classnc/ClassCommands.h"
#include "classnc/ClassElement.h"
#include "classnc/ClassInputWindow.h"
#include "classnc/SubmMenu1.h"
#include "core/CommandIds.h"
#include "core/CommandState.h"
#include "core/Shell.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "core/CommandModes.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"
#include "view/ToolSteps.h"
#include "view/DrawingWindow.h"
#include "view/SelectionSearch.h"

namespace {
namespace classsteps {

// The command codes of the class element commands.
enum ClassCommand : int {
    // The enumerators take their values from mode::, so they serve both as the codes passed to
    // RegisterToolSteps and as the value modeAfterPick writes to qelCADCommandFlg.
    ClassCreation = mode::ClassCreation,
    AreaDelete = mode::AreaDelete,
    ElementSearch = mode::ClassSearch,
    GetElement = mode::GetElement, ClassNumber = mode::GetClassNumber, Height = mode::GetHeight,
    ChangeHeight = mode::ChangeHeight, MoveBetweenClasses = mode::MoveBetweenClasses, SameCircle = mode::SameCircle,
};

// Bit of usr12: the middle button stores the prepared element.
constexpr int MiddleButtonPlacesBit = 7;

const char* const NotFound = "クラス要素の検出に失敗しました";
// The conversions must match the arguments in searchClick in number, order and type: index, layer,
// ez, ltype, type, r, str. The class number shown is the element's layer field.
const char* const SearchReport =
    " クラス要素 検索番号   %d   クラス番号=%d　 高さ=%f　　　　Level= %d   Type = %d   DIA=%f\n%s  ";

// Shared base of the three rectangle commands. It comes without a click handler, so the caller has
// to set one before registering the steps.
ToolSteps windowCommand()
{
    ToolSteps s;
    s.press = [](DrawingWindow&, unsigned, int, int) { m_flgraver = 2; };
    s.release = toolstep::ClickStep2;
    return s;
}

// The nearest class element at the snapped point, by the class filter.
int nearestElement(DrawingWindow& view, const ToolClick& click)
{
    CqelcadDoc& doc = *view.GetDocument();
    const SdClassSettings& cls = view.Settings().ClassSettings;
    // The result is an index into m_Figures, with 0 meaning that nothing matched; callers must
    // test for 0 before they use it as an index.
    return FindNearestClassElement(doc.m_Figures.data(), doc.m_DisplayFlags.data(), doc.m_SelectFlags.data(),
                                   doc.m_MaskFlags.data(), doc.m_FigureCount, click.wx, click.wy,
                                   cls.currentClassOnly, cls.classNumber);
}

// After a successful pick the input window takes the next placement;
// without it the command ends.
void modeAfterPick()
{
    qelCADCommandFlg = ClassInputWindowExists() ? ClassCreation : 0;
}

// Works in up to two stages: the figure nearest the click is shown first, then in replace mode a
// second search under the class filter picks the element to overwrite. Each path returns 0, so the
// result does not tell success from failure.
int placePointClick(DrawingWindow& view, const ToolClick& click)
{
    // The middle button handler raises this flag around its own click and store command; a click
    // handled while it is set must leave the place point and m_LastFigure alone.
    if (m_RDragFlg != 0)
        return 0;
    Shell* shell = TheShell();
    if (shell == nullptr)
        return 0;
    CqelcadDoc& doc = *view.GetDocument();
    view.PutToWindow(m_DrawDC);
    // click.nearest is used as an index without a check, so it has to lie within m_Figures; a
    // value of 0 reads slot 0.
    const ZUKEI& picked = doc.m_Figures[static_cast<std::size_t>(click.nearest)];
    // Only a result of 1 lets the click go on. Otherwise m_flgraver keeps its value and the
    // replace search is not run.
    if (ShowPickedHeight(*shell, click.wx, click.wy, picked.type, picked.sx, picked.sy, picked.sz,
                         click.nearest) != 1) {
        m_RDragFlg = 0;
        return 0;
    }
    m_flgraver = 0;
    if (view.Settings().ClassSettings.appendMode == 0) {
        // Replace mode: the nearest element is the one the next store
        // overwrites, and the place point moves onto it.
        const int found = nearestElement(view, click);
        if (found == 0) {
            view.Status(1, "Non Srch");
            return 0;
        }
        view.Status(1, platform::formatC(" Srch No %d", found));
        doc.m_LastFigure = found;
        const ZUKEI& z = doc.m_Figures[static_cast<std::size_t>(found)];
        // This second call passes the element's own sx, sy as the point, where the first passed
        // the clicked position.
        ShowPickedHeight(*shell, z.sx, z.sy, z.type, z.sx, z.sy, z.sz, found);
    }
    return 0;
}

// Only reports: no figure, setting or command code changes here, so the search command stays
// current for another click. A miss opens no message box and shows up just as number 0 in the
// status.
int searchClick(DrawingWindow& view, const ToolClick& click)
{
    const int found = nearestElement(view, click);
    if (found != 0) {
        const ZUKEI& z = view.GetDocument()->m_Figures[static_cast<std::size_t>(found)];
        platform::messageBox(platform::formatC(SearchReport, found, z.layer, z.ez, z.ltype, z.type, z.r,
                                               z.str.c_str()));
    }
    m_flgraver = 0;
    view.Status(1, platform::formatC(" Srch No %d", found));
    return 0;
}

// The picks of element, class number and height: the nearest element
// blinks and gives its values; without one nothing blinks and the status
// shows 0.
int pickClick(DrawingWindow& view, const ToolClick& click, int mode)
{
    // Held by reference so that the picked values reach the view's settings. A picked class number
    // is thereby also the filter number nearestElement passes on at its next call.
    SdClassSettings& cls = view.Settings().ClassSettings;
    const int found = nearestElement(view, click);
    m_flgraver = 0;
    // A miss leaves the settings and the command code as they were, so the user can click again.
    if (found == 0) {
        platform::messageBox(NotFound);
        switch (mode) {
        case GetElement: view.Status(1, " Get Attribute 0"); break;
        case ClassNumber: view.Status(1, " Get Cls Number 0"); break;
        // Height is the only code left for the default branch, as pickClick is registered for just
        // three codes.
        default: view.Status(1, " Get Cls High 0.000"); break;
        }
        return 0;
    }
    const ZUKEI& z = view.GetDocument()->m_Figures[static_cast<std::size_t>(found)];
    ClassElement scratch;
    // The temporary ClassElement only gives access to Blink; the element to show is passed by
    // pointer.
    scratch.Blink(view.WindowDC(), &z);
    switch (mode) {
    case GetElement:
        LoadClassAttributes(view, &z);
        // The attributes are loaded before the refresh so that the controls can show the new
        // values. With no window open the cast gives null and the refresh is skipped.
        if (auto* window = qobject_cast<CSubmMenu1*>(m_pSubmMenu1.data()))
            window->RefreshControls();
        modeAfterPick();
        view.Status(1, platform::formatC(" Get Attribute %d", found));
        break;
    case ClassNumber:
        cls.classNumber = z.layer;
        modeAfterPick();
        view.Status(1, platform::formatC(" Get Cls Number %d", z.layer));
        break;
    default:
        cls.elementZ = z.ez;
        modeAfterPick();
        // Three decimals are printed: an ez of 12.5 reads " Get Cls High 12.500".
        view.Status(1, platform::formatC(" Get Cls High %4.3f", z.ez));
        break;
    }
    return 0;
}

// Runs after the drag, so the rectangle comes from the view's press and last points and the click
// argument is unused. The document is marked modified only when the helper returns more than 0.
int changeHeightClick(DrawingWindow& view, const ToolClick&)
{
    CqelcadDoc& doc = *view.GetDocument();
    const SdClassSettings& cls = view.Settings().ClassSettings;
    if (SelectClassElementsInWindow(view.WindowDC(), doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                                    doc.m_SelectFlags.data(), doc.m_MaskFlags.data(), doc.m_FigureCount,
                                    view.PressPoint().x(), view.PressPoint().y(), view.LastPoint().x(),
                                    view.LastPoint().y(), cls.elementZ, cls.currentClassOnly,
                                    cls.classNumber) > 0)
        doc.SetModified(true);
    view.PutToWindow(m_DrawDC);
    view.Status(1, " Set Attribute High");
    m_flgraver = 0;
    return 0;
}

// Unless moveBetweenClasses is 1 the condition stops before the helper is called, so no element is
// touched, yet the status and the window are still updated.
int moveBetweenClassesClick(DrawingWindow& view, const ToolClick&)
{
    CqelcadDoc& doc = *view.GetDocument();
    const SdClassSettings& cls = view.Settings().ClassSettings;
    if (cls.moveBetweenClasses == 1 &&
        SelectClassElementsInWindowD(view.WindowDC(), doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                                     doc.m_SelectFlags.data(), doc.m_MaskFlags.data(), doc.m_FigureCount,
                                     view.PressPoint().x(), view.PressPoint().y(), view.LastPoint().x(),
                                     view.LastPoint().y(), cls.elementZ, cls.currentClassOnly,
                                     cls.classNumber) > 0)
        doc.SetModified(true);
    view.Status(1, " Move Attribute Class No");
    view.PutToWindow(m_DrawDC);
    m_flgraver = 0;
    return 0;
}

} // namespace classsteps
} // namespace

void RegisterClassSteps()
{
    using namespace classsteps;

    ToolSteps creation;
    creation.click = placePointClick;
    creation.middleUp = [](DrawingWindow& view, unsigned, int x, int y) {
        if (!gs_BitChkNo(view.Settings().OptionWords[12], MiddleButtonPlacesBit))
            return;
        // Both flags are 1 only while the click and the store command run, and must return to 0
        // afterwards, or placePointClick would ignore later clicks.
        m_LDragFlg = m_RDragFlg = 1;
        // The click is handled before the store command is sent; without a shell only the click
        // takes place.
        view.OnCommandClick(x, y, 1);
        if (Shell* shell = TheShell())
            shell->SendCommand(cmd::PlaceClassElement);
        m_LDragFlg = m_RDragFlg = 0;
    };
    RegisterToolSteps(ClassCreation, creation);

    ToolSteps areaDelete;
    areaDelete.release = toolstep::ClickStep2;
    areaDelete.click = [](DrawingWindow& view, const ToolClick&) {
        view.DeleteClassElementsInWindow();
        return 0;
    };
    RegisterToolSteps(AreaDelete, areaDelete);

    for (int code : {ElementSearch, GetElement, ClassNumber, Height}) {
        ToolSteps s;
        // These commands set no release step: the press itself leads into ClickStep1, after
        // m_flgraver is cleared.
        s.press = [](DrawingWindow& view, unsigned flags, int x, int y) {
            m_flgraver = 0;
            toolstep::ClickStep1(view, flags, x, y);
        };
        // The lambda captures code by value because the loop variable is gone by the time a click
        // arrives.
        if (code == ElementSearch)
            s.click = searchClick;
        else
            s.click = [code](DrawingWindow& view, const ToolClick& click) { return pickClick(view, click, code); };
        RegisterToolSteps(code, s);
    }

    // windowCommand returns a fresh object each time, so setting the click of one command does not
    // affect the other two.
    ToolSteps height = windowCommand();
    height.click = changeHeightClick;
    RegisterToolSteps(ChangeHeight, height);
    ToolSteps move = windowCommand();
    // Of the steps registered here, only this command sets keepsClassMove.
    move.keepsClassMove = true;
    move.click = moveBetweenClassesClick;
    RegisterToolSteps(MoveBetweenClasses, move);
    ToolSteps same = windowCommand();
    same.click = [](DrawingWindow& view, const ToolClick&) {
        CqelcadDoc& doc = *view.GetDocument();
        // The search takes the whole figure list and no rectangle, although the command is driven
        // by a drag. It is given m_DrawDC, and the view is redrawn afterwards.
        SearchSameCircles(m_DrawDC, doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                          doc.m_SelectFlags.data(), doc.m_MaskFlags.data(), doc.m_FigureCount);
        view.Status(1, " Move Attribute Class No");
        view.Redraw();
        return 0;
    };
    RegisterToolSteps(SameCircle, same);
}
