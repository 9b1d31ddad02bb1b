/*
 * Keeps the drawing's figure table: it clears it, appends or replaces figures and cuts the count
 * back. Figures occupy slots from 1 to m_FigureCount, and flags for display, selection and mask
 * share the same index. AddFigure takes attributes from the settings while SetFigure keeps the
 * caller's, but both check for room and finite numbers before StoreAt. m_LastFigure names the slot
 * that SetFigure may overwrite in replace mode.
 */
#include "core/qelcadDoc.h"

#include <algorithm>

#include "platform/messagebox.h"
#include "shapemath/shapemath.h"

namespace {
namespace docrules {

constexpr int RefusedClassCode = 1050;  // never a valid class element
constexpr double MinClassRadius = -0.01; // radii at or below this are refused
constexpr const char* DataErrorMessage = " Data error !!";

ZUKEI axisLine(double sx, double sy, double ex, double ey)
{
    ZUKEI z{};
    z.type = FigureKind::Line;
    z.sx = sx;
    z.sy = sy;
    z.ex = ex;
    z.ey = ey;
    z.layer = 5;
    z.ltype = LineType::DashDot;
    z.color = 0xFFFFFF;
    return z;
}

} // namespace docrules
} // namespace

CqelcadDoc::CqelcadDoc(SystemData& settings)
    : m_Figures(FigureTable::Capacity),
      m_DisplayFlags(FigureTable::Capacity, 1),
      m_SelectFlags(FigureTable::Capacity, 0),
      m_MaskFlags(FigureTable::Capacity, 0),
      m_Settings(settings)
{
    // An empty table, as ClearFigures leaves it: every slot but 0 empty and
    // displayed. The records are empty as they are first reached.
    m_DisplayFlags[0] = 0;
    m_FigureCount = 0;
    m_LastFigure = 0;
    // StoreAt changes neither the count nor the modified mark, so both are set by hand after the
    // two axes.
    StoreAt(1, docrules::axisLine(-100.0, 0.0, 100.0, 0.0));
    StoreAt(2, docrules::axisLine(0.0, -100.0, 0.0, 100.0));
    m_FigureCount = 2;
    m_LastFigure = 2;
    // The axes are part of a new drawing, so it starts as unmodified.
    m_Modified = false;
}

void CqelcadDoc::ClearFigures()
{
    // With a count below 1 there is no used range to go by, so the whole table is swept. The axes
    // in slots 1 and 2 are emptied like other figures.
    const int last = m_FigureCount < 1 ? m_FigureMax - 1 : m_FigureCount;
    // Slots not yet reached are empty records already.
    const int built = static_cast<int>(std::min<std::size_t>(m_Figures.builtCount(), static_cast<std::size_t>(m_FigureMax)));
    for (int i = 1; i <= last; ++i) {
        if (i < built)
            m_Figures[i].type = FigureKind::Empty;
        m_DisplayFlags[i] = 1;
        m_SelectFlags.set(i, 0);
        m_MaskFlags.set(i, 0);
    }
    m_LastFigure = 0;
    m_FigureCount = 0;
    m_Modified = true;
}

bool CqelcadDoc::RoomForOneMore() const
{
    // The last Reserve slots are held back: a count equal to m_FigureMax - Reserve still passes,
    // one more is refused with a message.
    if (m_FigureCount > m_FigureMax - FigureTable::Reserve) {
        platform::messageBox(FigureTable::FullMessage);
        return false;
    }
    return true;
}

// The caller chooses a valid index and looks after the count and the modified mark.
void CqelcadDoc::StoreAt(int index, const ZUKEI& figure)
{
    m_Figures[index] = figure;
    StoreAt(index);
}

void CqelcadDoc::StoreAt(int index, ZUKEI&& figure)
{
    m_Figures[index] = std::move(figure);
    StoreAt(index);
}

// A reused slot must not inherit the selection or mask of the figure it held before.
void CqelcadDoc::StoreAt(int index)
{
    m_DisplayFlags[index] = 1;
    m_SelectFlags[index] = 0;
    m_MaskFlags[index] = 0;
}

