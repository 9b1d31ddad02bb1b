#pragma once
// The machine template: the post-processor of one class NC run. It holds
// numbered variables (tokens such as <XPOS> with a value) and numbered
// format lines in which fields such as "X%4.3<XPOS>" stand for the values.
// It starts as the built-in template; a ".mc" file may be read over it.
// The emitters expand the lines of one section and write them to the NC
// file, leaving out words whose value has not changed.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "figure_record/figure_record.h"

class NcFile;

// Indices of the built-in variables.
namespace TemplateVar {
constexpr int XPos = 1, YPos = 2, ZPos = 3, WPos = 4, MPos = 5, TNo = 6, Feed = 7, Rpm = 8,
              Kotei = 9, RRef = 10, QQQ = 11, GCode = 12, Ruds = 13, IPos = 14, JPos = 15,
              World = 16, Tofh = 17, Abs = 18, Inc = 19, Dia = 20, Nxtn = 21, Fd3 = 22, Fd2 = 23,
              Fd1 = 24, ZSeq = 25, MSeq = 26, NSeq = 27;
constexpr int SafeClearance = 151, ApproachClearance = 152, HLvl = 153, TLvl = 155, Pomp = 156,
              DNo = 158, SpeedRatio = 163, FeedRatio = 164, FinishAllowance = 166,
              LastPassLeave = 167, PeckStep = 168;
} // namespace TemplateVar

// A section the emitters write: its header line and index, and the index
// range of its lines.
struct TemplateSection {
    int header;
    const char* text;
    int first, last;
};

namespace TemplateSections {
inline constexpr TemplateSection ToolChange{1, "[TOOLCHENGE:]", 2, 10}, Cancel{11, "[CANCEL:]", 12, 15},
    Center{16, "[CENTER:]", 17, 20}, Drill{21, "[DRILL:]", 22, 25}, Reamer{26, "[REAMER:]", 27, 30},
    Tapping{31, "[TAPPING:]", 32, 35}, Boring{36, "[BORING:]", 37, 40}, SDrill{41, "[SDRILL:]", 42, 45},
    Menmen{46, "[MENMEN:]", 47, 50}, VMill{51, "[V-MILL:]", 52, 55}, TwoMill{56, "[2MILL:]", 57, 60},
    Mlst{201, "[MLST:]", 202, 204};
inline constexpr TemplateSection All[] = {ToolChange, Cancel, Center, Drill,  Reamer,  Tapping,
                                          Boring,     SDrill, Menmen, VMill,  TwoMill, Mlst};
} // namespace TemplateSections

// The number field in front of a token, such as "%-4.0" in "F%-4.0<FEED>".
struct TemplateField {
    bool left = false;
    int width = 0;
    int precision = 0;
    std::size_t length = 0;  // characters of the field text
};

struct TemplateVariable {
    std::string token;  // with its angle brackets; empty for an unnamed slot
    double value = 0.0;
};

class MachineTemplate {
public:
    // The tables hold 402 entries; index 0 holds nothing.
    static constexpr int TableSize = 402;
    // The value no real output equals, which the modal memories start at.
    static constexpr double NoValue = 9999876.0;

    MachineTemplate();

    // Assigns the built-in tokens, values and format lines; entries it does
    // not name keep what they hold.
    void SetDefaultTemplate();
    // Writes the built-in template as a ".mc" file; whatever a read file or
    // a run put into the object is not exported. File errors reach the
    // caller.
    void ExportMachineFile(const std::string& path);
    // Reads a ".mc" file over the tables. A file that cannot be opened or
    // read, or whose [INIT:] holds a value its word cannot hold (one beyond
    // a double, or beyond an int for the cycle code and the feeds), raises
    // platform::FileError and the object keeps what it held.
    void ReadMachineFile(const std::string& path);
    // What of the file read last cannot serve a run, one text per line of
    // the file: a variable off its place or not of the form <NAME>=value,
    // a section header off its place, a written line with a "%" that the
    // expansion leaves standing. Empty when the template is sound.
    const std::vector<std::string>& FileFaults() const { return m_FileFaults; }

    // Expands the fields of the line in place and appends "\n".
    void ExpandTemplateLine(std::string& line);

