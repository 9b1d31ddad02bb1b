// The dispatch of one milling element: its working values, pass and ring
// counts, approach, Z descent per pass, bottom finishing and retract.
#include "classnc/MillFeature.h"

#include <algorithm>
#include <cmath>

#include "classnc/ClassElement.h"
#include "classnc/MachineTemplate.h"
#include "classnc/MillMoves.h"
#include "classnc/NcFile.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"

namespace {

// The radial below which a pass only plunges.
constexpr double RingRadial = 0.1;

// Depth / pass depth cut toward zero, plus 1 when it is not whole. A pass
// depth of 0 or less (an element of depth 0) gives one pass.
int passCount(double depth, double zPick)
{
    if (zPick <= 0.0)
        return 1;
    const double q = depth / zPick;
    const double whole = std::floor(q + 1e-9);
    return static_cast<int>(whole) + (q - whole > 1e-9 ? 1 : 0);
}

} // namespace

void MillFeatureMaker::BuildParams(const ClassElement& record, MillFeatureParams& p) const
{
    p.code = record.GetClassCode();
    p.depth = record.GetDepth();
    p.zPick = std::min(record.GetZPick(), p.depth);
    p.PK = record.GetPK();
    p.TY = record.GetTY();
    p.arcG = 3 - record.GetUP();
    p.FE = record.GetFE();
    p.SX = std::min(record.GetSX(), record.GetSY());
    p.SY = std::max(record.GetSX(), record.GetSY());
    p.ex0 = record.GetX();
    p.ey0 = record.GetY();
    p.x0 = p.ex0 - p.SX / 2.0;
    p.y0 = p.ey0;
    p.half = (p.SY - p.SX) / 2.0;
    p.shift = p.half;
    p.AN = record.GetAN();
    p.MD = record.GetMD();
    p.radial = 0.1;
    p.dirsign = p.arcG == 2 ? -1 : 1;
    p.x = p.ex0;
    p.y = p.ey0;
    p.zCur = -0.2;

    const double D = record.GetDiameter();
    const double LV = record.GetLV();
    switch (p.code) {
    case MillCode::Counterbore:
        p.radial = (D - p.MD) / 2.0 - LV;
        break;
    case MillCode::USlot:
        p.radial = (D - p.MD) / 2.0 - LV;
        p.half = record.GetLE();
        if (p.TY == 2) {
            p.TY = 13;
            if (p.half > p.MD)
                p.shift = p.MD;
            if (p.MD / 2.0 > p.half)
                p.TY = 1;
        }
        break;
    case MillCode::Pocket:
        p.radial = (p.SX - p.MD) / 2.0 - LV;
        if (p.TY == 2)
            p.TY = 12;
        if (p.TY == 12 && p.MD / 2.0 > p.half) {
            if (p.SY - p.MD <= p.MD)
                p.TY = 1;
            else
                p.shift = p.MD / 2.0;
        }
        if (record.GetSX() > record.GetSY())
            p.AN += 90.0;
        break;
    case MillCode::KeySlot:
    case MillCode::LongHole:
        if (p.TY == 2)
            p.TY = 12;
        p.radial = (p.SX - p.MD) / 2.0 - LV;
        break;
    case MillCode::HeelGuide:
        p.SX = record.GetSX();
        p.SY = record.GetSY();
        p.half = (p.SY - p.SX) / 2.0;
        p.radial = p.half <= 0.0 ? (p.SY - p.MD) / 2.0 - LV : (p.SX - p.MD) / 2.0 - LV;
        p.x0 = p.ex0 + p.SX;
        p.y0 = p.ey0;
        break;
    case MillCode::PunchStopper:
        p.radial = (D - p.MD) / 2.0 - LV;
        p.half = record.GetLE();
        break;
    default:
        break;
    }
}

