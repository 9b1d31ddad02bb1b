// Two commands on the figure table as a whole: the figure summary and the
// delete of the selection or, when nothing is selected, of the figure
// entered last.
#include <string>

#include "core/CommandIds.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"
#include "view/qelcadView.h"

namespace {
namespace figurecount {

// Tallies by group, not by single kind: a symbol counts as a dimension and both DXF text kinds
// count as texts.
struct Summary {
    int lines = 0, arcs = 0, circles = 0, splines = 0, texts = 0, dimensions = 0, classes = 0,
        deleted = 0;
};

// Walks slots 1 to the figure count. A kind that fits no group is left out, so the tallies can add
// up to less than the total.
Summary summarise(const CqelcadDoc& doc)
{
    Summary s;
    for (int i = 1; i <= doc.m_FigureCount; ++i) {
        const int kind = doc.m_Figures[i].type;
        switch (kind) {
        case FigureKind::Line: ++s.lines; break;
        case FigureKind::Arc: ++s.arcs; break;
        case FigureKind::Circle: ++s.circles; break;
        case FigureKind::SplinePoint: ++s.splines; break;
        case FigureKind::DxfText:
        case FigureKind::DxfMText:
        case FigureKind::Text: ++s.texts; break;
        case FigureKind::Dimension:
        case FigureKind::Symbol: ++s.dimensions; break;
        default:
            // Class kinds form a range, which the case labels above do not cover. Kinds below 1
            // are deleted slots: type 0 adds to deleted, while an unlisted positive kind adds to
            // nothing.
            if (kind >= FigureKind::ClassFirst && kind <= FigureKind::ClassLast)
                ++s.classes;
            else if (kind < 1)
                ++s.deleted;
            break;
        }
    }
    return s;
}

} // namespace figurecount
} // namespace

void CqelcadView::OnFigureCount()
{
    using platform::formatC;
    const CqelcadDoc& doc = *m_pDocument;
    const figurecount::Summary s = figurecount::summarise(doc);
    // The total is the number of slots in use, deleted ones included: 10 slots with 2 deleted show
    // 10 here and 2 in the last row.
    std::string text = formatC("図形総数　%d/%d \n\n", doc.m_FigureCount, doc.GetFigureCapacity());
    text += formatC("線\t%d  \n円弧\t%d  \n円\t%d  \n", s.lines, s.arcs, s.circles);
    text += formatC("スプライン\t%d  \n文字\t%d  \n", s.splines, s.texts);
    text += formatC("寸法線\t%d  \n クラス\t%d  \n", s.dimensions, s.classes);
    text += formatC("削除要素\t%d\n", s.deleted);
    platform::messageBox(text);
}

void CqelcadView::OnDeleteSelectedOrLast()
{
    CqelcadDoc& doc = *m_pDocument;
    // Only a figure that is both displayed and selected counts, so a hidden selection does not
    // keep the last figure from being deleted. The loop stops at the first hit.
    bool anySelected = false;
    for (int i = 1; i <= doc.m_FigureCount && !anySelected; ++i)
        anySelected = doc.m_DisplayFlags[i] != 0 && doc.m_SelectFlags[i] == 1;
    if (anySelected) {
        OnDeleteSelected();
    } else {
        const int n = doc.m_FigureCount;
        // Slot 0 holds no figure: an empty table deletes nothing.
        if (n < 1 || doc.m_DisplayFlags[n] != 1) {
            platform::messageBox(platform::formatC(
                "削除を実行する場合は表示されているものでないとあかんよ   %d", doc.m_Figures[n].type));
            return;
        }
        // Gone for good: the undo of deletes does not bring it back.
        doc.m_Figures[n].type = 0;
        doc.m_DisplayFlags[n] = 0;
        // Lowering the count takes the slot out of the table: with 5 figures, slot 5 is emptied
        // and slot 4 becomes the last. Such a figure therefore does not appear among the deleted
        // ones of the summary.
        --doc.m_FigureCount;
        doc.SetModified(true);
        Redraw();
    }
    // With continuous line input on, the stored last point is taken again from the figure that is
    // last after the delete. A last figure other than a line, spline point or arc leaves the point
    // as it was.
    auto& in = Settings().CommandInputs;
    if (in.continuousLine) {
        const ZUKEI& last = doc.m_Figures[doc.m_FigureCount];
        if (last.type == FigureKind::Line || last.type == FigureKind::SplinePoint ||
            last.type == FigureKind::Arc)
            gs_getGeoCheinPoint(last, &in.lastPointX, &in.lastPointY, 0);
    }
}

void CqelcadView::RegisterFigureCountCommands()
{
    m_Commands.add(cmd::FigureCount, [this] { OnFigureCount(); });
    m_Commands.add(cmd::DeleteSelectedOrLast, [this] { OnDeleteSelectedOrLast(); });
}
