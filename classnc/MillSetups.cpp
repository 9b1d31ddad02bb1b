// The set-ups of the milling features: the checks of tool and values, the
// down type and pass adjustments, and the two header comment lines.
#include <cmath>
#include <string>

#include "classnc/ClassElement.h"
#include "classnc/MachineTemplate.h"
#include "classnc/MillFeature.h"
#include "classnc/MillMoves.h"
#include "classnc/NcFile.h"
#include "classnc/ToolTypeNames.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"

namespace {

const char* const StockText = "　削り残し量　%2.3f（-10＜値＜10）";
const char* const FluteText = "使用工具径の刃長が短い　加工深さ　= %4.2f  工具刃長　=　%4.2f";

// The limits themselves pass: -10 and 10 are accepted, -10.01 and 10.01 are refused.
bool stockOutOfRange(double LV) { return LV < -10.0 || LV > 10.0; }

// A zigzag descent may take at most an eighth of the mill diameter per
// pass; the passes are counted again from it.
void zigzagRecount(MachineTemplate& machine, MillFeatureParams& p)
{
    // Type 2 is the zigzag descent. A Z pick already at or below an eighth of the diameter keeps
    // its pass count and the machine's sequence value.
    if (p.TY != 2 || !(p.MD / 8.0 < p.zPick))
        return;
    p.zPick = p.MD / 8.0;
    // The count is the number of steps needed to reach the depth, plus one. With MD 10 the step is
    // 1.25: depth 5 gives 4 + 1 = 5 passes, and 4 steps reach 5 exactly. Depth 6 gives 4 + 1 = 5,
    // but 4 steps reach only 5, so the next test makes it 6.
    p.passes = static_cast<int>(p.depth / p.zPick) + 1;
    // The tolerance absorbs binary rounding. A quotient that lands just under a whole number is
    // truncated one too low, misses the depth here by a full step and is raised to the same count
    // as an exact one.
    if (std::abs((p.passes - 1) * p.zPick - p.depth) > 1e-9)
        ++p.passes;
    // The value follows the new pass count, so it is set after the correction: 6 passes of 3 rings
    // give 1018.
    machine.SetMillSequence(p.passes * p.AR + 1000);
}

// TY and the pass count come from the adjusted parameters, the other values from the record. FN is
// handed in because the callers take it from different places.
std::string ringLine(const ClassElement& record, const MillFeatureParams& p, int FN)
{
    return platform::formatC("(AR%d PK%-3.2f TY%d CZ%d UP%d FN%d TP%d SRW%d FE%d)\n", record.GetAR(), record.GetPK(),
                   p.TY, p.passes, record.GetUP(), FN, record.GetTP(), record.GetSRW(), record.GetFE());
}

} // namespace

// Returns 1 when the path may be made and -1 when a check failed. A mill that is too large still
// lets the later checks run and the header be written; a bad stock value or a short flute returns
// at once, without header. By then the recount may already have changed p and the machine's
// sequence.
int MillFeatureMaker::FeatureSetup(NcFile& file, MachineTemplate& machine,
                                   const ToolTypeNames& list, const ClassElement& record, MillFeatureParams& p)
{
    const double SX = record.GetSX(), SY = record.GetSY(), LV = record.GetLV();
    std::string tooLarge;
    std::string header;
    auto sizes = [&](const char* name) {
        return platform::formatC("設定エラー !! \n\n使用工具径が大きい　%s   size x =%f   size y= %f  工具径　=　%4.2f", name, SX,
                       SY, p.MD);
    };
    auto sizeHeader = [&](const char* name) {
        return platform::formatC("\n(%s SX%-4.2f SY%-4.2f  AN%-4.2f MD%-4.2f LV%2.2f)\n", name, SX, SY, p.AN, p.MD, LV);
    };
    // Both texts are built before the check, so one switch serves the error message and the
    // header.
    switch (p.code) {
    case MillCode::USlot:
        tooLarge = platform::formatC("設定エラー !! \n\n使用工具径が大きい　U Mill加工  工具径　=　%4.2f", p.MD);
        header = platform::formatC("\n(U Mill LE%-4.2f  AN%-4.2f MD%-4.2f LV%2.2f)\n", record.GetLE(), p.AN, p.MD, LV);
        break;
    case MillCode::Pocket:
        tooLarge = sizes("poket加工");
        header = sizeHeader("POKET");
        break;
    case MillCode::HeelGuide:
        tooLarge = sizes("Hill GP 加工");
        header = sizeHeader("HGP");
        break;
    case MillCode::LongHole:
        tooLarge = sizes("PiasArc加工");
        header = sizeHeader("PiasArc");
        break;
    default:  // key slot
        tooLarge = sizes("Key加工");
        header = sizeHeader("KEY");
        break;
    }

    int result = 1;
    if (millmoves::belowRadial(p.radial, millmoves::leastRadial(p.code))) {
        millmoves::showAndWrite(file, tooLarge);
        result = -1;
    }
    // Must run before the screw-up shift below: a zigzag type 2 would by then be 7 and escape the
    // limit. The ring line also prints the recounted passes.
    zigzagRecount(machine, p);
    if (stockOutOfRange(LV)) {
        millmoves::showAndWrite(file, "設定エラー !! \n\n" + platform::formatC(StockText, LV));
        return -1;
    }
    const double SL = list.GetCurrentTool().SL;
    // A flute exactly as long as the depth is accepted.
    if (SL < record.GetDepth()) {
        millmoves::showAndWrite(file, "設定エラー !! \n\n" + platform::formatC(FluteText, record.GetDepth(), SL));
        return -1;
    }
    // Screw-up is coded into the down type: 0 becomes 5 and 1 becomes 6, the two values for which
    // the path code lets its rings climb. Zigzag becomes 7 and does not climb. FN is forced on in
    // p only; the record keeps its own.
    if (record.GetSRW() != 0) {
        p.TY += 5;
        p.FN = 1;
    }
    file.writeText(header);
    file.writeText(ringLine(record, p, p.FN));
    return result;
}

