#pragma once
// Figure records: the builders that stamp a record with a kind and its
// geometry, the library's current attributes for new lines, arcs and
// circles, the geometry part CULGEO, direction reversal, the swaps that
// reorder the figure table with its three flag arrays, the gathering of
// the selection into one block, the edit-eligibility test and the
// property box.
//
// A figure table is passed as the record array (1-based, element 0 holds
// no figure), the displayed, selected and masked arrays of the same
// indexing, and the figure count.
#include <cstdint>

#include "figure_record/figure_record.h"
#include "platform/colorref.h"
#include "shapemath/export.h"

// The geometry part of a figure record: the kind and the nine doubles in
// the order of ZUKEI.
struct CULGEO {
    std::int32_t type;
    double sx, sy, sz;
    double ex, ey, ez;
    double r;
    double sa, ea;
};
static_assert(sizeof(CULGEO) == 80, "CULGEO is the 80-byte geometry part of a record");

// --- builders: each returns the record it was given; fields not named keep
// their values ---------------------------------------------------------------

// A line (101); the three flag words are cleared.
SM_API ZUKEI* gs_SetDxfLine_line(ZUKEI* z, double x1, double y1, double x2, double y2);
// A line (101); the flag words are kept.
SM_API ZUKEI* gs_setdxf_line(ZUKEI* z, double x1, double y1, double x2, double y2);
// An arc (122) of centre (cx, cy); flag words cleared.
SM_API ZUKEI* gs_SetDxfLine_arc(ZUKEI* z, double cx, double cy, double r, double sa, double ea);
// A circle (123), sa 0 and ea 360; flag words cleared.
SM_API ZUKEI* gs_SetDxfLine_circle(ZUKEI* z, double cx, double cy, double r);
// A symbol (252): sx d1, sy d2, ex d3, ey d4, sa d5, ea d6, sz d7, ez d8;
// flag words cleared. The int is not read.
SM_API ZUKEI* gs_SetDxfLine_symb(ZUKEI* z, double d1, double d2, double d3, double d4, double d5,
                                 double d6, double d7, double d8, int unused);
// A dimension (270), the values placed as for a symbol; flag words cleared.
SM_API ZUKEI* gs_SetDxfLine_dim(ZUKEI* z, double d1, double d2, double d3, double d4, double d5,
                                double d6, double d7, double d8, int unused);
// A text (386) at (x, y), copied to (ex, ey); r the height, sa the angle,
// ea the second value; flag words cleared. The ints are not read.
SM_API ZUKEI* gs_SetDxfLine_txt(ZUKEI* z, double x, double y, double h, int unused1, int unused2,
                                double a, double b, int unused3);

// --- current attributes ----------------------------------------------------

// Stores the current attributes: heights, layer, line type, width, colour.
// Before the first call they are heights 0, layer 2, line type 0, width 0
// and white.
SM_API void gs_DxfSetAttribute(double z1, double z2, int layer, int ltype, int width,
                               COLORREF colour);
// Gives the record the current heights (sz, ez), layer, line type, width
// and colour, and an empty text.
SM_API void gs_DxfGetAttribute(ZUKEI* z);
// Gives the record the current layer, width, colour and heights (not the
// line type). Returns 1.
SM_API int gs_DxfSetAttr(ZUKEI* z);
// Gives the record these heights, layer, width and colour (the line type
// argument is not read). Returns 1.
SM_API int gs_DxfSetAttri(ZUKEI* z, double z1, double z2, int layer, int unused, int width,
                          COLORREF colour);
// Copies layer, line type, width and colour from src to dst. Returns 1.
SM_API int gs_DxfSetAttri2(ZUKEI* dst, const ZUKEI* src);
SM_API int gs_DxfSetAttribute2(ZUKEI* dst, const ZUKEI* src);

// --- geometry part, direction and order ------------------------------------

// dst's kind and nine doubles := src's. Returns 1.
SM_API int gs_setCulPSwapToDxf(ZUKEI* dst, CULGEO src);
// dst := src's kind and nine doubles. Returns 1.
SM_API int gs_setCulPSwapFromDxf(CULGEO* dst, ZUKEI src);
// Does nothing; returns 1.
SM_API int gs_setArcAngle(int a, int b, int c, int d);
// Reverses a figure: a line exchanges its ends, an arc or circle exchanges
// sa and ea and negates r. Spline and chain points (104, 105, 111, 112)
// are left alone and give 0; every other kind gives 1.
SM_API int gs_DirectReverse(ZUKEI* z);
// Turns an arc or circle with a negative radius into the same figure run
// counter-clockwise.
SM_API void gs_DirectionArcReverseChk(ZUKEI* z);
// Exchanges two records (text included) and the three pairs of flags.
// Returns 1.
SM_API int gs_DxfSwap(ZUKEI* a, ZUKEI* b, int* a1, int* b1, int* a2, int* b2, int* a3, int* b3);
// Exchanges two records. Returns 1.
SM_API int gs_DxfSwapD(ZUKEI* a, ZUKEI* b);
// Moves record n + 1, with its flags, to index pos; records pos..n move up
// by one. Nothing moves when pos is n + 1 or more, or below 1. Returns n + 1.
SM_API int gs_ZukeiSwap(ZUKEI* figs, int* f1, int* f2, int* f3, int n, int pos);
// Gathers the selected, unmasked figures of a kind below 141 (spline and
// chain points only when allowPoints is non-zero) into one block that
// starts at the lowest gathered index, in their former order. *st and *ed
// give the block (10000 and 9999 when nothing is gathered). At most 19,999
// figures are gathered; when more are selected, a warning says so once.
// Returns how many were gathered.
SM_API int gs_GetSelectLine(ZUKEI* figs, int* displayed, int* selected, int* masked, int count,
                            int allowPoints, int* st, int* ed);
// Between an open and its close, the warning of gs_GetSelectLine is shown
// at most once, however often the selection is gathered: a command that
// gathers it again (to put it in order, then to offset it, or once per
// pass) tells the user of the limit once. Opens may nest; the outermost
// pair counts.
SM_API void gs_SelectLimitWarnOnceOpen();
SM_API void gs_SelectLimitWarnOnceClose();
// Holds one open for the lifetime of a command.
class SelectLimitWarningOnce {
public:
    SelectLimitWarningOnce() { gs_SelectLimitWarnOnceOpen(); }
    ~SelectLimitWarningOnce() { gs_SelectLimitWarnOnceClose(); }
    SelectLimitWarningOnce(const SelectLimitWarningOnce&) = delete;
    SelectLimitWarningOnce& operator=(const SelectLimitWarningOnce&) = delete;
};
// True when the figure may take part in an edit of the level: 1 lines;
// 2 also arcs; 3 also circles; 4 also spline points (104, 105); 5 also
// kind 111. Every kind but the line needs |r| >= 0.001, and every figure an
// NC length of at least 0.001.
SM_API bool gs_GeoEditOnlyLineChk(const ZUKEI* z, int level);
// Shows the figure's kind, geometry (relative to (ox, oy)), attributes and
// flags in a message box; nothing for an empty or deleted record.
SM_API void gs_propaty(const ZUKEI* z, int n, double ox, double oy);
