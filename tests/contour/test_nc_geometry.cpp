// The writer's geometry (arc ends, lengths, how neighbours meet, the centre
// words of arcs) worked out once and searched from the nearest candidate,
// against the way it was worked out before, kept here as the reference:
// the same bits for every figure and the same bytes for every program.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "contour/NcArcGeometry.h"
#include "contour/NcZLevel.h"
#include "nc_fixture.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"

using nctest::fileBytes;
using nctest::Path;
using nctest::Written;

namespace {

// Comparing bit patterns is stricter than comparing doubles: 0.0 and -0.0 are equal as numbers but
// have different bits, and a NaN equals itself only as bits.
std::uint64_t bits(double v)
{
    return std::bit_cast<std::uint64_t>(v);
}

// ---- the former geometry -----------------------------------------------------

namespace former {

// A cutting line is left out when its end lies nearer than this to the last point moved to;
// ArcSkip does the same for arcs.
constexpr double LineSkip = 0.03;
constexpr double ArcSkip = 0.01;
// The search accepts a centre as holding both ends when its two radii differ by at most 0.9 of
// this, that is 0.0009.
constexpr double ArcTolerance = 0.001;
constexpr double MiddleShift = 0.005;

double distance(double ax, double ay, double bx, double by)
{
    // The square root is written out instead of calling std::hypot, since the two may round the
    // last bit differently, and the scores below are compared exactly.
    return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
}

// The full search over the 5 x 5 printable centres round the exact one.
void centreOffsets(double unit, double sx, double sy, double ex, double ey, double cx, double cy,
                   double midX, double midY, double* i, double* j)
{
    // The target centre is refined before the search. It starts as the exact centre and is moved
    // onto the chord's perpendicular bisector, where both printed ends are equally far away. With
    // no chord, as for a full circle, the exact centre stands.
    const double mx = (sx + ex) / 2.0, my = (sy + ey) / 2.0;
    const double chord = std::hypot(ex - sx, ey - sy);
    double px = cx, py = cy;
    bool throughMiddle = false;
    if (chord > 0.0) {
        const double nx = -(ey - sy) / chord, ny = (ex - sx) / chord;
        // t is the signed distance of the exact centre from the chord's middle along the chord's
        // normal. Keeping only this part drops the offset along the chord, which is what makes the
        // two end radii differ.
        const double t = (cx - mx) * nx + (cy - my) * ny;
        px = mx + t * nx;
        py = my + t * ny;
        // The signed height of the arc's middle over the chord. At zero there is no circle through
        // the three points, and the division for k would fail.
        const double bulge = (midX - mx) * nx + (midY - my) * ny;
        if (std::fabs(bulge) > 0.0) {
            const double toMid = std::hypot(midX - px, midY - py);
            const double toEnd = std::hypot(sx - px, sy - py);
            // Moving by k along the normal makes the distances to the middle and to the ends
            // equal. With ends (-4, 0) and (4, 0), target (0, -3) and middle (0, 2.001), the
            // distances are 5.001 and 5, the bulge is 2.001 and k is 0.010001 / 4.002, about
            // 0.0025. That is within MiddleShift, so the target becomes about (0, -2.9975), 4.9985
            // from all three points.
            const double k = (toMid * toMid - toEnd * toEnd) / (2.0 * bulge);
            if (std::fabs(k) <= MiddleShift) {
                px += k * nx;
                py += k * ny;
                throughMiddle = true;
            }
        }
    }
    // The result lies a hundredth of a step beyond k, away from zero, so that cutting off the
    // surplus digits still gives step k even when k * unit falls just short in binary. With a step
    // of 0.001, k = -5 gives -0.00501.
    const auto value = [unit](long long k) {
        return (static_cast<double>(k) + (k < 0 ? -0.01 : 0.01)) * unit;
    };
    const long long i0 = std::llround((px - sx) / unit);
    const long long j0 = std::llround((py - sy) / unit);
    double bestScore = 0.0;
    bool bestHolds = false, first = true;
    for (long long di = -2; di <= 2; ++di) {
        const double pi = static_cast<double>(i0 + di) * unit;
        for (long long dj = -2; dj <= 2; ++dj) {
            const double pj = static_cast<double>(j0 + dj) * unit;
            const double qx = sx + pi, qy = sy + pj;
            const double radius = distance(qx, qy, sx, sy);
            // The candidate's radius is taken at the start, and mismatch tells how far the end
            // lies off that circle.
            const double mismatch = std::fabs(radius - distance(qx, qy, ex, ey));
            // How far the candidate departs from the wanted arc: the error at the arc's middle if
            // the target was fitted through it, otherwise the distance from the target centre.
            const double stray = throughMiddle ? std::fabs(distance(qx, qy, midX, midY) - radius)
                                               : distance(qx, qy, px, py);
            const bool holds = mismatch <= 0.9 * ArcTolerance;
            const double score = holds ? std::max(mismatch, stray) : mismatch;
            // A candidate that holds both ends beats any that does not. Among equals the lower
            // score wins, and the strict comparison leaves a tie with the one met first, lowest di
            // and then lowest dj. A faster search has to settle ties the same way to give the same
            // words. The first candidate is taken unconditionally, so i and j are set even when
            // nothing holds.
            if (first || (holds && !bestHolds) || (holds == bestHolds && score < bestScore)) {
                bestScore = score;
                bestHolds = holds;
                *i = value(i0 + di);
                *j = value(j0 + dj);
                first = false;
            }
        }
    }
}

bool isPathKind(int kind)
{
    return kind == FigureKind::Line || kind == FigureKind::Arc || kind == FigureKind::Circle;
}

} // namespace former

// A writer (milling or wire-cut) whose moves, centre words, lengths and
// neighbour tests are the former ones.
template <class Base>
class FormerGeometry : public Base {
public:
    // Codes 1 and 11 move to the line's start, as G0 and G1; codes 2 and 3 move to its end, as G1
    // and G0. Only code 2 writes a feed word.
    void OutLine(NcTextOut& file, const CULGEO& g, int code, double feed) override
    {
        const bool toStart = code == 1 || code == 11;
        const double x = toStart ? g.sx : g.ex;
        const double y = toStart ? g.sy : g.ey;
        // Leaving a line out does not advance the last point, so short lines add up. Of two lines
        // of 0.02 in a row, the first ends 0.02 away and is dropped, the second ends 0.04 away and
        // is written. Moves to a start are not subject to this.
        if (!toStart && tooClose(x, y, former::LineSkip))
            return;
        // Inherited members need this-> throughout the class, because Base is a template parameter
        // and plain names are not looked up in it.
        switch (code) {
        case 1:
        case 3: this->OutWord(file, 'G', 0, 1); break;
        case 2:
        case 11: this->OutWord(file, 'G', 1, 1); break;
        default: return;
        }
        this->OutWord(file, 'X', x, 1);
        this->OutWord(file, 'Y', y, 1);
        if (code == 2)
            this->OutWord(file, 'F', feed, 1);
        file.Write("\n");
        moveTo(x, y);
    }

