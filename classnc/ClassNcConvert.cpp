// The conversion loops of the class NC output: every height, tool level
// and element in turn; the tool search and tool change of each element,
// and the element's own output.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "classnc/ClassElement.h"
#include "classnc/ClassNcMaker.h"
#include "classnc/MachineTemplate.h"
#include "classnc/MillFeature.h"
#include "classnc/NcFile.h"
#include "classnc/ToolTypeNames.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "shapemath/sm_state.h"

namespace {
namespace convert {

using namespace ClassNcResult;

constexpr int HoleKindBase = 1010;   // a hole class's tool kind is its code minus this
constexpr int HoleCodeLimit = 1100;  // hole classes lie below
constexpr int PartFirst = 1101, PartLast = 1199;  // parts that are not machined
constexpr int MillFirst = 2001, MillLast = 2999;
constexpr int DrillCode = 1012;
constexpr int ToolKindLimit = 1000;  // kinds of holes from here on name no tool
const char* const RefusedMillMessage = "加工できないミーリング要素があります\n\n"
                                     "  コード %d  クラス %d  X=%.3f  Y=%.3f\n\n"
                                     "ＮＣデータは作成しません";

bool isHole(const ZUKEI& e) { return e.type < HoleCodeLimit; }
bool isMill(const ZUKEI& e) { return e.type >= MillFirst && e.type <= MillLast; }

ClassNcMaker::ToolKey keyOf(const ZUKEI& e) { return {e.type, e.ltype, e.r, e.ey}; }

// Whether the element needs a tool change after previous: 1 for a hole,
// 2 for a milling feature, 0 for none.
int toolChangeMode(const ClassNcMaker::ToolKey& e, const ClassNcMaker::ToolKey& previous)
{
    if (e.type < HoleCodeLimit)
        return e.type != previous.type || e.r != previous.r ? HoleToolChange : SameTool;
    if (e.type >= MillFirst && e.type <= MillLast)
        return e.ey != previous.ey || e.ltype != previous.ltype ? MillToolChange : SameTool;
    return SameTool;
}

int toolChangeMode(const ZUKEI& e, const ZUKEI& previous) { return toolChangeMode(keyOf(e), keyOf(previous)); }

int searchedKind(const ZUKEI& e) { return isHole(e) ? e.type - HoleKindBase : e.ltype; }

// A deep drill hole switches its cycle to G83. A hole exactly at the
// ratio stays: the quotient of two decimals can come out a hair above it.
void deepHoleRule(MachineTemplate& machine, const ZUKEI& e)
{
    constexpr double RatioTolerance = 1e-9;
    if (e.type == DrillCode && machine.m_AutoG83 && e.r > 0.0 &&
        e.sz / e.r - machine.m_DeepHoleRatio > RatioTolerance)
        machine.SetCycleCode(83);
}

void incrementSequence(MachineTemplate& machine)
{
    machine.SetValue(TemplateVar::NSeq, machine.Value(TemplateVar::NSeq) + 1.0);
}

} // namespace convert
} // namespace

bool ClassNcMaker::IsMachinedElement(const ZUKEI& element, int classNo) const
{
    const int code = element.type;
    if (code < FigureKind::ClassElementMin || code > 3000)
        return false;
    if (code >= convert::PartFirst && code <= convert::PartLast)
        return false;
    return classNo == 0 || element.layer == classNo;
}

bool ClassNcMaker::IsElementAtHeight(const ZUKEI& element, int classNo, int heightIndex) const
{
    return IsMachinedElement(element, classNo) && element.ez == Height(heightIndex);
}

