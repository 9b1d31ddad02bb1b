// The frame's dimension and symbol commands: they enter the dimension
// mode (270) or the symbol mode (252), choose the kind and its pick
// counts, and put the kind's starting text into the text bar; the view's
// tools do the rest.
#include "frame/MainFrame.h"

#include "core/CommandState.h"
#include "core/SystemData.h"
#include "frame/InputBar.h"
#include "frame/TextBar.h"
#include "view/DimensionTool.h"

namespace {
namespace dimcommands {

constexpr int DimensionMode = 270;
constexpr int SymbolMode = 252;

} // namespace dimcommands
} // namespace

void CMainFrame::RegisterDimensionCommands()
{
    platform::CommandTable& t = m_Router.frame();
    t.add(32799, [this] { OnDimensionMode(); });
    t.add(33169, [this] { SendCommand(32799); });
    // The horizontal/vertical kind keeps the command code.
    t.add(33119, [this] { SetDimensionKind(11, 2, 0, 0); });
    const struct {
        int id, kind, selCount, sel, removeState;
    } kinds[] = {
        {33120, 12, 2, 1, 0}, {33122, 13, 1, 1, 0}, {33121, 14, 2, 1, 2},
        {33123, 41, 1, 1, 0}, {33124, 42, 1, 1, 0}, {33126, 81, 2, 1, 0},
        {33127, 93, 1, 0, 0}, {33130, 115, 0, 0, 0},
    };
    for (const auto& k : kinds) {
        t.add(k.id, [this, k] {
            OnDimensionMode();
            SetDimensionKind(k.kind, k.selCount, k.sel, k.removeState);
            if (k.kind == 93 || k.kind == 115)
                m_flgraver = 0;
        });
    }
    // "公差文字追加": the tolerance text goes into the text bar's text as
    // the user's own text, which the dimension previews keep.
    t.add(33266, [this] {
        SetTextBarText(m_Settings.TextStyle.CurrentText + m_Settings.DimensionStyle.ToleranceText);
    });
    t.add(33131, [this] { OnSymbolKind(51, "word", true, 0); });
    t.add(33132, [this] { OnSymbolKind(52, "1", true, 1); });
    t.add(33133, [this] { OnSymbolKind(53, "", false, 0); });
    t.add(33134, [this] { OnSymbolKind(54, "1", false, 0); });
}

void CMainFrame::OnDimensionMode()
{
    auto& dim = m_Settings.DimensionStyle;
    qelCADCommandFlg = dimcommands::DimensionMode;
    fx_mStPos = 0;
    fx_mPopMenu = 0;
    // The tolerance fields show their labels; the tolerances start empty.
    WriteTextField(CLineTextBar::UpperTolerance, "上限");
    WriteTextField(CLineTextBar::LowerTolerance, "下限");
    dim.upperTolerance.clear();
    dim.lowerTolerance.clear();
    dim.ToleranceText.clear();
    SetDimensionKind(11, 2, 0, 0);
    ShowTextBar(1);
    ShowTextBarText("Dim");
    m_Settings.CommandInputs.continuousStarted = 0;
}

void CMainFrame::SetDimensionKind(int kind, int selCount, int sel, int removeState)
{
    dm_type = kind;
    dm_SelCount = selCount;
    dm_Sel = sel;
    dm_removeflg = removeState;
}

void CMainFrame::OnSymbolKind(int kind, const char* text, bool zeroAngle, int sel)
{
    auto& ts = m_Settings.TextStyle;
    qelCADCommandFlg = dimcommands::SymbolMode;
    m_flgraver = 1;
    dm_SelCount = 1;
    dm_removeflg = 0;
    fx_mPopMenu = 0;
    m_Settings.CommandInputs.continuousStarted = 0;
    dm_type = kind;
    if (zeroAngle)
        ts.TextAngle = 0.0;
    dm_Sel = sel;
    ShowTextBar(1);
    ShowTextBarText(text);
}

void CMainFrame::RestartDimensionKind(int kind)
{
    switch (kind) {
    case 12: SendCommand(33120); break;
    case 13: SendCommand(33122); break;
    case 14: SendCommand(33121); break;
    default: break;
    }
}
