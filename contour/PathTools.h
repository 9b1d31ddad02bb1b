#pragma once
// The NC path tools: the figure table is the NC path (its order the
// cutting order, each figure's own direction the cutting direction, a
// circle starting at its start angle, bits 1 and 2 of flag1 the
// compensation), and these tools edit exactly that. None of them adds or
// deletes a figure, and none has an undo: they change the table in place.
#include "core/CommandModes.h"

class DrawingWindow;

namespace pathtool {
// Command codes of the tools.
constexpr int StartPointCode = mode::StartPointChange;
constexpr int ReverseCode = mode::LineReverse;
constexpr int PathOrderCode = mode::PathOrder;
constexpr int CircleStartCode = mode::CircleStartPoint;
} // namespace pathtool

// cmd::StartPointChange: picks change the start point of a closed chain
// (or a circle).
void OnStartPointChange(DrawingWindow& view);
// cmd::LineReverse: picks reverse a chain.
void OnLineReverse(DrawingWindow& view);
// cmd::HeightSort: the blocks of the selection by falling start height.
void OnHeightSort(DrawingWindow& view);
// cmd::DirectionDisplay: toggles the direction display (on: the end-point
// markers off).
void OnDirectionDisplay(DrawingWindow& view);
// cmd::ConnectFigures: joins and orients the selected lines, arcs and circles.
void OnConnectFigures(DrawingWindow& view);
// cmd::CompensateLeft, cmd::CompensateRight, cmd::CompensateRelease:
// compensation of the selected figures, after asking.
void OnCompensateLeft(DrawingWindow& view);
void OnCompensateRight(DrawingWindow& view);
void OnCompensateRelease(DrawingWindow& view);

// Pick steps with the picked figure's index (0 none) and the click in
// pixels; 1 when the step did its work, else 0.
int PickStartPointChange(DrawingWindow& view, int index, int px, int py);
int PickCircleStartPoint(DrawingWindow& view, int index, int px, int py);
int PreviewCircleStartPoint(DrawingWindow& view, int px, int py);
int FinishCircleStartPoint(DrawingWindow& view);
int PickReverseLine(DrawingWindow& view, int index);
int PickPathOrder(DrawingWindow& view, int index);
