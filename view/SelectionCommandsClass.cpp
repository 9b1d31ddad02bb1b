// Deleting machining-class elements: every element shown (by the class
// filter) or those in a dragged window. Like a selection delete they only
// negate the kind, so the undo of the last delete brings them back; they
// empty no earlier deletion.
#include <algorithm>
#include <cstdio>

#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "platform/messagebox.h"
#include "platform/timing.h"
#include "shapemath/shapemath.h"
#include "core/CommandState.h"
#include "core/CommandModes.h"
#include "view/qelcadView.h"

namespace {
namespace classdelete {

constexpr int AreaDeleteMode = mode::AreaDelete;

const char* const DeleteQuestion = "現在表示されているクラス要素を削除しますか？";

// With the current-class-only switch on, elements of other classes are
// left alone.
bool inCurrentClass(const SdClassSettings& cls, const ZUKEI& z)
{
    return cls.currentClassOnly != 1 || z.layer == cls.classNumber;
}

} // namespace classdelete
} // namespace

void CqelcadView::OnDeleteClassNumber()
{
    if (platform::messageBox(classdelete::DeleteQuestion, platform::MbButtons::OkCancel) !=
        platform::MbResult::Ok)
        return;
    CqelcadDoc& doc = *m_pDocument;
    const SdClassSettings& cls = Settings().ClassSettings;
    for (int i = 1; i <= doc.m_FigureCount; ++i) {
        ZUKEI& z = doc.m_Figures[i];
        if (FigureKind::IsClassElement(z.type) && classdelete::inCurrentClass(cls, z)) {
            z.type = -z.type;
            doc.SetModified(true);
        }
    }
    UpdateVisibleSet();
    Redraw();
}

void CqelcadView::OnAreaDelete()
{
    qelCADCommandFlg = classdelete::AreaDeleteMode;
    m_flgraver = 2;
}

void CqelcadView::DeleteClassElementsInWindow()
{
    CqelcadDoc& doc = *m_pDocument;
    const SdClassSettings& cls = Settings().ClassSettings;
    // Corners ordered whichever way the window was dragged.
    const double px = gs_Absx(m_ptPress.x());
    const double py = gs_Absy(m_ptPress.y());
    const double lx = gs_Absx(m_ptLast.x());
    const double ly = gs_Absy(m_ptLast.y());
    const double x1 = std::min(px, lx);
    const double y1 = std::min(py, ly);
    const double x2 = std::max(px, lx);
    const double y2 = std::max(py, ly);
    int blinked = 0;
    for (int i = 1; i <= doc.m_FigureCount; ++i) {
        ZUKEI& z = doc.m_Figures[i];
        if (!FigureKind::IsClassElement(z.type) || !classdelete::inCurrentClass(cls, z))
            continue;
        if (!gs_aria_Pchk(z.sx, z.sy, x1, y1, x2, y2))
            continue;
        // The first five elements deleted blink with their class symbol.
        if (blinked < 5) {
            ++blinked;
            for (int k = 0; k < 3; ++k) {
                DrawClassSymbol(WindowDC(), z, 2);
                platform::pauseMs(50);
                DrawClassSymbol(WindowDC(), z, 0);
                platform::pauseMs(50);
            }
        }
        char text[40];
        std::snprintf(text, sizeof text, "cls Dalete %d", i);
        Status(2, text);
        z.type = -z.type;
        doc.SetModified(true);
    }
    Status(1, "Select Aria");
    UpdateVisibleSet();
    Redraw();
}
