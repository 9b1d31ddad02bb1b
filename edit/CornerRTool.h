#pragma once
// The corner R tool (code 246): rounds the corner where two lines or arcs
// meet end to end with a tangent arc of the typed radius. The arc carries
// the corner mark (bit 1 of flag3) and keeps the sharp corner in its ex,
// ey, so that a later click releases it (radius 0) or rounds it anew. The
// release and the messages serve the chamfer tool (247) too, whose lines
// keep their corner in sa, ea.
#include <array>
#include <cstdint>

#include "figure_record/figure_record.h"

class DrawingWindow;

// Click that snapped onto an end point (x, y) of figure index. Returns 0.
int SelectCornerRReference(DrawingWindow& view, int index, int px, int py, double x, double y);
// Run after a left release of code 246: the end-pair code, 0 on failure.
int CreateCornerR(DrawingWindow& view, int first, int second);
int PrepareCornerR(DrawingWindow& view, int first, int second);
// 1 released or converted, 0 nothing done, -1 refused for this command.
int ReleaseCornerFigure(DrawingWindow& view, int index);
bool ConvertArcToCorner(DrawingWindow& view, ZUKEI arc);
// The neighbours of arc touching its start side and its end side.
bool FindArcNeighbours(ZUKEI* figures, int* displayed, int* selected, int* masked, int count,
                       ZUKEI arc, int* first, int* second);
bool IsSameFigure(ZUKEI a, ZUKEI b);
// 1 the start of fig lies within 0.01 of (x, y), 2 its end, 0 neither.
int FigureEndAtPoint(const ZUKEI* fig, double x, double y);
void MoveNearerEndTo(ZUKEI* fig, double x, double y);
void ShowCornerMessage(DrawingWindow& view, int code);
// The right-button confirmation: 1 done, 0 nothing done.
int FinishCornerR(DrawingWindow& view, int first, int second);
// Arms Esc for a corner step that changed the table after saving work
// records 1, 2 and 3 from figures first, second and third (0 none).
void ArmCornerUndo(DrawingWindow& view, int first, int second, int third);

// What the corner R and chamfer steps keep between them: the outcome of the
// last step (-1, 0 or 2), and the figures work records 1, 2 and 3 were
// taken from as the step that armed Esc left them, so that Esc writes each
// record back into its own figure whatever later clicks did to aline,
// bline and cline.
struct CornerToolState {
    std::int16_t result = 0;
    std::array<int, 3> undoFigures{};
};
CornerToolState& CornerState();
// The Esc step of 246 and 247: the table back to its saved count, the work
// records back into their figures and a released corner figure back.
void UndoCornerStep(DrawingWindow& view);