// Works like the general set-up in what stops it and what does not, but without a pass recount or
// screw-up shift.
int MillFeatureMaker::PunchStopperSetup(NcFile& file, const ToolTypeNames& list,
                                        const ClassElement& record, MillFeatureParams& p)
{
    const double D = record.GetDiameter(), LV = record.GetLV();
    int result = 1;
    if (millmoves::belowRadial(p.radial, millmoves::leastRadial(p.code))) {
        millmoves::showAndWrite(
            file, platform::formatC("PunchSt  設定エラー !! \n\n使用工具径が大きい　Panch 加工径  =%3.2f  残し量 =%3.2f  "
                          "工具径　=　%3.2f",
                          D, LV, p.MD));
        result = -1;
    }
    // Advice only, the result stays as it is: with D 20 a mill of 12 exceeds 10 and brings up the
    // message, a mill of 10 does not.
    if (p.MD > D / 2.0)
        platform::messageBox(platform::formatC("警告 !! PunchSt   \n\n使用工具径は穴径の１／２以下を使用する事を奨励します\n\n"
                                     "　　　Panch 径  =%f    工具径　=　%4.2f\n\n　　　作成はこのまま続けます",
                                     D, p.MD));
    // Changed before the ring line is written, so the header shows type 0. The pass count stays as
    // it came in.
    if (p.TY == 2) {
        platform::messageBox("PunchSt   降下設定エラー !! \n\n　ジグザグ降下を垂直降下に変更します");
        p.TY = 0;
    }
    if (stockOutOfRange(LV)) {
        millmoves::showAndWrite(file, "PunchSt   設定エラー !! \n\n" + platform::formatC(StockText, LV));
        return -1;
    }
    const double SL = list.GetCurrentTool().SL;
    if (SL < record.GetDepth()) {
        millmoves::showAndWrite(file, "PunchSt   設定エラー !! \n\n" + platform::formatC(FluteText, record.GetDepth(), SL));
        return -1;
    }
    // This notice and the two after it leave p and the result alone. The down type gets no shift
    // here, and the punch stopper path is written without climbing.
    if (record.GetSRW() != 0)
        platform::messageBox("注意   PunchSt   \n\n    スクリューアップ加工チェックがOn状態です\n\n　　　作成はこのまま続けます");
    if (record.GetFN() != 0)
        platform::messageBox("注意   PunchSt\n\n    底面仕上げ加工チェックがOn状態です\n\n　　　作成はこのまま続けます");
    if (record.GetTP() != 0)
        platform::messageBox("注意   PunchSt\n\n    テーパー加工チェックがOn状態です\n\n　　　作成はこのまま続けます");
    file.writeText(platform::formatC("\n(PUNCH STOPPR D%-4.2f  AN%-4.2f LE%-4.2f MD%-4.2f LV%2.2f)\n", D, p.AN,
                           record.GetLE(), p.MD, LV));
    file.writeText(ringLine(record, p, p.FN));
    return result;
}

int MillFeatureMaker::CounterboreSetup(NcFile& file, MachineTemplate& machine,
                                       const ToolTypeNames& list, const ClassElement& record, MillFeatureParams& p)
{
    // The counterbore's messages are shown only; its header is written
    // whatever they say.
    const double D = record.GetDiameter(), LV = record.GetLV();
    // Failed checks only set the result and go on, so one run can show several messages.
    int result = 1;
    // A mill larger than the counterbore cuts into its wall wherever it
    // plunges. One of the counterbore's own size cuts it by the plunge
    // alone, with no ring (sizes a hair apart in binary count as equal).
    if (millmoves::belowRadial(p.radial, 0.0)) {
        platform::messageBox(platform::formatC("設定エラー !! \n\n使用工具径が大きい　ザグリ径　= %f  工具径　=　%4.2f", D, p.MD));
        result = -1;
    }
    // Without room for a ring there is nothing to zigzag along, so the descent becomes the step
    // type. This comes before the recount, which then leaves the passes alone.
    if (p.TY == 2 && !millmoves::ringFits(p.radial))
        p.TY = 1;
    // Clamped only after the size check above, which needs the negative value to recognise a mill
    // that is too large.
    if (!millmoves::ringFits(p.radial))
        p.radial = 0.0;
    zigzagRecount(machine, p);
    if (stockOutOfRange(LV)) {
        platform::messageBox("設定エラー !! \n\n" + platform::formatC(StockText, LV));
        result = -1;
    }
    const double SL = list.GetCurrentTool().SL;
    if (SL < record.GetDepth()) {
        platform::messageBox("設定エラー !! \n\n" + platform::formatC(FluteText, record.GetDepth(), SL));
        result = -1;
    }
    // Same shift as in the general set-up, again after the recount, but FN is not forced on; the
    // ring line prints the record's FN.
    if (record.GetSRW() != 0)
        p.TY += 5;
    file.writeText(platform::formatC("\n(ZAGRI D%-4.2f MD%-4.2f LV%2.2f)\n", D, p.MD, LV));
    file.writeText(ringLine(record, p, record.GetFN()));
    return result;
}