    // Section emitters: each checks its section header, then writes the
    // section's lines (comment lines and empty indices skipped).
    void WriteToolChangeBlock(NcFile& file);
    void WriteCancelBlock(NcFile& file, int classCode);
    void WriteCenterCycle(NcFile& file);
    void WriteDrillCycle(NcFile& file);
    void WriteReamerCycle(NcFile& file);
    void WriteTapCycle(NcFile& file);
    void WriteBoringCycle(NcFile& file);
    void WriteSDrillCycle(NcFile& file);
    void WriteMenmenCycle(NcFile& file);
    void WriteVMillCycle(NcFile& file);
    void Write2MillCycle(NcFile& file);
    // The position line ("[XYPOS:]") for (x, y). A hole's line runs the
    // stored cycle only where it carries an X or Y word: for a hole where
    // the tool already stands (holeOfCycle) the X word is written anyway,
    // an increment of 0 in G91. A hole that G99 would bring back to an R
    // level no higher than the top of the run gets G98 in front, so that
    // it rises to the level its cycle started from before the travel to
    // the next hole; the next hole that may return to its R level gets
    // G99 back.
    void WriteXYPos(NcFile& file, double x, double y, bool holeOfCycle = false);
    // Whether a cycle line of the section runs its cycle in its own block,
    // where the tool stands: a line that starts a cycle (as below) with
    // neither L0 nor K0 (which only store it) nor an X or Y word.
    bool SectionRunsCycleAtOnce(const TemplateSection& section) const;
    // The return level the position line ("[XYPOS:]") sets for every
    // hole: 99 (G99, the R level) or 98 (G98, the level the cycle started
    // from), the last of the two words outside comments; 0 where it sets
    // none and the holes take the level the lines before them left.
    int PositionLineReturnLevel() const;
    // Whether a hole at the height returns, at its R level, to the top
    // height of the run or below it: the travel to the next hole would
    // then run through whatever stands at the top.
    bool ReturnsToTopOrBelow(double height) const;
    // Whether the safe height (<MPOS>, <WPOS>) lies above the top height,
    // so that a hole that rises to it clears whatever stands at the top.
    bool SafeHeightClearsTop() const;
    // Whether the section writes a line that starts a modal cycle, which
    // the position lines after it then run: a canned cycle (G73, G74,
    // G76, G81 to G89, or G with the <KOTEI> field) or a modal macro call
    // (G66), outside comments. A section of comments only writes none.
    bool SectionWritesCycle(const TemplateSection& section) const;
    // The distance mode the position line ("[XYPOS:]") sets: 1 G91, 0
    // G90, -1 none. The holes of a stored cycle run in it, so the R and Z
    // words of the cycle sections are counted in it.
    int PositionLineMode() const;
    // Whether a line of the cycle section writes the hole position (an
    // <XPOS> or <YPOS> field) in a distance mode other than the one the
    // position line sets: one line cannot then be right both for itself
    // and for the holes positioned after it.
    bool SectionPositionsInAnotherMode(const TemplateSection& section) const;
    void WriteMlstBlock(NcFile& file);
    // One move through the "[MILLFMT:]" lines, or through the "[ZAGRI:]"
    // lines. The record is changed as the following moves expect.
    void WriteMotionLine(NcFile& file, ZUKEI& move);
    void WriteMillMotionLine(NcFile& file, ZUKEI& move);
    void WriteRapidToMPos(NcFile& file);
    // Feed move to depth: "G%-2.0<GCODE>Z%4.3<ZPOS>F%-4.0<FEED>".
    void WriteFeedZ(NcFile& file, double depth, double feed);
    // Makes the next cutting line print its G code again.
    void ResetModalGCode();
    // For an arc about (cx, cy) whose end <XPOS>, <YPOS> hold, written by
    // line: I and J from the position the words written so far put the
    // machine at, on the grid the line prints them on, chosen so that the
    // end as printed lies on the circle as printed.
    void AimArcOffsets(const std::string& line, double cx, double cy);

    // Makes the next X, Y and Z words be written again.
    void ResetModalPosition();
    // The first increment the run would have counted from a position the
    // program does not know (at the start, or on an axis a reference
    // return moved, before an absolute word or G92 gives the position):
    // the template line and the axis. Empty while there is none.
    const std::string& PositionFault() const { return m_PositionFault; }
    // Incremental mode: the remembered Z becomes <MPOS>, where a cycle
    // brings the tool back, and Z counts as known.
    void SyncIncrementalZ();
    // Absolute mode: X and Y of a written tool-change line become the
    // remembered position.
    void NoteToolChangePosition(const std::string& expanded);

