// Ring paths of the features made of straight sides and half circles: the
// U slot, the long hole, the key slot and the punch stopper. Every ring
// starts with a compensation-start line; after the last ring a line with
// compensation cancel leads back. Half circles are written with I and J:
// an R word leaves the centre to the chord, which rounding of the end
// points shortens, and the control then moves the centre off the slot.
#include "classnc/MachineTemplate.h"
#include "classnc/MillFeature.h"
#include "classnc/MillMoves.h"
#include "shapemath/sm_solver.h"

using millmoves::emit;
using millmoves::normalAngle;
using millmoves::setArc;
using millmoves::setLine;
using millmoves::turn;

namespace {

constexpr int CancelFeed = 200;

// Writes the moves of one slot in local axes turned by the feature angle
// about a pivot.
class SlotWriter {
public:
    SlotWriter(NcFile& file, ZUKEI& move, const MillFeatureParams& p, MachineTemplate& machine,
               double px, double py, bool climb)
        : m_file(file), m_move(move), m_p(p), m_machine(machine), m_px(px), m_py(py), m_climb(climb)
    {
    }

    void line(double ux, double uy, int g, int layer, double feed, bool marked)
    {
        mark(marked);
        double ex = 0, ey = 0;
        turn(ux, uy, m_px, m_py, m_p.AN, ex, ey);
        setLine(m_move, ex, ey, g, layer, feed);
        emit(m_file, m_machine, m_move);
        m_move.sx = ex;
        m_move.sy = ey;
    }
    void startRing(double ux, double uy) { line(ux, uy, 44 - m_p.arcG, 4, m_p.FE, false); }
    void side(double ux, double uy, bool marked = true) { line(ux, uy, 1, 1, m_p.FE, marked); }

    // An arc about the local centre (ucx, ucy) from sa to ea degrees
    // (already including the feature angle).
    void arc(double ucx, double ucy, double r, double sa, double ea, int layer, bool marked)
    {
        mark(marked);
        double cx = 0, cy = 0;
        turn(ucx, ucy, m_px, m_py, m_p.AN, cx, cy);
        const double a = normalAngle(sa), b = normalAngle(ea);
        setArc(m_move, FigureKind::Arc, cx, cy, r, a, b, m_p.arcG, layer);
        m_move.lwidth = m_p.FE;
        double sx = 0, sy = 0, ex = 0, ey = 0;
        gs_ArcEdgePoint(cx, cy, r, a, b, &sx, &sy, &ex, &ey);
        emit(m_file, m_machine, m_move);
        m_move.sx = ex;
        m_move.sy = ey;
    }
    void climbMore()
    {
        if (m_climb)
            m_move.ez -= 0.2;
    }

private:
    void mark(bool marked)
    {
        if (marked && m_climb)
            m_move.ez -= 0.05;
    }

    NcFile& m_file;
    ZUKEI& m_move;
    const MillFeatureParams& m_p;
    MachineTemplate& m_machine;
    double m_px, m_py;
    bool m_climb;
};

bool screwUp(const MillFeatureParams& p) { return p.fin != 1 && (p.TY == 5 || p.TY == 6); }

} // namespace

void MillFeatureMaker::UMillPath(NcFile& file, ZUKEI& move, const MillFeatureParams& p,
                                 MachineTemplate& machine)
{
    const double x = p.ex0, y = p.ey0, s = p.dirsign, LE = p.half;
    SlotWriter w(file, move, p, machine, x, y, screwUp(p));
    w.side(x + LE, y, false);
    for (int k = p.AR - 1; k >= 0; --k) {
        if (!RingIsCut(p, p.r2 - k * p.PK))
            continue;
        const double rho = p.r2 - k * p.PK;
        w.startRing(x + LE, y + s * rho);
        w.side(x, y + s * rho);
        const double a = 90.0 + p.AN, b = 270.0 + p.AN;
        w.arc(x, y, rho, s > 0 ? a : b, s > 0 ? b : a, 3, true);
        w.side(x + LE, y - s * rho);
    }
    w.line(x + LE, y, 1, 5, CancelFeed, false);
    w.line(x, y, 1, 1, CancelFeed, false);
}

void MillFeatureMaker::LongHolePath(NcFile& file, ZUKEI& move, const MillFeatureParams& p,
                                    MachineTemplate& machine)
{
    const double x = p.ex0, y = p.ey0, s = p.dirsign, half = p.half;
    SlotWriter w(file, move, p, machine, x, y, screwUp(p));
    for (int k = p.AR - 1; k >= 0; --k) {
        if (!RingIsCut(p, p.r2 - k * p.PK))
            continue;
        const double rho = p.r2 - k * p.PK;
        w.startRing(x + rho, y);
        w.side(x + rho, y + s * half);
        w.arc(x, y + s * half, rho, p.AN, p.AN + s * 180.0, 3, true);
        w.side(x - rho, y - s * half);
        w.arc(x, y - s * half, rho, 180.0 + p.AN, 180.0 + p.AN + s * 180.0, 3, true);
    }
    w.side(x + p.r2, y);
    w.climbMore();
    w.line(x, y, 1, 5, CancelFeed, false);
}

void MillFeatureMaker::KeySlotPath(NcFile& file, ZUKEI& move, const MillFeatureParams& p,
                                   MachineTemplate& machine)
{
    const double x = p.x, y = p.y, s = p.dirsign, half = p.half;
    SlotWriter w(file, move, p, machine, x, y, screwUp(p));
    for (int k = p.AR - 1; k >= 0; --k) {
        if (!RingIsCut(p, p.r2 - k * p.PK))
            continue;
        const double rho = p.r2 - k * p.PK;
        w.startRing(x - rho, y);
        w.side(x - rho, y - s * half);
        w.arc(x, y - s * half, rho, 180.0 + p.AN, 180.0 + p.AN + s * 180.0, 3, true);
        w.side(x + rho, y + s * half);
        w.arc(x, y + s * half, rho, p.AN, p.AN + s * 180.0, 3, true);
    }
    w.side(x - p.r2, y);
    w.climbMore();
    w.line(x, y, 1, 5, CancelFeed, false);
}

void MillFeatureMaker::PunchStopperPath(NcFile& file, ZUKEI& move, const MillFeatureParams& p,
                                        MachineTemplate& machine)
{
    const double x = p.ex0, y = p.ey0, s = p.dirsign;
    const double R = p.half + p.r2;
    SlotWriter w(file, move, p, machine, x, y, false);
    for (int k = p.AR - 1; k >= 0; --k) {
        if (!RingIsCut(p, p.r2 - k * p.PK))
            continue;
        const double rho = p.r2 - k * p.PK;
        const double Rk = R - k * p.PK;
        move.sx = x;
        move.sy = y;
        w.startRing(x, y + s * Rk);
        const double a = 90.0 + p.AN, b = 270.0 + p.AN;
        w.arc(x, y, Rk, s > 0 ? a : b, s > 0 ? b : a, 3, false);
        w.side(x + rho, y - s * Rk, false);
        w.side(x + rho, y + s * Rk, false);
    }
    w.side(x, y + s * R, false);
    w.line(x, y, 1, 5, CancelFeed, false);
}
