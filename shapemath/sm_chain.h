#pragma once
// Chains and path ordering. A chain is a run of figures (lines and arcs)
// that stand one after another in the figure table and meet end to end;
// the program keeps no other chain structure. These functions test whether
// two figures meet, find the chain around a figure, orient and join
// chains, reorder the table (picked chains behind earlier picks, selected
// chains by height, a closed chain rotated to a new first figure) and
// animate a tool circle along one figure.
//
// A figure table is the record array (1-based, element 0 holds no figure),
// the displayed, selected and masked arrays of the same indexing and the
// figure count. Figures move only by exchanging whole records together
// with their three flags; nothing here creates or deletes a figure.
//
// Two points meet when their single-precision distance (gs_Getlength) is
// strictly below the tolerance.
#include "figure_record/figure_record.h"
#include "shapemath/export.h"
#include "shapemath/sm_figure_math.h"

namespace platform {
class DrawContext;
}

// End codes of a connection test of figure a against figure b, tried in
// this order; the first that holds wins.
namespace ChainCode {
constexpr int None = 0;
constexpr int EndStart = 21;    // end of a meets start of b
constexpr int EndEnd = 22;      // end of a meets end of b
constexpr int StartStart = 11;  // start of a meets start of b
constexpr int StartEnd = 12;    // start of a meets end of b
} // namespace ChainCode

namespace sm {
// How the end points a of one figure meet the end points b of another: a
// ChainCode, the tests in the order above; two points meet when their
// single-precision distance is strictly below tol.
inline int ChainCodeOfEnds(const EndPoints& a, const EndPoints& b, double tol)
{
    if (Length(a.ex, a.ey, b.sx, b.sy) < tol)
        return ChainCode::EndStart;
    if (Length(a.ex, a.ey, b.ex, b.ey) < tol)
        return ChainCode::EndEnd;
    if (Length(a.sx, a.sy, b.sx, b.sy) < tol)
        return ChainCode::StartStart;
    if (Length(a.sx, a.sy, b.ex, b.ey) < tol)
        return ChainCode::StartEnd;
    return ChainCode::None;
}
} // namespace sm

// How figure a meets figure b: a ChainCode. Lines and spline points (101,
// 104, 105) give their points directly, arcs and circles (122, 123) the
// points at sa and ea. Any other kind of b never meets; any other kind of a
// stands at (9999.9876, 9999.9876). An arc or circle a of radius exactly 0
// shows "gs_ChkChainLine  RAD=0 " first. The two int pointers are not read
// or written.
SM_API int gs_ChkChainLine(ZUKEI a, ZUKEI b, int* unused1, int* unused2, double tol);

// Marks the chain around figure start in sel and gives its first and last
// index: the walk goes forward and backward while neighbours meet (any end
// code), never past a figure of kind 104 in the walk's direction, and ends
// after a masked neighbour, which still belongs to the chain. disp is not
// read. Returns 1, or 0 (nothing changed) for a start outside 1..count.
SM_API int gs_SrchSelectLinef2(ZUKEI* figs, int* disp, int* sel, int* mask, int count, int start,
                               int* first, int* last, double tol);
// The same with the tolerance 0.01 and no mask test, walking only over
// displayed figures; the walk begins only when the start figure is
// displayed (it is marked in any case).
SM_API int gs_SrchSelectLinef(ZUKEI* figs, int* disp, int* sel, int count, int start, int* first,
                              int* last);

// Orients st..ed pair by pair so that each figure runs on from the end of
// its predecessor: code 11 reverses the first of the pair, 12 both, 22 the
// second. Only the geometry is turned; attributes and flags stay. Returns
// how many pairs needed a reversal. disp, sel, mask and count are not read.
SM_API int gs_DirectLine2(ZUKEI* figs, int* disp, int* sel, int* mask, int count, int st, int ed,
                          double tol);
// Gathers the selection into one block (gs_GetSelectLine, without spline
// points) and orients it as gs_DirectLine2 does.
SM_API int gs_DirectLine(ZUKEI* figs, int* disp, int* sel, int* mask, int count, double tol);

