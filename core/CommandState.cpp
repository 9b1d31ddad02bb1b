/*
 * Gives the shared command state its single definition and start-up values, so the program begins
 * with no command and no step pending.
 */
#include "core/CommandState.h"

// Holds mode::CommandMode values, not cmd ids; 0 is mode::None.
std::int32_t qelCADCommandFlg = 0;
std::int32_t beforeCommandFlg = 0;

// A right drag zooms to a window until another screen command is chosen.
std::int16_t m_flgraver = 2;
// 102, zoom window, goes with the rectangle band, 2, set above.
std::int16_t crtCommandFlg = 102;

std::int32_t m_LDragFlg = 0;
std::int32_t m_RDragFlg = 0;
std::int32_t m_CtrlKeyFlg = 0;

std::int32_t fx_mStPos = 0;
std::int32_t fx_mSelect = 0;
std::int16_t fx_mPopMenu = 0;
std::uint8_t fx_mMoveMous = 0;
std::uint8_t fx_mUndo = 0;

std::int16_t m_2PointMouseCount = 0;

std::int32_t aline = 0;
std::int32_t bline = 0;
std::int32_t cline = 0;

std::int32_t dm_type = 0;
std::int32_t dm_count = 0;
std::int32_t dm_ST = 0;
std::int32_t dm_Sel = 0;
std::int32_t dm_removeflg = 0;

// Means nothing until the first pick copies the tolerance in.
double setSelectLength = 0.0;

std::uint8_t pflg = 0;

std::int32_t ImegePrint_flg = 0;
