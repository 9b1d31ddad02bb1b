// The milling program: file, head and report comments, depth levels,
// chains with their start (sequence number, avoidance, approach, plunge)
// and the cutter compensation of each figure.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "contour/NcData.h"
#include "contour/NcZLevel.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "shapemath/shapemath.h"

namespace {
namespace ncprogram {

const char* const BadDepthCount =
    "Z　Pickに関する設定不良です\n\n確認を必要とします\n\n処理を中断します";
const char* const IncrementalClose = "INCR　SP/EP POS  ERROR  ix %f  iy %f  iz%f)";
// The last point after a chain start: the first cut is never too short.
constexpr double FarAway = 9999.9876;
// Chains of the chain-by-chain output meet closer than this.
constexpr double ChainTolerance = 0.01;
constexpr double IncrementalCloseTolerance = 0.01;
constexpr double TinyArcRadius = 0.002;

bool isPathKind(int kind)
{
    return kind == FigureKind::Line || ncdata::IsCircular(kind);
}

// A run of short figures passed over keeps within this of the move that
// is written in their place.
constexpr double JoinTolerance = 0.001;
// A move may pass this much on the part's side of the run's points (the
// sagitta of a chord of 0.1 round a radius of 13).
constexpr double PartSideSlack = 0.0001;

// The step of the last printed digit of the number format, 0 where the
// words are not cut to a grid.
double digitUnit(int format, int decimals)
{
    if (format == 1)
        return std::pow(10.0, -decimals);
    if (format == 100 || format == 1000)
        return 1.0 / format;
    return 0.0;
}

// The end of a figure and, for an arc, its middle: the points that a move
// written in its place must pass near.
void runPoints(const ZUKEI& f, std::vector<std::array<double, 2>>& points, double* ex, double* ey)
{
    if (f.type == FigureKind::Line) {
        *ex = f.ex;
        *ey = f.ey;
    } else {
        double sx, sy;
        gs_ArcEdgePoint(f.sx, f.sy, f.r, f.sa, f.ea, &sx, &sy, ex, ey);
        const double sweep = f.r >= 0.0 ? std::fmod(f.ea - f.sa + 720.0, 360.0)
                                         : -std::fmod(f.sa - f.ea + 720.0, 360.0);
        const double mid = (f.sa + sweep / 2.0) * std::numbers::pi / 180.0;
        points.push_back({f.sx + std::fabs(f.r) * std::cos(mid), f.sy + std::fabs(f.r) * std::sin(mid)});
    }
    points.push_back({*ex, *ey});
}

} // namespace ncprogram
} // namespace

bool NCDATA::RunFits(double ex, double ey) const
{
    // The move is judged as it is printed, from where the words so far put
    // the tool to where its own words will, so that the cut of the last
    // digit does not come on top of the join. Its end itself is where its
    // words put it. Where the part's side is known, the move keeps off it:
    // no point of the run lies on the tool's side of the move.
    return m_Run.Fits({m_Position[0] + m_Origin[0], m_Position[1] + m_Origin[1]}, PrintedEnd(ex, ey),
                      {ex, ey}, ncprogram::JoinTolerance, PartSide(), ncprogram::PartSideSlack);
}

int NCDATA::PartSide() const
{
    // Incremental words lead from one printed absolute end to the next, so
    // the ends are chosen as absolute words print them.
    if (ncprogram::digitUnit(m_NumberFormat, m_Decimals) <= 0.0)
        return 0;
    // The tool-centre path (and a 1:1 path the control offsets the same
    // way) has the contour on the side away from the compensation.
    if (m_CompType == 13)
        return m_FigureSide;
    return m_CompType == 1 ? -1 : m_CompType == 2 ? 1 : 0;
}

void NCDATA::TakeFigureSide(NcTextOut& file, const ZUKEI& f)
{
    if (m_CompType != 13)
        return;
    const int side = !ncdata::HasCompensation(f) ? 0 : ncdata::IsRightSide(f) ? 1 : -1;
    if (side == m_FigureSide)
        return;
    // A run is judged and ended by the side of its own figures.
    if (!m_Run.empty()) {
        WriteRun(file);
        m_LastPoint[0] = m_LastPoint[1] = ncprogram::FarAway;
    }
    m_FigureSide = side;
}