    // Before the arc's block is written, three cases are sorted out in order: an end too near the
    // last point, a short arc whose end prints where the tool already stands, and a short arc that
    // would be cut from past its end. The order matters, since the last case moves the tool and
    // has to repeat the second test.
    void OutArc(NcTextOut& file, const CULGEO& g, int code, double feed) override
    {
        double sx, sy, ex, ey;
        gs_ArcEdgePoint(g.sx, g.sy, g.r, g.sa, g.ea, &sx, &sy, &ex, &ey);
        if (code == 1 || code == 11) {
            startMove(file, code, sx, sy);
            return;
        }
        if (code != 2 && code != 3)
            return;
        if (tooClose(ex, ey, former::ArcSkip))
            return;
        // An arc too short to print its own end is not a whole turn, nor
        // one cut from past its end after a move left out.
        const bool shortArc = gs_getArcLength(g.r, g.sa, g.ea) < 3.14159 * std::fabs(g.r);
        // True when both axis words for the point would be suppressed, meaning it prints the same
        // as the present position. The origin is subtracted because m_Position is held relative to
        // it, while the figure is in drawing coordinates.
        const auto printsHere = [this](double x, double y) {
            return this->AxisWordSuppressed(x - this->m_Origin[0], this->m_Modal[0], this->m_Position[0]) &&
                   this->AxisWordSuppressed(y - this->m_Origin[1], this->m_Modal[1], this->m_Position[1]);
        };
        // An arc block whose end equals its start can be read as a full turn, so nothing is
        // written here. The last point still advances to the exact end, unlike in the distance
        // test above.
        if (shortArc && printsHere(ex, ey)) {
            moveTo(ex, ey);
            return;
        }
        // The tool stands beyond this arc's end because an earlier short move was left out. A
        // straight cut to the arc's start comes first, so that the arc then runs the short way and
        // not nearly all the way round.
        if (shortArc && !printsHere(sx, sy) &&
            ncgeometry::startsPastItsEnd(g, this->m_Position[0] + this->m_Origin[0],
                                         this->m_Position[1] + this->m_Origin[1])) {
            this->OutWord(file, 'G', 1, 1);
            this->OutWord(file, 'X', sx, 1);
            this->OutWord(file, 'Y', sy, 1);
            this->OutWord(file, 'F', feed, 1);
            file.Write("\n");
            moveTo(sx, sy);
            // The line just written may have brought the tool to the point where the arc's end
            // prints as well, and then the arc block is again left out.
            if (printsHere(ex, ey)) {
                moveTo(ex, ey);
                return;
            }
        }
        // The start has to be saved before the X and Y words go out: OutArcCentre reads the start
        // from m_ArcFrom and takes m_Position as the arc's end.
        this->m_ArcFrom[0] = this->m_Position[0];
        this->m_ArcFrom[1] = this->m_Position[1];
        this->OutWord(file, 'G', g.r >= 0.0 ? 3 : 2, 1);
        this->OutWord(file, 'X', ex, 1);
        this->OutWord(file, 'Y', ey, 1);
        this->OutArcCentre(file, g);
        this->OutWord(file, 'F', feed, 1);
        file.Write("\n");
        moveTo(ex, ey);
    }

    void OutCircle(NcTextOut& file, const CULGEO& g, int code, double feed) override
    {
        double sx, sy, ex, ey;
        gs_ArcEdgePoint(g.sx, g.sy, g.r, g.sa, g.ea, &sx, &sy, &ex, &ey);
        if (code == 1 || code == 11) {
            startMove(file, code, sx, sy);
            return;
        }
        if (code != 2 && code != 3)
            return;
        this->OutWord(file, 'G', g.r >= 0.0 ? 3 : 2, 1);
        double i, j;
        const double* at = this->m_Position;
        // Start, end and middle are all the present position, so the chord is zero and every
        // candidate has mismatch 0. The choice then falls to the printable centre nearest the
        // exact one. The block carries no X or Y, as a full circle ends where it began.
        former::centreOffsets(this->LastDigitStep(5), at[0], at[1], at[0], at[1],
                              g.sx - this->m_Origin[0], g.sy - this->m_Origin[1], at[0], at[1], &i,
                              &j);
        this->OutWord(file, 'I', i, 1);
        this->OutWord(file, 'J', j, 1);
        this->OutWord(file, 'F', feed, 1);
        file.Write("\n");
        moveTo(sx, sy);
    }

