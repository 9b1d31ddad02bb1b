/*
 * Moves the current heights on from level to level, while the starting heights stay unchanged for
 * GetLevels to hand back. For type 2, SetDepth must come before Update, which otherwise reckons
 * from depth 0.
 */
#include "contour/NcZLevel.h"

namespace {
// Type 2 approaches each deeper level from this far above it.
constexpr double RelativeApproachGap = 10.0;
} // namespace

NcZLevel::NcZLevel(double rapid, double approach, double upper, int type)
    : m_CurrentRapid(rapid),
      m_CurrentApproach(approach),
      m_Upper(upper),
      m_FirstRapid(rapid),
      m_FirstApproach(approach),
      m_Type(type)
{
}

void NcZLevel::Update(double levelOffset)
{
    switch (m_Type) {
    case 1:
        m_CurrentRapid = m_Upper;
        break;
    case 2:
        // With depth -20, offset 5 and upper height 30, the rapid height becomes 15 and the
        // approach height -5.
        m_CurrentRapid = m_Depth + levelOffset + m_Upper;
        m_CurrentApproach = m_Depth + levelOffset + RelativeApproachGap;
        break;
    default:
        break;
    }
}

void NcZLevel::GetLevels(double* level1, double* extra, double* level2, int* mode, int which) const
{
    if (which < 1 || which > 3)
        return;
    *level1 = m_FirstRapid;
    if (which >= 2)
        *level2 = m_FirstApproach;
    if (which == 3) {
        *extra = m_Depth;
        *mode = m_Type;
    }
}