NcRun::Point NCDATA::PrintedEnd(double x, double y) const
{
    return PrintedEnd(x, y, x - (m_Position[0] + m_Origin[0]), y - (m_Position[1] + m_Origin[1]));
}

NcRun::Point NCDATA::PrintedEnd(double x, double y, double dx, double dy) const
{
    return PrintedEnd(x, y, dx, dy, PartSide());
}

NcRun::Point NCDATA::PrintedEntryEnd(double x, double y, const ZUKEI& onto) const
{
    int side = PartSide();
    if (m_CompType == 13 && side == 0 && ncprogram::digitUnit(m_NumberFormat, m_Decimals) > 0.0 &&
        ncdata::HasCompensation(onto))
        side = ncdata::IsRightSide(onto) ? 1 : -1;
    if (side == 0)
        return {x, y};
    if (onto.type == FigureKind::Line)
        return PrintedEnd(x, y, onto.ex - onto.sx, onto.ey - onto.sy, side);
    const double a = onto.sa * std::numbers::pi / 180.0, turn = onto.r >= 0.0 ? 1.0 : -1.0;
    return PrintedEnd(x, y, -turn * std::sin(a), turn * std::cos(a), side);
}

NcRun::Point NCDATA::PrintedEnd(double x, double y, double dx, double dy, int side) const
{
    const NcRun::Point plain{PrintedAxis(x, 0), PrintedAxis(y, 1)};
    if (side == 0)
        return plain;
    const double unit = ncprogram::digitUnit(m_NumberFormat, m_Decimals);
    // The grid values of the printed numbers round each axis.
    auto around = [&](double value, int axis, double out[2]) {
        const double k = (value - m_Origin[axis]) / unit;
        const double near = std::round(k);
        if (std::fabs(k - near) < 1e-6) {
            out[0] = out[1] = near * unit + m_Origin[axis];
            return;
        }
        out[0] = std::floor(k) * unit + m_Origin[axis];
        out[1] = std::ceil(k) * unit + m_Origin[axis];
    };
    double xs[2], ys[2];
    around(x, 0, xs);
    around(y, 1, ys);
    NcRun::Point best = plain;
    double bestDistance = -1.0;
    for (const double cx : xs)
        for (const double cy : ys) {
            // Not to the part's side of the move's line through (x, y).
            if (side * (dx * (cy - y) - dy * (cx - x)) > 0.0)
                continue;
            const double d = std::hypot(cx - x, cy - y);
            if (bestDistance < 0.0 || d < bestDistance) {
                bestDistance = d;
                best = {PrintedAxis(cx, 0), PrintedAxis(cy, 1)};
            }
        }
    return best;
}

double NCDATA::PrintedAxis(double value, int axis) const
{
    NcNumberText word;
    WordNumber(value - m_Origin[axis], 6, word);
    return NumberValue(word) + m_Origin[axis];
}

void NCDATA::JoinShortFigure(NcTextOut& file, const ZUKEI& f)
{
    TakeFigureSide(file, f);
    std::vector<std::array<double, 2>> own;
    double ex, ey;
    ncprogram::runPoints(f, own, &ex, &ey);
    const std::size_t before = m_Run.size();
    m_Run.append(own);
    if (RunFits(ex, ey)) {
        m_RunEnd[0] = ex;
        m_RunEnd[1] = ey;
        return;
    }
    // The run so far fitted the line to its own end: that line is written
    // and the figure starts a new run.
    m_Run.truncate(before);
    if (before > 0) {
        WriteRun(file);
        m_Run.assign(own);
        if (RunFits(ex, ey)) {
            m_RunEnd[0] = ex;
            m_RunEnd[1] = ey;
            return;
        }
    }
    // A short arc that bulges off its chord is cut as the arc.
    m_Run.clear();
    m_LastPoint[0] = m_LastPoint[1] = ncprogram::FarAway;
    OutElement(file, GeometryOf(f), 2, m_CutFeed);
}