    void OutArcCentre(NcTextOut& file, const CULGEO& g) override
    {
        if (g.type == FigureKind::Circle)
            return;
        double r = std::fabs(g.r);
        const double halfCircle = 2.0 * 3.14159 * std::fabs(g.r) / 2.0;
        // A negative R selects the longer of the two arcs that share these ends and this radius.
        if (gs_getArcLength(g.r, g.sa, g.ea) > halfCircle)
            r = -r;
        const double sx = this->m_ArcFrom[0], sy = this->m_ArcFrom[1];
        const double ex = this->m_Position[0], ey = this->m_Position[1];
        const double cx = g.sx - this->m_Origin[0], cy = g.sy - this->m_Origin[1];
        if (this->m_ArcFormat == 1 && this->RWordHoldsCentre(sx, sy, ex, ey, r, g.r >= 0.0, cx, cy)) {
            this->OutWord(file, 'R', r, 1);
            return;
        }
        double i, j;
        // The sweep takes the sign of the direction, and the added 720 carries it across 0
        // degrees. From 350 to 10 anticlockwise gives 380, so 20, with the middle at 360; from 10
        // to 350 clockwise gives -20, with the middle at 0.
        const double sweep = g.r >= 0.0 ? std::fmod(g.ea - g.sa + 720.0, 360.0)
                                        : -std::fmod(g.sa - g.ea + 720.0, 360.0);
        const double mid = (g.sa + sweep / 2.0) * 3.14159265358979323846 / 180.0;
        former::centreOffsets(this->LastDigitStep(5), sx, sy, ex, ey, cx, cy,
                              cx + std::fabs(g.r) * std::cos(mid), cy + std::fabs(g.r) * std::sin(mid),
                              &i, &j);
        this->OutWord(file, 'I', i, 1);
        this->OutWord(file, 'J', j, 1);
    }

    double AddLengthTime(const ZUKEI* figure, double feed, int) override
    {
        const double length = ncw_NcLength(figure);
        // The feed is per minute and the time in seconds: a length of 100 at feed 600 adds 10. A
        // feed of zero or less adds length but no time.
        const double time = feed > 0.0 ? length / feed * 60.0 : 0.0;
        this->m_TotalTime += time;
        this->m_TotalLength += length;
        return time;
    }

    // Remembers the last pair and its answer, since the same neighbours are asked about
    // repeatedly. The kinds, both shapes and the tolerance must all match for the answer to be
    // reused.
    bool MeetsNext(const ZUKEI& a, const ZUKEI& b) override
    {
        // An arc or circle of radius 0 as the first figure makes the chain test show a message.
        // Such a pair is judged afresh each time, since a remembered answer would swallow the
        // message.
        const bool quiet = !(ncdata::IsCircular(a.type) && a.r == 0.0);
        const std::array<double, 16> shapes = {a.sx, a.sy, a.ex, a.ey, a.r, a.sa, a.ea, 0.0,
                                               b.sx, b.sy, b.ex, b.ey, b.r, b.sa, b.ea, 0.0};
        if (quiet && m_Kinds[0] == a.type && m_Kinds[1] == b.type &&
            m_Tolerance == this->m_MinLength && m_Shapes == shapes)
            return m_Meets;
        m_Kinds[0] = a.type;
        m_Kinds[1] = b.type;
        m_Shapes = shapes;
        m_Tolerance = this->m_MinLength;
        m_Meets = gs_ChkChainLine(a, b, nullptr, nullptr, this->m_MinLength) == ChainCode::EndStart;
        return m_Meets;
    }

    // Mode 0 runs the whole path once per level; mode 1 finishes all levels of one chain before
    // going to the next. Levels count down to offset 0: two levels with pitch 1.5 run at 1.5 and
    // then at 0.
    void OutPasses(NcTextOut& file, ZUKEI* figures, int first, int last, int mode) override
    {
        NcZLevel levels(this->m_RapidHeight, this->m_ApproachHeight, this->m_UpperHeight,
                        this->m_AvoidType);
        levels.SetDepth(this->m_Depth);
        const int n = this->m_ZCount;
        const double p = this->m_ZPitch;
        if (mode == 0) {
            for (int k = n; k >= 1 && !this->m_Failed; --k) {
                this->m_LevelOffset = (k - 1) * p;
                this->OutPath(file, figures, first, last);
            }
        } else if (mode == 1) {
            int s = first;
            for (int j = first; j <= last && !this->m_Failed; ++j) {
                // Any answer but 0 carries the chain on, and the tolerance is a fixed 0.01 and not
                // m_MinLength. The test against last comes first, so the figure after the range is
                // not read.
                if (j != last && gs_ChkChainLine(figures[j], figures[j + 1], nullptr, nullptr, 0.01) != 0)
                    continue;
                // Each chain begins again from the first rapid height; without this it would
                // inherit the height left by the deepest level of the chain before.
                this->m_AvoidDone = 0;
                this->m_RapidHeight = levels.GetFirstRapid();
                for (int k = n; k >= 1 && !this->m_Failed; --k) {
                    this->m_LevelOffset = (k - 1) * p;
                    if (this->m_AvoidType == 3 && this->m_AvoidDone == 0) {
                        this->m_AvoidType = 0;
                        this->m_AvoidDone = 1;
                    }
                    this->OutPath(file, figures, s, j);
                    // Update runs after the level is cut, and the heights read back from it serve
                    // the next, lower level.
                    levels.Update((k - 1) * p);
                    this->m_RapidHeight = levels.GetCurrentZ();
                    this->m_ApproachHeight = levels.GetCurrentApproach();
                    this->m_AvoidType = levels.GetType();
                }
                s = j + 1;
            }
        }
        if (this->m_Failed)
            return;
        // The loops above change the heights and the avoid type in place, so they are fetched back
        // from levels before the closing rapid move. A failed program returns before this.
        levels.GetLevels(&this->m_RapidHeight, &this->m_Depth, &this->m_ApproachHeight,
                         &this->m_AvoidType, levels.GetType());
        this->OutRapidZ(file, this->m_RapidHeight);
    }

