// Post-offset optimisation: the pairwise trim, the gap bridges, the fuzzy
// connection and the walk over adjacent arcs.
#include "contour/GeoOptimize.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "contour/OffsetTable.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/textfile.h"
#include "shapemath/shapemath.h"

using namespace offset_table;

namespace {

const COLORREF kCyan = makeRgb(0, 255, 255);
const COLORREF kWhite = makeRgb(255, 255, 255);

// Copies the fields that gs_mGetPoint needs out of the full record, so the crossing search works
// on copies and can't change the figure itself.
CULGEO geometry(const ZUKEI& f)
{
    return CULGEO{f.type, f.sx, f.sy, f.sz, f.ex, f.ey, f.ez, f.r, f.sa, f.ea};
}

// A text of 256 bytes or more is cut by snprintf, not overrun; the pattern must hold exactly one
// floating-point conversion.
std::string format(const char* pattern, double v)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, v);
    return text;
}

std::string format(const char* pattern, double a, double b)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

} // namespace

GeoOptimize::GeoOptimize(int /*code*/) {}

GeoOptimize::GeoOptimize() = default;

// Works in place and in order: figs[i + 1], trimmed at its start for one pair, is the first figure
// of the next pair, so each pair sees the result of the one before. Nothing is inserted, so
// indices stay valid. figs[to] is read as the last partner and must be a valid record.
int GeoOptimize::JoinPairs(platform::DrawContext* /*dc*/, ZUKEI* figs, int* /*disp*/,
                           int* /*sel*/, int* /*mask*/, long from, long to, int markWidth,
                           double /*tolerance*/)
{
    for (long i = from; i < to; ++i) {
        ZUKEI& a = figs[i];
        ZUKEI& b = figs[i + 1];
        if (a.ltype == 0 || b.ltype == 0 || !(isLine(a) || isArc(a)) || !(isLine(b) || isArc(b)))
            continue;
        // A pair that already meets end to start within 0.001 has nothing to trim.
        if (gs_ChkChainLine(a, b, nullptr, nullptr, 0.001) == ChainCode::EndStart)
            continue;
        // The common length before the trim, measured first because the test below compares it
        // with what the trim would leave.
        const double lsum = ncw_NcLength(&a) + ncw_NcLength(&b);
        const Point ae = endOf(a);
        const Point bs = startOf(b);
        if (gs_Getlength(ae.x, ae.y, bs.x, bs.y) > 3.0)
            continue;
        Point p1, p2;
        if (gs_mGetPoint(0, geometry(a), geometry(b), &p1.x, &p1.y, &p2.x, &p2.y) == 0)
            continue;
        // With two distinct crossings, the one for which the call on a reports the smaller length
        // is taken. Crossings less than 0.001 apart count as one.
        Point p = p1;
        if (gs_Getlength(p1.x, p1.y, p2.x, p2.y) >= 0.001) {
            double l1 = 0.0;
            double l2 = 0.0;
            SetFigureEndPoint(&a, p1.x, p1.y, 2, 0.0, &l1);
            SetFigureEndPoint(&a, p2.x, p2.y, 2, 0.0, &l2);
            p = l1 < l2 ? p1 : p2;
        }
        // The positive codes 2 (end) and 1 (start) only try the point and report the length that
        // results. The negative ones further down carry the change out, so a refused pair stays as
        // it was.
        double ra = 0.0;
        double rb = 0.0;
        const bool onA = SetFigureEndPoint(&a, p.x, p.y, 2, 0.0, &ra) == 1;
        const bool onB = SetFigureEndPoint(&b, p.x, p.y, 1, 0.0, &rb) == 1;
        // The trim must shorten the pair, but by less than 3.0. Lengths 10 and 8 give lsum 18: a
        // crossing that leaves 9.5 and 7.8 removes 0.7 and is accepted, one that leaves 6 and 8
        // removes 4 and is refused. A sum that doesn't shrink is refused too.
        if (!onA || !onB || lsum - (ra + rb) >= 3.0 || ra + rb >= lsum)
            continue;
        double unused = 0.0;
        SetFigureEndPoint(&a, p.x, p.y, -2, 0.0, &unused);
        SetFigureEndPoint(&b, p.x, p.y, -1, 0.0, &unused);
        if (markWidth != 0) {
            a.color = kCyan;
            b.color = kCyan;
        }
    }
    return 1;
}