void NCDATA::WriteRun(NcTextOut& file)
{
    if (m_Run.empty())
        return;
    m_Run.clear();
    if (std::hypot(m_RunEnd[0] - m_LastPoint[0], m_RunEnd[1] - m_LastPoint[1]) <=
        ncprogram::JoinTolerance)
        return;
    const NcRun::Point end =
        PartSide() != 0 ? PrintedEnd(m_RunEnd[0], m_RunEnd[1]) : NcRun::Point{m_RunEnd[0], m_RunEnd[1]};
    OutWord(file, 'G', 1, 1);
    OutWord(file, 'X', end[0], 1);
    OutWord(file, 'Y', end[1], 1);
    OutWord(file, 'F', m_CutFeed, 1);
    file.Write("\n");
    m_LastPoint[0] = end[0];
    m_LastPoint[1] = end[1];
}

void NCDATA::EndRunBefore(NcTextOut& file, const ZUKEI& f)
{
    if (m_Run.empty())
        return;
    // A line from the last point to its end may take the run with it.
    if (f.type == FigureKind::Line && RunFits(f.ex, f.ey))
        m_Run.clear();
    else
        WriteRun(file);
    // The move after a run is never left out for being short.
    m_LastPoint[0] = m_LastPoint[1] = ncprogram::FarAway;
}

CULGEO NCDATA::GeometryOf(const ZUKEI& figure)
{
    return sm::GeometryOf(figure);
}

void NCDATA::ReportFileError(const std::string& fileName, bool badPath)
{
    platform::messageBox(platform::formatC(badPath ? ncdata::BadPath : ncdata::NotWritten,
                                           fileName.c_str()));
}

bool NCDATA::OpenProgram(const std::string& fileName, platform::TextFile*& file)
{
    try {
        file = new platform::TextFile(fileName, platform::TextFile::Mode::Replace);
        return true;
    } catch (const platform::FileError& e) {
        const bool badPath = e.kind() == platform::FileError::Kind::Missing ||
                             e.kind() == platform::FileError::Kind::NoAccess;
        ReportFileError(fileName, badPath);
        file = nullptr;
        return false;
    }
}

int NCDATA::MakeNcFile(const std::string& fileName, ZUKEI* figures, int first, int last,
                       int pickBits)
{
    m_SingleFigure = first == last ? 1 : 0;
    platform::TextFile* opened = nullptr;
    if (!OpenProgram(fileName, opened))
        return 0;
    // Dropped unclosed, the file leaves the previous program in place.
    std::unique_ptr<platform::TextFile> file(opened);
    try {
        NcTextOut out(file.get());
        if (!WriteMilling(out, figures, first, last, pickBits))
            return 0;
        out.Flush();
        file->close();
    } catch (const platform::FileError&) {
        ReportFileError(fileName, false);
        return 0;
    }
    WriteToolList(fileName);
    return 1;
}

bool NCDATA::WriteMilling(NcTextOut& out, ZUKEI* figures, int first, int last, int pickBits)
{
    m_Failed = false;
    OutWord(out, 'G', 0, 0);
    OutComment(out, platform::formatC("L 1/R 2  = %d   ", m_CompType));
    OutComment(out, platform::formatC("CUTTER  R = %3.3f  L = %2.2f", m_ToolRadius, m_Allowance));
    OutComment(out, platform::formatC("AROUND    = %d   PITCH = %-3.3f", m_Passes, m_Pitch));
    OutComment(out, platform::formatC("ZCOUNT    = %d   ZPICK = %-3.3f  TYPE = %d", m_ZCount,
                                      m_ZPitch, m_AvoidType));
    if (m_ZCount < 0) {
        platform::messageBox(ncprogram::BadDepthCount);
        return false;
    }
    if (m_ZCount == 0)
        m_ZCount = 1;
    OutComment(out, m_Comment);
    OutText(out, m_StartWords);
    OutWord(out, 'G', m_Incremental == 0 ? 90 : 91, 2);

    m_PassMode = gs_BitChkNo(pickBits, 6) ? 1 : 0;
    m_OneToOne = gs_BitChkNo(pickBits, 4);
    OutPasses(out, figures, first, last, m_PassMode);
    if (m_Failed)
        return false;

    if (m_Incremental != 0)
        ReturnToStart(out);
    OutText(out, m_EndWords);
    OutComment(out, platform::formatC("ORG SH   X= %f    Y=%f ", m_Origin[0], m_Origin[1]));
    OutComment(out, platform::formatC("START P  X= %-4.3f  Y=%-4.3f  Z=%-4.3f", m_StartPoint[0],
                                      m_StartPoint[1], m_StartPoint[2]));
    OutComment(out, platform::formatC("Length=%5.3f MM", m_TotalLength));
    OutComment(out, platform::formatC("Time=%5.2f sec", m_TotalTime));
    if (m_Incremental != 0 && !CheckIncrementalClose(m_Position[0], m_Position[1], m_Position[2]))
        platform::messageBox(platform::formatC(ncprogram::IncrementalClose, m_Position[0],
                                               m_Position[1], m_Position[2]));
    return true;
}

