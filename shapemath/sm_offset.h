#pragma once
// Offset support: moving one element of a contour by the offset distance
// and telling whether it survives, shortening a line or an arc at one end,
// compacting a range of the figure table after elements were deleted, and
// a diagnostic log of a range of chained figures. None of them keeps
// state or reads the library's settings.
//
// Moving "to the right" means to the right of the element's direction of
// travel: a counter-clockwise arc (r > 0) runs from sa to ea, a clockwise
// one (r < 0) from sa to ea the other way round.
#include "figure_record/figure_record.h"
#include "shapemath/export.h"

// Moves one element d to the right. A line (101) moves both ends; an arc
// or circle (122, 123) takes the radius r + d and survives only when the
// radius keeps its sign (zero counts as positive) and |r + d| >= minR (the
// record keeps the new radius either way). The outputs receive the new
// start and end point. Other kinds stay unchanged and survive.
SM_API bool gs_OffsetGeoElementDelChk(ZUKEI* fig, double d, double minR, double* sx, double* sy,
                                      double* ex, double* ey);

// end = 1 names the start, any other value the end. A line's point moves
// len towards the other end (a negative len lengthens the line). Returns 1.
SM_API int gs_OptmaizCulExpoundLine(ZUKEI* fig, int end, double len);
// The arc's end moves along the arc towards the other end by an arc
// length |len|, in either direction of travel; the angles are not brought
// back into any range. An arc of radius 0 stays as it is.
SM_API void gs_OptmaizCulExpoundArc(ZUKEI* fig, int end, double len);
// A line (101) or an arc (122) as above; every other kind is left alone.
SM_API void gs_OptmaizCulExpound(ZUKEI* fig, int end, double len);

// Compacts st..ed: arcs with |r| < 0.001 are marked deleted (kind -1),
// then every empty or deleted record (kind below 2) changes places, with
// its flags, with the next record of kind 1 or more, so the kept records
// close up in their order and the holes end behind them. Returns the count
// less the holes of st..ed (records of kind 0 or below); st > ed gives the
// count.
SM_API int gs_OffsetCondens(ZUKEI* figs, int* disp, int* sel, int* mask, int count, int st, int ed);

// Writes the log of the chain st..ed into the current folder, in the file
// the code names ("0k_004Mastr.log" for 10, ..., "0k_011Mastr.log" for any
// code without a file of its own): kind and radius of every figure, the
// gap between each figure's end and the next one's start, the gaps above
// 0.001 in detail, and the number of pairs and the largest gap. An
// existing file is replaced. The last argument is not read. A file that
// cannot be written is reported in the standard file-error box.
SM_API void gs_OffsetLogFileLsit(const ZUKEI* figs, int code, int st, int ed, double unused);