int MillFeatureMaker::MakeMillFeature(platform::DrawContext* surface, NcFile& file,
                                      ClassElement& record, MachineTemplate& machine,
                                      const ToolTypeNames& list, const ZUKEI& figure)
{
    record.ReadAttr(&figure);
    if (surface)
        record.DrawSymbol(surface, &figure, 1);

    // Without a mill diameter no ring and no zigzag step can be computed.
    // (The attribute reader never gives a cutting feed below 1.)
    if (record.GetMD() <= 0.0) {
        millmoves::showAndWrite(file, platform::formatC("設定エラー !! \n\n使用工具径が０です　工具径　=　%4.2f", record.GetMD()));
        return -1;
    }

    // A raised region lifts the levels for this element only: they come
    // back on every way out, a refused element's too.
    const double savedLevel = machine.GetHeightLevel();
    auto restoreLevels = [&] {
        machine.SetReferenceHeight(savedLevel);
        machine.SetHeightLevel(savedLevel);
    };
    if (record.GetCutAreaUp() == 1) {
        machine.SetReferenceHeight(record.GetHeight() + record.GetDepth());
        machine.SetHeightLevel(record.GetHeight() + record.GetDepth());
    }

    MillFeatureParams p;
    BuildParams(record, p);
    p.passes = passCount(p.depth, p.zPick) + (record.GetFN() == 1 ? 1 : 0);
    p.FN = record.GetFN();
    p.AR = record.GetAR();
    if (p.AR * p.PK > p.radial)
        p.AR = static_cast<int>(p.radial / p.PK) + 1;
    if (!ClearTheMiddle(file, p)) {
        restoreLevels();
        return -1;
    }
    machine.SetMillSequence(p.passes * p.AR + 1000);
    p.r2 = m_ContourOneToOne ? p.MD / 2.0 + p.radial : p.radial;

    if (RunSetup(file, machine, list, record, p) == -1) {
        restoreLevels();
        return -1;
    }

    ZUKEI move = figure;
    MillApproach(file, move, p, machine);
    const double untapered = p.radial;
    for (p.pass = 1; p.pass <= p.passes; ++p.pass) {
        machine.SetGCode(1.0);
        move.ez = std::min(p.pass * p.zPick, p.depth);
        p.fin = MillFinishCheck(file, move, p, machine);
        MillZDescent(file, move, p, machine);
        // Every radial a ring can be written for gets its rings, or the
        // wall would stand short by it round the plunge. Where the taper
        // has narrowed the radial, the rings end below a tenth (below the
        // feature's own least step where that is smaller).
        const double least = millmoves::leastRadial(p.code);
        const bool tapered = p.radial < untapered - 1e-9;
        if (!millmoves::ringFits(p.radial) ||
            (tapered && millmoves::belowRadial(p.radial, least > 0.0 ? std::min(RingRadial, least) : RingRadial)))
            continue;
        if (record.GetTP() == 1 && p.pass != p.passes)
            p.radial -= record.GetTaperRate() / 10.0 * p.zPick;
        if (p.code == MillCode::Counterbore) {
            CounterboreRings(file, move, p, machine);
            if (p.AR > 1)
                MillReturnToCentre(file, move, p, machine);
        }
        // The bottom finishing pass runs its rings inside the wall by the
        // finishing allowance. A ring no further from the axis than the
        // allowance would vanish, leaving the floor as the pass before left
        // it: the finishing pass then cuts it where it stands.
        if (p.fin == 1 && p.FN == 1 && RingIsCut(p, p.r2 - machine.GetFinishAllowance()))
            p.r2 -= machine.GetFinishAllowance();
        RingPath(file, move, p, machine);
    }

    machine.SetGCode(0.0);
    machine.WriteRapidToMPos(file);
    restoreLevels();
    return 1;
}

bool MillFeatureMaker::RingIsCut(const MillFeatureParams& p, double rho) const
{
    return millmoves::ringFits(rho - (m_ContourOneToOne ? p.MD / 2.0 : 0.0));
}

