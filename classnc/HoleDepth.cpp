// The depth of a hole element for its cycle: corrected when it reaches
// too far below the plate, lengthened by the tool's non-cutting length and
// the through amount, and checked against the flute length and the liner.
#include <cmath>

#include "classnc/ClassNcMaker.h"
#include "classnc/MachineTemplate.h"
#include "classnc/ToolTypeNames.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"

namespace {
namespace holedepth {

constexpr double ThroughAllowance = 0.9;  // a hole may end this far below the plate
constexpr double ThroughTolerance = 0.1;

// A Yes/No question; false when the user answers No.
bool goOn(const std::string& text)
{
    return platform::messageBox(text, platform::MbButtons::YesNo, platform::MbIcon::Question) !=
           platform::MbResult::No;
}

} // namespace holedepth
} // namespace

int ClassNcMaker::CorrectThroughDepth(const ZUKEI& element, double topHeight, double plateThickness,
                                      double& depth)
{
    const double h = element.ez;
    const double z = element.sz;
    if (plateThickness - (topHeight - h) < 0.0) {
        platform::messageBox("板厚設定があいまい\n\n貫通量の判定が出来ませんでしたがこのまま処理を行います\n"
                             "作成されたデータはZ値の確認が必要です");
        return 0;
    }
    if ((topHeight - h + z) - holedepth::ThroughAllowance > plateThickness) {
        depth = plateThickness - (topHeight - h);
        platform::messageBox(platform::formatC(
            "深すぎる貫通指定量の矯正\nWork %3.3f  WorkH %3.3f   \nH %3.3f   Z %3.3f   NewZ %3.3f ",
            plateThickness, topHeight, h, z, depth));
        return 1;
    }
    return 0;
}

double ClassNcMaker::HoleDepth(const MachineTemplate& machine, const ToolTypeNames& list,
                               const ZUKEI& element, int& cancel) const
{
    using platform::formatC;
    const double plate = machine.GetPlateThickness();
    double d = element.sz;
    const int corrected = CorrectThroughDepth(element, m_TopHeight, plate, d);
    // Measured from the top, as the correction measures: a hole on a lower
    // step that ends at the underside is a through hole too.
    const bool through =
        std::fabs(plate - (m_TopHeight - element.ez + d)) < holedepth::ThroughTolerance || corrected == 1;
    const CurrentTool& tool = list.GetCurrentTool();
    double depth = 0.0;
    if (through)
        depth = tool.GL + d + machine.GetDrillThrough();
    else
        depth = machine.IsDepthAtTip() ? d : tool.GL + d;

    if (machine.IsFluteCheckOn() && tool.SL < depth &&
        !holedepth::goOn("有効刃長チェックエラー\n\n" +
                         formatC("  刃長  %5.2f  <<    深さ %5.2f   ", tool.SL, depth) + "\n\n処理を続けますか？")) {
        platform::messageBox("ユーザーにより有効刃長チェックで処理キャンセルが選択されました");
        cancel = ClassNcResult::Stop;
    }
    if (machine.IsLinerCheckOn() && machine.GetLinerHeight() + plate < depth &&
        !holedepth::goOn("ライナーの高さが小さくテーブルに干渉する恐れがあります\n\n" +
                         formatC("%3.2f + %3.2f  <<  %3.2f", machine.GetLinerHeight(), plate, depth))) {
        platform::messageBox("ユーザーによりライナー高さチェックで処理キャンセルが選択されました");
        cancel = ClassNcResult::Stop;
    }
    return depth;
}