    // Machining time in minutes: of one move (added to the total), of one
    // canned cycle (into the cycle time; the last two arguments are not
    // used).
    double AddMachiningTime(const ZUKEI& move);
    void AddTotalTime(double minutes) { m_TotalTime += minutes; }
    void SetTimePosition(double x, double y, double z);
    void ComputeCycleTime(int g, double z, double r, double feed, double peck, double, int);

    // Positions and G-code values.
    void SetXPos(double x) { Var(TemplateVar::XPos) = x - m_OriginX; }
    void SetYPos(double y) { Var(TemplateVar::YPos) = y - m_OriginY; }
    double GetXPos() const { return Value(TemplateVar::XPos) + m_OriginX; }
    double GetYPos() const { return Value(TemplateVar::YPos) + m_OriginY; }
    void SetZDepth(double depth)
    {
        Var(TemplateVar::ZPos) = Value(TemplateVar::HLvl) - depth - m_BaseOffset;
    }
    double GetZPos() const { return Value(TemplateVar::ZPos); }
    double GetMPos() const { return Value(TemplateVar::MPos); }
    void SetGCode(double v) { Var(TemplateVar::GCode) = v; }
    void SetArcRadius(double v) { Var(TemplateVar::Ruds) = v; }
    void SetArcI(double v) { Var(TemplateVar::IPos) = v; }
    void SetArcJ(double v) { Var(TemplateVar::JPos) = v; }
    bool IsIncremental() const { return m_Incremental != 0; }
    // The millimetres a written number word stands for: in number modes
    // 100 and 1000 a word without a point counts hundredths or
    // thousandths.
    double WordValue(std::string_view text) const;
    bool IsG80OnCancel() const { return m_G80OnCancel != 0; }

    // The tool's values, set by the tool selection.
    void SetToolNumber(double v) { Var(TemplateVar::TNo) = v; }
    void SetDiameter(double v) { Var(TemplateVar::Dia) = v; }
    void SetPeck(double v) { Var(TemplateVar::QQQ) = v; }
    void SetCycleCode(double v) { Var(TemplateVar::Kotei) = v; }
    void SetDNumber(double v) { Var(TemplateVar::DNo) = v; }
    // A negative coolant code gives M08.
    void SetCoolant(double v) { Var(TemplateVar::Pomp) = v < 0.0 ? 8.0 : v; }
    void SetRpm(double v) { Var(TemplateVar::Rpm) = v; }
    void SetFeed(double v) { Var(TemplateVar::Feed) = v; }
    double GetRpm() const { return Value(TemplateVar::Rpm); }
    double GetFeed() const { return Value(TemplateVar::Feed); }
    double GetSpeedRatio() const { return Value(TemplateVar::SpeedRatio); }
    double GetFeedRatio() const { return Value(TemplateVar::FeedRatio); }
    double GetSafeClearance() const { return Value(TemplateVar::SafeClearance); }
    double GetApproachClearance() const { return Value(TemplateVar::ApproachClearance); }
    double GetTotalTime() const { return m_TotalTime; }
    // Milling values: sequence number of ring starts, finishing allowance,
    // last-pass leave, step of the step descent, return and approach feeds.
    void SetMillSequence(double v) { Var(TemplateVar::MSeq) = v; }
    double GetFinishAllowance() const { return Value(TemplateVar::FinishAllowance); }
    double GetLastPassLeave() const { return Value(TemplateVar::LastPassLeave); }
    double GetPeckStep() const { return Value(TemplateVar::PeckStep); }
    int GetFeed3() const { return static_cast<int>(Value(TemplateVar::Fd3)); }
    int GetFeed1() const { return static_cast<int>(Value(TemplateVar::Fd1)); }
    void SetTotalTime(double v) { m_TotalTime = v; }
    double GetCycleTime() const { return m_CycleTime; }

