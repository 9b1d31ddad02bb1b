// One class NC run: the template, the derived elements, the template's
// settings from the options, the height table, the NC program with its
// head and tool list, and the class tool list "tool.lst".
#include <algorithm>
#include <functional>

#include "classnc/ClassElement.h"
#include "classnc/ClassNcMaker.h"
#include "classnc/DerivedElements.h"
#include "classnc/MachineTemplate.h"
#include "classnc/NcFile.h"
#include "classnc/ToolTypeNames.h"
#include "filekit/filekit.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "shapemath/shapemath.h"

namespace {
namespace classrun {

constexpr double NeverMachined = -500.0;  // heights at or below are not machined
const char* const ToolListName = "tool.lst";
const char* const NegativeDepthMessage = "加工深さが負のクラス要素があります\n\n"
                                         "  コード %d  クラス %d  X=%.3f  Y=%.3f  深さ=%.3f\n\n"
                                         "ＮＣデータは作成しません";
constexpr std::size_t FaultLinesShown = 12;  // template faults listed in the box
const char* const UnknownPositionMessage = "インクリメンタルの移動を数える元の位置が分からない行があります\n\n";
const char* const UnknownPositionHint = "プログラムの始めと原点復帰（G28・G30）の後は、その位置を G92 の行で"
                                        "テンプレートに書くか、G90 で位置を書いてください";
const char* const LowSafeHeightMessage =
    "工具安全移動高さが最も高い要素より高くありません（高さの差 %.3f）: R 点が最も高い要素より高くない穴から"
    "次の穴へ、上がって移る高さがありません\n\nＮＣデータは作成しません";
const char* const RuleLine = "    ----------  **  ----------  (*.-)  ----------  **  ---------- \n";

bool bit(int word, int n) { return gs_BitChkNo(word, n) != 0; }

int percent(double ratio) { return static_cast<int>(ratio * 100.0); }

// NC comment text: parentheses would end the comment early.
std::string commentText(std::string text)
{
    std::replace(text.begin(), text.end(), '(', '[');
    std::replace(text.begin(), text.end(), ')', ']');
    return text;
}

void setTemplateOptions(MachineTemplate& machine, const ClassNcOptionWords& w, const ClassNcOptionValues& v)
{
    machine.SetNumberMode(static_cast<int>(v[19]));
    machine.m_FluteCheck = bit(w[2], 2) ? 1 : 0;
    machine.m_BlankBeforeHole = bit(w[2], 5) ? 1 : 0;
    machine.m_LinerCheck = bit(w[2], 6) ? 1 : 0;
    machine.SetG80OnCancel(bit(w[2], 7));
    machine.m_LinerHeight = v[9];
    if (bit(w[3], 1))
        machine.SetValue(TemplateVar::SafeClearance, v[10]);
    if (bit(w[3], 2))
        machine.SetValue(TemplateVar::ApproachClearance, v[11]);
    if (bit(w[3], 3)) {
        machine.SetValue(TemplateVar::SpeedRatio, v[12] / 100.0);
        machine.SetValue(TemplateVar::FeedRatio, v[13] / 100.0);
        platform::messageBox(platform::formatC("MOMENT S= %4d％    F= %4d％", percent(machine.GetSpeedRatio()),
                                               percent(machine.GetFeedRatio())));
    }
    machine.m_DepthAtTip = bit(w[3], 4) ? 1 : 0;
    // The mill penetration (usrd15) belongs to the milling output.
    machine.m_DrillThrough = bit(w[3], 5) ? v[14] : 0.0;
    machine.m_AutoG83 = bit(w[4], 1) ? 1 : 0;
    machine.m_ToolSearchNote = bit(w[4], 2) ? 1 : 0;
    machine.m_DeepHoleRatio = static_cast<int>(v[18]);
    machine.SetValue(TemplateVar::NSeq, 0.0);
    machine.SetTotalTime(0.0);
    machine.SetTimePosition(0.0, 0.0, 0.0);
}

void writeToolList(const std::string& path, const MachineTemplate& machine, const ToolTypeNames& list,
                   double originX, double originY, const std::string& ncFile)
{
    using platform::formatC;
    char today[1024] = {};
    ed_GetTodayDateString(today);
    platform::TextFile file(path, platform::TextFile::Mode::Replace);
    file.writeText("\n");
    file.writeText("  CLASS TOOL LIST\n");
    file.writeText("\n");
    file.writeText(std::string(RuleLine) + "\n");
    file.writeText(formatC("\t\tMOMENT S= %4d％    F= %4d％  \n\n", percent(machine.GetSpeedRatio()),
                           percent(machine.GetFeedRatio())));
    file.writeText(formatC("\t\tORG SHIFT X= %4.3f    Y= %4.3f  \n\n", originX, originY));
    file.writeText("\t\t" + ncFile + "\n\n");
    file.writeText(std::string("\t\t") + today + "\n\n");
    file.writeText(std::string(RuleLine) + "\n\n\n");
    for (int i = 1; i <= list.m_ListCount; ++i)
        file.writeText(list.m_ListLines[static_cast<std::size_t>(i)] + "\n");
    file.close();
}

} // namespace classrun
} // namespace

