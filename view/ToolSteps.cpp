/*
 * Keeps one set of mouse steps per command code in a table that is filled through
 * RegisterToolSteps and queried through FindToolSteps. RegisterAllToolSteps empties and refills
 * it. The toolstep functions are ready-made steps: hovering and clicking pass the pixel position
 * to OnCommandClick with step 1 or 2, while the other two put back a saved figure or cancel
 * appended ones.
 */
#include "view/ToolSteps.h"

#include <unordered_map>
#include <utility>

#include "core/CommandState.h"
#include "core/qelcadDoc.h"
#include "view/AnnotationSteps.h"
#include "view/ViewTools.h"
#include "view/qelcadView.h"

namespace {
namespace toolsteps {

std::unordered_map<int, ToolSteps>& table()
{
    static std::unordered_map<int, ToolSteps> steps;
    return steps;
}

} // namespace toolsteps
} // namespace

void RegisterToolSteps(int code, ToolSteps steps)
{
    toolsteps::table()[code] = std::move(steps);
}

const ToolSteps* FindToolSteps(int code)
{
    const auto& steps = toolsteps::table();
    const auto it = steps.find(code);
    // The pointer survives adding other codes, but not the clear in RegisterAllToolSteps.
    return it == steps.end() ? nullptr : &it->second;
}

void RegisterAllToolSteps()
{
    toolsteps::table().clear();
    RegisterAnnotationSteps();
    // Runs last, so an installed tool replaces annotation steps registered under the same code.
    if (const auto& tools = InstalledViewTools().steps)
        tools();
}

namespace toolstep {

void HoverSnap(DrawingWindow& view, unsigned, int x, int y)
{
    if (m_LDragFlg == 1 || m_RDragFlg != 0)
        return;
    view.OnCommandClick(x, y, 1);
}

void ClickStep1(DrawingWindow& view, unsigned, int x, int y)
{
    view.OnCommandClick(x, y, 1);
}

void ClickStep2(DrawingWindow& view, unsigned, int x, int y)
{
    view.OnCommandClick(x, y, 2);
}

void RestoreWorkFigure(CqelcadDoc& doc, int index, int slot)
{
    // Figures count from 1, so an index of 0 restores nothing.
    if (index >= 1 && index <= doc.m_FigureCount)
        doc.m_Figures[index] = doc.m_WorkFigures[slot];
}

void CancelAppendedFigures(DrawingWindow& view)
{
    view.Status(1, "Cansel");
    view.GetDocument()->CancelFiguresToCount();
}

} // namespace toolstep
