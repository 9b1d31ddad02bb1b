/*
 * Fills and writes the single moves of a milling path. A caller sets a ZUKEI with setLine or
 * setArc and passes it to emit or emitZagri, which write it through the machine template and then
 * time it. The setters touch only their own fields, so a reused record keeps the rest from the
 * move before. The other functions hold the size limits, small sums and messages.
 */
#include "classnc/MillMoves.h"

#include <algorithm>

#include "classnc/MachineTemplate.h"
#include "classnc/MillFeature.h"
#include "classnc/NcFile.h"
#include "platform/messagebox.h"
#include "shapemath/sm_solver.h"

namespace millmoves {

void turn(double x, double y, double cx, double cy, double angle, double& ox, double& oy)
{
    ox = x;
    oy = y;
    gs_cul_Rotation(&ox, &oy, cx, cy, angle);
}

double leastRadial(int code)
{
    switch (code) {
    case MillCode::KeySlot:
    case MillCode::HeelGuide:
        return 0.05;
    case MillCode::USlot:
    case MillCode::Pocket:
    case MillCode::LongHole:
    case MillCode::PunchStopper:
        return 0.5;
    default:
        return 0.0;
    }
}

bool belowRadial(double radial, double least)
{
    constexpr double Tolerance = 1e-9;
    return radial < least - Tolerance;
}

bool ringFits(double offset) { return !belowRadial(offset, LeastRing); }

int halfFeed(int feed) { return std::max(1, feed / 2); }

double normalAngle(double a)
{
    if (a < 0.0)
        return a + 360.0;
    if (a > 360.0)
        return a - 360.0;
    return a;
}

void setLine(ZUKEI& move, double ex, double ey, int g, int layer, double feed)
{
    move.type = FigureKind::Line;
    move.ex = ex;
    move.ey = ey;
    move.ltype = g;
    move.layer = layer;
    move.lwidth = static_cast<int>(feed);
}

// ex, ey and lwidth are not set here: an arc written after setLine with the same record still
// carries that line's end point and feed.
void setArc(ZUKEI& move, int type, double cx, double cy, double r, double sa, double ea, int g, int layer)
{
    move.type = type;
    move.sx = cx;
    move.sy = cy;
    move.r = r;
    move.sa = sa;
    move.ea = ea;
    move.ltype = g;
    move.layer = layer;
}

void emit(NcFile& file, MachineTemplate& machine, ZUKEI& move)
{
    machine.WriteMotionLine(file, move);
    machine.AddMachiningTime(move);
}

void emitZagri(NcFile& file, MachineTemplate& machine, ZUKEI& move)
{
    machine.WriteMillMotionLine(file, move);
    machine.AddMachiningTime(move);
}

void showAndWrite(NcFile& file, const std::string& text)
{
    platform::messageBox(text);
    std::size_t start = 0;
    // The last line needs no newline: its end becomes text.size(), start then passes the size and
    // the loop stops.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        if (!line.empty())
            file.writeText("(" + line + ")\n");
        start = end + 1;
    }
}

} // namespace millmoves