    void SetHeightLevel(double v) { Var(TemplateVar::HLvl) = v; }
    double GetHeightLevel() const { return Value(TemplateVar::HLvl); }
    // <RREF>: the height plus the approach clearance, less the base offset.
    void SetReferenceHeight(double h)
    {
        Var(TemplateVar::RRef) = h + GetApproachClearance() - m_BaseOffset;
    }
    double GetReferenceHeight() const { return Value(TemplateVar::RRef); }
    // <MPOS> and <WPOS> from the highest height of the run: it plus the
    // safe clearance, less the base offset.
    void SetTopHeight(double h)
    {
        m_TopHeight = h;
        Var(TemplateVar::MPos) = h + GetSafeClearance() - m_BaseOffset;
        Var(TemplateVar::WPos) = Value(TemplateVar::MPos);
    }
    bool IsDepthAtTip() const { return m_DepthAtTip != 0; }
    double GetDrillThrough() const { return m_DrillThrough; }
    bool IsFluteCheckOn() const { return m_FluteCheck != 0; }
    bool IsLinerCheckOn() const { return m_LinerCheck != 0; }
    double GetLinerHeight() const { return m_LinerHeight; }
    double GetPlateThickness() const { return m_PlateThickness; }
    void SetOrigin(double x, double y) { m_OriginX = x; m_OriginY = y; }
    void SetBaseOffset(double v) { m_BaseOffset = v; }
    void SetNumberMode(int mode) { m_NumberMode = mode; }
    void SetG80OnCancel(bool on) { m_G80OnCancel = on ? 1 : 0; }

    // Any variable by index (1 to 401); the format line of an index.
    double Value(int index) const { return m_Vars[static_cast<std::size_t>(index)].value; }
    void SetValue(int index, double v) { Var(index) = v; }
    const std::string& Token(int index) const { return m_Vars[static_cast<std::size_t>(index)].token; }
    const std::string& Line(int index) const { return m_Lines[static_cast<std::size_t>(index)]; }

    // The tokens change only through SetDefaultTemplate, ExportMachineFile
    // and ReadMachineFile, which drop the compiled lines built on them.
    std::array<TemplateVariable, TableSize> m_Vars;
    std::array<std::string, TableSize> m_Lines;
    int m_Incremental = 0;
    // While a cycle section is written: the mode its Z levels count in
    // (that of the position lines whose holes run the cycle); -1 the
    // line's own.
    int m_CycleDistanceMode = -1;
    double m_LastX = NoValue, m_LastY = NoValue, m_LastZ = NoValue, m_LastFeed = NoValue,
           m_LastGCode = NoValue;
    double m_SumX = 0.0, m_SumY = 0.0, m_SumZ = 0.0;
    // Where the X and Y words written so far put the machine.
    double m_WrittenX = 0.0, m_WrittenY = 0.0;
    // Whether the program knows where the machine is on X, Y and Z, so
    // that the memories above hold its position.
    std::array<bool, 3> m_PositionKnown{};
    // The next X and Y words are written whatever their value
    // (ResetModalPosition), while the memories keep the position.
    std::array<bool, 2> m_WriteNextXY{};
    double m_OriginX = 0.0, m_OriginY = 0.0;
    std::uint8_t m_FluteCheck = 0, m_LinerCheck = 0;
    double m_LinerHeight = 0.0;
    double m_BaseOffset = 10.0;
    double m_CycleTime = 0.0;
    double m_TotalTime = 0.0;
    double m_TimeX = 0.0, m_TimeY = 0.0, m_TimeZ = 0.0;
    std::uint8_t m_DepthAtTip = 0;
    double m_DrillThrough = 0.0;
    double m_PlateThickness = 0.0;
    int m_LastHoleCode = 0;  // 0 before the first hole: as after a hole class
    std::uint8_t m_ToolSearchNote = 0, m_AutoG83 = 0;
    int m_DeepHoleRatio = 0;
    int m_VarCount = 200;
    int m_LineCount = 200;
    std::uint8_t m_G80OnCancel = 0;
    // The return level (98, 99) the written lines left on the control,
    // which starts at G98, and the one the template's own lines asked
    // for, without the G98 and G99 put in front of holes.
    int m_ReturnLevel = 98, m_TemplateReturnLevel = 98;
    double m_TopHeight = 0.0;  // the highest height of the run
    std::uint8_t m_BlankBeforeHole = 0;
    int m_NumberMode = 1;

private:
    double& Var(int index) { return m_Vars[static_cast<std::size_t>(index)].value; }
    struct ReadOrigin;
    // What of the file just read cannot serve a run (see FileFaults).
    std::vector<std::string> FindFileFaults(ReadOrigin& origin) const;
    std::vector<std::string> m_FileFaults;
    // The file's line that set each format line (0 for a built-in line).
    std::array<int, TableSize> m_FileLines{};
    // The path of the file read last; empty for the built-in template.
    std::string m_FilePath;
    std::string m_PositionFault;
    // The format line being expanded, for the position fault's text.
    std::string_view m_CurrentLine;
    void NoteUnknownPosition(int axis);
    // Whether the X (axis 0) or Y (1) word of value is left out: the
    // machine is known to be there already.
    bool LeavesOutXY(int axis, double value) const;
    // After a line is written: a reference return (G28, G30) leaves the
    // axes it names where the program does not know them; G92 tells the
    // program where the machine is.
    void NotePositionWords(std::string_view expanded);
    // After a line is written: the G98 or G99 it sets.
    void NoteReturnLevel(std::string_view expanded);
    // Writes the lines of a section whose header must stand at its index;
    // false (after the error box) when it does not.
    bool WriteSection(NcFile& file, const TemplateSection& section, bool noteToolChange = false);
    // A canned-cycle section, its Z levels counted in the mode of the
    // position lines where these set one.
    void WriteCycleSection(NcFile& file, const TemplateSection& section);
    // Expands line into m_Expanded, whose memory serves every line, and
    // writes it, with word (a G code) at the start of the block.
    void WriteExpanded(NcFile& file, std::string_view line, std::string_view word = {});
    std::string m_Expanded;

