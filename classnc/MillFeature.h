#pragma once
// The milling of one class element (codes 2001 to 2999) in the class NC
// program: its header comments, the approach from the safe height, for
// every Z pass the Z descent and the rings in XY, and the retract. The
// counterbore, pocket, key slot, long hole, U slot, heel guide and punch
// stopper have rings of their own; any other milling code gets the
// approach, the descents and the retract only. All NC words go through the
// machine template; depths are below the current height level.
#include "figure_record/figure_record.h"

class ClassElement;
class MachineTemplate;
class ToolTypeNames;

class NcFile;

namespace platform {
class DrawContext;
} // namespace platform

// Class codes of the milling features with a path of their own.
namespace MillCode {
constexpr int Counterbore = 2051, Pocket = 2052, KeySlot = 2053, LongHole = 2054, USlot = 2055,
              HeelGuide = 2057, PunchStopper = 2059;
} // namespace MillCode

// The working values of one milling element.
struct MillFeatureParams {
    double depth = 0.0;
    double zPick = 0.0;
    double PK = 0.0;
    int TY = 0;
    int arcG = 3;       // 3 (G03, down cut) or 2 (G02, up cut)
    int FE = 0;
    double SX = 0.0, SY = 0.0;  // sorted so that SX <= SY (not for the heel guide)
    double x0 = 0.0, y0 = 0.0;  // start point before the turn (key slot, heel guide)
    double half = 0.0;
    double shift = 0.0;  // stroke length of the zigzag descent
    double AN = 0.0;
    double MD = 0.0;
    double radial = 0.1;  // tool-centre offset of the outermost ring from the feature's axis
    double r2 = 0.0;      // offset of the programmed outer ring
    int passes = 0;
    int AR = 0;
    int FN = 0;
    int pass = 0;
    int fin = 0;
    int dirsign = 1;
    double x = 0.0, y = 0.0;  // start point of the rings
    double ex0 = 0.0, ey0 = 0.0;  // the element point
    double zCur = -0.2;  // depth reached by the Z descent so far
    int code = 0;
};

class MillFeatureMaker {
public:
    // contourOneToOne: the programmed ring is the finished contour rather
    // than the tool-centre path.
    explicit MillFeatureMaker(bool contourOneToOne) : m_ContourOneToOne(contourOneToOne) {}

    // Writes the whole milling of the element figure into file; draws its
    // class symbol on surface when there is one. 1 when written, -1 when
    // the element was refused (its header and reasons stay in the file).
    int MakeMillFeature(platform::DrawContext* surface, NcFile& file, ClassElement& record,
                        MachineTemplate& machine, const ToolTypeNames& list, const ZUKEI& figure);

    // Steps of one element.
    void MillApproach(NcFile& file, ZUKEI& move, const MillFeatureParams& p,
                      MachineTemplate& machine);
    int MillFinishCheck(NcFile& file, ZUKEI& move, MillFeatureParams& p, MachineTemplate& machine);
    void MillZDescent(NcFile& file, ZUKEI& move, MillFeatureParams& p, MachineTemplate& machine);

    // Set-ups: checks, down type and pass adjustments, the two header
    // comment lines. 1 to go on, -1 when the element is refused.
    int CounterboreSetup(NcFile& file, MachineTemplate& machine, const ToolTypeNames& list,
                         const ClassElement& record, MillFeatureParams& p);
    int PunchStopperSetup(NcFile& file, const ToolTypeNames& list, const ClassElement& record,
                          MillFeatureParams& p);
    // The common set-up of the U slot, pocket, heel guide, long hole and
    // key slot.
    int FeatureSetup(NcFile& file, MachineTemplate& machine, const ToolTypeNames& list,
                     const ClassElement& record, MillFeatureParams& p);

    // Ring paths of one pass.
    void CounterboreRings(NcFile& file, ZUKEI& move, const MillFeatureParams& p,
                          MachineTemplate& machine);
    void MillReturnToCentre(NcFile& file, ZUKEI& move, const MillFeatureParams& p,
                            MachineTemplate& machine);
    void CounterboreFinalRing(NcFile& file, ZUKEI& move, const MillFeatureParams& p,
                              MachineTemplate& machine);
    void PocketPath(NcFile& file, ZUKEI& move, const MillFeatureParams& p, MachineTemplate& machine);
    void HeelGuidePath(NcFile& file, ZUKEI& move, const MillFeatureParams& p,
                       MachineTemplate& machine);
    void UMillPath(NcFile& file, ZUKEI& move, const MillFeatureParams& p, MachineTemplate& machine);
    void LongHolePath(NcFile& file, ZUKEI& move, const MillFeatureParams& p,
                      MachineTemplate& machine);
    void KeySlotPath(NcFile& file, ZUKEI& move, const MillFeatureParams& p,
                     MachineTemplate& machine);
    void PunchStopperPath(NcFile& file, ZUKEI& move, const MillFeatureParams& p,
                          MachineTemplate& machine);

private:
    void BuildParams(const ClassElement& record, MillFeatureParams& p) const;
    int RunSetup(NcFile& file, MachineTemplate& machine, const ToolTypeNames& list,
                 const ClassElement& record, MillFeatureParams& p);
    void RingPath(NcFile& file, ZUKEI& move, const MillFeatureParams& p, MachineTemplate& machine);
    // Whether the ring programmed at offset rho from the feature's axis is
    // cut: its tool centre must lie at least millmoves::LeastRing off the
    // axis (with the contour option the control puts the tool centre half
    // the mill inside the programmed ring).
    bool RingIsCut(const MillFeatureParams& p, double rho) const;
    // Adds the inner rings that clear the middle of the feature; false
    // (with the reason written) when no ring count can.
    bool ClearTheMiddle(NcFile& file, MillFeatureParams& p) const;

    bool m_ContourOneToOne = false;
};