    // Walks the figures in order, opening a chain at a figure when none is open and closing it
    // where the next figure does not join. For each figure the neighbours are classified first,
    // then compensation is settled, and only then is the cutting move written, because the
    // compensation words must come before the move they apply to.
    void OutPath(NcTextOut& file, ZUKEI* figures, int first, int last) override
    {
        this->m_InChain = false;
        for (int i = first; i <= last; ++i) {
            const ZUKEI& f = figures[i];
            if (!former::isPathKind(f.type)) {
                this->PassOver(file, figures, i, first, last);
                continue;
            }
            if (f.type == FigureKind::Arc && std::fabs(f.r) < 0.002) {
                platform::messageBox(ncdata::TinyArc);
                this->Fail();
                return;
            }
            // Inside a chain a figure shorter than m_MinLength is passed over. Outside one it is
            // passed over only if it does not lead into the next figure; a short figure that does
            // is kept, since the chain starts from it.
            if (ncw_NcLength(&f) < this->m_MinLength && passesOver(figures, i, first, last)) {
                this->PassOver(file, figures, i, first, last);
                continue;
            }
            this->m_CompStarted = 0;
            CULGEO g{};
            gs_setCulPSwapFromDxf(&g, f);
            const ZUKEI& previous = this->Neighbour(figures, i - 1, first, last);
            const ZUKEI& next = this->Neighbour(figures, i + 1, first, last);
            this->ClassifyNeighbours(previous, f, next);
            // The previous figure may touch this one and still have been passed over. With no
            // chain open nothing was written to join on to, so the link is cleared.
            if (!this->m_InChain)
                this->m_ChainedFromPrev = 0;
            this->EndRunBefore(file, f);
            // The check comes before StartChain, so a refused figure gets no starting move.
            if ((this->m_CompType == 1 || this->m_CompType == 2) && !this->CheckArcEnds(&f)) {
                this->Fail();
                return;
            }
            this->StartChain(file, g);
            if (this->m_CompType == 1 || this->m_CompType == 2) {
                this->OutCompWords(file, this->m_CompType, this->m_DNumber);
            } else if (this->m_CompType == 13) {
                // The next figure is read only after i != last has been tested. This branch
                // applies when compensation is on, the chain goes on and the next corner needs the
                // other side; compensation then has to pass through cancel first.
                if (i != last && this->m_CompState != 0 && this->m_ChainedToNext != 0 &&
                    (ncdata::HasCompensation(f) || ncdata::HasCompensation(figures[i + 1])) &&
                    this->CompensationSide(f, figures[i + 1]) != this->m_CompState &&
                    !this->PassThroughCancel(file, g))
                    return;
                if (i != last)
                    this->m_CompState =
                        this->OutCompStart(file, &f, &figures[i + 1], this->m_DNumber, this->m_CompState);
                this->CheckCompCancel(previous, f, next, last, this->m_CompState);
                this->OutCompCancel(file, &f, this->m_CompState);
                if (this->m_Failed)
                    return;
            }
            if (this->m_CompType != 13 && this->m_CompType != 0 && this->m_ChainedToNext == 0 &&
                this->m_ChainedFromPrev == 21) {
                this->OutWord(file, 'G', 40, 1);
                this->m_ChainCompOn = false;
            }
            this->OutElement(file, g, 2, this->m_CutFeed);
            // The figure's full length counts, even if its block was left out as too short.
            this->AddLengthTime(&f, this->m_CutFeed, 2);
            if (this->m_ChainedToNext == 0) {
                this->CloseChainCompensation(file);
                this->m_InChain = false;
            }
        }
    }

private:
    bool tooClose(double x, double y, double limit) const
    {
        // With m_SingleFigure set, no move is left out for being short.
        if (this->m_SingleFigure != 0)
            return false;
        // gs_Getlength returns a float, so the limit is tested in float precision: a length of
        // 0.03 becomes about 0.0299999993 and still counts as too close.
        return gs_Getlength(x, y, this->m_LastPoint[0], this->m_LastPoint[1]) < limit;
    }
    // The last point is the exact one in drawing coordinates, whereas m_Position holds the
    // position as printed, less the origin. Distance tests use the first, word suppression the
    // second.
    void moveTo(double x, double y)
    {
        this->m_LastPoint[0] = x;
        this->m_LastPoint[1] = y;
    }
    void startMove(NcTextOut& file, int code, double x, double y)
    {
        this->OutWord(file, 'G', code == 1 ? 0 : 1, 1);
        this->OutWord(file, 'X', x, 1);
        this->OutWord(file, 'Y', y, 1);
        file.Write("\n");
        moveTo(x, y);
    }
    bool passesOver(const ZUKEI* figures, int i, int first, int last) const
    {
        return this->m_InChain ||
               gs_ChkChainLine(figures[i], this->Neighbour(figures, i + 1, first, last), nullptr,
                               nullptr, this->m_MinLength) != ChainCode::EndStart;
    }