bool NCDATA::CheckIncrementalClose(double x, double y, double z) const
{
    return std::fabs(x - m_StartPoint[0]) <= ncprogram::IncrementalCloseTolerance &&
           std::fabs(y - m_StartPoint[1]) <= ncprogram::IncrementalCloseTolerance &&
           std::fabs(z - m_StartPoint[2]) <= ncprogram::IncrementalCloseTolerance;
}

void NCDATA::ReturnToStart(NcTextOut& file)
{
    OutWord(file, 'G', 0, 1);
    OutWord(file, 'X', m_StartPoint[0] + m_Origin[0], 1);
    OutWord(file, 'Y', m_StartPoint[1] + m_Origin[1], 1);
    file.Write("\n");
}

void NCDATA::OutPasses(NcTextOut& file, ZUKEI* figures, int first, int last, int mode)
{
    NcZLevel levels(m_RapidHeight, m_ApproachHeight, m_UpperHeight, m_AvoidType);
    levels.SetDepth(m_Depth);
    const int n = m_ZCount;
    const double p = m_ZPitch;
    if (mode == 0) {
        for (int k = n; k >= 1 && !m_Failed; --k) {
            m_LevelOffset = (k - 1) * p;
            OutPath(file, figures, first, last);
        }
    } else if (mode == 1) {
        int s = first;
        for (int j = first; j <= last && !m_Failed; ++j) {
            if (j != last &&
                ncgeometry::chainCode(figures[j], figures[j + 1], ncprogram::ChainTolerance, m_ArcEnds) !=
                    ChainCode::None)
                continue;
            m_AvoidDone = 0;
            m_RapidHeight = levels.GetFirstRapid();
            for (int k = n; k >= 1 && !m_Failed; --k) {
                m_LevelOffset = (k - 1) * p;
                // The first level of a chain rises like type 0.
                if (m_AvoidType == 3 && m_AvoidDone == 0) {
                    m_AvoidType = 0;
                    m_AvoidDone = 1;
                }
                OutPath(file, figures, s, j);
                levels.Update((k - 1) * p);
                m_RapidHeight = levels.GetCurrentZ();
                m_ApproachHeight = levels.GetCurrentApproach();
                m_AvoidType = levels.GetType();
            }
            s = j + 1;
        }
    }
    if (m_Failed)
        return;
    levels.GetLevels(&m_RapidHeight, &m_Depth, &m_ApproachHeight, &m_AvoidType, levels.GetType());
    OutRapidZ(file, m_RapidHeight);
}

bool NCDATA::PassesOver(const ZUKEI* figures, int i, int first, int last) const
{
    // A chain starts on its first figure however short when more follow:
    // they join onto it. A short figure on its own is not cut.
    return m_InChain || ncgeometry::chainCode(figures[i], Neighbour(figures, i + 1, first, last),
                                              m_MinLength, m_ArcEnds) != ChainCode::EndStart;
}

void NCDATA::PassOver(NcTextOut& file, const ZUKEI* figures, int i, int first, int last)
{
    ClassifyNeighbours(Neighbour(figures, i - 1, first, last), figures[i],
                       Neighbour(figures, i + 1, first, last));
    // Inside a chain a short figure joins the next move written.
    if (m_InChain && ncprogram::isPathKind(figures[i].type))
        JoinShortFigure(file, figures[i]);
    if (m_ChainedToNext == 0 || !m_InChain)
        WriteRun(file);
    if (m_ChainedToNext == 0) {
        CloseChainCompensation(file);
        m_InChain = false;
    }
}