// Works on copies of the two figures, adjusts their facing ends, builds a bridge from the first
// one's kind and inserts it between them. The tables need room for one record beyond the count at
// each insertion, and all four arrays are shifted together so that an index keeps meaning the same
// figure.
int GeoOptimize::FillCalculationErrors(platform::DrawContext* /*dc*/, ZUKEI* figs, int* disp,
                                       int* sel, int* mask, long count, long from, long to,
                                       int /*showMessages*/, int markWidth, double tolerance)
{
    int inserted = 0;
    // Ends the whole run, not just the pair. The number returned counts the bridges already
    // inserted, which are still in the tables.
    auto stop = [&](const std::string& text) {
        platform::messageBox(text);
        m_Stopped = true;
        return inserted;
    };
    for (long i = from; i < to; ++i) {
        // Most neighbours meet: only a gap's figures are copied to work on.
        const ZUKEI& first = figs[i];
        const ZUKEI& second = figs[i + 1];
        if (first.ltype == 0 || first.type < 0 || second.type < 0 || !(isLine(first) || isArc(first)) ||
            !(isLine(second) || isArc(second)) || connected(first, second, tolerance))
            continue;
        ZUKEI a = first;
        ZUKEI b = second;
        const Point ae = endOf(a);
        const Point bs = startOf(b);
        const double gap = gs_Getlength(ae.x, ae.y, bs.x, bs.y);
        if (gap > 4.0)
            continue;
        const double la = ncw_NcLength(&a);
        const double lb = ncw_NcLength(&b);
        // With a gap of 2.0, lengths 1.2 and 1.5 add up to 2.7, which is below 3.0, so the run
        // stops. The pair itself is still unchanged at this point.
        if (la + lb < gap + 1.0) {
            char text[512];
            std::snprintf(text, sizeof text,
                          "計算エラーの最適化中、２図形の周長が短すぎて処理を中断します\n\n"
                          "　図形1　%f　+  図形2　%f  <  　%f",
                          la, lb, gap);
            return stop(std::string(text) + "\n\nこの図形を使用しないでください");
        }

        // The amount for each facing end is half the gap plus 0.03, or half the figure's length
        // where the figure is too short for that. A gap of 1.0 gives 0.53; a figure of length 0.5
        // gets 0.25 instead, since 0.56 exceeds 0.5.
        const double h = gap / 2.0 + 0.03;
        // Kept from before the ends change: the bridge takes its kind, radius and other attributes
        // from it, and the choice of centre below needs the arc's old centre.
        const ZUKEI before = a;
        gs_OptmaizCulExpound(&a, 2, h + 0.03 > la ? la / 2.0 : h);
        gs_OptmaizCulExpound(&b, 1, h + 0.03 > lb ? lb / 2.0 : h);
        const Point p1 = endOf(a);
        const Point p2 = startOf(b);

        ZUKEI c = before;
        if (isArc(c)) {
            Point c1, c2;
            if (gs_cul_p2c(p1.x, p1.y, p2.x, p2.y, std::fabs(c.r), &c1.x, &c1.y, &c2.x, &c2.y) ==
                0) {
                // Two circles of the same radius pass through both points. The centre nearer to
                // the old one keeps the bridge curving to the same side as the arc; on a tie the
                // first is taken.
                const bool firstNearer = gs_Getlength(c1.x, c1.y, before.sx, before.sy) <=
                                         gs_Getlength(c2.x, c2.y, before.sx, before.sy);
                c.sx = firstNearer ? c1.x : c2.x;
                c.sy = firstNearer ? c1.y : c2.y;
            } else {
                // No circle of the arc's radius passes both points.
                c.type = FigureKind::Line;
                c.r = c.sa = c.ea = 0.0;
            }
        }
        double unused = 0.0;
        // Sets the bridge's start to the new end of a and its end to the new start of b.
        SetFigureEndPoint(&c, p1.x, p1.y, -1, 0.0, &unused);
        SetFigureEndPoint(&c, p2.x, p2.y, -2, 0.0, &unused);
        // Stored before the two tests below, so a stop there leaves the pair changed with no
        // bridge between them.
        figs[i] = a;
        figs[i + 1] = b;
        if (ncw_NcLength(&c) > gap + 1.0)
            return stop("計算エラーの最適化中に失敗しました\n\nこの図形を使用しないでください");
        if (count > FigureTable::AppendLimit)
            return stop(FigureTable::FullMessage);

        // The records after a move one place up to make room for the bridge.
        for (long k = count; k > i; --k) {
            figs[k + 1] = std::move(figs[k]);
            disp[k + 1] = disp[k];
            sel[k + 1] = sel[k];
            mask[k + 1] = mask[k];
        }
        if (markWidth != 0) {
            c.color = kWhite;
            c.lwidth = 3;
        }
        figs[i + 1] = c;
        disp[i + 1] = 1;
        sel[i + 1] = 0;
        mask[i + 1] = 0;
        // Both limits follow the shift; without this the last pairs of the range would be missed.
        ++count;
        ++to;
        ++inserted;
        ++i;  // the next pair starts with b
    }
    return inserted;
}