int CqelcadDoc::AddFigure(ZUKEI* figure, int subKind)
{
    const SystemData& sd = m_Settings;
    const auto& ca = sd.CurrentAttributes;
    // Set for every figure type, but only lines, arcs and circles ask for them through
    // gs_DxfGetAttribute below, so this has to run first.
    gs_DxfSetAttribute(ca.ZHeight, ca.ZHeight, ca.grLlayer, ca.grLstyle, ca.grLwidth, ca.grLcolr);

    const auto& cls = sd.ClassSettings;
    figure->flag1 = cls.NewFigureFlag1;
    figure->flag2 = cls.NewFigureFlag2;
    figure->flag3 = cls.NewFigureFlag3;

    const auto& text = sd.TextStyle;
    const auto& dim = sd.DimensionStyle;
    switch (figure->type) {
    case FigureKind::Line:
    case FigureKind::Arc:
    case FigureKind::Circle:
        gs_DxfGetAttribute(figure);
        figure->str.clear();
        break;
    case FigureKind::Text:
        figure->str = text.CurrentText;
        // Vertical text leaves out the tolerance; dimensions and symbols append it regardless.
        if (!text.VerticalWriting)
            figure->str += dim.ToleranceText;
        figure->layer = text.TextLayer;
        figure->color = text.TextColour;
        break;
    case FigureKind::Dimension:
        // Dimensions reuse general fields: r carries the text angle, lwidth the text size, dval
        // the arrow length and ltype the sub-kind.
        figure->r = dim.DimensionTextAngle;
        figure->lwidth = dim.arrow5;
        figure->color = dim.txcol;
        figure->layer = dim.DimensionLayer;
        figure->dval = static_cast<double>(dim.arrow1);
        figure->str = text.CurrentText + dim.ToleranceText;
        figure->ltype = subKind;
        break;
    case FigureKind::Symbol:
        figure->r = text.TextAngle;
        figure->lwidth = text.wdsie;
        figure->color = text.TextColour;
        figure->layer = text.TextLayer;
        figure->str = text.CurrentText + dim.ToleranceText;
        figure->ltype = subKind;
        break;
    default:
        break;
    }

    // Both checks follow the filling, so numbers taken from the settings are tested too. On a
    // refusal the table is unchanged, but the caller's figure keeps its new attributes.
    if (!RoomForOneMore())
        return 0;
    if (!HasFiniteNumbers(*figure)) {
        platform::messageBox(docrules::DataErrorMessage);
        return 0;
    }
    ++m_FigureCount;
    m_LastFigure = m_FigureCount;
    StoreAt(m_FigureCount, *figure);
    m_Modified = true;
    return 1;
}

int CqelcadDoc::SetFigure(ZUKEI* figure)
{
    figure->flag1 = 0;
    figure->flag2 = 0;
    figure->flag3 = 0;

    if (!RoomForOneMore())
        return 0;

    // The radius limit applies only to types below 1050: there -0.005 passes and -0.01 is refused.
    if (figure->type == docrules::RefusedClassCode ||
        (figure->type < docrules::RefusedClassCode && figure->r <= docrules::MinClassRadius) ||
        !HasFiniteNumbers(*figure)) {
        platform::messageBox(docrules::DataErrorMessage);
        return 0;
    }

    // In replace mode only a class element is ever overwritten; when the
    // remembered slot holds anything else (an axis, a drawn line, slot 0)
    // the element is appended instead.
    const bool replaceable = m_LastFigure >= 1 && m_LastFigure <= m_FigureCount &&
                             FigureKind::IsClassElement(m_Figures[m_LastFigure].type);
    int target;
    if (m_Settings.ClassSettings.appendMode != 1 && replaceable) {
        // Replacing leaves the count alone, so the table does not grow.
        target = m_LastFigure;
    } else {
        ++m_FigureCount;
        target = m_FigureCount;
    }
    StoreAt(target, *figure);
    m_Modified = true;
    return 1;
}

int CqelcadDoc::CancelFiguresToCount()
{
    // A saved count from another window or a stale one can lie outside
    // this table: nothing above the count is ever revived, and the count
    // never goes below 0.
    int saved = m_Settings.MoveSettings.SavedFigureCount;
    if (saved < 0)
        saved = 0;
    if (saved >= m_FigureCount)
        return 1;
    // With 12 figures and a saved count of 9, slots 10 to 12 are emptied and the count becomes 9.
    for (int i = saved + 1; i <= m_FigureCount; ++i) {
        m_SelectFlags[i] = 0;
        m_Figures[i].type = FigureKind::Empty;
    }
    m_FigureCount = saved;
    m_Modified = true;
    return 1;
}

void CqelcadDoc::AddFigureCount(int n)
{
    // Only the count moves, and n may be negative; records and flags are left to the caller.
    m_FigureCount += n;
    if (n != 0)
        m_Modified = true;
}

void CqelcadDoc::AddFigureCountMark(int n)
{
    AddFigureCount(n);
    // Makes the newest slot the one that replace mode looks at next.
    m_LastFigure = m_FigureCount;
}
