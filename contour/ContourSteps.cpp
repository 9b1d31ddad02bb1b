// The NC path tools pick at the release and then drag a line; their picks
// come with the tools. The contour outputs append temporary figures after
// saving the figure count, which Esc cuts back.
#include "contour/ContourSteps.h"

#include "core/CommandState.h"
#include "view/ToolSteps.h"
#include "view/qelcadView.h"

namespace {
namespace contoursteps {

constexpr int StartPointChange = 533;
constexpr int LineReverse = 534;
constexpr int GetAttribute = 535;
constexpr int PathOrder = 536;
constexpr int CircleStartPoint = 538;

constexpr int Hatch = 288;
constexpr int Zigzag = 289;
constexpr int Area = 297;
constexpr int LineCompensation = 543;
constexpr int ContourNc = 544;
constexpr int ShapeUp = 545;
constexpr int WireCutNc = 549;

} // namespace contoursteps
} // namespace

void RegisterContourSteps()
{
    using namespace contoursteps;

    for (int code : {StartPointChange, LineReverse, GetAttribute, PathOrder}) {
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
