#pragma once
// The contour NC writer for milling. It turns the tool-path figures of a
// range of the figure table into one NC program: every word, number,
// comment and user block goes through the operations below, each written
// straight after the one before, so a block is what stands between two
// line ends. Repeated G, F and axis words are left out (modal memory),
// X and Y are written relative to the NC origin, in absolute or
// incremental values. The wire-cut writer derives from it and replaces the
// height and compensation operations.
//
// A program is written beside its target and put in place only when it is
// complete: a program that fails keeps the previous one of its name.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "contour/NcArcGeometry.h"
#include "contour/NcRun.h"
#include "figure_record/figure_record.h"
#include "platform/numbers.h"
#include "shapemath/sm_records.h"

namespace platform {
class TextFile;
}

// The open NC text: the program's words collected and handed to the text
// file in large blocks. With a file the text is kept as the file's bytes
// (code page 932, CR LF line ends, a CR LF written stays one); without a
// file it only collects, as written, for tests.
class NcTextOut {
public:
    explicit NcTextOut(platform::TextFile* file = nullptr);
    ~NcTextOut();
    NcTextOut(const NcTextOut&) = delete;
    NcTextOut& operator=(const NcTextOut&) = delete;

    // Any text, lines ended by "\n".
    void Write(std::string_view text)
    {
        if (text.size() == 1 && text[0] == '\n')
            EndLine();
        else
            WriteText(text);
    }
    void EndLine()
    {
        const bool afterCr = EndsWithCr();
        char* p = Room(2);
        if (m_File != nullptr && !afterCr)
            *p++ = '\r';
        *p++ = '\n';
        m_Size = static_cast<std::size_t>(p - m_Buffer.get());
        Settle();
    }
    // A word: lead (one or two ASCII characters, the second may be 0 for
    // none) and the ASCII number text, which lies in a buffer of at least
    // WordRoom bytes.
    static constexpr std::size_t WordRoom = 16;
    void WriteWord(char lead, char letter, const char* number, std::size_t size)
    {
        char* p = Room(size + 2 + WordRoom);
        *p = lead;
        p += 1;
        if (letter != 0)
            *p++ = letter;
        if (size <= WordRoom)
            std::memcpy(p, number, WordRoom);
        else
            std::memcpy(p, number, size);
        m_Size = static_cast<std::size_t>(p + size - m_Buffer.get());
        Settle();
    }
    // With a file, the text goes to it in blocks of exactly this size.
    static constexpr std::size_t BlockSize = std::size_t{1} << 18;
    // Hands what was collected to the file (nothing without a file).
    void Flush();
    // The text collected since the last flush.
    std::string Text() const { return std::string(m_Buffer.get(), m_Size); }
    // Whether the text so far ends with a CR, which the next line end joins.
    bool EndsWithCr() const { return m_Size > 0 ? m_Buffer[m_Size - 1] == '\r' : m_SentCr; }

private:
    // Room for n more bytes at the end of the text.
    char* Room(std::size_t n)
    {
        if (m_Capacity - m_Size < n)
            MakeRoom(n);
        return m_Buffer.get() + m_Size;
    }
    void MakeRoom(std::size_t n);
    void WriteText(std::string_view text);
    // The whole blocks collected go to the file.
    void Settle()
    {
        if (m_File != nullptr && m_Size >= BlockSize)
            WriteBlocks();
    }
    void WriteBlocks();

    platform::TextFile* m_File;
    std::unique_ptr<char[]> m_Buffer;
    std::size_t m_Size = 0;
    std::size_t m_Capacity = 0;
    // The last byte handed to the file was a CR.
    bool m_SentCr = false;
};

// The number text of a word, printed in place, and, where the printing
// knew them, the value the word stands for and its count of steps of the
// last digit (see NCDATA::NumberValue).
struct NcNumberText {
    char text[platform::FixedRoom];
    std::size_t size = 0;
    bool known = false;
    double value = 0.0;
    long long steps = 0;
    std::string_view view() const { return {text, size}; }
};

class NCDATA {
public:
    NCDATA();
    virtual ~NCDATA();
    NCDATA(const NCDATA&) = delete;
    NCDATA& operator=(const NCDATA&) = delete;

