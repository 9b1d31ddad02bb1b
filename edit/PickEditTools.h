#pragma once
// The pick-edit tools of the view: each takes one figure (the trim two)
// with a left click, previews on mouse moves and writes the change at the
// right-button release. The indices and step values live in the command
// state (aline, bline, dm_type, dm_px1 ...), the copies for the Esc undo
// in the document's work records.
#include "figure_record/figure_record.h"

class DrawingWindow;
class Shell;
namespace platform {
class DrawContext;
}

// ---- extend and shorten (code 241)
int PickExtendFigure(DrawingWindow& view, int index, int px, int py);
int PreviewExtend(DrawingWindow& view, int px, int py);
int FinishExtend(DrawingWindow& view, int px, int py);

// ---- divide at a point (code 242)
int PickDivideFigure(DrawingWindow& view, int index, int px, int py);
int PreviewDivide(DrawingWindow& view, int px, int py);
// 1 points found and marked on dc, 2 a point falls outside the figure,
// 0 the inputs do not fit the figure.
int ComputeDivision(platform::DrawContext* dc, ZUKEI* fig, int px, int py, double length,
                    double distance, int side, int mode);
int FinishDivide(DrawingWindow& view, int px, int py);

// ---- single-figure offset (243) and move correction (244)
int PickOffsetFigure(DrawingWindow& view, int index, int px, int py);
int PreviewOffset(DrawingWindow& view, int px, int py);
int FinishOffset(DrawingWindow& view, int px, int py);
// Turns record (a copy of the picked figure) into its offset copy on the
// pointer's side; the signed distance used is written back. False when an
// arc or circle would lose its radius (no copy is made of it).
bool MakeOffsetCopy(ZUKEI* record, double* distance, int px, int py, int dragging);

// ---- trim (code 248)
int PickTrimFigures(DrawingWindow& view, int index, int px, int py);
int PreviewTrim(DrawingWindow& view, int first, int second, int px, int py);
int FinishTrim(DrawingWindow& view, int px, int py);
// Choosing a trim command starts again with the first figure.
void ResetTrimPicks();
// Adds the trim commands to the frame's table: cmd::Trim1 and
// cmd::DrawPopupTrim1 trim mode 1, cmd::Trim2 and cmd::DrawPopupTrim2
// mode 2, each entering code 248 from its first pick.
void RegisterTrimFrameCommands(Shell& shell);

// ---- chamfer (code 247)
int PickEdgeFigure(DrawingWindow& view, int index, int px, int py, double sx, double sy);
int PickEdgeFigures(DrawingWindow& view, int first, int second, int px, int py);
int SetupEdge(DrawingWindow& view, int first, int second, int px, int py);
// The point at the chamfer size from the common end of fig (which 1 the
// first figure of the pair, 2 the second); an arc's new angle goes to the
// matching out-parameter.
void ChamferPointOnFigure(const ZUKEI* fig, double* x, double* y, double* newStartAngle,
                          double* newEndAngle, double size, int matchCode, int which);
int PreviewEdge(DrawingWindow& view, int first, int second, int px, int py);
int FinishEdge(DrawingWindow& view, int px, int py);