std::vector<char> ClassNcMaker::LevelsInUse(const ZUKEI* figures, int count, int classNo,
                                            const ToolTableArray& tools)
{
    // The loops visit every tool level; what they look at of an element
    // is listed here in one pass, apart from the figure table, which is
    // far larger.
    // The tools by kind and diameter, each pair's first tool first; no
    // diameter equals one that is not a number.
    ToolLevels levels;
    for (int tn = 1; tn < ToolTableSize; ++tn) {
        const ToolRecord& t = tools[static_cast<std::size_t>(tn)];
        if (!std::isnan(t.DA))
            levels.tools.push_back({t.ST, t.DA, tn});
    }
    std::stable_sort(levels.tools.begin(), levels.tools.end(), ToolSlot::before);
    // The heights by value with their entries, for the element's entry.
    std::vector<std::pair<double, int>> heights;
    for (int h = 1; h <= m_HeightCount; ++h)
        if (!std::isnan(Height(h)))
            heights.push_back({Height(h), h});
    std::sort(heights.begin(), heights.end());
    auto entryOf = [&](double z) {
        const auto at = std::lower_bound(heights.begin(), heights.end(), std::pair<double, int>{z, 0},
                                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return at != heights.end() && at->first == z ? at->second : 0;
    };

    m_AtHeight.assign(static_cast<std::size_t>(m_HeightCount) + 1, {});
    std::vector<char> used(static_cast<std::size_t>(m_ToolLevelBound), 0);
    bool everyLevel = false;
    for (int e = 1; e <= count; ++e) {
        const ZUKEI& f = figures[e];
        if (!IsMachinedElement(f, classNo))
            continue;
        const int h = entryOf(f.ez);
        if (h == 0)
            continue;
        const Visit v{e, ToolLevelOf(f, tools, levels), convert::keyOf(f)};
        m_AtHeight[static_cast<std::size_t>(h)].push_back(v);
        // An element that needs no tool change even as the first of a
        // group is taken at every level.
        if (convert::toolChangeMode(v.key, convert::keyOf(m_NoElement)) == ClassNcResult::SameTool)
            everyLevel = true;
        else if (v.level >= 0 && v.level < m_ToolLevelBound)
            used[static_cast<std::size_t>(v.level)] = 1;
    }
    if (everyLevel)
        used.assign(used.size(), 1);
    return used;
}

void ClassNcMaker::BeginHeight(MachineTemplate& machine, double height) const
{
    machine.SetReferenceHeight(height);
    machine.SetHeightLevel(height);
}

void ClassNcMaker::CloseSubMarker(NcFile& file, MachineTemplate& machine)
{
    // Elements of a missing tool opened no sub program.
    if (m_SkipMissing)
        return;
    m_SubMarkerState = CloseMarker;
    OutSubMarker(file, machine, m_SubMarkerState);
}

int ClassNcMaker::ConvertByToolLevel(platform::DrawContext* dc, NcFile& file,
                                     ClassElement& record, MachineTemplate& machine, ToolTypeNames& list,
                                     const ZUKEI* figures, int count, int classNo,
                                     const ToolTableArray& tools)
{
    // A level at which no element's tool serves converts nothing.
    const std::vector<char> used = LevelsInUse(figures, count, classNo, tools);
    m_SubCount = 0;
    m_SubOpen = false;
    for (int t = 0; t < m_ToolLevelBound; ++t) {
        m_PreviousElement = 0;
        if (!used[static_cast<std::size_t>(t)])
            continue;
        for (int h = 1; h <= m_HeightCount; ++h) {
            BeginHeight(machine, Height(h));
            for (const Visit& v : m_AtHeight[static_cast<std::size_t>(h)]) {
                if (ServesOtherLevel(v, t, figures))
                    continue;
                if (!ConvertElement(dc, file, record, machine, list, figures, v.e, Height(h), true, tools, t))
                    return 0;
            }
        }
    }
    CloseSubMarker(file, machine);
    machine.WriteCancelBlock(file, machine.m_LastHoleCode);
    return 1;
}

int ClassNcMaker::ConvertByHeight(platform::DrawContext* dc, NcFile& file,
                                  ClassElement& record, MachineTemplate& machine, ToolTypeNames& list,
                                  const ZUKEI* figures, int count, int classNo,
                                  const ToolTableArray& tools)
{
    const std::vector<char> used = LevelsInUse(figures, count, classNo, tools);
    m_SubCount = 0;
    m_SubOpen = false;
    int lastCode = 0;
    for (int h = 1; h <= m_HeightCount; ++h) {
        BeginHeight(machine, Height(h));
        for (int t = 0; t < m_ToolLevelBound; ++t) {
            m_PreviousElement = 0;
            if (!used[static_cast<std::size_t>(t)])
                continue;
            for (const Visit& v : m_AtHeight[static_cast<std::size_t>(h)]) {
                if (ServesOtherLevel(v, t, figures))
                    continue;
                if (!ConvertElement(dc, file, record, machine, list, figures, v.e, Height(h), false, tools, t))
                    return 0;
                if (m_PreviousElement == v.e)
                    lastCode = figures[v.e].type;
            }
        }
    }
    // The last sub program is closed here as in tool-level order, so the
    // split keeps "M30" in the main program.
    CloseSubMarker(file, machine);
    machine.WriteCancelBlock(file, lastCode);
    return 1;
}

bool ClassNcMaker::ServesOtherLevel(const Visit& v, int level, const ZUKEI* figures) const
{
    // Such an element needs no search: the search would answer the same.
    return v.level != level &&
           convert::toolChangeMode(v.key, convert::keyOf(m_PreviousElement != 0 ? figures[m_PreviousElement]
                                                                                 : m_NoElement)) !=
               ClassNcResult::SameTool;
}

int ClassNcMaker::ToolLevelOf(const ZUKEI& el, const ToolTableArray& tools, ToolLevels& levels) const
{
    // The first tool of the kind and diameter decides, as in FindTool; a
    // missing tool is reported at the level equal to its kind.
    const int kind = convert::searchedKind(el);
    const int level = kind < 0 ? m_ToolLevelBound : kind;
    if (convert::isHole(el) && kind >= convert::ToolKindLimit)
        return level;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &el.ey, sizeof bits);
    for (const ToolLevels::Known& k : levels.known)
        if (k.kind == kind && k.diameter == bits && k.level != ToolLevels::Unknown)
            return k.level;
    int found = level;
    const ToolSlot wanted{kind, el.ey, 0};
    const auto first = std::lower_bound(levels.tools.begin(), levels.tools.end(), wanted, ToolSlot::before);
    if (first != levels.tools.end() && first->kind == kind && first->diameter == el.ey) {
        const int lv = tools[static_cast<std::size_t>(first->number)].LV;
        found = lv < 0 ? m_ToolLevelBound : lv;
    }
    levels.known[levels.next] = {kind, bits, found};
    levels.next = (levels.next + 1) % levels.known.size();
    return found;
}

