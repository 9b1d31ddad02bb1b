#pragma once
// Move, rotate, mirror and scale of the selected figures with the values
// the move dialog has put into the move settings. Move, rotate and mirror
// can append copies; scaling works on the figures themselves.
#include "figure_record/figure_record.h"

class CqelcadDoc;
class DrawingWindow;

void OnMoveSelection(DrawingWindow& view);
void OnRotateSelection(DrawingWindow& view);
void OnMirrorSelection(DrawingWindow& view);
void OnScaleSelection(DrawingWindow& view);

// Scales the selected figures by scale about (cx, cy): lines, arcs,
// circles, texts and dimensions (an angle or relative-coordinate
// dimension keeps its second point); any other selected kind is left and
// deselected. copies and flag are not read. Returns count.
int ScaleSelection(ZUKEI* figures, int* displayed, int* selected, int* masked, int count,
                   int copies, double cx, double cy, double scale, int flag);

// Whether n more figures fit within the append limit of the table.
bool FitsAppendLimit(const CqelcadDoc& doc, long long n);