    // What MeetsNext remembers. The shapes are compared as numbers, so 0.0 and -0.0 count as the
    // same; the -1 values keep the first call from matching.
    int m_Kinds[2] = {-1, -1};
    std::array<double, 16> m_Shapes{};
    double m_Tolerance = -1.0;
    bool m_Meets = false;
};

// The writer's own test of neighbours, open to the test.
class Neighbours : public NCDATA {
public:
    using NCDATA::MeetsNext;
};

// The writer's own centre search, open to the test.
class CentreWords : public NCDATA {
public:
    using NCDATA::CentreOffsets;
    using NCDATA::LastDigitStep;
};

// ---- figures -----------------------------------------------------------------

constexpr double Degree = 3.14159265358979323846 / 180.0;

// Chains of lines and arcs of many radii and sweeps, both ways round, with
// short figures inside, gaps between them and circles on their own.
Path mixedChains(std::uint64_t seed, int figures)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto pick = [&](double lo, double hi) { return lo + (hi - lo) * unit(random); };
    Path p;
    double x = pick(-300.0, 300.0), y = pick(-300.0, 300.0), heading = pick(0.0, 360.0);
    // The count is of figures stored, not of rounds, because a gap adds none.
    while (p.last() < figures) {
        const double roll = unit(random);
        if (roll < 0.04) {
            // A gap: the next chain starts elsewhere.
            x = pick(-300.0, 300.0);
            y = pick(-300.0, 300.0);
            heading = pick(0.0, 360.0);
            continue;
        }
        if (roll < 0.06) {
            // Taking the exponential of an evenly drawn logarithm makes each decade from 0.05 to
            // 500 equally likely, so small circles are as common as large ones. x and y stay as
            // they were, and the chain resumes from there after the circle.
            p.circle(pick(-300.0, 300.0), pick(-300.0, 300.0), std::exp(pick(std::log(0.05), std::log(500.0))));
            continue;
        }
        if (roll < 0.45) {
            // A line, now and then one too short to be written on its own.
            const double length = unit(random) < 0.1 ? pick(0.001, 0.03) : std::exp(pick(std::log(0.03), std::log(80.0)));
            const double nx = x + length * std::cos(heading * Degree);
            const double ny = y + length * std::sin(heading * Degree);
            p.line(x, y, nx, ny);
            x = nx;
            y = ny;
            heading += pick(-60.0, 60.0);
            continue;
        }
        // An arc leaving (x, y) along the heading, to the left (anticlockwise,
        // positive radius) or to the right (clockwise, negative radius).
        const double radius = std::exp(pick(std::log(0.003), std::log(3000.0)));
        double sweep;
        // A quarter each of tiny sweeps, ordinary ones, sweeps about 180 degrees, where the sign
        // of R changes, and sweeps up to nearly a full turn.
        switch (static_cast<int>(random() % 4)) {
        case 0: sweep = pick(0.001, 1.0); break;
        case 1: sweep = pick(1.0, 90.0); break;
        case 2: sweep = pick(170.0, 190.0); break;
        default: sweep = pick(90.0, 359.0); break;
        }
        const bool left = unit(random) < 0.5;
        // The centre lies square to the heading. From (0, 0) heading 0, to the left with radius
        // 10, it is (0, 10) and sa is 270; a sweep of 90 makes ea 0, the arc ends at (10, 10) and
        // the new heading is 90.
        const double toCentre = heading + (left ? 90.0 : -90.0);
        const double cx = x + radius * std::cos(toCentre * Degree);
        const double cy = y + radius * std::sin(toCentre * Degree);
        double sa = std::fmod(toCentre + 180.0 + 720.0, 360.0);
        double ea = std::fmod(sa + (left ? sweep : -sweep) + 720.0, 360.0);
        // Some angles lie outside 0..360 or on 0, as drawings hold them.
        if (unit(random) < 0.05)
            sa = 0.0;
        else if (unit(random) < 0.05)
            ea -= 360.0;
        p.arc(cx, cy, left ? radius : -radius, sa, ea);
        double sx, sy;
        // The next start is worked out from the angles as stored, so the chain goes on from the
        // arc's real end even where an angle was altered above.
        gs_ArcEdgePoint(cx, cy, radius, sa, ea, &sx, &sy, &x, &y);
        heading = ea + (left ? 90.0 : -90.0);
    }
    return p;
}

template <class Writer>
Written writeMilling(Path& path, int format, int decimals, int arcFormat, int incremental, int passMode,
                     double ox, double oy)
{
    // The responder has to be in place before the program is made, to collect its messages.
    platform::RecordingResponder boxes;
    Writer w;
    SystemData sd = nctest::millingSettings();
    FillNcWriter(w, sd, 0.0, 0.0);
    // These settings follow FillNcWriter, so that the values of the case under test are the ones
    // that stand.
    w.SetFormat(format, arcFormat, incremental);
    w.m_Decimals = decimals;
    w.SetOrigin(ox, oy);
    w.m_ZCount = passMode == 1 ? 2 : 1;
    w.m_ZPitch = 1.5;
    const std::string file = nctest::workFile("geometry.nc");
    // Both writers use the same file name. Removing the old file keeps a run that writes nothing
    // from being judged by the bytes of the run before.
    std::remove(file.c_str());
    Written out;
    out.result = w.MakeNcFile(file, path.table(), 1, path.last(), passMode == 1 ? 1 << 5 : 0);
    out.bytes = fileBytes(file);
    out.messages = boxes.texts();
    return out;
}

} // namespace

