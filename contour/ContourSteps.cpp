// The NC path tools pick at the release and then drag a line; the circle
// start point follows the pointer and is confirmed by the right button.
// Hatch and zigzag fill at the release. The contour outputs append figures
// after saving the figure count, which Esc cuts back. In the NC plot mode
// the left button turns the picture.
#include "contour/ContourSteps.h"

#include <functional>

#include "contour/HatchCommands.h"
#include "contour/NcPlot.h"
#include "contour/PathTools.h"
#include "core/CommandState.h"
#include "core/CommandModes.h"
#include "view/ToolSteps.h"
#include "view/DrawingWindow.h"

namespace {
namespace contoursteps {

// The command codes of the NC path tools and of the contour outputs.
enum ContourCommand : int {
    StartPointChange = mode::StartPointChange, LineReverse = mode::LineReverse,
    PathOrder = mode::PathOrder,
    CircleStartPoint = mode::CircleStartPoint,
    Hatch = mode::Hatch, Zigzag = mode::Zigzag,
    Area = mode::AreaOffset,
    LineCompensation = mode::LineCompensation, ContourNc = mode::ContourNc, ShapeUp = mode::ShapeUp,
    WireCutNc = mode::WireCutNc,
};

} // namespace contoursteps
} // namespace

void RegisterContourSteps()
{
    using namespace contoursteps;

    // The path tools pick at the release, then drag a line.
    const auto pathTool = [](std::function<int(DrawingWindow&, const ToolClick&)> pick) {
        ToolSteps s;
        s.release = [](DrawingWindow& view, unsigned flags, int x, int y) {
            toolstep::ClickStep2(view, flags, x, y);
            m_flgraver = 1;
        };
        s.click = [pick](DrawingWindow& view, const ToolClick& c) {
            return c.step == 2 ? pick(view, c) : 0;
        };
        return s;
    };
    RegisterToolSteps(StartPointChange, pathTool([](DrawingWindow& view, const ToolClick& c) {
                          return PickStartPointChange(view, c.nearest, c.x, c.y);
                      }));
    RegisterToolSteps(LineReverse, pathTool([](DrawingWindow& view, const ToolClick& c) {
                          return PickReverseLine(view, c.nearest);
                      }));
    RegisterToolSteps(PathOrder, pathTool([](DrawingWindow& view, const ToolClick& c) {
                          return PickPathOrder(view, c.nearest);
                      }));

    ToolSteps circleStart;
    circleStart.release = toolstep::ClickStep2;
    circleStart.dragPreview = [](DrawingWindow& view, unsigned, int x, int y) {
        PreviewCircleStartPoint(view, x, y);
    };
    circleStart.finishRight = [](DrawingWindow& view, unsigned, int, int) {
        FinishCircleStartPoint(view);
    };
    RegisterToolSteps(CircleStartPoint, circleStart);

    // The plot mode turns the picture while the left button drags.
    ToolSteps plot;
    plot.press = [](DrawingWindow& view, unsigned, int x, int y) {
        RedrawNcPlotArea(view, x, y, true);
    };
    plot.hover = [](DrawingWindow& view, unsigned, int x, int y) {
        if (m_LDragFlg)
            RedrawNcPlotArea(view, x, y, false);
    };
    RegisterToolSteps(NcPlotMode, plot);

    for (int code : {Hatch, Zigzag, Area, LineCompensation, ContourNc, ShapeUp, WireCutNc}) {
        ToolSteps s;
        s.undo = toolstep::CancelAppendedFigures;
        if (code == Hatch)
            s.release = [](DrawingWindow& view, unsigned, int x, int y) {
                CreateHatchFromSelection(view, x, y);
            };
        else if (code == Zigzag)
            s.release = [](DrawingWindow& view, unsigned, int x, int y) {
                CreateZigzagFromSelection(view, x, y);
            };
        RegisterToolSteps(code, s);
    }
}