bool ClassNcMaker::ConvertElement(platform::DrawContext* dc, NcFile& file,
                                  ClassElement& record, MachineTemplate& machine, ToolTypeNames& list,
                                  const ZUKEI* figures, int e, double height, bool levelOrder,
                                  const ToolTableArray& tools, int level)
{
    using namespace ClassNcResult;
    const ZUKEI& element = figures[e];
    const ZUKEI& previous = m_PreviousElement != 0 ? figures[m_PreviousElement] : m_NoElement;
    m_ToolDiameter = element.ey;
    int r = SearchTool(file, element, previous, machine, list, tools, level);
    if (r == OtherLevel)
        return true;
    if (r == Stop)
        return false;
    if (m_SkipMissing) {
        // The tool is missing: nothing of the element is written.
        m_PreviousElement = e;
        return true;
    }
    if (levelOrder && r == SameTool && height != previous.ez) {
        r = HoleToolChange;
        if (!machine.IsIncremental())
            machine.ResetModalPosition();
        machine.SyncIncrementalZ();
        CloseSubMarker(file, machine);
    }
    if (r == NewDepth) {
        r = HoleToolChange;
        CloseSubMarker(file, machine);
    }
    r = NcdataMakeOneConvert(dc, file, element, previous, record, machine, list, tools, r);
    if (r == Stop) {
        platform::messageBox("強制終了　フラグ");
        return false;
    }
    m_PreviousElement = e;
    return true;
}

