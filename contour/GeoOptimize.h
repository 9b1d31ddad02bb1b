#pragma once
// Repairs of the small flaws that offsetting and trimming leave between
// consecutive figures of a path: overlaps, gaps from rounding, ends that
// miss each other by a few hundredths. The operations work on consecutive
// table entries i and i + 1, take a figure to run from its start to its
// end in path order and treat only lines and arcs.
//
// The end-point judge and setter it uses (SetFigureEndPoint,
// IsPointWithinFigure) come from FigureEndPoints, which the editing tools
// share.
#include "core/FigureEndPoints.h"

namespace platform {
class DrawContext;
class TextFile;
}

class GeoOptimize : public FigureEndPoints {
public:
    // The command code is accepted and not used.
    explicit GeoOptimize(int code);
    GeoOptimize();

    // Trims consecutive offset figures (offset mark set) that cross close
    // to their ends to the crossing; with markWidth both turn cyan.
    // Returns 1. The tolerance is not read.
    int JoinPairs(platform::DrawContext* dc, ZUKEI* figs, int* disp, int* sel, int* mask,
                  long from, long to, int markWidth, double tolerance);
    // Bridges gaps of up to 4.0 after offset figures with a figure of the
    // kind before the gap, inserted between the two: the records from i + 1
    // to the count move one place up. Returns how many were inserted; the
    // caller adds it to its count. Stops with a message when a pair is too
    // short to bridge (see Stopped). showMessages is not read.
    int FillCalculationErrors(platform::DrawContext* dc, ZUKEI* figs, int* disp, int* sel,
                              int* mask, long count, long from, long to, int showMessages,
                              int markWidth, double tolerance);
    // Closes gaps between minimum and maximum by moving the end of the
    // first figure of each pair; logs to "OptAP.log" in the current folder.
    // Returns 1.
    int FuzzyConnect(platform::DrawContext* dc, ZUKEI* figs, long from, long to, double minimum,
                     double maximum, int markWidth, int writeLog, int showMessages);
    // One pair of the above; returns the gap found. log may be null.
    double FuzzyConnectPair(platform::TextFile* log, ZUKEI* first, ZUKEI* second, double minimum,
                            double maximum, int markWidth, int showMessages, int writeLog);

    // Arcs after arc i (from..to) whose start lies within distance of the
    // end of the arc before; the number joined, and the end of the last in
    // endX, endY. Arcs shorter than 1.0 take no part.
    int WalkAdjacentArcs(const ZUKEI* figs, long from, long to, long i, double distance,
                         double tolerance, double* endX, double* endY);

    // True once FillCalculationErrors stopped: its result must not be used.
    bool Stopped() const { return m_Stopped; }

private:
    bool m_Stopped = false;
};
