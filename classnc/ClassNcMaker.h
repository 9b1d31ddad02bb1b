#pragma once
// The class NC output of the active drawing: the generator of one run. It
// groups the class elements by tool level, height and tool, finds each
// element's tool, and writes tool changes, canned cycles and hole
// positions through the machine template. It also keeps what the output
// needs for sub programs: the marker lines that tell the splitter where
// each sub program begins and ends, and the sub programs' names.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ToolRecord.h"
#include "figure_record/figure_record.h"

class ClassElement;
class MachineTemplate;
struct TemplateSection;
class NcFile;
class ToolTypeNames;

namespace platform {
class DrawContext;
} // namespace platform

// The settings' option words (index n holds usrN) and option values
// (index n holds usrdN; index 19 the NC number type).
using ClassNcOptionWords = std::array<std::uint16_t, 31>;
using ClassNcOptionValues = std::array<double, 31>;

// Result codes of the tool search and of the element conversion.
namespace ClassNcResult {
constexpr int HoleToolChange = 1;
constexpr int MillToolChange = 2;
constexpr int SameTool = 0;
constexpr int Stop = -1;
constexpr int OtherLevel = -2;
constexpr int NewDepth = -3;
} // namespace ClassNcResult

class ClassNcMaker {
public:
    // What the next marker call writes.
    enum MarkerState { NoMarker = 0, OpenMarker = 1, CloseMarker = 2 };

    // Highest entry of the height table.
    static constexpr int HeightCapacity = 999;

    // The run: writes the NC program ncFile and "tool.lst" in the current
    // folder from the class elements 1..count of figures. Derived elements
    // go into the slots after count, never past slot lastSlot; the count of
    // the drawing is not changed. classNo 0 converts every class. 1 when
    // the program was written whole; 0 when nothing was written or the run
    // was stopped (the program file and "tool.lst" are then left as they
    // were).
    int MakeClassNcData(platform::DrawContext* dc, ZUKEI* figures, int count, int lastSlot, int classNo,
                        double originX, double originY, const ToolTableArray& tools,
                        const std::string& machineFile, const std::string& ncFile,
                        double plateThickness, double baseHeight, const ClassNcOptionWords& words,
                        const ClassNcOptionValues& values);

    // The distinct heights of the class elements (above -500.0), highest
    // first; false after its message when there is none or too many.
    bool SortHeights(const ZUKEI* figures, int count, int classNo);
    // The two orders of the conversion loop: 1 finished, 0 stopped.
    int ConvertByToolLevel(platform::DrawContext* dc, NcFile& file, ClassElement& record,
                           MachineTemplate& machine, ToolTypeNames& list, const ZUKEI* figures,
                           int count, int classNo, const ToolTableArray& tools);
    int ConvertByHeight(platform::DrawContext* dc, NcFile& file, ClassElement& record,
                        MachineTemplate& machine, ToolTypeNames& list, const ZUKEI* figures, int count,
                        int classNo, const ToolTableArray& tools);
    // A machined class element of the class filter (at height entry h).
    bool IsMachinedElement(const ZUKEI& element, int classNo) const;
    bool IsElementAtHeight(const ZUKEI& element, int classNo, int heightIndex) const;

    // Decides on a tool change for the element and writes it: a result
    // code of ClassNcResult.
    int SearchTool(NcFile& file, const ZUKEI& element, const ZUKEI& previous,
                   MachineTemplate& machine, ToolTypeNames& list, const ToolTableArray& tools, int level);
    // Writes the element after its tool change (result r of the search).
    int NcdataMakeOneConvert(platform::DrawContext* dc, NcFile& file, const ZUKEI& element,
                             const ZUKEI& previous, ClassElement& record, MachineTemplate& machine,
                             ToolTypeNames& list, const ToolTableArray& tools, int result);
    // The hole block at a tool change: depth checks, Z word, cycle.
    int OutHoleElement(NcFile& file, MachineTemplate& machine, ToolTypeNames& list,
                       ZUKEI element, ZUKEI previous, const ToolTableArray& tools, int result);
    // The canned-cycle section the hole class code writes, or null.
    static const TemplateSection* CycleSectionOf(int classCode);
    // The canned-cycle section of the element's class code; returns 1.
    int OutHoleCycle(NcFile& file, const ZUKEI& element, const ZUKEI& previous,
                     MachineTemplate& machine, const ToolTableArray& tools);

