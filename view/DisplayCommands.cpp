// Display commands of the view beside fit, redraw, previous screen and the
// right-drag gestures: the world origin at the window centre, the class
// origin pick, masking and a figure's properties; and the table that
// routes the commands of the display, selection, printing and dump files
// to the view.
#include "core/CommandIds.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "core/CommandState.h"
#include "core/CommandModes.h"
#include "view/ViewTools.h"
#include "view/qelcadView.h"

namespace {
namespace displaycmd {

constexpr int ClassOriginPick = mode::ClassOrigin;

const char* const GridOffQuestion =
    "Grid チェックマークがOnの状態です\nユーザーNC原点の設定を有効にするにはOffにする必要があります\n\n"
    "Grid チェックマークをOffに設定しますか？";
const char* const GridStillOn = "Grid チェックマークがOnの状態で原点設定が出来ません";

} // namespace displaycmd
} // namespace

// Each handler captures this, so a command acts on the view whose table holds it, and the table
// must not be run after that view is gone.
void CqelcadView::RegisterDisplayCommands()
{
    platform::CommandTable& t = m_Commands;
    t.add(cmd::ScreenCentre, [this] { OnScreenCentre(); });
    t.add(cmd::ClassOrigin, [this] { OnClassOrigin(); });
    t.add(cmd::Mask, [this] { OnMask(); });
    t.add(cmd::Unmask, [this] { OnUnmask(); });
    t.add(cmd::MaskSwap, [this] { OnMaskSwap(); });

    t.add(cmd::DeleteSelected, [this] { OnDeleteSelected(); });
    // Two command ids share OnDelete; DeleteSelected above has a handler of its own.
    t.add(cmd::DrawPopupDelete, [this] { OnDelete(); });
    t.add(cmd::DimensionPopupDelete, [this] { OnDelete(); });
    t.add(cmd::UndoDelete, [this] { OnUndoDelete(); });
    t.add(cmd::DeleteAll, [this] { OnDeleteAll(); });
    t.add(cmd::Deselect, [this] { OnDeselect(); });
    t.add(cmd::DeleteClassNumber, [this] { OnDeleteClassNumber(); });
    t.add(cmd::AreaDelete, [this] { OnAreaDelete(); });

    t.add(cmd::FilePrint, [this] { OnFilePrint(); });
    t.add(cmd::FilePrintPreview, [this] { OnFilePrintPreview(); });
    t.add(cmd::PrintPosition, [this] { OnPrintPosition(); });

    t.add(cmd::SystemValueDump, [this] { OnSystemValueDump(); });
}

void CqelcadView::OnScreenCentre()
{
    // Both offsets go to zero together and before the redraw, so no earlier pan distance is left
    // in either of them.
    m_ptOriginOffset = QPoint(0, 0);
    m_ptPreviousOffset = QPoint(0, 0);
    gs_cls(m_DrawDC, Settings().DisplayColours.bkcol);
    RedrawAtOrigin();
    Status(1, " Center Pos");
}

// Starts the pick only with the grid off. OK to the question switches the grid off and goes on;
// any other answer ends in the notice, with the command mode untouched.
void CqelcadView::OnClassOrigin()
{
    SystemData& sd = Settings();
    // A reference into the settings, so the assignment below switches the grid off for the window
    // and not just in a local copy.
    int& gridOn = sd.GridSettings.used;
    if (gridOn != 0 &&
        platform::messageBox(displaycmd::GridOffQuestion, platform::MbButtons::OkCancel) ==
            platform::MbResult::Ok)
        gridOn = 0;
    // Tests the setting again instead of the answer: it is still non-zero only when the question
    // was declined.
    if (gridOn != 0) {
        platform::messageBox(displaycmd::GridStillOn, platform::MbButtons::Ok,
                             platform::MbIcon::Information);
        return;
    }
    // The mode and display state are set before the class dialog command is sent, so they already
    // hold when that command runs.
    qelCADCommandFlg = displaycmd::ClassOriginPick;
    m_flgraver = 0;
    sd.OriginSettings.relativeDisplay = 1;
    DrawToolOverlay();
    // The class input dialog opens (or closes when it is open).
    SendViewCommand(cmd::ClassCreateMenu);
}

void CqelcadView::OnMask()
{
    CqelcadDoc& doc = *m_pDocument;
    // The three flag arrays run parallel, indexed by figure number, and the figure count bounds
    // the work on them.
    gs_gMaskOn(doc.m_DisplayFlags.data(), doc.m_SelectFlags.data(), doc.m_MaskFlags.data(),
               doc.m_FigureCount);
    Settings().SelectFilter.DirectionDisplay = 0;
    // Refreshes the displayed flags from the visible area after the mask change and before the
    // redraw, so the picture is drawn from current flags.
    UpdateVisibleSet();
    Redraw();
}

void CqelcadView::OnUnmask()
{
    CqelcadDoc& doc = *m_pDocument;
    gs_gMaskOff(doc.m_DisplayFlags.data(), doc.m_SelectFlags.data(), doc.m_MaskFlags.data(),
                doc.m_FigureCount);
    Settings().SelectFilter.DirectionDisplay = 0;
    UpdateVisibleSet();
    Redraw();
}

void CqelcadView::OnMaskSwap()
{
    CqelcadDoc& doc = *m_pDocument;
    gs_gMaskSwap(doc.m_DisplayFlags.data(), doc.m_SelectFlags.data(), doc.m_MaskFlags.data(),
                 doc.m_FigureCount);
    Redraw();
}

// Figure numbers run from 1 to the figure count; 0, negative and larger ones are ignored. The
// result is 0 in either case, so a caller cannot tell whether anything was shown.
int CqelcadView::ShowProperties(int index)
{
    const CqelcadDoc& doc = *m_pDocument;
    if (index < 1 || index > doc.m_FigureCount)
        return 0;
    gs_propaty(&doc.m_Figures[index], index, m_ClassOriginX, m_ClassOriginY);
    // Copies the shared surface into the window image only; unlike ShowWindow it does not ask for
    // the back buffer to be filled.
    PutToWindow(m_DrawDC);
    return 0;
}
