// Tool selection of the class NC output: the tool of an element's kind and
// diameter in the current level pass, its data into the machine template
// and a line into the run's tool list.
#include <cstddef>

#include "classnc/MachineTemplate.h"
#include "classnc/ToolTypeNames.h"
#include "platform/cp932.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"

namespace {
namespace selection {

constexpr int TapKind = 5;
constexpr int ClassKindLimit = 1000;  // kinds from here on are no tools of holes

// No range check here: tn must lie from 0 to ToolTableSize - 1, which the callers see to before
// they index.
const ToolRecord& record(const ToolTableArray& tools, int tn)
{
    return tools[static_cast<std::size_t>(tn)];
}

// The piece formatted, then cut to its first n characters.
std::string cut(const std::string& piece, std::size_t n)
{
    return platform::cp932::cutBytes(piece, n);
}

} // namespace selection
} // namespace

int ToolTypeNames::FindTool(const ToolTableArray& tools, const MachineTemplate&, const ToolTypeNames&,
                            int ST, double DA, int LV, int useLevel) const
{
    if (useLevel != 1 && ST >= selection::ClassKindLimit)
        return 0;
    for (int tn = 1; tn < ToolTableSize; ++tn) {
        const ToolRecord& t = selection::record(tools, tn);
        // The first record of this kind and diameter decides, and the search ends there. If tools
        // 12 (LV 1) and 40 (LV 2) are otherwise alike, asking for LV 2 gives -1, not 40.
        if (t.ST == ST && t.DA == DA)
            return t.LV == LV ? tn : -1;
    }
    return 0;
}

// Follows one step only: the substitute's own USRT is not looked at. In every refused case
// *toolNumber keeps its value.
void ToolTypeNames::RedirectTool(const ToolTableArray& tools, int* toolNumber,
                                 const std::int32_t* substitute) const
{
    if (*toolNumber <= 0 || *substitute <= 0)
        return;
    // The bound is tested first, since the record of a number beyond the table must not be read.
    if (*substitute >= ToolTableSize || selection::record(tools, *substitute).ST < 1) {
        platform::messageBox(
            platform::formatC("工具番号（%d）の代替工具（%d）は登録されていません\n\n工具番号（%d）をそのまま使用します",
                              *toolNumber, *substitute, *toolNumber),
            platform::MbButtons::Ok, platform::MbIcon::Warning);
        return;
    }
    *toolNumber = *substitute;
}

void ToolTypeNames::ApplyToolToTemplate(const ToolTableArray& tools, MachineTemplate& machine,
                                        const ToolTypeNames&, int TN) const
{
    const ToolRecord& t = selection::record(tools, TN);
    machine.SetToolNumber(TN);
    machine.SetDiameter(t.DA);
    machine.SetPeck(t.QQ);
    machine.SetCycleCode(t.GD);
    machine.SetDNumber(t.GD);
    machine.SetCoolant(t.PM);
    // A tap's speed follows the feed factor, so the pitch stays.
    const double speedFactor = t.ST == selection::TapKind ? machine.GetFeedRatio() : machine.GetSpeedRatio();
    // A tap with SE 600 and FE 750 at a feed ratio of 0.8 gets 480 and 600: the feed per turn
    // stays 1.25, whatever the speed ratio is.
    machine.SetRpm(t.SE * speedFactor);
    machine.SetFeed(t.FE * machine.GetFeedRatio());
}

int SelectTool(const ToolTableArray& tools, MachineTemplate& machine, ToolTypeNames& list, int ST,
               double DA, int LV, int useLevel)
{
    int tn = list.FindTool(tools, machine, list, ST, DA, LV, useLevel);
    // The pointer is taken from the record found first and still refers to it after tn has been
    // replaced. The level of the substitute is not compared with LV.
    if (tn > 0)
        list.RedirectTool(tools, &tn, &selection::record(tools, tn).USRT);
    if (tn < 0)
        return -1;
    if (tn == 0) {
        // The kind number doubles as the level of the pass that reports a missing tool: kind 5 is
        // listed as missing only in pass 5, so the other passes do not repeat the line.
        if (ST != LV)
            return -1;
        WriteToolNotFound(machine, list, 0, DA);
        return 0;
    }
    // Must come before the list line, which reads the speed and feed back from the template, with
    // the ratios already applied.
    list.ApplyToolToTemplate(tools, machine, list, tn);
    WriteToolListLine(tools, machine, list, tn, useLevel);
    return tn;
}

void WriteToolListLine(const ToolTableArray& tools, MachineTemplate& machine, ToolTypeNames& list,
                       int TN, int withD)
{
    using platform::formatC;
    using selection::cut;
    const ToolRecord& t = selection::record(tools, TN);
    const int rpm = static_cast<int>(machine.GetRpm());
    const int feed = static_cast<int>(machine.GetFeed());
    list.SetCurrentST(t.ST);
    list.SetCurrentDA(t.DA);
    list.SetCurrentTL(t.TL);
    list.SetCurrentSL(t.SL);
    list.SetCurrentGL(t.GL);
    list.SetCurrentSE(rpm);
    list.SetCurrentFE(t.FE);
    list.SetCurrentQQ(t.QQ);
    list.SetCurrentGD(t.GD);
    list.SetCurrentLV(t.LV);

    // Taken before the append, so that the printed number equals the slot the line will fill.
    const int number = list.m_ListCount + 1;
    std::string line = cut(formatC("N%-3d           ", number), 6);
    // Blanks behind each value and the cut after it make fixed columns: tool 12 gives "TNO 12" and
    // two blanks, and the tab is always cut off.
    line += cut(formatC("TNO %-4d\t        ", TN), 8);
    // The cut falls on the diameter when the name is long: a name of 10 bytes leaves room for one
    // character of it.
    line += cut(formatC(" %s D %4.2f      ", list.KindName(t.ST).c_str(), t.DA), 15);
    line += cut(formatC(" SL %-4.2f       ", t.SL), 10);
    line += cut(formatC(" S%4d            ", rpm), 8);
    line += cut(formatC(" F%4d ", feed), 13);
    line += withD == 1 ? cut(formatC(" D%4d   ", t.GD), 8) : cut("           ", 8);
    line += cut(formatC("STM %-4.2f ", machine.GetTotalTime()), 13);
    list.AppendListLine(line);
}

// The current tool's kind, level, lengths and peck keep the values of the tool before. With feed
// 0, moves that take it count no machining time.
void WriteToolNotFound(MachineTemplate& machine, ToolTypeNames& list, int TN, double DA)
{
    using platform::formatC;
    const int number = list.m_ListCount + 1;
    list.AppendListLine(selection::cut(formatC("N%-3d   ***  TOOL NOT FOUND  ", number), 30) +
                        selection::cut(formatC("  DIA %4.2f    *** ", DA), 18));
    machine.SetToolNumber(TN);
    machine.SetDiameter(DA);
    machine.SetRpm(0);
    machine.SetFeed(0);
    list.SetCurrentDA(0.0);
    list.SetCurrentSE(0);
    list.SetCurrentFE(0);
    list.SetCurrentGD(0);
}
