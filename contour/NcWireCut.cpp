/*
 * Writes a wire-cut program in one walk over the figures, after MakeNcFile has opened the file.
 * For each figure WriteWireCut classifies the neighbours first, because the chain flags decide
 * where the line-start words, the compensation and the line-end words go. Compensation types 1 and
 * 2 put one side on a whole chain, while type 13 takes the side from each figure and carries it in
 * m_CompState. The bits given to SetCutter switch D words, F words and the rapid cancel move.
 */
#include "contour/NcWireCut.h"

#include <cmath>
#include <memory>

#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "shapemath/shapemath.h"

namespace {
namespace wirecut {

const char* const StartOnlyOnLines = "線以外の図形では補正入りを行なうことは出来ません\n処理は続けます";
constexpr double TinyArcRadius = 0.002;

} // namespace wirecut
} // namespace

void NCDATAWC::SetCutter(double radius, int dNumber, int compType, std::uint16_t wireBits)
{
    NCDATA::SetCutter(radius, dNumber, compType);
    m_WireBits = wireBits;
}

bool NCDATAWC::WireBit(int bit) const
{
    return gs_BitChkNo(m_WireBits, bit);
}

// Empty overrides, so that a call made through the base class writes no height either.
void NCDATAWC::OutRapidZ(NcTextOut&, double) {}
void NCDATAWC::OutZ(NcTextOut&, double) {}
void NCDATAWC::OutFeedZ(NcTextOut&, double, int, double) {}

void NCDATAWC::OutCompWords(NcTextOut& file, int side, int dNumber)
{
    // Only the first figure of a chain gets the words; later ones run on under the G41 or G42
    // already written.
    if (m_ChainedFromPrev != 0 || m_CompType == 0 || (side != 1 && side != 2))
        return;
    OutWord(file, 'G', side == 1 ? 41 : 42, 1);
    if (WireBit(WriteDNumber))
        OutWord(file, 'D', dNumber, 1);
    m_ChainCompOn = true;
}

// Returns the side now in force, which the caller keeps for the next figure. From state 0 a
// right-side line writes G42 and returns 2; a second right-side figure then matches the state and
// writes nothing.
int NCDATAWC::OutCompStart(NcTextOut& file, const ZUKEI* current, const ZUKEI*, int dNumber,
                           int state)
{
    if (!ncdata::HasCompensation(*current))
        return state;
    const int side = ncdata::IsRightSide(*current) ? 2 : 1;
    if (side == state)
        return state;
    // The state stays as it was, so a later line can still start the compensation.
    if (current->type != FigureKind::Line) {
        platform::messageBox(wirecut::StartOnlyOnLines);
        return state;
    }
    m_CompStarted = side;
    m_CompState = side;
    OutWord(file, 'G', side == 2 ? 42 : 41, 1);
    if (WireBit(WriteDNumber))
        OutWord(file, 'D', dNumber, 1);
    return side;
}

int NCDATAWC::OutCompCancel(NcTextOut& file, const ZUKEI* current, int state)
{
    // The chain's last figure is cancelled after the line-end words.
    if (EndsLongChain())
        return state;
    return NCDATA::OutCompCancel(file, current, state);
}

int NCDATAWC::MakeNcFile(const std::string& fileName, ZUKEI* figures, int first, int last)
{
    m_SingleFigure = first == last ? 1 : 0;
    platform::TextFile* opened = nullptr;
    if (!OpenProgram(fileName, opened))
        return 0;
    // Takes ownership of the raw pointer, so the file object is deleted on every way out, the
    // exception path included.
    std::unique_ptr<platform::TextFile> file(opened);
    try {
        NcTextOut out(file.get());
        if (!WriteWireCut(out, figures, first, last))
            return 0;
        out.Flush();
        file->close();
    } catch (const platform::FileError&) {
        ReportFileError(fileName, false);
        return 0;
    }
    return 1;
}

