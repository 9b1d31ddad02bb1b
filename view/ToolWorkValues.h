#pragma once
// Working values of the tools, grouped by the tool that owns them. The
// system-value dump (view/SystemValueDump.cpp) shows them all; it defines
// those whose tool does not exist yet, and each tool moves the definitions
// of its own values into its folder when it comes.
#include <cstdint>
#include <string>

// The file commands (view/FileCommands.cpp): set while a Combine runs, so
// the open appends to the drawing instead of replacing it.
extern std::int32_t flg_FileMarge;

// The dimension tool: the picked points (1 and 2, 3 the text position),
// the centre, angles and radius of the picked circle or arc, the base
// point and angle kept at a progressive reference, the two leader lengths
// of an angle dimension, the number of points that completes the picks,
// the flag passed through its click handlers, and the angle kept for a
// redraw of the dimension.
extern double dm_px1, dm_py1, dm_px2, dm_py2, dm_px3, dm_py3;
extern double dm_cx, dm_cy, dm_sa, dm_ea, dm_srd;
extern double dm_beforex1, dm_beforey1, dm_beforeAng;
extern double dm_le1, dm_le2;
extern std::int32_t dm_SelCount;
extern std::int16_t dmFlg;
extern double dm_befoe_save;

// The text tool: the text kind handed to the new text figure, and the
// text shown by the dump.
extern std::int32_t txt_type;
extern std::string txtstr;

// The three-point circle of the construction by clicks: set once two
// points are taken.
extern std::uint8_t fx_mp3c;

// A spare flag of the command machinery; no step uses it.
extern std::int32_t sub_FLG;
