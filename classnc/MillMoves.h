#pragma once
// Small pieces shared by the milling set-ups and ring paths: turning a
// point, filling the move record, writing a move, and the messages that
// are also written into the program.
#include <string>

#include "figure_record/figure_record.h"

class MachineTemplate;

class NcFile;

namespace millmoves {

// (x, y) turned about (cx, cy) by angle degrees into (ox, oy).
void turn(double x, double y, double cx, double cy, double angle, double& ox, double& oy);
// Feed / 2 toward zero, at least 1.
int halfFeed(int feed);
// An angle brought into 0 to 360 by adding or subtracting 360 once.
double normalAngle(double a);

// The least radial step (tool-centre offset of the outer ring) the set-up
// of a feature accepts: 0.05 for the key slot and the heel guide, 0.5 for
// the U slot, pocket, long hole and punch stopper; 0 for the others.
double leastRadial(int code);
// Whether radial lies below least. Sizes are decimals whose differences
// come out a hair off in binary (8.1 less 8, halved, is a hair below
// 0.05), so a radial within 1e-9 of the limit counts as reaching it.
bool belowRadial(double radial, double least);

// The least tool-centre offset of a ring from the feature's axis. A ring
// nearer the axis than this cannot be written: its arcs print with a
// radius of 0, or with centre offsets that do not close, and the control
// stops on them. The plunge on the axis already cuts such a ring's
// material to within this of the wall.
constexpr double LeastRing = 0.002;
// Whether a ring whose tool centre lies offset from the axis is cut.
bool ringFits(double offset);

// The move becomes a line to (ex, ey) with G code g, format selector
// layer and feed.
void setLine(ZUKEI& move, double ex, double ey, int g, int layer, double feed);
// The move becomes an arc (or full circle) about (cx, cy).
void setArc(ZUKEI& move, int type, double cx, double cy, double r, double sa, double ea, int g, int layer);
// Writes the move through the "[MILLFMT:]" lines and times it.
void emit(NcFile& file, MachineTemplate& machine, ZUKEI& move);
// The same through the "[ZAGRI:]" lines.
void emitZagri(NcFile& file, MachineTemplate& machine, ZUKEI& move);

// Shows text in a message box and writes each of its non-empty lines into
// the program as a comment line, so that none of it can be read as words.
void showAndWrite(NcFile& file, const std::string& text);

} // namespace millmoves