bool ClassNcMaker::SortHeights(const ZUKEI* figures, int count, int classNo)
{
    m_HeightCount = 0;
    m_Heights[1] = 0.0;
    m_NegativeDepth = 0;
    for (int i = 1; i <= count; ++i) {
        const ZUKEI& f = figures[i];
        if (f.type < FigureKind::ClassElementMin || (classNo != 0 && f.layer != classNo))
            continue;
        if (f.ez <= classrun::NeverMachined)
            continue;
        if (m_NegativeDepth == 0 && f.sz < 0.0 && IsMachinedElement(f, classNo))
            m_NegativeDepth = i;
        const auto first = m_Heights.begin() + 1;
        if (std::find(first, first + m_HeightCount, f.ez) != first + m_HeightCount)
            continue;
        if (m_HeightCount == HeightCapacity) {
            platform::messageBox(platform::formatC("クラス要素の高さが %d 種類を超えています\n\n"
                                                   "ＮＣデータは作成しません",
                                                   HeightCapacity),
                                 platform::MbButtons::Ok, platform::MbIcon::Warning);
            return false;
        }
        m_Heights[static_cast<std::size_t>(++m_HeightCount)] = f.ez;
    }
    if (m_HeightCount == 0) {
        platform::messageBox("高さ検索中どぇすが、クラス要素が見つからないよ\n\nやり直しっす");
        return false;
    }
    std::sort(m_Heights.begin() + 1, m_Heights.begin() + 1 + m_HeightCount, std::greater<double>());
    std::string text = "高い順にお並び\n\n";
    for (int i = 1; i <= m_HeightCount; ++i)
        text += platform::formatC(" %d  h=%3.3f \n", i, Height(i));
    platform::messageBox(text);
    return true;
}

void ClassNcMaker::WriteCommentHead(NcFile& file) const
{
    if (m_Comment.empty())
        return;
    std::string text = "(";
    for (char c : classrun::commentText(m_Comment))
        text += c == ';' ? std::string(")\n(") : std::string(1, c);
    file.writeText(text + ")\n");
}