void NCDATA::OutPath(NcTextOut& file, ZUKEI* figures, int first, int last)
{
    m_InChain = false;
    for (int i = first; i <= last; ++i) {
        const ZUKEI& f = figures[i];
        if (!ncprogram::isPathKind(f.type)) {
            PassOver(file, figures, i, first, last);
            continue;
        }
        if (f.type == FigureKind::Arc && std::fabs(f.r) < ncprogram::TinyArcRadius) {
            platform::messageBox(ncdata::TinyArc);
            Fail();
            return;
        }
        if (sm::NcLength(f) < m_MinLength && PassesOver(figures, i, first, last)) {
            PassOver(file, figures, i, first, last);
            continue;
        }
        m_CompStarted = 0;
        CULGEO g = GeometryOf(f);
        const ZUKEI& previous = Neighbour(figures, i - 1, first, last);
        const ZUKEI& next = Neighbour(figures, i + 1, first, last);
        ClassifyNeighbours(previous, f, next);
        if (!m_InChain)
            m_ChainedFromPrev = 0;
        TakeFigureSide(file, f);
        EndRunBefore(file, f);
        // Compensation neither starts nor ends on a circular block.
        if ((m_CompType == 1 || m_CompType == 2) && !CheckArcEnds(&f)) {
            Fail();
            return;
        }
        StartChain(file, g);
        if (m_CompType == 1 || m_CompType == 2) {
            OutCompWords(file, m_CompType, m_DNumber);
        } else if (m_CompType == 13) {
            if (i != last && m_CompState != 0 && m_ChainedToNext != 0 &&
                (ncdata::HasCompensation(f) || ncdata::HasCompensation(figures[i + 1])) &&
                CompensationSide(f, figures[i + 1]) != m_CompState && !PassThroughCancel(file, g))
                return;
            if (i != last)
                m_CompState = OutCompStart(file, &f, &figures[i + 1], m_DNumber, m_CompState);
            CheckCompCancel(previous, f, next, last, m_CompState);
            OutCompCancel(file, &f, m_CompState);
            if (m_Failed)
                return;
        }
        // The cancel moves the tool sideways: a 1:1 chain that ends on the
        // outline is cancelled once the tool is up.
        if (m_CompType != 13 && m_CompType != 0 && m_ChainedToNext == 0 && m_ChainedFromPrev == 21 &&
            (m_Retreat || !m_OneToOne)) {
            OutWord(file, 'G', 40, 1);
            m_ChainCompOn = false;
        }
        const bool entry = m_OneToOne && f.type == FigureKind::Line && m_ChainedFromPrev == 0 &&
                           m_ChainedToNext != 0 && ncprogram::isPathKind(next.type);
        m_EntryOnto = entry ? &next : nullptr;
        OutElement(file, g, 2, m_CutFeed);
        m_EntryOnto = nullptr;
        AddLengthTime(&f, m_CutFeed, 2);
        if (m_ChainedToNext == 0) {
            CloseChainCompensation(file);
            m_InChain = false;
        }
    }
}

int NCDATA::StartChain(NcTextOut& file, const CULGEO& geometry)
{
    if (m_ChainedFromPrev != 0)
        return 1;
    double rapid, approach, cut;
    ComputeLevelHeights(geometry, &rapid, &approach, &cut);
    ++m_Sequence;
    OutWord(file, 'N', m_Sequence, 2);
    // Level by level every chain start rises: feeding over from the last
    // chain at cutting depth would cut through the part.
    const bool rise = m_AvoidType != 3 || m_PassMode == 0;
    int code = 11;
    if (rise) {
        OutRapidZ(file, rapid);
        code = 1;
    }
    OutElement(file, geometry, code, m_CutFeed);
    m_LastPoint[0] = m_LastPoint[1] = ncprogram::FarAway;
    if (rise)
        OutZ(file, approach);
    OutFeedZ(file, cut, 1, m_PlungeFeed);
    m_InChain = true;
    return 1;
}