bool NCDATAWC::WriteWireCut(NcTextOut& out, ZUKEI* figures, int first, int last)
{
    m_Failed = false;
    m_PassMode = 0;
    OutWord(out, 'G', 0, 0);
    if (!WireBit(WriteFeed))
        m_FOutput = 0;
    OutComment(out, platform::formatC("L 1/R 2  = %d   ", m_CompType));
    OutComment(out, m_Comment);
    OutText(out, m_WireStartWords);

    m_InChain = false;
    for (int i = first; i <= last; ++i) {
        const ZUKEI& f = figures[i];
        if (f.type != FigureKind::Line && !ncdata::IsCircular(f.type)) {
            PassOver(out, figures, i, first, last);
            continue;
        }
        // The radius can be negative, so its size is tested: -0.0015 is refused, and the whole
        // program with it.
        if (f.type == FigureKind::Arc && std::fabs(f.r) < wirecut::TinyArcRadius) {
            platform::messageBox(ncdata::TinyArc);
            return false;
        }
        if (ncw_NcLength(&f) < m_MinLength && PassesOver(figures, i, first, last)) {
            PassOver(out, figures, i, first, last);
            continue;
        }
        int code = 2;
        m_CompStarted = 0;
        CULGEO g = GeometryOf(f);
        ClassifyNeighbours(Neighbour(figures, i - 1, first, last), f,
                           Neighbour(figures, i + 1, first, last));
        // Must follow ClassifyNeighbours, whose result it overrides: with no chain open, the
        // figure starts one even if it touches the figure before.
        if (!m_InChain)
            m_ChainedFromPrev = 0;
        EndRunBefore(out, f);
        if (!CheckArcEnds(&f))
            return false;
        // Read before StartChain, so the line-start words depend on the flag as it stood before
        // that call.
        const bool chainStart = m_ChainedFromPrev == 0;
        StartChain(out, g);
        if (chainStart)
            OutText(out, m_WireLineStartWords);
        if (m_CompType == 1 || m_CompType == 2) {
            OutCompWords(out, m_CompType, m_DNumber);
        } else if (m_CompType == 13) {
            // A line on the other side from the one in force, such as a right-side line (2) under
            // state 1, needs the pass-through cancel before OutCompStart writes the new side.
            // Curves are left out because compensation cannot start on them.
            if (i != last && m_CompState != 0 && ncdata::HasCompensation(f) &&
                f.type == FigureKind::Line && (ncdata::IsRightSide(f) ? 2 : 1) != m_CompState &&
                !PassThroughCancel(out, g))
                return false;
            // The last figure never starts compensation, which also keeps figures[i + 1] within
            // the range.
            if (i != last)
                m_CompState = OutCompStart(out, &f, &figures[i + 1], m_DNumber, m_CompState);
            OutCompCancel(out, &f, m_CompState);
            if (m_Failed)
                return false;
        }
        // The cancel goes out before the chain's last element, so that G40 applies to that closing
        // move. A chain of one figure does not come here.
        if (EndsLongChain() && m_CompType != 0) {
            OutText(out, m_WireLineEndWords);
            OutWord(out, 'G', 40, 1);
            m_CompState = 0;
            m_ChainCompOn = false;
            code = WireBit(RapidOnCancel) ? 3 : 2;
        }
        OutElement(out, g, code, m_CutFeed);
        AddLengthTime(&f, m_CutFeed, 2);
        // Clearing m_InChain makes the next figure written count as a chain start.
        if (m_ChainedToNext == 0) {
            CloseChainCompensation(out);
            m_InChain = false;
        }
    }
    OutBlock(out, m_WireEndWords);
    OutComment(out, platform::formatC("ORG SH   X= %f    Y=%f ", m_Origin[0], m_Origin[1]));
    OutComment(out, platform::formatC("Length=%5.3f MM", m_TotalLength));
    OutComment(out, platform::formatC("Time=%5.2f sec", m_TotalTime));
    return true;
}
