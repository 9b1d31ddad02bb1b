#include "contour/ContourCommands.h"

#include <functional>

#include "contour/AreaOffset.h"
#include "contour/HatchCommands.h"
#include "contour/NcPlot.h"
#include "contour/OffsetOptions.h"
#include "contour/PathTools.h"
#include "core/CommandState.h"
#include "core/Shell.h"
#include "core/SystemData.h"
#include "platform/commandrouter.h"
#include "shapemath/shapemath.h"
#include "view/DrawingWindow.h"

namespace {
namespace contourcmd {

constexpr int PathOrderCommand = 32971;
constexpr int HeightSortCommand = 32973;
constexpr int ConnectCommand = 33047;
constexpr int RelativeOriginCode = 903;
constexpr int BothSidesBit = 7;

DrawingWindow* activeView(Shell& shell)
{
    return AsDrawingWindow(shell.ActiveView());
}

// A command of the active drawing window.
void addViewCommand(Shell& shell, int id, std::function<void(DrawingWindow&)> run)
{
    shell.FrameCommands().add(id, [&shell, run = std::move(run)] {
        if (DrawingWindow* view = activeView(shell))
            run(*view);
    });
}

// A switch of the settings with its check mark.
void addSwitch(Shell& shell, int id, int& value)
{
    platform::CommandTable& t = shell.FrameCommands();
    t.add(id, [&value] { value = value == 0 ? 1 : 0; });
    t.addUpdate(id, [&value](platform::CommandState& s) { s.checked = value != 0; });
}

void toggleBothSides(Shell& shell)
{
    std::uint16_t& bits = theSystemData().NcSystemData.offsetBits;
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
    addViewCommand(shell, 32969, OnStartPointChange);
    addViewCommand(shell, 32970, OnLineReverse);
    addViewCommand(shell, HeightSortCommand, OnHeightSort);
    addViewCommand(shell, pathtool::DirectionDisplayCommand, OnDirectionDisplay);
    t.addUpdate(pathtool::DirectionDisplayCommand, [&sd](platform::CommandState& s) {
        s.checked = sd.SelectFilter.DirectionDisplay != 0;
    });
    addViewCommand(shell, ConnectCommand, OnConnectFigures);
    addViewCommand(shell, 32980, OnCompensateLeft);
    addViewCommand(shell, 32981, OnCompensateRight);
    addViewCommand(shell, 32982, OnCompensateRelease);
    t.add(PathOrderCommand, [f] { f->SetCommandCode(pathtool::PathOrderCode); });
    t.add(32804, [f] { f->SendCommand(PathOrderCommand); });
    t.add(32803, [f] { f->SendCommand(HeightSortCommand); });
    t.add(32805, [f] { f->SendCommand(ConnectCommand); });
    t.add(32849, [f, &sd] {
        beforeCommandFlg = qelCADCommandFlg;
        f->SetCommandCode(RelativeOriginCode);
        sd.OriginSettings.relativeDisplay = 1;
        f->SetStatusText(1, "SET Relative ORIGIN");
    });
    t.addUpdate(32849, [&sd](platform::CommandState& s) {
        s.checked = sd.OriginSettings.relativeDisplay != 0;
    });

    // ---- display switches and offset options
    addSwitch(shell, 32975, sd.CommandInputs.connectionDisplay);
    addSwitch(shell, 32976, sd.CommandInputs.toolDisplay);
    t.add(33229, [f] { toggleBothSides(*f); });
    t.addUpdate(33229, [&sd](platform::CommandState& s) {
        s.checked = gs_BitChkNo(sd.NcSystemData.offsetBits, BothSidesBit);
    });
    t.add(33226, [f] { OnOffsetOptions(*f); });
    t.add(32807, [f] { ToggleShapeUpDialog(*f); });
    addViewCommand(shell, 32984, OnShapeUp);

    // ---- hatch and zigzag
    t.add(32952, [f] { StartHatching(*f, true); });
    t.add(32953, [f] { OnHatchOption(*f); });
    t.add(32806, [f] { StartZigzag(*f); });
    addViewCommand(shell, 33283, OnCreateArea);

    // ---- NC back-plot and the three-dimensional redraw
    addViewCommand(shell, 32944, OnSelectNcPlotFile);
    addViewCommand(shell, 32945, OnPlotNcFile);
    addViewCommand(shell, 32997, OnRedraw3D);
}
