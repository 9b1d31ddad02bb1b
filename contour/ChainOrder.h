#pragma once
// The order in which the contour NC run takes the selection: the offset
// engine cuts consecutive figures that meet as one chain, so the figures
// that join into one chain are put next to each other, in the order in
// which they follow one another.
class CqelcadDoc;

// Gathers the selection into one block (as the offset engine does) and
// orders it chain by chain. The chains come in the table order of their
// first figures. A chain with an open end starts at the first figure
// (in table order) that has one and runs away from it; a closed chain
// starts at its first figure in that figure's own direction. Each next
// figure is the one that meets the end reached, at its start where one
// does (then it keeps its direction), else at its end (then it is
// reversed); of several, the first in table order. Figures meet when
// their ends are nearer than tol. A chain already in this order stays as
// it is.
void OrderSelectionInChains(CqelcadDoc& doc, double tol);

// Whether the selection holds a line, arc or circle that is not masked
// and has a length: what a contour, hatch or zigzag run works on.
bool SelectionHoldsOutline(const CqelcadDoc& doc);