int ClassNcMaker::SearchTool(NcFile& file, const ZUKEI& element, const ZUKEI& previous,
                             MachineTemplate& machine, ToolTypeNames& list, const ToolTableArray& tools,
                             int level)
{
    using namespace ClassNcResult;
    using platform::formatC;
    const int mode = convert::toolChangeMode(element, previous);
    if (mode == SameTool) {
        if (convert::isHole(element) && element.sz != previous.sz) {
            machine.SetZDepth(element.sz);
            machine.SyncIncrementalZ();
            convert::deepHoleRule(machine, element);
            return NewDepth;
        }
        return SameTool;
    }

    const int tn = SelectTool(tools, machine, list, convert::searchedKind(element), element.ey, level,
                              mode == HoleToolChange ? 0 : 1);
    if (tn < 0)
        return OtherLevel;
    if (tn == 0) {
        if (m_SubMarkersOn)
            CloseSubMarker(file, machine);
        machine.WriteCancelBlock(file, machine.m_LastHoleCode);
        const std::string question =
            formatC("検出に失敗　　（ST=%d   Proc=%d 　type %4d　　d=%3.2f  ）　\n\n　終了しますか？",
                    element.ltype, level, element.type, element.ey);
        if (platform::messageBox(question, platform::MbButtons::OkCancel, platform::MbIcon::Question) ==
            platform::MbResult::Ok)
            return Stop;
        convert::incrementSequence(machine);
        if (machine.m_ToolSearchNote) {
            file.writeText("\n");
            file.writeText("(/////////////////////////////////////////////////)\n");
            file.writeText(formatC("( TOOL NOT FOUND  TYPE %4dDIA=%3.2f )\n", element.type, element.ey));
            file.writeText("(/////////////////////////////////////////////////)\n");
            file.writeText("\n");
            file.writeText(formatC("(---  TOOL LEVEL %d  ---)\n", level));
            file.writeText("\n");
        }
        // No tool change to a tool that is not there: the elements of this
        // tool write nothing until the next tool change.
        m_SkipMissing = true;
        m_MissingTools.push_back(formatC("TYPE %4d  DIA=%3.2f  (TOOL LEVEL %d)", element.type, element.ey, level));
        return mode;
    }

    platform::messageBox(formatC("  工具検出  d=%f SEQ=%-3.0f ", tools[static_cast<std::size_t>(tn)].DA,
                                 machine.Value(TemplateVar::NSeq)));
    if (machine.Value(TemplateVar::NSeq) != 0.0) {
        m_SubCount = 0;
        if (m_SubMarkersOn)
            CloseSubMarker(file, machine);
        machine.WriteCancelBlock(file, machine.m_LastHoleCode);
    }
    m_SkipMissing = false;
    convert::incrementSequence(machine);
    machine.SetValue(TemplateVar::TLvl, level);
    convert::deepHoleRule(machine, element);
    if (!machine.IsIncremental())
        machine.ResetModalPosition();
    machine.WriteToolChangeBlock(file);
    return mode;
}

int ClassNcMaker::NcdataMakeOneConvert(platform::DrawContext* dc, NcFile& file, const ZUKEI& element,
                                       const ZUKEI& previous, ClassElement& record, MachineTemplate& machine,
                                       ToolTypeNames& list, const ToolTableArray& tools, int result)
{
    using namespace ClassNcResult;
    const int r = result;
    m_SubMarkerState = NoMarker;
    if (r == HoleToolChange) {
        result = OutHoleElement(file, machine, list, element, previous, tools, result);
        m_SubMarkerState = OpenMarker;
    } else if (r == MillToolChange) {
        m_SubMarkerState = OpenMarker;
    }
    if (result == Stop) {
        // A refused check writes nothing more of the element.
        m_SubMarkerState = NoMarker;
        platform::messageBox("  エラーフラグを発見しました　　\n\nNcdataMakeOneConvert");
        return result;
    }
    OutSubMarker(file, machine, m_SubMarkerState);
    if (r == SameTool || r == HoleToolChange || r == MillToolChange) {
        if (element.type >= FigureKind::ClassFirst && element.type < convert::HoleCodeLimit) {
            machine.WriteXYPos(file, element.sx, element.sy, true);
            machine.AddTotalTime(machine.GetCycleTime());
            machine.m_LastHoleCode = element.type;
        }
        if (convert::isMill(element)) {
            // A refused feature would stay uncut in a program that looks
            // complete: the run stops, naming the element, after the
            // set-up has shown its reasons.
            MillFeatureMaker mill(gs_BitChkNo(m_OptionWords[4], 8));
            if (mill.MakeMillFeature(dc, file, record, machine, list, element) == -1) {
                platform::messageBox(platform::formatC(convert::RefusedMillMessage, element.type, element.layer,
                                                       element.sx, element.sy),
                                     platform::MbButtons::Ok, platform::MbIcon::Warning);
                return Stop;
            }
        }
    }
    return result;
}