    // ---- set-up
    virtual void SetCutter(double radius, int dNumber, int compType);
    void SetFormat(int numberFormat, int arcFormat, int incremental);
    void SetMillingWords(const std::string& comment, const std::string& startWords,
                         const std::string& endWords);
    void SetWireWords(const std::string& startWords, const std::string& lineStartWords,
                      const std::string& lineWords, const std::string& lineEndWords,
                      const std::string& endWords);
    void SetHeights(int zOutput, int zMode, double rapid, double approach, double depth);
    void SetAvoidance(int type, double upperHeight);
    void SetFeeds(int fOutput, int cutFeed, int plungeFeed);
    void SetPasses(double allowance, int passes, double pitch, int zCount, double zPitch);
    void SetOrigin(double x, double y);
    // The program's start point; it is also the first last point and the
    // reference height of incremental output.
    void SetStartPoint(double x, double y, double z);
    void SetDrawingPath(const std::string& path);
    // Whether the tool paths end with a retreat figure (they do unless the
    // retreat shape is none).
    void SetRetreat(bool retreat);

    // ---- the program (milling)
    // Writes first..last of figures (1-based table) to fileName. 1 when the
    // program was written and put in place, 0 when not (the reason shown).
    int MakeNcFile(const std::string& fileName, ZUKEI* figures, int first, int last, int pickBits);

    // ---- word layer
    // Mode 0 resets the modal memory; 1 writes the word; 2 the word and a
    // line end (also after a left-out word). 1 written, 0 left out.
    virtual int OutWord(NcTextOut& file, char letter, double value, int mode);
    virtual int FormatNumber(std::string& text, int format);
    // The same on the length bytes of text, which has room for
    // max(length, platform::IntRoom) of them; returns the new length.
    std::size_t FormatNumberText(char* text, std::size_t length, int format) const;
    virtual void OutComment(NcTextOut& file, const std::string& text);
    virtual void OutText(NcTextOut& file, const std::string& text);
    virtual void OutBlock(NcTextOut& file, const std::string& text);
    virtual void OutRapidZ(NcTextOut& file, double z);
    virtual void OutZ(NcTextOut& file, double z);
    virtual void OutFeedZ(NcTextOut& file, double z, int kind, double feed);
    // Codes: 1 rapid to the start, 2 cut, 3 rapid to the end, 11 feed to
    // the start.
    virtual void OutElement(NcTextOut& file, const CULGEO& geometry, int code, int feed);
    virtual void OutLine(NcTextOut& file, const CULGEO& geometry, int code, double feed);
    virtual void OutArc(NcTextOut& file, const CULGEO& geometry, int code, double feed);
    virtual void OutCircle(NcTextOut& file, const CULGEO& geometry, int code, double feed);
    virtual void OutArcCentre(NcTextOut& file, const CULGEO& geometry);
    virtual double AddLengthTime(const ZUKEI* figure, double feed, int mode);
    virtual void OutCompWords(NcTextOut& file, int side, int dNumber);
    virtual int OutCompStart(NcTextOut& file, const ZUKEI* current, const ZUKEI* next, int dNumber,
                             int state);
    virtual bool CheckCompCancel(const ZUKEI& previous, const ZUKEI& current, const ZUKEI& next,
                                 int last, int state);
    virtual int OutCompCancel(NcTextOut& file, const ZUKEI* current, int state);
    virtual void OutCompSide(NcTextOut& file, int side);
    virtual void OutCompOff(NcTextOut& file);
    virtual void OutOffsetWord(NcTextOut& file, int kind, int number);
    virtual void OutPath(NcTextOut& file, ZUKEI* figures, int first, int last);
    virtual void OutPasses(NcTextOut& file, ZUKEI* figures, int first, int last, int mode);

    // ---- chains
    // Sequence number, avoidance, approach and plunge of a chain start.
    int StartChain(NcTextOut& file, const CULGEO& geometry);
    void ComputeLevelHeights(const CULGEO& geometry, double* rapid, double* approach, double* cut);
    // Sets whether the current figure continues the previous one and is
    // continued by the next (21 or 0).
    void ClassifyNeighbours(const ZUKEI& previous, const ZUKEI& current, const ZUKEI& next);
    void ReturnToStart(NcTextOut& file);
    bool CheckIncrementalClose(double x, double y, double z) const;
    // Compensation may neither start nor end on an arc: false,
    // with the reason shown, for one at a compensated chain end or start.
    bool CheckArcEnds(const ZUKEI* figure);
    // Appends the program's row to "millist.log" in the current folder.
    void WriteToolList(const std::string& ncFileName);

    void ResetModal();