// Arc ends, lengths, records and the test of neighbours give the very bits
// of the shape-math functions, for every kind of figure.
TEST(NcArcGeometry, TheBitsOfTheShapeMath)
{
    std::mt19937_64 random(121);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Values where shortcuts tend to differ: both zeros, whole turns, angles beyond a turn or
    // below zero, and one tiny and one huge angle. The other angles spread from -240 to 560.
    const double specials[] = {0.0, -0.0, 360.0, -360.0, 180.0, 90.0, 720.5, -45.0, 1e-300, 1e9};
    const auto angle = [&] {
        return unit(random) < 0.2 ? specials[random() % 10] : (unit(random) - 0.3) * 800.0;
    };
    const auto coordinate = [&] {
        return unit(random) < 0.05 ? (unit(random) < 0.5 ? 0.0 : -0.0) : (unit(random) - 0.5) * 2000.0;
    };
    ncgeometry::ArcEndsMemo memo;
    for (int n = 0; n < 200000; ++n) {
        const double cx = coordinate(), cy = coordinate();
        const double r = unit(random) < 0.05 ? (unit(random) < 0.5 ? 0.0 : -0.0)
                                              : (unit(random) - 0.5) * std::pow(10.0, unit(random) * 8.0 - 3.0);
        const double sa = angle(), ea = angle();
        double sx, sy, ex, ey;
        gs_ArcEdgePoint(cx, cy, r, sa, ea, &sx, &sy, &ex, &ey);
        // Asked twice, and then with the sign of its zero centre
        // coordinate flipped, the memory answers for the arc asked.
        for (int ask = 0; ask < 3; ++ask) {
            double x = cx, y = cy;
            if (ask == 2) {
                // The third ask applies only if a centre coordinate is zero. The sign can reach
                // the result: -0.0 + -0.0 is -0.0 while 0.0 + -0.0 is 0.0, so a memory that
                // compared its keys as numbers could answer with the wrong bits.
                if (x != 0.0 && y != 0.0)
                    break;
                x = x == 0.0 ? -x : x;
                y = y == 0.0 ? -y : y;
                gs_ArcEdgePoint(x, y, r, sa, ea, &sx, &sy, &ex, &ey);
            }
            const ncgeometry::ArcEnds& e = memo.ends(x, y, r, sa, ea);
            ASSERT_EQ(bits(e.sx), bits(sx)) << x << " " << y << " " << r << " " << sa << " " << ea;
            ASSERT_EQ(bits(e.sy), bits(sy)) << x << " " << y << " " << r << " " << sa << " " << ea;
            ASSERT_EQ(bits(e.ex), bits(ex)) << x << " " << y << " " << r << " " << sa << " " << ea;
            ASSERT_EQ(bits(e.ey), bits(ey)) << x << " " << y << " " << r << " " << sa << " " << ea;
        }
        // Arcs that differ from the one just asked in one value only: of
        // the same circle, from the same start, of another radius.
        for (int k = 0; k < 5; ++k) {
            // Asking for the base arc again before each change makes it the latest one remembered;
            // otherwise each variant would follow the previous variant and differ from it in two
            // values.
            memo.ends(cx, cy, r, sa, ea);
            double v[5] = {cx, cy, r, sa, ea};
            v[k] += k < 2 ? 0.5 : k == 2 ? 0.25 : 30.0;
            double vx, vy, wx, wy;
            gs_ArcEdgePoint(v[0], v[1], v[2], v[3], v[4], &vx, &vy, &wx, &wy);
            const ncgeometry::ArcEnds& e = memo.ends(v[0], v[1], v[2], v[3], v[4]);
            ASSERT_TRUE(bits(e.sx) == bits(vx) && bits(e.sy) == bits(vy) && bits(e.ex) == bits(wx) &&
                        bits(e.ey) == bits(wy))
                << "value " << k << " changed";
        }
        ASSERT_EQ(bits(sm::ArcLength(r, sa, ea)), bits(gs_getArcLength(r, sa, ea)))
            << r << " " << sa << " " << ea;
        // These lengths are floats, hence the 32-bit comparison.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(sm::Length(cx, cy, sx, ey)),
                  std::bit_cast<std::uint32_t>(gs_Getlength(cx, cy, sx, ey)));
    }
    // Every kind as either neighbour, with ends on, beside or off the
    // other's ends, arcs of radius 0 among them (the message shows each
    // time, as before).
    const int kinds[] = {FigureKind::Line, FigureKind::Arc,  FigureKind::Circle,      FigureKind::SplineFirst,
                         FigureKind::SplinePoint, FigureKind::ChainPoint, FigureKind::Text, FigureKind::Empty};
    // A figure of any kind; with an anchor, one of its ends lies on it or
    // within a few hundredths.
    const auto figure = [&](const double* anchor) {
        ZUKEI z{};
        z.type = kinds[random() % 8];
        // Half the figures sit exactly on the anchor, the rest up to 0.025 beside it in x, which
        // falls on both sides of the tolerances 0.01 and 0.02 used below.
        const double wobble = unit(random) < 0.5 ? 0.0 : (unit(random) - 0.5) * 0.05;
        const double ax = anchor != nullptr ? anchor[0] + wobble : coordinate();
        const double ay = anchor != nullptr ? anchor[1] : coordinate();
        const bool atEnd = unit(random) < 0.3;
        if (ncdata::IsCircular(z.type)) {
            z.r = unit(random) < 0.02 ? 0.0 : (unit(random) - 0.5) * 200.0;
            z.sa = angle();
            z.ea = angle();
            // For arcs and circles the centre is worked back from the anchor, so that the point at
            // the chosen angle lands on it.
            const double at = (atEnd ? z.ea : z.sa) * Degree;
            z.sx = ax - std::fabs(z.r) * std::cos(at);
            z.sy = ay - std::fabs(z.r) * std::sin(at);
        } else {
            z.sx = ax;
            z.sy = ay;
            z.ex = coordinate();
            z.ey = coordinate();
            if (atEnd)
                std::swap(z.sx, z.ex), std::swap(z.sy, z.ey);
        }
        return z;
    };
    std::map<int, int> codes;
    for (int n = 0; n < 200000; ++n) {
        ZUKEI a = figure(nullptr);
        // b starts, or ends, near where a starts or ends: as the writer's
        // neighbours.
        double ends[4] = {a.sx, a.sy, a.ex, a.ey};
        // For arcs sx and sy are the centre, and the real ends have to be worked out before b can
        // be placed at one.
        if (ncdata::IsCircular(a.type))
            gs_ArcEdgePoint(a.sx, a.sy, a.r, a.sa, a.ea, &ends[0], &ends[1], &ends[2], &ends[3]);
        // Anchoring b at either end of a, with b's own start or end, brings up all four ways of
        // joining.
        ZUKEI b = figure(unit(random) < 0.5 ? &ends[2] : &ends[0]);
        const double tolerance = unit(random) < 0.5 ? 0.02 : 0.01;
        platform::RecordingResponder before;
        const int expected = gs_ChkChainLine(a, b, nullptr, nullptr, tolerance);
        // The texts are copied and the responder cleared, so that the second call's messages can
        // be compared on their own.
        const std::vector<std::string> shownBefore = before.texts();
        before.clear();
        const int got = ncgeometry::chainCode(a, b, tolerance, memo);
        ASSERT_EQ(got, expected) << a.type << " " << b.type;
        ASSERT_EQ(before.texts(), shownBefore);
        ++codes[got];
        CULGEO g{};
        gs_setCulPSwapFromDxf(&g, a);
        const CULGEO h = sm::GeometryOf(a);
        ASSERT_EQ(g.type, h.type);
        const double CULGEO::*fields[] = {&CULGEO::sx, &CULGEO::sy, &CULGEO::sz, &CULGEO::ex, &CULGEO::ey,
                                          &CULGEO::ez, &CULGEO::r,  &CULGEO::sa, &CULGEO::ea};
        for (const auto field : fields)
            ASSERT_EQ(bits(g.*field), bits(h.*field));
        ASSERT_EQ(bits(sm::NcLength(a)), bits(ncw_NcLength(&a)));
    }
    // Every answer was met.
    for (int code : {ChainCode::None, ChainCode::EndStart, ChainCode::EndEnd, ChainCode::StartStart,
                     ChainCode::StartEnd})
        EXPECT_GT(codes[code], 100) << code;
}