    // A line compiled once into its literal pieces and fields (see
    // TemplateExpand.cpp), so that each expansion neither searches the
    // line for every token nor rebuilds it after every field.
    struct LinePlan;
    const LinePlan& PlanOf(std::string_view line);
    // Expands line into out, "\n" included.
    void ExpandInto(std::string_view line, std::string& out);
    void ForgetCompiledLines();
    // The general expansion, from variable index `from` down to 1.
    void ExpandVariables(std::string& work, int from, bool inc, bool& xSuppressed, bool& ySuppressed);
    // The text of a value in a field as a word prints it, normalised, and
    // the number it reads as (before the number mode's scale, once asked
    // for): hole patterns print the same coordinates over and over.
    // The longest text a slot keeps: any finite value below 10^12 in any
    // field.
    static constexpr std::size_t ShortText = 26;
    struct NumberText {
        std::uint64_t bits = 0;  // of the value
        std::uint32_t spec = 0;  // field and normalisation; 0 for an empty slot
        std::uint8_t length = 0;
        bool read = false;
        char text[ShortText] = {};
        double value = 0.0;
    };
    static constexpr int NumberTextBits = 6;
    std::array<NumberText, 1u << NumberTextBits> m_NumberTexts{};
    // Appends the text of v in field f, normalised by mode normalise (-1
    // none), to text; the slot that keeps it, or null for a long text.
    NumberText* AppendFieldNumber(std::string& text, double v, const TemplateField& f, int normalise);
    // Appends the text of variable i in field f to text, or answers false
    // when the word is left out; keeps the modal memories as the written
    // word leaves them.
    bool FieldText(int i, const TemplateField& f, bool inc, std::string& text, bool& xSuppressed,
                   bool& ySuppressed);
    // Looked up by the line's bytes, wherever they lie.
    struct LineHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::shared_ptr<const LinePlan>, LineHash, std::equal_to<>> m_Plans;
    std::shared_ptr<const LinePlan> m_LastPlan;  // the plan looked up last
    // The pieces of the line being expanded: bytes of the compiled line,
    // or of m_Texts once written; kept between lines for their memory.
    struct PieceState {
        std::size_t begin, end;
        bool done;
    };
    std::vector<PieceState> m_PieceStates;
    std::string m_Texts, m_Line;
    // Token to variable index over 1..m_VarCount; sound when every token
    // is one "<NAME>" without further brackets and no two are the same.
    std::unordered_map<std::string, int> m_TokenIndex;
    bool m_TokensSound = false;
    std::vector<std::uint8_t> m_Rules;  // per variable how its value is printed and kept
    int m_TokenIndexCount = -1;  // the m_VarCount it was built for; -1 none
};

// Normalises the printed text of one value: mode 0 drops trailing zeros
// after the point, mode 1 keeps one, modes 100 and 1000 give the integer
// of the value times 100 or 1000; any other mode leaves the text.
void NormalizeNumberText(std::string& text, int mode);
// The same for the text of text from byte `from` on.
void NormalizeNumberTail(std::string& text, std::size_t from, int mode);
// Appends v as printf's "%*.*f" ("%-*.*f" when left) prints it in the C
// locale.
void AppendNumberField(std::string& out, double v, bool left, int width, int precision);
// True when a and b differ by 0.001 or more.
bool IsDifferent(double a, double b);
