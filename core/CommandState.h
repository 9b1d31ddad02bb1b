#pragma once
// The command state of the drawing program: the current command code, the
// rubber-band kind, the step flags and the figures picked by the current
// step. Menu and toolbar commands set them; the view's mouse handlers and
// the click dispatcher carry the command out; Esc resets them. They are
// plain process-wide variables read and written by every subsystem on the
// one user-interface thread.
#include <cstdint>

// Current command code (0 none) and the previous one, which steps that end
// a temporary mode return to.
extern std::int32_t qelCADCommandFlg;
extern std::int32_t beforeCommandFlg;

// Rubber-band kind: 0 none, 1 line, 2 rectangle, 3 circle, 6 text,
// 12 rotated rectangle, 31 print frame. 2 at start-up.
extern std::int16_t m_flgraver;
// Screen operation of the right button: 102 zoom window (at start-up),
// 103 pan, anything else none.
extern std::int16_t crtCommandFlg;

// Button state: left down (also held by the two-click option), right down,
// Ctrl held at the last left press or release.
extern std::int32_t m_LDragFlg;
extern std::int32_t m_RDragFlg;
extern std::int32_t m_CtrlKeyFlg;

// Step flags.
extern std::int32_t fx_mStPos;     // a start point has been taken
extern std::int32_t fx_mSelect;    // a pick step is pending
extern std::int16_t fx_mPopMenu;   // non-zero: no context menu; chooses the right-button finisher
extern std::uint8_t fx_mMoveMous;  // all points of a dimension are collected
extern std::uint8_t fx_mUndo;      // a document-changing step ran: Esc may undo it

// Click counter of the two-click drawing option (1 first, 2 second click).
extern std::int16_t m_2PointMouseCount;

// Figures referenced by the current step.
extern std::int32_t aline;
extern std::int32_t bline;
extern std::int32_t cline;

// Dimension and symbol kind, and the dimension and symbol step state.
extern std::int32_t dm_type;
extern std::int32_t dm_count;
extern std::int32_t dm_ST;
extern std::int32_t dm_Sel;
extern std::int32_t dm_removeflg;

// Pick distance in millimetres, copied from the pick tolerance at every pick.
extern double setSelectLength;

// The three-point flag of the circle construction: the first stage of a
// three-point circle has stored its pair.
extern std::uint8_t pflg;

// Set while the drawing is printed; figures are then drawn in black when
// the monochrome option is on.
extern std::int32_t ImegePrint_flg;
