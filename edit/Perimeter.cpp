#include "edit/Perimeter.h"

#include "core/qelcadDoc.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"
#include "view/DrawingWindow.h"

void OnSelectionPerimeter(DrawingWindow& view)
{
    // The drawing is not searched for duplicate figures first: equal
    // length and equal ends would also take one of two mirrored arcs over
    // the same chord for a duplicate and delete it.
    CqelcadDoc& doc = *view.GetDocument();
    const double length =
        ncw_NcAllLength(doc.m_Figures.data(), doc.m_DisplayFlags.data(), doc.m_SelectFlags.data(),
                        doc.m_MaskFlags.data(), 1, doc.m_FigureCount, 1);
    const int counted = static_cast<int>(doc.m_Figures[0].ez);
    view.Settings().TextStyle.CurrentText = platform::formatC("%f", length);
    platform::messageBox(platform::formatC("選択図形数　= %d\n\n図形周長    =  %7.4f mm", counted, length));
}