    // The depth to machine for a hole element, after the through
    // correction and the tool's lengths; cancel becomes -1 when the user
    // stops the run at a check.
    double HoleDepth(const MachineTemplate& machine, const ToolTypeNames& list, const ZUKEI& element,
                     int& cancel) const;
    // Limits a depth that reaches more than 0.9 below the plate to the
    // plate's underside; 1 when it did.
    static int CorrectThroughDepth(const ZUKEI& element, double topHeight, double plateThickness,
                                   double& depth);

    // Writes the marker of state (when markers are on), then clears the
    // marker state.
    void OutSubMarker(NcFile& file, MachineTemplate& machine, int state);
    // The next sub program's file name, ending with "\n"; marks a sub
    // program open.
    void MakeSubName(std::string& name, const MachineTemplate& machine);
    // Closes the open sub program; without one, shows a message and
    // answers false.
    bool CloseSubProgram();
    // Takes the NC file of the run; its name's first number is the number
    // the sub programs count on from.
    void SplitOutputName(const std::string& ncFile);
    // 3 with usr5 bit 3, else 2 with bit 2, else 1.
    void SetSubNameMode(int usr5);

    // The NC comment written at the head of the program.
    void SetComment(const std::string& comment) { m_Comment = comment; }
    // The tools that were missing and answered to go on, one text each.
    const std::vector<std::string>& MissingTools() const { return m_MissingTools; }
    int HeightCount() const { return m_HeightCount; }
    double Height(int index) const { return m_Heights[static_cast<std::size_t>(index)]; }

    // What decides an element's tool change.
    struct ToolKey {
        int type = 0, ltype = 0;
        double r = 0.0, ey = 0.0;
    };

    int m_PreviousElement = 0;  // index of the element converted last in the group
    ClassNcOptionWords m_OptionWords{};
    std::array<double, HeightCapacity + 1> m_Heights{};
    int m_HeightCount = 0;
    std::string m_Comment;
    double m_ToolDiameter = 0.0;
    int m_ToolLevelBound = 1001;  // the loops visit tool levels 0 to 1000
    double m_TopHeight = 0.0;     // highest class-element height of the run

    // 1 "O" and a number; 2 the NC file's name and a number; 3 the NC
    // file's name with tool sequence, count and tool diameter.
    int m_SubNameMode = 1;
    int m_SubNumber = 0;        // last sub program's number (modes 1, 2)
    int m_SubCount = 0;         // sub programs since the last tool change
    std::string m_NcFileName;   // the run's NC file
    bool m_SubOpen = false;
    int m_SubMarkerState = NoMarker;
    bool m_SubMarkersOn = false;  // usr5 bit 1

private:
    // Runs the element through search and conversion in the loop; false
    // when the run stops.
    bool ConvertElement(platform::DrawContext* dc, NcFile& file, ClassElement& record,
                        MachineTemplate& machine, ToolTypeNames& list, const ZUKEI* figures, int e,
                        double height, bool levelOrder, const ToolTableArray& tools, int level);
    // The level at which the element's tool serves: its tool's level, the
    // searched kind when there is no such tool.
    struct ToolSlot {
        int kind;
        double diameter;
        int number;
        static bool before(const ToolSlot& a, const ToolSlot& b)
        {
            return a.kind != b.kind ? a.kind < b.kind : a.diameter < b.diameter;
        }
    };
    // The tools by kind and diameter, and the last answers: an element's
    // kind and diameter mostly repeat one met shortly before.
    struct ToolLevels {
        static constexpr int Unknown = -1;
        struct Known {
            int kind = 0;
            std::uint64_t diameter = 0;  // bits of the diameter
            int level = Unknown;
        };
        std::vector<ToolSlot> tools;
        std::array<Known, 8> known{};
        std::size_t next = 0;
    };
    int ToolLevelOf(const ZUKEI& element, const ToolTableArray& tools, ToolLevels& levels) const;
    // Per tool level, whether an element can be converted there.
    std::vector<char> LevelsInUse(const ZUKEI* figures, int count, int classNo, const ToolTableArray& tools);
    void BeginHeight(MachineTemplate& machine, double height) const;
    void CloseSubMarker(NcFile& file, MachineTemplate& machine);
    void WriteCommentHead(NcFile& file) const;

    ZUKEI m_NoElement{};          // the previous element of a group's first element
    int m_NegativeDepth = 0;      // first machined element with a depth below zero, 0 none
    // Per height entry the machined elements at that height, in table
    // order, with their tool levels and keys.
    struct Visit {
        int e, level;
        ToolKey key;
    };
    bool ServesOtherLevel(const Visit& v, int level, const ZUKEI* figures) const;
    std::vector<std::vector<Visit>> m_AtHeight;
    bool m_SkipMissing = false;   // the current tool is missing: elements write nothing
    std::vector<std::string> m_MissingTools;
};
