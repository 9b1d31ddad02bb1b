// Display commands of the view beside fit, redraw, previous screen and the
// right-drag gestures: the world origin at the window centre, the class
// origin pick, masking and a figure's properties; and the table that
// routes the commands of the display, selection, printing and dump files
// to the view.
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "core/CommandState.h"
#include "view/ViewTools.h"
#include "view/qelcadView.h"

namespace {
namespace displaycmd {

constexpr int ClassInputDialog = 32833;
constexpr int ClassOriginPick = 901;

const char* const GridOffQuestion =
    "Grid チェックマークがOnの状態です\nユーザーNC原点の設定を有効にするにはOffにする必要があります\n\n"
    "Grid チェックマークをOffに設定しますか？";
const char* const GridStillOn = "Grid チェックマークがOnの状態で原点設定が出来ません";

} // namespace displaycmd
} // namespace

void CqelcadView::RegisterDisplayCommands()
{
    platform::CommandTable& t = m_Commands;
    t.add(32772, [this] { OnScreenCentre(); });
    t.add(32771, [this] { OnClassOrigin(); });
    t.add(32791, [this] { OnMask(); });
    t.add(32793, [this] { OnUnmask(); });
    t.add(32792, [this] { OnMaskSwap(); });

    t.add(33023, [this] { OnDeleteSelected(); });
    t.add(33187, [this] { OnDelete(); });
    t.add(33137, [this] { OnDelete(); });
    t.add(33024, [this] { OnUndoDelete(); });
    t.add(33258, [this] { OnDeleteAll(); });
    t.add(32790, [this] { OnDeselect(); });
    t.add(32848, [this] { OnDeleteClassNumber(); });
    t.add(32847, [this] { OnAreaDelete(); });

    t.add(57607, [this] { OnFilePrint(); });
    t.add(57609, [this] { OnFilePrintPreview(); });
    t.add(33261, [this] { OnPrintPosition(); });

    t.add(33236, [this] { OnSystemValueDump(); });
}

void CqelcadView::OnScreenCentre()
{
    m_ptOriginOffset = QPoint(0, 0);
    m_ptPreviousOffset = QPoint(0, 0);
    gs_cls(m_DrawDC, Settings().DisplayColours.bkcol);
    RedrawAtOrigin();
    Status(1, " Center Pos");
}

void CqelcadView::OnClassOrigin()
{
    SystemData& sd = Settings();
    int& gridOn = sd.GridSettings.used;
    if (gridOn != 0 &&
        platform::messageBox(displaycmd::GridOffQuestion, platform::MbButtons::OkCancel) ==
            platform::MbResult::Ok)
        gridOn = 0;
    if (gridOn != 0) {
        platform::messageBox(displaycmd::GridStillOn, platform::MbButtons::Ok,
                             platform::MbIcon::Information);
        return;
    }
    qelCADCommandFlg = displaycmd::ClassOriginPick;
    m_flgraver = 0;
    sd.OriginSettings.relativeDisplay = 1;
    DrawToolOverlay();
    // The class input dialog opens (or closes when it is open).
    SendViewCommand(displaycmd::ClassInputDialog);
}

void CqelcadView::OnMask()
{
    CqelcadDoc& doc = *m_pDocument;
    gs_gMaskOn(doc.m_DisplayFlags.data(), doc.m_SelectFlags.data(), doc.m_MaskFlags.data(),
               doc.m_FigureCount);
    Settings().SelectFilter.DirectionDisplay = 0;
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

int CqelcadView::ShowProperties(int index)
{
    const CqelcadDoc& doc = *m_pDocument;
    if (index < 1 || index > doc.m_FigureCount)
        return 0;
    gs_propaty(&doc.m_Figures[index], index, m_ClassOriginX, m_ClassOriginY);
    PutToWindow(m_DrawDC);
    return 0;
}
