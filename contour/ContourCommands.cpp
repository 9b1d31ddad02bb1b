/*
 * Fills the frame's command table with handlers and check marks. Some handlers run a tool on the
 * drawing window that is active at that moment, others flip a value in the shared system settings,
 * set a command code or pass the call on to another command. The check marks are read back from
 * the same settings the handlers change, so no separate menu state is kept. The handlers hold
 * references to the shell and the settings, so both must outlive the table.
 */
#include "contour/ContourCommands.h"

#include <functional>

#include "contour/AreaOffset.h"
#include "contour/HatchCommands.h"
#include "contour/NcPlot.h"
#include "contour/OffsetOptions.h"
#include "contour/PathTools.h"
#include "core/CommandIds.h"
#include "core/CommandState.h"
#include "core/Shell.h"
#include "core/SystemData.h"
#include "core/CommandModes.h"
#include "platform/commandrouter.h"
#include "shapemath/shapemath.h"
#include "view/DrawingWindow.h"

namespace {
namespace contourcmd {

constexpr int RelativeOriginCode = mode::RelativeOrigin;
constexpr int BothSidesBit = 7;

// The result may be null, so a caller tests it before use.
DrawingWindow* activeView(Shell& shell)
{
    return AsDrawingWindow(shell.ActiveView());
}

// A command of the active drawing window.
void addViewCommand(Shell& shell, int id, std::function<void(DrawingWindow&)> run)
{
    // The window is looked up when the command runs, not when it is registered, so one entry
    // serves whichever drawing is active then.
    shell.FrameCommands().add(id, [&shell, run = std::move(run)] {
        if (DrawingWindow* view = activeView(shell))
            run(*view);
    });
}

// A switch of the settings with its check mark.
void addSwitch(Shell& shell, int id, int& value)
{
    platform::CommandTable& t = shell.FrameCommands();
    // The handler keeps a reference to the setting itself, not a copy. Any non-zero value counts
    // as on: 1 or 2 goes to 0, and 0 goes to 1.
    t.add(id, [&value] { value = value == 0 ? 1 : 0; });
    t.addUpdate(id, [&value](platform::CommandState& s) { s.checked = value != 0; });
}

void toggleBothSides(Shell& shell)
{
    std::uint16_t& bits = theSystemData().NcSystemData.offsetBits;
    // The new state is the opposite of the stored bit; the other bits of offsetBits carry
    // different options and must stay as they are.
    const bool set = !gs_BitChkNo(bits, BothSidesBit);
    bits = static_cast<std::uint16_t>(gs_BitSetNo(bits, BothSidesBit, set ? 1 : 0));
    shell.SetStatusText(1, set ? "両方向にオフセット" : "　片側にオフセット");
}

} // namespace contourcmd
} // namespace

void RegisterContourCommands(Shell& shell)
{
    using namespace contourcmd;
    platform::CommandTable& t = shell.FrameCommands();
    SystemData& sd = theSystemData();
    Shell* f = &shell;

    // ---- NC path tools
    addViewCommand(shell, cmd::StartPointChange, OnStartPointChange);
    addViewCommand(shell, cmd::LineReverse, OnLineReverse);
    addViewCommand(shell, cmd::HeightSort, OnHeightSort);
    addViewCommand(shell, cmd::DirectionDisplay, OnDirectionDisplay);
    t.addUpdate(cmd::DirectionDisplay, [&sd](platform::CommandState& s) {
        s.checked = sd.SelectFilter.DirectionDisplay != 0;
    });
    addViewCommand(shell, cmd::ConnectFigures, OnConnectFigures);
    addViewCommand(shell, cmd::CompensateLeft, OnCompensateLeft);
    addViewCommand(shell, cmd::CompensateRight, OnCompensateRight);
    addViewCommand(shell, cmd::CompensateRelease, OnCompensateRelease);
    t.add(cmd::PathOrder, [f] { f->SetCommandCode(pathtool::PathOrderCode); });
    // The button ids send the plain command on, so button and command share one handler and cannot
    // drift apart.
    t.add(cmd::PathOrderButton, [f] { f->SendCommand(cmd::PathOrder); });
    t.add(cmd::HeightSortButton, [f] { f->SendCommand(cmd::HeightSort); });
    t.add(cmd::ConnectFiguresButton, [f] { f->SendCommand(cmd::ConnectFigures); });
    t.add(cmd::RelativeOrigin, [f, &sd] {
        // Saved before SetCommandCode, so that the code in force until now is what gets
        // remembered.
        beforeCommandFlg = qelCADCommandFlg;
        f->SetCommandCode(RelativeOriginCode);
        // This handler sets the flag and does not flip it, so choosing the command again leaves
        // the check mark on.
        sd.OriginSettings.relativeDisplay = 1;
        f->SetStatusText(1, "SET Relative ORIGIN");
    });
    t.addUpdate(cmd::RelativeOrigin, [&sd](platform::CommandState& s) {
        s.checked = sd.OriginSettings.relativeDisplay != 0;
    });

    // ---- display switches and offset options
    addSwitch(shell, cmd::ConnectionDisplay, sd.CommandInputs.connectionDisplay);
    addSwitch(shell, cmd::ToolDisplay, sd.CommandInputs.toolDisplay);
    t.add(cmd::OffsetBothSides, [f] { toggleBothSides(*f); });
    t.addUpdate(cmd::OffsetBothSides, [&sd](platform::CommandState& s) {
        s.checked = gs_BitChkNo(sd.NcSystemData.offsetBits, BothSidesBit);
    });
    t.add(cmd::OffsetOptions, [f] { OnOffsetOptions(*f); });
    t.add(cmd::ToggleShapeUpDialog, [f] { ToggleShapeUpDialog(*f); });
    addViewCommand(shell, cmd::ShapeUp, OnShapeUp);

    // ---- hatch and zigzag
    t.add(cmd::StartHatching, [f] { StartHatching(*f, true); });
    t.add(cmd::HatchOption, [f] { OnHatchOption(*f); });
    t.add(cmd::StartZigzag, [f] { StartZigzag(*f); });
    addViewCommand(shell, cmd::CreateArea, OnCreateArea);

    // ---- NC back-plot and the three-dimensional redraw
    addViewCommand(shell, cmd::SelectNcPlotFile, OnSelectNcPlotFile);
    addViewCommand(shell, cmd::PlotNcFile, OnPlotNcFile);
    addViewCommand(shell, cmd::Redraw3D, OnRedraw3D);
}
