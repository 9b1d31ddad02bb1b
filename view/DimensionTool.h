#pragma once
// Working values of the dimension tool (mode 270), which the symbol tool
// (252) and the text tool (386) share: the kind's pick counts, the points
// taken so far, the picked circle or angle, and the text kind of the text
// tool. One user-interface thread reads and writes them.
#include <cstdint>
#include <string>

class Shell;

// Number of points that complete the picks of the kind.
extern std::int32_t dm_SelCount;
// Passed through the click handlers; none reads it.
extern std::int16_t dmFlg;
// Point 1, point 2 and point 3 (the text position), world millimetres.
extern double dm_px1, dm_py1, dm_px2, dm_py2, dm_px3, dm_py3;
// Centre of the picked circle or arc, vertex of an angle, base point of a
// stacked dimension; balloon alignment point.
extern double dm_cx, dm_cy;
// Start and end angle of the picked arc, the directions of an angle's
// lines and then its arc; balloon alignment angle; finish-mark angle.
extern double dm_sa, dm_ea;
// Radius of the picked circle or arc, or of the angle arc.
extern double dm_srd;
// Point 1 and the dimension angle as they were when a progressive
// reference line was taken.
extern double dm_beforex1, dm_beforey1, dm_beforeAng;
// The two leader lengths of an angle dimension.
extern double dm_le1, dm_le2;
// Direction of a diameter drawn across its circle: 1 horizontal,
// 2 vertical, 3 following the pointer; 0 the leader form.
extern std::int32_t dm_diaDirection;
// The two lines of an angle, from the last element down: the first
// line's start x, start y, end x, end y, then the second line's.
extern double DimWorkPoints[8];
// The value text last handed to the text bar by an angle or
// relative-coordinate preview.
extern std::string s_lastDimensionText;
// The text the program last put into the text bar (ShowTextBarText);
// another text there is the user's.
extern std::string s_programTextBarText;
// The text kind the text tool hands to the document (always 0).
extern std::int32_t txt_type;

// Puts text into the text bar (and so into the current text, which the
// records of the dimension, symbol and text tools take) as the program's
// text.
void ShowTextBarText(const std::string& text);
// Whether the current text is not the one the program put there: typed by
// the user (or added by a command of theirs). The dimension previews and
// the confirmation keep such a text instead of the measured value until
// the dimension is placed or a command puts its own text there.
bool DimensionTextTyped();

// Adds the dimension and symbol commands of the menus and the tool bar
// (the mode, the kinds with their pick counts and starting texts, the
// tolerance text) to the frame's command table.
void RegisterDimensionFrameCommands(Shell& shell);
// Runs the command of dimension kind 12, 13 or 14 again (its picked line
// becomes the new reference); other kinds do nothing.
void RestartDimensionKind(int kind);