// The I and J of an arc's ends as printed, in every number format: the
// candidate the former full search chose, also where two candidates score
// the same, where the ends lie on a circle through the arc's middle and
// where no candidate keeps both ends on its circle.
TEST(NcCentreWords, TheCentreTheFullSearchChose)
{
    std::mt19937_64 random(122);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    struct Format {
        int format, decimals;
    };
    const Format formats[] = {{1, 3}, {0, 3}, {100, 3}, {1000, 3}, {1, 1}, {1, 5}};
    for (const Format& f : formats) {
        CentreWords w;
        w.m_NumberFormat = f.format;
        w.m_Decimals = f.decimals;
        // Read only after the format and decimals are set, as the step depends on them.
        const double unitStep = w.LastDigitStep(5);
        for (int n = 0; n < 150000; ++n) {
            // Radii from 0.003 to 3000, each decade equally likely.
            const double r = std::exp(std::log(0.003) + unit(random) * std::log(3000.0 / 0.003));
            const double cx = (unit(random) - 0.5) * 1000.0, cy = (unit(random) - 0.5) * 1000.0;
            const double sa = unit(random) * 360.0;
            // Every third sweep stays under one degree, where the chord is short and the centre
            // hard to hold; the direction alternates with n.
            const double sweep = (n % 3 == 0 ? unit(random) : unit(random) * 359.0) * (n % 2 == 0 ? 1.0 : -1.0);
            const double ea = sa + sweep;
            // The ends as printed: on the steps of the format, cut.
            const auto printed = [unitStep](double v) { return std::trunc(v / unitStep) * unitStep; };
            double sx = printed(cx + r * std::cos(sa * Degree)), sy = printed(cy + r * std::sin(sa * Degree));
            double ex = printed(cx + r * std::cos(ea * Degree)), ey = printed(cy + r * std::sin(ea * Degree));
            double mx = cx + r * std::cos((sa + sweep / 2.0) * Degree);
            double my = cy + r * std::sin((sa + sweep / 2.0) * Degree);
            double ccx = cx, ccy = cy;
            switch (n % 7) {
            case 0:
                // The exact centre half a step off the grid of the start:
                // two candidates stray the same.
                ccx = sx + (std::round((cx - sx) / unitStep) + 0.5) * unitStep;
                ccy = sy + std::round((cy - sy) / unitStep) * unitStep;
                break;
            case 1:
                // A circle: the printed start is its end and its middle.
                ex = sx;
                ey = sy;
                mx = sx;
                my = sy;
                break;
            case 2:
                // Ends off their circle: nothing holds.
                ex += 0.01 * (unit(random) - 0.5);
                break;
            default: break;
            }
            double i0 = 0.0, j0 = 0.0, i1 = 0.0, j1 = 0.0;
            former::centreOffsets(unitStep, sx, sy, ex, ey, ccx, ccy, mx, my, &i0, &j0);
            w.CentreOffsets(sx, sy, ex, ey, ccx, ccy, mx, my, &i1, &j1);
            // The compared values lie a hundredth of a step off the grid in both searches, so
            // equal bits mean the same candidate was chosen, ties included.
            ASSERT_EQ(bits(i1), bits(i0)) << "format " << f.format << "/" << f.decimals << " case " << n;
            ASSERT_EQ(bits(j1), bits(j0)) << "format " << f.format << "/" << f.decimals << " case " << n;
        }
    }
}