    // ---- state read by the tests
    double TotalLength() const { return m_TotalLength; }
    void SetSingleFigure(bool single) { m_SingleFigure = single ? 1 : 0; }

protected:
    // The file is open: writes the whole program. False when the writer
    // stopped.
    bool WriteMilling(NcTextOut& out, ZUKEI* figures, int first, int last, int pickBits);
    // Opens fileName for replacing; nullptr after showing why it failed.
    bool OpenProgram(const std::string& fileName, platform::TextFile*& file);
    // Shows the writer's message for a file error of fileName.
    static void ReportFileError(const std::string& fileName, bool badPath);
    // The geometry part of a figure.
    static CULGEO GeometryOf(const ZUKEI& figure);
    // Classifies a figure that is passed over, so that a chain ending
    // there is still closed.
    void PassOver(NcTextOut& file, const ZUKEI* figures, int i, int first, int last);
    // Whether the short figure i is passed over rather than written.
    bool PassesOver(const ZUKEI* figures, int i, int first, int last) const;
    // Figures too short to be written join the run in hand while the move
    // from the last point to the run's end keeps within tolerance of every
    // point of the run; otherwise the run so far is written as one line.
    void JoinShortFigure(NcTextOut& file, const ZUKEI& f);
    bool RunFits(double ex, double ey) const;
    // Where an X (axis 0) or Y (1) word of value puts the tool, as printed.
    double PrintedAxis(double value, int axis) const;
    // Which side of a cutting move the part lies on, for the cut of the
    // last digit: +1 left, -1 right, 0 where that is not known (no
    // compensation, a figure without it under per-figure compensation,
    // uncut numbers).
    int PartSide() const;
    // Under per-figure compensation: the side of the figure f written
    // next becomes the part's side; a run of another side is written
    // first.
    void TakeFigureSide(NcTextOut& file, const ZUKEI& f);
    // Where a cutting move from the tool's printed position to (x, y) is
    // printed to end: the corner of the last digit's grid round (x, y)
    // nearest to it that does not lie on the part's side of the move, so
    // that the cut of the last digit never takes the tool into the part.
    NcRun::Point PrintedEnd(double x, double y) const;
    // The same for a move whose direction at (x, y) is (dx, dy).
    NcRun::Point PrintedEnd(double x, double y, double dx, double dy) const;
    // The same with the part on side (+1 left, -1 right, 0 not known).
    NcRun::Point PrintedEnd(double x, double y, double dx, double dy, int side) const;
    // Where the move onto a 1:1 contour is printed to end: the contour's
    // start, as the cut of the last digit keeps it off the part seen along
    // onto, the figure the move leads onto (not along the move, which
    // meets the contour at an angle).
    NcRun::Point PrintedEntryEnd(double x, double y, const ZUKEI& onto) const;
    void WriteRun(NcTextOut& file);
    // Before the figure f is written: the run goes into f's move when it
    // fits the line to f's end, or is written on its own.
    void EndRunBefore(NcTextOut& file, const ZUKEI& f);
    // Whether the end of a meets the start of b within the shortest
    // figure's length. Each figure is checked against both neighbours, so
    // each pair comes twice in a row: the last answer is kept, for figures
    // of the same place and shape.
    virtual bool MeetsNext(const ZUKEI& a, const ZUKEI& b);
    // The figure's own record, or an empty one outside first..last.
    static const ZUKEI& Neighbour(const ZUKEI* figures, int index, int first, int last);
    // The writer stops: the program is not kept.
    void Fail() { m_Failed = true; }
    // Writes G40 on a block of its own, after the rise to the rapid height,
    // when the chain just written ends with compensation still on.
    void CloseChainCompensation(NcTextOut& file);
    // The compensation changes sides at the line g: its first half is cut
    // with G40 and g becomes the second half. False, with the writer
    // stopped, when g is not a line.
    bool PassThroughCancel(NcTextOut& file, CULGEO& g);
    // The side (1 left, 2 right) per-figure compensation takes when it is
    // switched on at current, which leads into next.
    static int CompensationSide(const ZUKEI& current, const ZUKEI& next);
    int OutAxisWord(NcTextOut& file, double value, double& modal, double& position, char letter);
    // Whether an axis word of value would print nothing (as OutAxisWord
    // judges it): the tool is there already.
    bool AxisWordSuppressed(double value, double modal, double position) const;
    // The step of the last printed digit of a word (formats other than 1,
    // 100 and 1000 keep the decimals of the number text), the number text
    // of a value printed with decimals before formatting (6 for axis
    // words, 5 for R, I and J), and the value a number text stands for.
    double LastDigitStep(int unformattedDecimals) const;
    virtual void WordNumber(double value, int decimals, NcNumberText& number) const;
    double ReadAxisNumber(std::string_view number) const;
    double NumberValue(const NcNumberText& number) const
    {
        return number.known ? number.value : ReadAxisNumber(number.view());
    }
    // The value an R, I or J word of value prints.
    double PrintedCentreWord(double value);
    // The number of an R, I or J word of value. The last one is kept: the
    // R word of an arc is printed to check it before it is written.
    const NcNumberText& CentreNumber(double value);
    // Whether the R word r on the printed chord s..e gives a centre within
    // tolerance of (cx, cy).
    bool RWordHoldsCentre(double sx, double sy, double ex, double ey, double r, bool ccw,
                          double cx, double cy);
    // I and J from the printed start s that keep the printed end e on the
    // circle round a printable centre nearest (cx, cy), whose circle runs
    // through the drawn arc's middle where it can.
    void CentreOffsets(double sx, double sy, double ex, double ey, double cx, double cy, double midX,
                       double midY, double* i, double* j) const;

public:
    // Fields, in the program's order.
    double m_ToolRadius = 0.0;
    double m_MinLength = 0.02;
    int m_DNumber = 1;
    int m_CompType = 0;
    int m_CompState = 0;
    int m_NumberFormat = 1;
    int m_Decimals = 3;
    int m_ArcFormat = 1;
    int m_Incremental = 0;
    double m_Modal[5] = {};     // X, Y, Z, G, F
    double m_Position[3] = {};  // incremental X, Y, Z
    double m_LastPoint[3] = {999.0, 999.0, 0.0};
    double m_StartPoint[3] = {};
    std::string m_Comment = "   --  memo   ---";
    std::string m_StartWords = " - ST NC　CODE　  - ";
    std::string m_EndWords = " - ED  NC　CODE  - ";
    std::string m_WireStartWords = "  --  Process ST  G CODE ";
    std::string m_WireLineStartWords = "  --  Line    St1 G CODE";
    std::string m_WireLineWords = "  --  Line    St2 G CODE";
    std::string m_WireLineEndWords = "  --  Line    End G CODE";
    std::string m_WireEndWords = "  --  Process END G CODE ";
    int m_ZOutput = 1;
    int m_ZMode = 1;
    int m_AvoidType = 0;
    std::uint8_t m_AvoidDone = 0;
    double m_ApproachHeight = 1.0;
    double m_Depth = 0.0;
    double m_RapidHeight = 130.0;
    double m_UpperHeight = 0.0;
    double m_Allowance = 0.0;
    int m_Passes = 1;
    double m_Pitch = 1.0;
    int m_ZCount = 1;
    double m_LevelOffset = 1.0;
    double m_ZPitch = 0.0;
    std::uint8_t m_SingleFigure = 0;
    int m_FOutput = 1;
    int m_CutFeed = 40;
    int m_PlungeFeed = 200;
    double m_Origin[2] = {};
    double m_TotalTime = 0.0;
    double m_TotalLength = 0.0;
    int m_Sequence = 0;
    int m_ChainedFromPrev = 0;
    int m_ChainedToNext = 0;
    int m_CompStarted = 0;
    std::string m_DrawingPath;

protected:
    // The last centre word's number, and what it was printed from.
    struct CentreMemo {
        std::uint64_t valueBits = 0;
        int format = 0;
        int decimals = 0;
        bool filled = false;
        NcNumberText number;
    } m_CentreMemo;
    // Pass mode of the program in hand: 0 level by level, 1 chain by chain.
    int m_PassMode = 0;
    // The program in hand is 1:1 (the control compensates the radius).
    bool m_OneToOne = false;
    // The chains end with a retreat figure, which leaves the part.
    bool m_Retreat = true;
    // Compensation of types 1 and 2 is on in the chain in hand.
    bool m_ChainCompOn = false;
    // A chain has been started and not yet ended; a figure whose
    // predecessor was passed over starts a chain of its own.
    bool m_InChain = false;
    bool m_Failed = false;
    // The points of the run of short figures passed over and its end.
    NcRun m_Run;
    double m_RunEnd[2] = {};
    // The part's side of the figure in hand under per-figure compensation.
    int m_FigureSide = 0;
    // The figure that the move in hand leads onto from the plunge point of
    // a 1:1 chain, while it is written.
    const ZUKEI* m_EntryOnto = nullptr;
    // The ends of the arcs in hand: every arc is asked for them by the
    // tests of both its neighbours and by its own move.
    mutable ncgeometry::ArcEndsMemo m_ArcEnds;
    // The printed start of the arc in hand, for its centre words.
    double m_ArcFrom[2] = {};
    // The last pair MeetsNext judged, by the bits of the tolerance and of
    // the kinds, places and shapes of both, and the answer.
    struct MeetingPair {
        static constexpr std::size_t Size = 17;
        std::array<std::uint64_t, Size> key{};
        bool known = false;
        bool meets = false;
    } m_LastPair;
};

// Words of the writers' messages, shared with the wire-cut writer.
namespace ncdata {
extern const char* const TinyArc;
extern const char* const BadPath;
extern const char* const NotWritten;
// Texts of the flag bits of a figure's first flag word.
bool HasCompensation(const ZUKEI& figure);
bool IsRightSide(const ZUKEI& figure);
bool IsCircular(int kind);
} // namespace ncdata
