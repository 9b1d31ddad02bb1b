/*
 * Lets a count equal to AppendLimit through, refuses above it, and shows the message only on a
 * guard's first refusal.
 */
#include "shapemath/table_append.h"

#include "platform/messagebox.h"

namespace shapemath_internal {

bool AppendGuard::allows(int count)
{
    if (count <= FigureTable::AppendLimit)
        return true;
    if (!m_warned) {
        m_warned = true;
        platform::messageBox(FigureTable::FullMessage);
    }
    return false;
}

} // namespace shapemath_internal