namespace {

// How far from the feature's axis the tool centre of the innermost ring
// may lie for the rings to leave no island in the middle: the counterbore
// plunges on its centre and the U slot runs along its axis first, each
// clearing half the mill round it; the pocket, key slot and long hole
// have nothing but their rings there. Less than 0 for the features whose
// rings are not counted this way.
double middleReach(int code, double MD)
{
    switch (code) {
    case MillCode::Counterbore:
    case MillCode::USlot:
        return MD;
    case MillCode::Pocket:
    case MillCode::KeySlot:
    case MillCode::LongHole:
        return MD / 2.0;
    default:
        return -1.0;
    }
}

// The most rings an element can hold (the width of its ring-count column).
constexpr double MostRings = 99999.0;

} // namespace

bool MillFeatureMaker::ClearTheMiddle(NcFile& file, MillFeatureParams& p) const
{
    const double reach = middleReach(p.code, p.MD);
    if (reach < 0.0 || p.PK <= 0.0 || !millmoves::belowRadial(reach, p.radial - (p.AR - 1) * p.PK))
        return true;
    const double rings = std::ceil((p.radial - reach) / p.PK - 1e-9) + 1.0;
    if (rings > MostRings) {
        millmoves::showAndWrite(file, platform::formatC("設定エラー !! \n\n中央を削り残さないリング数が %.0f になります"
                                                        "（ピック量 PK%-3.2f）",
                                                        rings, p.PK));
        return false;
    }
    p.AR = static_cast<int>(rings);
    return true;
}

int MillFeatureMaker::RunSetup(NcFile& file, MachineTemplate& machine, const ToolTypeNames& list,
                               const ClassElement& record, MillFeatureParams& p)
{
    switch (p.code) {
    case MillCode::Counterbore:
        return CounterboreSetup(file, machine, list, record, p);
    case MillCode::KeySlot:
        millmoves::turn(p.x0, p.y0, p.ex0, p.ey0, p.AN, p.x, p.y);
        return FeatureSetup(file, machine, list, record, p);
    case MillCode::LongHole:
        p.AN += 90.0;
        return FeatureSetup(file, machine, list, record, p);
    case MillCode::HeelGuide:
        p.AR = record.GetAR();
        machine.SetMillSequence(p.passes * p.AR + 1000);
        millmoves::turn(p.x0, p.y0, p.ex0, p.ey0, p.AN, p.x, p.y);
        return FeatureSetup(file, machine, list, record, p);
    case MillCode::Pocket:
    case MillCode::USlot:
        return FeatureSetup(file, machine, list, record, p);
    case MillCode::PunchStopper:
        return PunchStopperSetup(file, list, record, p);
    default:
        return 1;
    }
}

void MillFeatureMaker::RingPath(NcFile& file, ZUKEI& move, const MillFeatureParams& p,
                                MachineTemplate& machine)
{
    switch (p.code) {
    case MillCode::Counterbore:
        CounterboreFinalRing(file, move, p, machine);
        break;
    case MillCode::Pocket:
        PocketPath(file, move, p, machine);
        break;
    case MillCode::KeySlot:
        KeySlotPath(file, move, p, machine);
        break;
    case MillCode::LongHole:
        LongHolePath(file, move, p, machine);
        break;
    case MillCode::USlot:
        UMillPath(file, move, p, machine);
        break;
    case MillCode::HeelGuide:
        HeelGuidePath(file, move, p, machine);
        break;
    case MillCode::PunchStopper:
        PunchStopperPath(file, move, p, machine);
        break;
    default:
        break;
    }
}

void MillFeatureMaker::MillApproach(NcFile& file, ZUKEI& move, const MillFeatureParams& p,
                                    MachineTemplate& machine)
{
    machine.ResetModalGCode();
    machine.SetXPos(p.ex0);
    machine.SetYPos(p.ey0);
    machine.WriteMlstBlock(file);
    machine.WriteXYPos(file, p.x, p.y);
    move.type = FigureKind::Line;
    move.sx = move.ex = p.ex0;
    move.sy = move.ey = p.ey0;
    move.sz = machine.GetMPos();
    move.ltype = 0;
    machine.SetGCode(1.0);
    // The plunge to 0.3 above the height level runs at the approach feed.
    machine.WriteFeedZ(file, -0.3, std::max(1, machine.GetFeed1()));
    move.ez = machine.GetReferenceHeight();
    machine.AddMachiningTime(move);
}