// Reorders st..ed into a chain: open ends (lines and arcs that meet no
// later figure) are brought forward, then each line or arc is followed by
// the first later figure that meets it. Orientation is left to
// gs_DirectLine. The unnamed int is not read. Returns 0.
SM_API int gs_JoinLine2(ZUKEI* figs, int* disp, int* sel, int* mask, int unused, int st, int ed,
                        double tol);
// Gathers the selection as gs_DirectLine does and joins it; returns the
// number of figures gathered.
SM_API int gs_JoinLine(ZUKEI* figs, int* disp, int* sel, int* mask, int count, double tol);

// Common end of segments a and b (closer than 0.01): 1 a1-b1, 2 a1-b2,
// 3 a2-b1, 4 a2-b2; the last pair that meets wins and a's end of it is
// written. 0 leaves the point unchanged.
SM_API int gs_GetSamePointType(double ax1, double ay1, double ax2, double ay2, double bx1,
                               double by1, double bx2, double by2, double* x, double* y);

// The path-order pick: selects the chain through figure pick (as
// gs_SrchSelectLinef finds it) and, when figures were selected before,
// moves it right behind the first run of selected figures, so the chains
// stand in the order they were picked. Returns 1, or 0 for a pick outside
// 1..count.
SM_API int gs_PathMoSelSort(ZUKEI* figs, int* disp, int* sel, int* mask, int count, int pick);
// Moves the block st..ed behind the figures up to total: ed + 1 .. total
// move down to st, the block ends at total. The scratch base and the
// unnamed int are not needed: the move works in place. Returns 1.
SM_API int gs_DxfLineBlockSort(ZUKEI* figs, int* disp, int* sel, int* mask, int scratchBase,
                               int st, int ed, int unused, int total);
// Orders the blocks of selected figures (runs of selected figures of one
// start height sz) from the highest to the lowest; blocks of equal height
// keep their order. With nothing selected, "Non Selection". Returns 1.
SM_API int gs_PathHightSort(ZUKEI* figs, int* disp, int* sel, int* mask, int count);

// Rotates the closed chain through figure pick (gs_SrchSelectLinef2, 0.01)
// in place so that pick becomes its first figure. An open chain shows
// "An Open Line cannot be changed.  %d" with the kind of its last figure
// and gives 0. x and y are not read. Returns 1 when rotated.
SM_API int gs_LineStartPointChenge(ZUKEI* figs, int* disp, int* sel, int* mask, int count,
                                   int pick, double x, double y);

// Draws circles of the tool radius along one line, arc or circle on the
// drawing surface, pausing pauseMs milliseconds after each: a line gets
// one every step from its start (the start included), an arc or circle
// n = floor(length / step) circles at equal angles, the end point left out
// (a circle's length counts as 2 * 3.14 * |r|). Other kinds, and a step
// that is not positive, draw nothing. Returns 1.
SM_API int gs_CLPathShow(platform::DrawContext* dc, const ZUKEI* fig, double step,
                         double toolRadius, int pauseMs);

#if defined(SHAPEMATH_BUILD)
// Inside the library only: the connection test and the chain walk, shared
// with the zigzag connection.
namespace sm_chain_detail {

// The two end points of a figure as the connection test sees them.
struct ChainEnds : sm::EndPoints {
    bool known = false;  // false: a kind that never meets as figure b
};
ChainEnds chainEnds(const ZUKEI& fig);
// gs_ChkChainLine on records held by the caller.
int chainCode(const ZUKEI& a, const ZUKEI& b, double tol);

// The chain walk without marking: first and last index of the run around
// start. With disp given, the walk uses only displayed figures (and starts
// only from a displayed one); with mask given, it ends after a masked
// neighbour.
void chainRun(const ZUKEI* figs, const int* disp, const int* mask, int count, int start,
              double tol, int* first, int* last);

} // namespace sm_chain_detail
#endif
