// The NC path tools pick at the release and then drag a line; their picks
// come with the tools. The contour outputs append temporary figures after
// saving the figure count, which Esc cuts back.
#include "contour/ContourSteps.h"

#include "core/CommandState.h"
#include "view/ToolSteps.h"
#include "view/qelcadView.h"

namespace {
namespace contoursteps {

// The command codes of the NC path tools and of the contour outputs.
enum ContourCommand : int {
    StartPointChange = 533, LineReverse,
    PathOrder = 536,
    CircleStartPoint = 538,
    Hatch = 288, Zigzag,
    Area = 297,
    LineCompensation = 543, ContourNc, ShapeUp,
    WireCutNc = 549,
};

} // namespace contoursteps
} // namespace

void RegisterContourSteps()
{
    using namespace contoursteps;

    for (int code : {StartPointChange, LineReverse, PathOrder}) {
        ToolSteps s;
        s.release = [](CqelcadView& view, unsigned flags, int x, int y) {
            toolstep::ClickStep2(view, flags, x, y);
            m_flgraver = 1;
        };
        RegisterToolSteps(code, s);
    }
    ToolSteps circleStart;
    circleStart.release = toolstep::ClickStep2;
    RegisterToolSteps(CircleStartPoint, circleStart);

    for (int code : {Hatch, Zigzag, Area, LineCompensation, ContourNc, ShapeUp, WireCutNc}) {
        ToolSteps s;
        s.undo = toolstep::CancelAppendedFigures;
        RegisterToolSteps(code, s);
    }
}
