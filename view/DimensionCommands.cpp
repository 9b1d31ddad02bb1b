// The dimension and symbol commands of the menus and the tool bar: they
// enter the dimension mode (270) or the symbol mode (252), choose the kind
// and its pick counts, and put the kind's starting text into the text
// bar; the dimension tool's steps do the rest.
#include "core/CommandIds.h"
#include "core/CommandState.h"
#include "core/Shell.h"
#include "core/SystemData.h"
#include "core/CommandModes.h"
#include "platform/commandrouter.h"
#include "view/DimensionTool.h"

namespace {
namespace dimcommands {

constexpr int DimensionMode = mode::Dimension;
constexpr int SymbolMode = mode::Symbol;

// Kind value, points to pick, reference first, text re-position state.
void setKind(int kind, int selCount, int sel, int removeState)
{
    dm_type = kind;
    dm_SelCount = selCount;
    dm_Sel = sel;
    dm_removeflg = removeState;
}

// Mode 270 with kind 11, the tolerances reset and "Dim" in the text bar.
void enterDimensionMode(Shell& shell)
{
    SystemData& sd = theSystemData();
    auto& dim = sd.DimensionStyle;
    qelCADCommandFlg = DimensionMode;
    fx_mStPos = 0;
    fx_mPopMenu = 0;
    // The tolerance fields show their labels; the tolerances start empty.
    shell.WriteToleranceFields("上限", "下限");
    dim.upperTolerance.clear();
    dim.lowerTolerance.clear();
    dim.ToleranceText.clear();
    setKind(11, 2, 0, 0);
    shell.ShowTextBar(1);
    ShowTextBarText("Dim");
    sd.CommandInputs.continuousStarted = 0;
}

// Mode 252 with the symbol kind, its text and (when given) its angle.
void enterSymbolKind(Shell& shell, int kind, const char* text, bool zeroAngle, int sel)
{
    SystemData& sd = theSystemData();
    qelCADCommandFlg = SymbolMode;
    m_flgraver = 1;
    dm_SelCount = 1;
    dm_removeflg = 0;
    fx_mPopMenu = 0;
    sd.CommandInputs.continuousStarted = 0;
    dm_type = kind;
    if (zeroAngle)
        sd.TextStyle.TextAngle = 0.0;
    dm_Sel = sel;
    shell.ShowTextBar(1);
    ShowTextBarText(text);
}

} // namespace dimcommands
} // namespace

void RegisterDimensionFrameCommands(Shell& shell)
{
    using namespace dimcommands;
    platform::CommandTable& t = shell.FrameCommands();
    Shell* f = &shell;
    t.add(cmd::DimensionMode, [f] { enterDimensionMode(*f); });
    t.add(cmd::DrawPopupDimension, [f] { f->SendCommand(cmd::DimensionMode); });
    // The horizontal/vertical kind keeps the command code.
    t.add(cmd::HorizontalVerticalDimension, [] { setKind(11, 2, 0, 0); });
    const struct {
        int id, kind, selCount, sel, removeState;
    } kinds[] = {
        {cmd::AlignedDimension, 12, 2, 1, 0},
        {cmd::CumulativeDimension, 13, 1, 1, 0},
        {cmd::BaselineDimension, 14, 2, 1, 2},
        {cmd::DiameterDimension, 41, 1, 1, 0},
        {cmd::RadiusDimension, 42, 1, 1, 0},
        {cmd::AngleDimension, 81, 2, 1, 0},
        {cmd::RelativeCoordinateDimension, 93, 1, 0, 0},
        {cmd::CumulativeAlign, 115, 0, 0, 0},
    };
    for (const auto& k : kinds) {
        t.add(k.id, [f, k] {
            enterDimensionMode(*f);
            setKind(k.kind, k.selCount, k.sel, k.removeState);
            if (k.kind == 93 || k.kind == 115)
                m_flgraver = 0;
        });
    }
    // "公差文字追加": the tolerance text goes into the text bar's text as
    // the user's own text, which the dimension previews keep.
    t.add(cmd::AppendTolerance, [f] {
        const SystemData& sd = theSystemData();
        f->SetTextBarText(sd.TextStyle.CurrentText + sd.DimensionStyle.ToleranceText);
    });
    t.add(cmd::SymbolArrow, [f] { enterSymbolKind(*f, 51, "word", true, 0); });
    t.add(cmd::SymbolBalloon, [f] { enterSymbolKind(*f, 52, "1", true, 1); });
    t.add(cmd::SymbolTriangle, [f] { enterSymbolKind(*f, 53, "", false, 0); });
    t.add(cmd::SymbolRevisionTriangle, [f] { enterSymbolKind(*f, 54, "1", false, 0); });
}

void RestartDimensionKind(int kind)
{
    Shell* shell = TheShell();
    if (shell == nullptr)
        return;
    switch (kind) {
    case 12: shell->SendCommand(cmd::AlignedDimension); break;
    case 13: shell->SendCommand(cmd::CumulativeDimension); break;
    case 14: shell->SendCommand(cmd::BaselineDimension); break;
    default: break;
    }
}
