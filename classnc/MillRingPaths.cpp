// Ring paths of the counterbore, the pocket and the heel guide: rings from
// the inside out, the first starting cutter radius compensation, the end
// cancelling it.
#include "classnc/MachineTemplate.h"
#include "classnc/MillFeature.h"
#include "classnc/MillMoves.h"
#include "classnc/NcFile.h"

#include <cmath>

using millmoves::emit;
using millmoves::emitZagri;
using millmoves::setArc;
using millmoves::setLine;
using millmoves::turn;

namespace {

// Screw-up: the rings of a roughing pass climb as they go.
bool screwUp(const MillFeatureParams& p) { return p.fin != 1 && (p.TY == 5 || p.TY == 6); }

constexpr int CancelFeed = 200;

} // namespace

void MillFeatureMaker::CounterboreRings(NcFile& file, ZUKEI& move, const MillFeatureParams& p,
                                        MachineTemplate& machine)
{
    for (int k = p.AR - 1; k >= 1; --k) {
        if (!millmoves::ringFits(p.radial - k * p.PK))
            continue;
        const double rho = p.radial - k * p.PK;
        setLine(move, p.ex0, p.ey0 + rho, 1, 1, p.FE);
        move.sz = move.ez;
        emitZagri(file, machine, move);
        if (screwUp(p))
            move.ez -= 0.2;
        setArc(move, FigureKind::Circle, p.ex0, p.ey0, rho, 90.0, 450.0, p.arcG, 2);
        emitZagri(file, machine, move);
    }
}

void MillFeatureMaker::MillReturnToCentre(NcFile& file, ZUKEI& move, const MillFeatureParams& p,
                                          MachineTemplate& machine)
{
    setLine(move, p.ex0, p.ey0, 1, 0, machine.GetFeed3());
    emitZagri(file, machine, move);
    file.writeText("\n");
}

void MillFeatureMaker::CounterboreFinalRing(NcFile& file, ZUKEI& move, const MillFeatureParams& p,
                                            MachineTemplate& machine)
{
    const double x = p.ex0, y = p.ey0, r2 = p.r2;
    const double q = m_ContourOneToOne ? r2 / 1.2 : r2 / 2.0;
    const bool cw = p.arcG == 2;
    const double qr = cw ? -q : q;
    move.sx = x;
    move.sy = y;
    setLine(move, x + p.dirsign * q, y + r2 - q, 44 - p.arcG, 4, p.FE);
    emitZagri(file, machine, move);
    setArc(move, FigureKind::Arc, x, y + r2 - q, qr, cw ? 180.0 : 0.0, 90.0, p.arcG, 3);
    emitZagri(file, machine, move);
    if (screwUp(p))
        move.ez -= 0.2;
    setArc(move, FigureKind::Circle, x, y, r2, 90.0, 450.0, p.arcG, 2);
    emitZagri(file, machine, move);
    setArc(move, FigureKind::Arc, x, y + r2 - q, qr, 90.0, cw ? 0.0 : 180.0, p.arcG, 3);
    emitZagri(file, machine, move);
    // The cancel word leads the line back to the centre.
    file.writeText("G40");
    setLine(move, x, y, 1, 0, machine.GetFeed3());
    emitZagri(file, machine, move);
    file.writeText("\n");
}

void MillFeatureMaker::PocketPath(NcFile& file, ZUKEI& move, const MillFeatureParams& p,
                                  MachineTemplate& machine)
{
    const double x = p.x, y = p.y, s = p.dirsign, half = p.half;
    const bool climb = screwUp(p);
    // A line to the local point (ux, uy) turned about the element point.
    auto to = [&](double ux, double uy, int g, int layer, double feed, bool marked) {
        if (marked && climb)
            move.ez -= 0.05;
        double ex = 0, ey = 0;
        turn(ux, uy, p.ex0, p.ey0, p.AN, ex, ey);
        setLine(move, ex, ey, g, layer, feed);
        emit(file, machine, move);
        move.sx = ex;
        move.sy = ey;
    };
    bool first = true;
    for (int k = p.AR - 1; k >= 0; --k) {
        if (!RingIsCut(p, p.r2 - k * p.PK))
            continue;
        const double rho = p.r2 - k * p.PK;
        if (first) {
            move.sx = x;
            move.sy = y;
            to(x, y - s * half, 1, 1, p.FE, false);
        }
        move.sx = x;
        move.sy = y;
        if (first)
            to(x + rho, y, 44 - p.arcG, 4, p.FE, false);
        else
            to(x + rho, y, 1, 6, p.FE, false);
        first = false;
        to(x + rho, y + s * (half + rho), 1, 1, p.FE, true);
        to(x - rho, y + s * (half + rho), 1, 1, p.FE, true);
        to(x - rho, y - s * (half + rho), 1, 1, p.FE, true);
        to(x + rho, y - s * (half + rho), 1, 1, p.FE, true);
    }
    to(x + p.r2, y, 1, 1, p.FE, true);
    if (climb)
        move.ez -= 0.2;
    to(x, y, 1, 5, CancelFeed, false);
}

void MillFeatureMaker::HeelGuidePath(NcFile& file, ZUKEI& move, const MillFeatureParams& p,
                                     MachineTemplate& machine)
{
    const double s = p.dirsign;
    const bool climb = screwUp(p);
    const double hw = std::hypot(p.x0 - p.ex0, p.y0 - p.ey0) / 2.0;
    const double cx = p.ex0 + hw, cy = p.ey0;
    const double extX = p.half >= 0.0 ? 0.0 : -p.half;
    const double extY = p.half >= 0.0 ? p.half : 0.0;
    auto to = [&](double ux, double uy, int g, int layer, double feed, bool marked) {
        if (marked && climb)
            move.ez -= 0.05;
        double ex = 0, ey = 0;
        turn(ux, uy, p.ex0, p.ey0, p.AN, ex, ey);
        setLine(move, ex, ey, g, layer, feed);
        emit(file, machine, move);
        move.sx = ex;
        move.sy = ey;
    };
    // The rings step in from the wall by PK; the inner ones clear the
    // middle of the notch, also where their offset from the wall's core
    // is negative. A ring is left out only where it stops being a ring:
    // where the tool centre's two legs would meet or cross, or its closed
    // side would reach the open side. With the contour option the ring is
    // the wall and the tool centre lies half the mill inside it.
    const double inside = m_ContourOneToOne ? p.MD / 2.0 : 0.0;
    for (int k = p.AR - 1; k >= 0; --k) {
        const double rho = p.r2 - k * p.PK;
        const double yo = extY + rho;
        if (!millmoves::ringFits(yo - inside) || cx - extX - rho + inside >= cx + hw)
            continue;
        move.sx = p.x;
        move.sy = p.y;
        to(cx + hw, cy + s * yo, 44 - p.arcG, 4, p.FE, false);
        to(cx - extX - rho, cy + s * yo, 1, 1, p.FE, true);
        to(cx - extX - rho, cy - s * yo, 1, 1, p.FE, true);
        to(cx + hw, cy - s * yo, 1, 1, p.FE, true);
    }
    to(p.x0, p.y0, 1, 5, CancelFeed, false);
}