int MillFeatureMaker::MillFinishCheck(NcFile& file, ZUKEI& move, MillFeatureParams& p,
                                      MachineTemplate& machine)
{
    if (p.pass == p.passes - 1) {
        if (p.FN == 0) {
            file.writeText("(--  fini flg Off  --)\n");
        } else if (p.FN == 1) {
            file.writeText("(--  fini flg On  --)\n");
            move.ez = p.depth - machine.GetLastPassLeave();
        }
    }
    if (p.passes == 1 && p.TY == 12) {
        file.writeText("N0001(FIN)");
        return 0;
    }
    if (p.pass == p.passes && (p.FN == 1 || p.TY == 0)) {
        file.writeText("N0001(FIN)");
        move.ez = p.depth;
        p.zCur = p.depth;
        const int feed = millmoves::halfFeed(p.FE);
        machine.WriteFeedZ(file, p.depth, feed);
        move.type = FigureKind::Line;
        move.sx = move.ex;
        move.sy = move.ey;
        move.lwidth = feed;
        machine.AddMachiningTime(move);
        return 1;
    }
    return 0;
}

void MillFeatureMaker::MillZDescent(NcFile& file, ZUKEI& move, MillFeatureParams& p,
                                    MachineTemplate& machine)
{
    const int halfFeed = millmoves::halfFeed(p.FE);
    auto plungeTime = [&] {
        move.type = FigureKind::Line;
        move.sz = move.ez;
        move.lwidth = halfFeed;
        machine.AddMachiningTime(move);
    };
    switch (p.TY) {
    case 0:
    case 5:
        if (p.pass != p.passes)
            machine.WriteFeedZ(file, move.ez, halfFeed);
        plungeTime();
        return;
    case 1:
    case 6:
        for (;;) {
            if (move.ez <= p.zCur) {
                p.zCur = move.ez;
                machine.WriteFeedZ(file, p.zCur, halfFeed);
                plungeTime();
                return;
            }
            machine.WriteFeedZ(file, p.zCur, std::max(1, p.FE / 3));
            machine.WriteFeedZ(file, p.zCur - 0.2, 2 * p.FE);
            p.zCur += machine.GetPeckStep();
        }
    case 12:
    case 13: {
        double dz = 1.1;
        double px = 0.0, py = 0.0;
        millmoves::turn(p.shift, 0.0, 0.0, 0.0, 3.0, px, py);
        dz = std::min(dz, py);
        file.writeText("\n");
        ZUKEI stroke = move;
        stroke.type = FigureKind::Line;
        stroke.ltype = 1;
        stroke.layer = 1;
        stroke.lwidth = p.FE;
        int s = 1;
        auto strokeEnd = [&] {
            const double ux = p.TY == 12 ? p.x : (s == 1 ? p.x + p.shift : p.x);
            const double uy = p.TY == 12 ? p.y - s * p.shift : p.y;
            const double cx = p.TY == 12 ? p.x : p.ex0;
            const double cy = p.TY == 12 ? p.y : p.ey0;
            stroke.sx = p.x;
            stroke.sy = p.y;
            millmoves::turn(ux, uy, cx, cy, p.AN, stroke.ex, stroke.ey);
        };
        // A stroke that cannot descend (no stroke length) would never reach
        // the depth; then the last stroke alone goes down.
        while (dz > 0.0 && move.ez - dz > p.zCur) {
            p.zCur += dz;
            strokeEnd();
            stroke.ez = p.zCur;
            stroke.lwidth = static_cast<int>(p.FE / 0.9);
            machine.WriteMotionLine(file, stroke);
            machine.AddMachiningTime(stroke);
            s = -s;
        }
        strokeEnd();
        stroke.ez = move.ez;
        p.zCur = move.ez;
        machine.WriteMotionLine(file, stroke);
        if (move.ez < 0.0)
            platform::messageBox("  d.ezが　負数になってしまったよ");
        return;
    }
    default:
        return;
    }
}
