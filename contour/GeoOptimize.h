#pragma once
// Repairs of the small flaws that offsetting and trimming leave between
// consecutive figures of a path: overlaps, gaps from rounding, ends that
// miss each other by a few hundredths. The operations work on consecutive
// table entries i and i + 1, take a figure to run from its start to its
// end in path order and treat only lines and arcs.
//
// The end-point setter serves the editing tools as well: it judges a
// point as a new start or end of a line or arc and moves the end there.
#include "figure_record/figure_record.h"

namespace platform {
class DrawContext;
class TextFile;
}

class GeoOptimize {
public:
    // The command code is accepted and not used.
    explicit GeoOptimize(int code);
    GeoOptimize();

    // Mode 1 judges (x, y) as a new start of fig, 2 as a new end, giving in
    // remaining the length that would remain (to the end, from the start);
    // -1 sets the start there, -2 the end. A line judges by the distance
    // from its infinite line (below 0.1), an arc by the distance from its
    // circle (within 0.1; an arc's angles are first brought into 0..360 in
    // the record). Returns 1 when judged on, or after a set; 0 for any
    // kind but lines and arcs. The tolerance is not read.
    static int SetFigureEndPoint(ZUKEI* fig, double x, double y, int mode, double tolerance,
                                 double* remaining);
    // 1 when (x, y) lies on fig strictly between its ends, with the
    // figure's length and the lengths from the point to the end and from
    // the start to the point.
    static int IsPointWithinFigure(const ZUKEI* fig, double x, double y, double* length,
                                   double* toEnd, double* fromStart);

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