void NCDATA::ComputeLevelHeights(const CULGEO& geometry, double* rapid, double* approach,
                                 double* cut)
{
    double step = m_ApproachHeight;
    if (step < 0.001 || step > 99.0)
        step = 3.0;
    *rapid = m_RapidHeight;
    if (m_ZMode == 0) {
        *approach = m_ApproachHeight;
        *cut = m_Depth + m_LevelOffset;
    } else {
        *cut = geometry.sz + m_LevelOffset;
        *approach = *cut + m_ZPitch + step;
    }
    if (*approach - m_ZPitch < *cut)
        *approach = *cut + m_ZPitch + 3.0;
}

const ZUKEI& NCDATA::Neighbour(const ZUKEI* figures, int index, int first, int last)
{
    static const ZUKEI none{};
    if (index < first || index > last)
        return none;
    return figures[index];
}

void NCDATA::ClassifyNeighbours(const ZUKEI& previous, const ZUKEI& current, const ZUKEI& next)
{
    m_ChainedFromPrev = MeetsNext(previous, current) ? 21 : 0;
    m_ChainedToNext = MeetsNext(current, next) ? 21 : 0;
}

namespace {
namespace ncprogram {

// The places and shapes of a figure that decide how it meets another, by
// their bits: equal bits give the same answer.
constexpr std::size_t ShapeBits = 8;

void shapeBits(const ZUKEI& f, std::uint64_t* bits)
{
    bits[0] = static_cast<std::uint32_t>(f.type);
    bits[1] = std::bit_cast<std::uint64_t>(f.sx);
    bits[2] = std::bit_cast<std::uint64_t>(f.sy);
    bits[3] = std::bit_cast<std::uint64_t>(f.ex);
    bits[4] = std::bit_cast<std::uint64_t>(f.ey);
    bits[5] = std::bit_cast<std::uint64_t>(f.r);
    bits[6] = std::bit_cast<std::uint64_t>(f.sa);
    bits[7] = std::bit_cast<std::uint64_t>(f.ea);
}

// Not 0 when the figure's bits differ from bits.
[[gnu::always_inline]] inline std::uint64_t shapeDiffers(const ZUKEI& f, const std::uint64_t* bits)
{
    return (static_cast<std::uint32_t>(f.type) ^ bits[0]) |
           (std::bit_cast<std::uint64_t>(f.sx) ^ bits[1]) |
           (std::bit_cast<std::uint64_t>(f.sy) ^ bits[2]) |
           (std::bit_cast<std::uint64_t>(f.ex) ^ bits[3]) |
           (std::bit_cast<std::uint64_t>(f.ey) ^ bits[4]) |
           (std::bit_cast<std::uint64_t>(f.r) ^ bits[5]) |
           (std::bit_cast<std::uint64_t>(f.sa) ^ bits[6]) |
           (std::bit_cast<std::uint64_t>(f.ea) ^ bits[7]);
}

} // namespace ncprogram
} // namespace

bool NCDATA::MeetsNext(const ZUKEI& a, const ZUKEI& b)
{
    // The check shows a message for an arc of radius 0 every time.
    const bool quiet = !((a.type == FigureKind::Arc || a.type == FigureKind::Circle) && a.r == 0.0);
    MeetingPair& last = m_LastPair;
    const std::uint64_t tolerance = std::bit_cast<std::uint64_t>(m_MinLength);
    // Walking the table, a figure is judged against its successor after its
    // predecessor was judged against it: the first figure tells a new pair.
    if (quiet && last.known && ((tolerance ^ last.key[0]) | ncprogram::shapeDiffers(a, &last.key[1])) == 0 &&
        ncprogram::shapeDiffers(b, &last.key[1 + ncprogram::ShapeBits]) == 0)
        return last.meets;
    last.key[0] = tolerance;
    ncprogram::shapeBits(a, &last.key[1]);
    ncprogram::shapeBits(b, &last.key[1 + ncprogram::ShapeBits]);
    last.known = true;
    last.meets = ncgeometry::chainCode(a, b, m_MinLength, m_ArcEnds) == ChainCode::EndStart;
    return last.meets;
}