int ClassNcMaker::MakeClassNcData(platform::DrawContext* dc, ZUKEI* figures, int count, int lastSlot,
                                  int classNo, double originX, double originY, const ToolTableArray& tools,
                                  const std::string& machineFile, const std::string& ncFile,
                                  double plateThickness, double baseHeight, const ClassNcOptionWords& words,
                                  const ClassNcOptionValues& values)
{
    using classrun::bit;
    using platform::messageBox;
    ClassElement record;
    MachineTemplate machine;
    ToolTypeNames list;
    m_OptionWords = words;
    m_MissingTools.clear();
    m_SkipMissing = false;

    machine.SetOrigin(originX, originY);
    machine.SetBaseOffset(baseHeight);
    machine.m_PlateThickness = plateThickness;

    if (machineFile.find("NULL") != std::string::npos) {
        messageBox("non set Machine file\n\n default machine file Used");
    } else if (!FileExists(machineFile)) {
        messageBox("error !!\n\nfile not found   machine file  : " + machineFile, platform::MbButtons::Ok,
                   platform::MbIcon::Error);
        return 0;
    } else {
        messageBox("テンプレートマシンファイル名の設定が存在してます : " + machineFile);
        machine.ReadMachineFile(machineFile);
        // A damaged template would write a program that looks complete.
        const std::vector<std::string> faults = machine.FileFaults();
        if (!faults.empty()) {
            std::string text = "テンプレートファイルに使えない行があります : " + machineFile + "\n\n";
            // A lost header makes every line of its section a fault: the
            // first ones show where, and the box stays on the screen.
            const std::size_t shown = std::min(faults.size(), classrun::FaultLinesShown);
            for (std::size_t i = 0; i < shown; ++i)
                text += faults[i] + "\n";
            if (faults.size() > shown)
                text += platform::formatC("（ほか %d 行）\n", static_cast<int>(faults.size() - shown));
            messageBox(text + "\nＮＣデータは作成しません", platform::MbButtons::Ok, platform::MbIcon::Error);
            return 0;
        }
    }

    const int usr1 = words[1], usr2 = words[2];
    if (bit(usr1, 7)) {
        std::string note = "「工具レベルを使用しない」が設定されています\n"
                           "Option設定をOffにしてから実行することをお勧めします\n\n";
        if (bit(usr1, 1))
            note += "      センタードリル要素追加\n";
        if (bit(usr1, 2))
            note += "      面取り要素追加\n";
        if (bit(usr2, 1))
            note += "      コンバートによる要素追加\n\n";
        note += "処理はこのまま続行します";
        if (bit(usr1, 1) || bit(usr1, 2) || bit(usr2, 1))
            messageBox(note, platform::MbButtons::Ok, platform::MbIcon::Information);
    }

    int n = count;
    if (bit(usr2, 1))
        n = AddConvertElements(dc, figures, n, lastSlot, plateThickness, classNo);
    if (n >= 0 && bit(usr1, 1))
        n = AddCenterDrillElements(dc, figures, n, lastSlot, plateThickness, classNo, values[1], values[16],
                                   values[2], values[17], values[3], bit(words[4], 4));
    if (n >= 0 && bit(usr1, 2))
        n = AddChamferElements(dc, figures, n, lastSlot, plateThickness, classNo, values.data());
    if (n < 0) {
        messageBox("図形テーブルに追加要素を入れる空きがありません\n\nＮＣデータは作成しません",
                   platform::MbButtons::Ok, platform::MbIcon::Warning);
        return 0;
    }

    // A cycle section that writes no cycle leaves the holes of its class
    // positioned and never cut, or cut by the cycle still in force.
    // A cycle line that writes the hole position in another distance mode
    // than the position lines cannot be right for both its own hole and
    // the later ones.
    // A cycle line that neither stores its cycle (L0, K0) nor names a
    // position drills where the tool stands when it is read.
    std::vector<const TemplateSection*> idle, mixed, atOnce;
    for (int i = 1; i <= n; ++i) {
        const bool machined = IsMachinedElement(figures[i], classNo) && figures[i].ez > classrun::NeverMachined;
        const TemplateSection* s = machined ? CycleSectionOf(figures[i].type) : nullptr;
        if (s != nullptr && !machine.SectionWritesCycle(*s) && std::find(idle.begin(), idle.end(), s) == idle.end())
            idle.push_back(s);
        if (s != nullptr && machine.SectionPositionsInAnotherMode(*s) &&
            std::find(mixed.begin(), mixed.end(), s) == mixed.end())
            mixed.push_back(s);
        if (s != nullptr && machine.SectionRunsCycleAtOnce(*s) &&
            std::find(atOnce.begin(), atOnce.end(), s) == atOnce.end())
            atOnce.push_back(s);
    }
    if (!idle.empty() || !mixed.empty() || !atOnce.empty()) {
        std::string text = "テンプレートファイルに使えない行があります : " + machineFile + "\n\n";
        for (const TemplateSection* s : idle)
            text += std::string("見出しの行「") + s->text + "」の節に穴加工のサイクルを書く行がありません : " +
                    "この節の穴は加工されません\n";
        for (const TemplateSection* s : mixed)
            text += std::string("見出しの行「") + s->text + "」の節に、穴の位置を「" + machine.Line(102) +
                    "」と違うモード（G90/G91）で書く行があります : この節の穴の位置と深さは正しく書けません\n";
        for (const TemplateSection* s : atOnce)
            text += std::string("見出しの行「") + s->text + "」の節に、L0 も K0 も穴の位置もないサイクルの行があります : " +
                    "そのサイクルは工具のいる位置で穴をあけます\n";
        messageBox(text + "\nＮＣデータは作成しません", platform::MbButtons::Ok, platform::MbIcon::Error);
        return 0;
    }

    classrun::setTemplateOptions(machine, words, values);
    m_SubMarkersOn = bit(words[5], 1);
    SetSubNameMode(words[5]);
    SplitOutputName(ncFile);

    list.m_ListCount = 0;
    if (!SortHeights(figures, n, classNo))
        return 0;
    if (m_NegativeDepth != 0) {
        // A depth below zero cuts above the element's face.
        const ZUKEI& f = figures[m_NegativeDepth];
        messageBox(platform::formatC(classrun::NegativeDepthMessage, f.type, f.layer, f.sx, f.sy, f.sz),
                   platform::MbButtons::Ok, platform::MbIcon::Warning);
        return 0;
    }
    m_TopHeight = Height(1);
    messageBox(platform::formatC("Z　Axis　Max　Level =%3.3f", m_TopHeight));
    machine.SetTopHeight(m_TopHeight);
    // Between the holes of a cycle that returns to the R level the tool
    // travels at that level. The position writer puts G98 in front of a
    // hole whose R level is no higher than the top of the job, so that it
    // rises first to the level its cycle started from, the safe height the
    // tool change brings the tool to. A position line that writes G99
    // itself leaves no room for it, and a safe height no higher than the
    // top no level to rise to: the travel would run through whatever
    // stands higher.
    bool lowReturn = false;
    for (int i = 1; i <= n && !lowReturn; ++i) {
        const bool machined = IsMachinedElement(figures[i], classNo) && figures[i].ez > classrun::NeverMachined;
        lowReturn = machined && CycleSectionOf(figures[i].type) != nullptr &&
                    machine.ReturnsToTopOrBelow(figures[i].ez);
    }
    if (lowReturn && machine.PositionLineReturnLevel() == 99) {
        messageBox("テンプレートファイルに使えない行があります : " + machineFile + "\n\n" +
                       "見出しの行「[XYPOS:]」の節の行が穴ごとに G99 を書きます : R 点が最も高い要素より高くない穴も "
                       "R 点に戻り、穴の間の移動が、その途中の高い要素を通ります\n\nＮＣデータは作成しません",
                   platform::MbButtons::Ok, platform::MbIcon::Error);
        return 0;
    }
    if (lowReturn && !machine.SafeHeightClearsTop()) {
        messageBox(platform::formatC(classrun::LowSafeHeightMessage, machine.GetSafeClearance()),
                   platform::MbButtons::Ok, platform::MbIcon::Error);
        return 0;
    }
    if (messageBox("ＮＣデータ作成　　　　" + ncFile, platform::MbButtons::OkCancel) != platform::MbResult::Ok)
        return 0;

    // Written beside the program, which is replaced only when the run
    // ends whole: a stopped run leaves no program that looks complete.
    platform::TextFile program(ncFile, platform::TextFile::Mode::Replace);
    NcFile file(program);
    m_NcFileName = ncFile;
    WriteCommentHead(file);
    file.writeText(platform::formatC("( SET USER BASE H=%4.2f)\n", baseHeight));
    int result = bit(usr2, 3) ? ConvertByHeight(dc, file, record, machine, list, figures, n, classNo, tools)
                              : ConvertByToolLevel(dc, file, record, machine, list, figures, n, classNo, tools);
    if (result != 0 && !machine.PositionFault().empty()) {
        // An increment from a position the program does not know moves
        // the machine anywhere.
        messageBox(std::string(classrun::UnknownPositionMessage) + machine.PositionFault() + "\n\n" +
                       classrun::UnknownPositionHint,
                   platform::MbButtons::Ok, platform::MbIcon::Error);
        result = 0;
    }
    if (result != 0) {
        file.writeText("M30\n");
        if (bit(usr2, 4)) {
            file.writeText("\n");
            file.writeText("(----------------)\n");
            file.writeText("(    TOOL LIST   )\n");
            file.writeText("(----------------)\n");
            for (int i = 1; i <= list.m_ListCount; ++i)
                file.writeText("(" + list.m_ListLines[static_cast<std::size_t>(i)] + ")\n");
            file.writeText("(" + platform::formatC(" TOTAL TIME : %4.2f", machine.GetTotalTime()) + ")\n");
        }
        file.flush();
        program.close();
        list.ReportIncompleteToolList();
        classrun::writeToolList(classrun::ToolListName, machine, list, originX, originY, ncFile);
    } else {
        // The earlier program and its tool list stay as they were, so they
        // still describe one job.
        messageBox("処理を中止しました\n\nＮＣデータとツールリストは作成していません\n\n" + ncFile,
                   platform::MbButtons::Ok, platform::MbIcon::Warning);
    }
    return result;
}