// Pairs are handled in order and only the first figure of each is changed. A log that can't be
// opened is reported and the run goes on without it. writeLog governs only the lines written per
// pair: the file is created and headed either way.
int GeoOptimize::FuzzyConnect(platform::DrawContext* /*dc*/, ZUKEI* figs, long from, long to,
                              double minimum, double maximum, int markWidth, int writeLog,
                              int showMessages)
{
    std::unique_ptr<platform::TextFile> log;
    try {
        log = std::make_unique<platform::TextFile>("OptAP.log", platform::TextFile::Mode::Write);
        log->writeText("あいまい接続ログファイル\n\n");
    } catch (const platform::FileError& e) {
        platform::reportFileError(e);
        log.reset();
    }
    // The pair method takes showMessages before writeLog, the reverse of this method's own order.
    // Both are int, so the compiler won't notice a swap.
    for (long i = from; i < to; ++i)
        FuzzyConnectPair(log.get(), &figs[i], &figs[i + 1], minimum, maximum, markWidth,
                         showMessages, writeLog);
    platform::messageBox("あいまい接続は終了しました  ");
    if (log) {
        try {
            log->close();
        } catch (const platform::FileError& e) {
            platform::reportFileError(e);
        }
    }
    return 1;
}

// The second figure is only read. The value returned is the gap measured before any change, so it
// doesn't tell whether the pair was closed.
double GeoOptimize::FuzzyConnectPair(platform::TextFile* log, ZUKEI* first, ZUKEI* second,
                                     double minimum, double maximum, int markWidth,
                                     int showMessages, int writeLog)
{
    const bool logging = writeLog != 0 && log != nullptr;
    auto write = [&](const std::string& text) {
        if (logging)
            log->writeText(text);
    };
    Point ae, as, bs, be;
    gs_getGeoEdgePoint2(*first, &as.x, &as.y, &ae.x, &ae.y);
    gs_getGeoEdgePoint2(*second, &bs.x, &bs.y, &be.x, &be.y);
    const double gap = gs_Getlength(ae.x, ae.y, bs.x, bs.y);
    write(format("接続距離の実行値 =%6.9f  \n\n", gap));
    // The minimum is excluded and the maximum included: with 0.001 and 0.05, a gap of 0.001 stays
    // and one of 0.05 is closed.
    if (gap <= minimum || gap > maximum)
        return gap;

    std::string description;
    bool shown = false;
    // Only the end point moves, so the line turns slightly about its start.
    if (isLine(*first)) {
        first->ex = bs.x;
        first->ey = bs.y;
        description = format("次図形  直線よるあいまい接続　OK 接続判定　距離　 =%f  \n", gap);
    } else if (isArc(*first)) {
        // The arc is rebuilt as a circle through three points: its own start, the start of the
        // second figure and the point of the old arc's circle at the mean of its two angles.
        // Centre (0, 0), radius 10 and angles 0 and 90 give the point at 45, about (7.07, 7.07).
        double mid = (first->sa + first->ea) / 2.0;
        Point m{first->sx + std::fabs(first->r), first->sy};
        gs_cul_Rotation(&m.x, &m.y, first->sx, first->sy, mid);
        double cx = 0.0, cy = 0.0, r = 0.0;
        const int error = gs_cul_p3c(as.x, as.y, bs.x, bs.y, m.x, m.y, &cx, &cy, &r);
        // On this result the arc becomes a straight line between the two points, and the radius
        // and angles are cleared because a line has none.
        if (error == 6) {
            gs_setdxf_line(first, as.x, as.y, bs.x, bs.y);
            first->r = first->sa = first->ea = 0.0;
            char text[128];
            std::snprintf(text, sizeof text, "ERROR =%d　　3点円 -->> 直線に変更する \n", error);
            description = text;
            if (showMessages != 0)
                platform::messageBox(description);
            // Keeps the common message at the end from showing the same text twice.
            shown = true;
        } else if (error != 0) {
            if (showMessages != 0) {
                char text[128];
                std::snprintf(text, sizeof text, "ERROR =%d　ArcP3C 　その他のｴﾗｰが発生してる \n",
                              error);
                platform::messageBox(text);
            }
            // The figure is left as it was, and the log gets no more than the gap for this pair.
            return gap;
        } else {
            first->sx = cx;
            first->sy = cy;
            // The new radius takes over the sign of the old one; the sign is stored apart from the
            // size, which is why other places take the absolute value.
            first->r = first->r < 0.0 ? -r : r;
            // The centre has moved, so both angles are measured again from the new one.
            first->sa = gs_GetAngle(cx, cy, as.x, as.y);
            first->ea = gs_GetAngle(cx, cy, bs.x, bs.y);
            char text[256];
            std::snprintf(text, sizeof text, "\tArcP3C OK　cx=%6.9f    y=%6.9f   r=%6.9f \n", cx,
                          cy, first->r);
            description = text;
        }
    } else {
        return gap;
    }
    if (markWidth != 0)
        first->lwidth = 2;
    write(description);
    // ae still holds the end before the change, so the log shows the old end as p1 and the new one
    // as p2.
    write(format("\t  p1  x=%6.9f    y=%6.9f \n", ae.x, ae.y));
    write(format("\t  p2  x=%6.9f    y=%6.9f \n", bs.x, bs.y));
    write(format("未接続距離の実行値 =%6.9f  \n\n", gap));
    if (showMessages != 0 && !shown)
        platform::messageBox(description);
    return gap;
}

// Follows the arcs from end to start and moves e along with each one joined. Figures that are no
// arcs or are too short are passed over; a start at distance or more ends the walk. With a
// distance of 0.5, gaps of 0.2 and then 0.7 give 1. endX and endY are written only when something
// was joined, so the caller must set them beforehand.
int GeoOptimize::WalkAdjacentArcs(const ZUKEI* figs, long /*from*/, long to, long i,
                                  double distance, double /*tolerance*/, double* endX,
                                  double* endY)
{
    if (!isArc(figs[i]) || ncw_NcLength(&figs[i]) < 1.0)
        return 0;
    Point e = endOf(figs[i]);
    int joined = 0;
    for (long j = i + 1; j <= to; ++j) {
        if (!isArc(figs[j]) || ncw_NcLength(&figs[j]) < 1.0)
            continue;
        const Point s = startOf(figs[j]);
        const double g = gs_Getlength(e.x, e.y, s.x, s.y);
        // An arc that already touches needs no joining: it is not counted and e stays where it
        // was.
        if (g < 0.001)
            continue;
        if (g >= distance)
            break;
        ++joined;
        e = endOf(figs[j]);
    }
    if (joined > 0) {
        *endX = e.x;
        *endY = e.y;
    }
    return joined;
}