// Whole programs of mixed chains, milling and wire-cut, in every number
// format, absolute and incremental, R and I/J, level by level and chain
// by chain, from odd origins: the bytes and messages the former geometry
// gave.
TEST(NcProgramGeometry, LargeProgramsAreTheBytesTheyWereBefore)
{
    Path path = mixedChains(38, 6000);
    struct Case {
        int format, decimals;
        double ox, oy;
    };
    const Case cases[] = {{1, 3, 12.3456, -7.8915}, {0, 3, -0.0001, 250.5}, {100, 3, 3.14159, 2.71828},
                          {1000, 3, -123.4567, 0.0}, {1, 2, 0.5, -0.5}};
    for (const Case& c : cases) {
        for (int incremental : {0, 1}) {
            for (int arcFormat : {0, 1}) {
                for (int passMode : {0, 1}) {
                    const Written now = writeMilling<NCDATA>(path, c.format, c.decimals, arcFormat,
                                                             incremental, passMode, c.ox, c.oy);
                    const Written before = writeMilling<FormerGeometry<NCDATA>>(
                        path, c.format, c.decimals, arcFormat, incremental, passMode, c.ox, c.oy);
                    const std::string what = "format " + std::to_string(c.format) + "/" +
                                             std::to_string(c.decimals) + ", incremental " +
                                             std::to_string(incremental) + ", arc format " +
                                             std::to_string(arcFormat) + ", pass mode " +
                                             std::to_string(passMode);
                    // Success and size are checked for the new writer first, since two programs
                    // that both failed or came out nearly empty would also be equal.
                    ASSERT_EQ(now.result, 1) << what;
                    EXPECT_EQ(now.result, before.result) << what;
                    ASSERT_GT(now.bytes.size(), 100000u) << what;
                    EXPECT_TRUE(now.bytes == before.bytes) << what;
                    EXPECT_EQ(now.messages, before.messages) << what;
                }
            }
        }
    }
    // The wire-cut writer shares the moves, centre words and neighbour
    // tests.
    for (int arcFormat : {0, 1}) {
        std::string text[2];
        for (int former : {0, 1}) {
            platform::RecordingResponder boxes;
            FormerGeometry<NCDATAWC> before;
            NCDATAWC now;
            // The calls go through the base reference, and the virtual overrides bring in the
            // former geometry when former is 1. Inside this loop the name means the index and
            // hides the namespace.
            NCDATAWC& w = former == 1 ? static_cast<NCDATAWC&>(before) : now;
            SystemData sd = nctest::millingSettings();
            FillNcWriter(w, sd, 0.0, 0.0);
            w.SetCutter(0.0, 1, 0, 1 << 4);
            w.SetFormat(1, arcFormat, 0);
            w.SetOrigin(-4.321, 9.876);
            const std::string file = nctest::workFile("geometry_wire.nc");
            // Both rounds write to one file name, so success is required before its bytes are
            // read.
            ASSERT_EQ(w.MakeNcFile(file, path.table(), 1, path.last()), 1);
            text[former] = fileBytes(file);
        }
        ASSERT_GT(text[0].size(), 100000u);
        EXPECT_TRUE(text[0] == text[1]) << "wire-cut, arc format " << arcFormat;
    }
}

// The last answer of the neighbour test is kept for the same pair only: a
// figure followed by another, the same pair at another tolerance, the
// sign of a zero, and an arc of radius 0, whose message shows at every
// test.
TEST(NcNeighbours, EachPairJudgedOnItsOwn)
{
    ZUKEI a{}, onEnd{}, offEnd{}, nearEnd{}, arc{}, point{};
    gs_SetDxfLine_line(&a, 0.0, 0.0, 1.0, 0.0);
    gs_SetDxfLine_line(&onEnd, 1.0, 0.0, 1.0, 1.0);
    gs_SetDxfLine_line(&offEnd, 5.0, 5.0, 6.0, 6.0);
    // The gap of 0.015 to the end of a lies between the two tolerances: it meets at 0.02 and not
    // at 0.01.
    gs_SetDxfLine_line(&nearEnd, 1.015, 0.0, 2.0, 0.0);
    gs_SetDxfLine_arc(&arc, 1.0, 0.0, 0.0, 0.0, 90.0);
    gs_SetDxfLine_arc(&point, 1.0, -0.0, 0.0, 0.0, 90.0);
    struct Step {
        const ZUKEI* a;
        const ZUKEI* b;
        double tolerance;
        bool meets;
        std::size_t messages;
    };
    // The order is the test: each step follows one that a careless memory would confuse it with. A
    // pair is repeated, its second figure changed and changed back, then only the tolerance
    // changes. Arc and point differ only in the sign of a zero. A radius of 0 gives a message on
    // every test as the first figure, none as the second.
    const Step steps[] = {
        {&a, &onEnd, 0.02, true, 0},   {&a, &onEnd, 0.02, true, 0},    {&a, &offEnd, 0.02, false, 0},
        {&a, &onEnd, 0.02, true, 0},   {&a, &nearEnd, 0.02, true, 0},  {&a, &nearEnd, 0.01, false, 0},
        {&arc, &a, 0.02, false, 1},    {&arc, &a, 0.02, false, 1},     {&a, &arc, 0.02, true, 0},
        {&a, &point, 0.02, true, 0},   {&point, &onEnd, 0.02, true, 1}, {&point, &onEnd, 0.02, true, 1},
    };
    // One writer serves all the steps, so that its remembered answer carries from each to the
    // next.
    Neighbours w;
    platform::RecordingResponder boxes;
    int n = 0;
    for (const Step& step : steps) {
        boxes.clear();
        // MeetsNext takes its tolerance from m_MinLength, so this has to be set before the call.
        w.m_MinLength = step.tolerance;
        EXPECT_EQ(w.MeetsNext(*step.a, *step.b), step.meets) << "step " << n;
        EXPECT_EQ(boxes.texts().size(), step.messages) << "step " << n;
        ++n;
    }
}
