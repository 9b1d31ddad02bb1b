// Leave lines for rest machining: what a large tool leaves in the inside
// corners of a contour, as stretches of the contour that a smaller tool
// still has to machine.
#include <cmath>
#include <cstdio>

#include "contour/GeoOptimize.h"
#include "contour/OffsetDriver.h"
#include "contour/OffsetTable.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "core/CommandState.h"
#include "view/DrawingWindow.h"

using namespace offset_table;

// Runs the line compensation once per tool, with the settings changed for each run, and then cuts
// the leave lines out of the second result. The offset bits are restored here, but lineOffsetValue
// stays at the second tool's value, so the caller has to put it back.
int CreateLeaveLines(OffsetHost& host, double firstTool, double secondTool)
{
    CqelcadDoc& doc = host.doc;
    SystemData& sd = host.settings;
    SdNcSystemData& nc = sd.NcSystemData;
    // Kept because both runs overwrite the setting; the questions further down must ask this copy.
    const std::uint16_t bits = nc.offsetBits;
    // A second tool at least as large as the first leaves nothing to find.
    if (std::fabs(secondTool) >= std::fabs(firstTool)) {
        char text[256];
        std::snprintf(text, sizeof text,
                      "工具径指定エラー\n\n前工具径（%3.3f）使用工具径（%3.3f）  サイズが大きい\n\n"
                      "終了します",
                      firstTool, secondTool);
        platform::messageBox(text, platform::MbButtons::Ok, platform::MbIcon::Information,
                             "削残ラインの作成");
        return 0;
    }
    // Diameters become negative radii: tools of 10 and 4 give offsets of -5 and -2.
    const double d1 = -firstTool / 2.0;
    const double d2 = -secondTool / 2.0;
    const int c0 = doc.m_FigureCount;
    qelCADCommandFlg = 543;

    // The first tool: only the corner arcs of its moved-back path stay.
    sd.CommandInputs.lineOffsetValue = d1;
    nc.offsetBits = 7;
    RunLineOffset(host, 543);
    // c1 and c2 part the runs: with c0 = 20, c1 = 28 and c2 = 40 the first tool owns 21 to 28 and
    // the second 29 to 40.
    const int c1 = doc.m_FigureCount;
    // The second tool: the contour as it reaches it.
    sd.CommandInputs.lineOffsetValue = d2;
    nc.offsetBits = 5;
    RunLineOffset(host, 543);
    const int c2 = doc.m_FigureCount;
    if (host.status)
        host.status(1, "Ok  Offset Leave Line");

    if (gs_BitChkNo(bits, 5) && nc.arcJoinDistance > 5.0)
        doc.m_FigureCount +=
            ExtractLeaveLines(host, doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                              doc.m_SelectFlags.data(), doc.m_MaskFlags.data(), c2, c0 + 1, c1,
                              c1 + 1, c2, nc.arcJoinDistance, sd.Tolerances.leg2);
    const int c3 = doc.m_FigureCount;
    // Without bit 1 the second tool's figures are only taken out of use by their type. Their
    // records stay, so the leave lines behind c2 keep their numbers.
    if (!gs_BitChkNo(bits, 1))
        for (int i = c1 + 1; i <= c2; ++i)
            doc.m_Figures[i].type = -2;
    // The selection moves from the original figures to the new leave lines.
    for (int i = c2 + 1; i <= c3; ++i)
        doc.m_SelectFlags[i] = 1;
    for (int i = 1; i <= c0; ++i)
        doc.m_SelectFlags[i] = 0;

    // The second run saved c1, so the old count is set again and one Esc step takes back
    // everything from both runs.
    sd.MoveSettings.SavedFigureCount = c0;
    nc.offsetBits = bits;
    fx_mUndo = 1;
    return 1;
}

int ExtractLeaveLines(OffsetHost& host, ZUKEI* figs, int* disp, int* sel, int* mask, long /*count*/,
                      long from1, long to1, long from2, long to2, double distance,
                      double tolerance)
{
    platform::DrawContext* dc = host.dc;
    // The marks go over the current drawing.
    if (dc != nullptr && m_DrawDC != nullptr)
        gs_put_pV(m_DrawDC, dc);
    GeoOptimize geo;
    long added = 0;
    long searchFrom = from2;
    bool full = false;
    auto append = [&](const ZUKEI& b) {
        // Writes straight into the arrays behind to2 and leaves the figure count to the caller,
        // which adds the returned number. Once the limit is passed, further figures are dropped
        // and the message appears only once.
        const long at = to2 + added + 1;
        if (at - 1 > FigureTable::AppendLimit) {
            if (!full)
                platform::messageBox(FigureTable::FullMessage);
            full = true;
            return;
        }
        figs[at] = b;
        figs[at].color = makeRgb(0, 255, 255);
        disp[at] = 1;
        sel[at] = 0;
        mask[at] = 0;
        ++added;
    };

    for (long i = from1; i <= to1; ++i) {
        if (!isArc(figs[i]) || ncw_NcLength(&figs[i]) < 1.0)
            continue;
        const Point s = startOf(figs[i]);
        Point e = endOf(figs[i]);
        double ex = 0.0;
        double ey = 0.0;
        // Arcs that follow on from this one count as one corner: their last end replaces e, and
        // the loop skips them. With i = 5 and two joined arcs the next one looked at is 8.
        const int joined = geo.WalkAdjacentArcs(figs, from1, to1, i, distance, tolerance, &ex, &ey);
        if (joined > 0)
            e = {ex, ey};

        // The figure of the second run that holds the start, then the one
        // after it that holds the end.
        long js = 0;
        long je = 0;
        double len = 0.0, toEnd = 0.0, fromStart = 0.0;
        for (long j = searchFrom; j <= to2 && js == 0; ++j)
            if (GeoOptimize::IsPointWithinFigure(&figs[j], s.x, s.y, &len, &toEnd, &fromStart))
                js = j;
        for (long j = js + 1; js != 0 && j <= to2 && je == 0; ++j)
            if (GeoOptimize::IsPointWithinFigure(&figs[j], e.x, e.y, &len, &toEnd, &fromStart))
                je = j;
        // On a closed contour the stretch of the last corner runs on over
        // the contour's first figures.
        const bool closed = meets(endOf(figs[to2]), startOf(figs[from2]), 0.01);
        bool wraps = false;
        // Only figures before js are tried, so a stretch never runs round the contour more than
        // once.
        for (long j = from2; js != 0 && je == 0 && closed && j < js; ++j)
            if (GeoOptimize::IsPointWithinFigure(&figs[j], e.x, e.y, &len, &toEnd, &fromStart)) {
                je = j;
                wraps = true;
            }
        if (je != 0) {
            double unused = 0.0;
            // With records 29 to 40, js = 39 and je = 30, the first loop copies 39 and 40 and the
            // second 29 and 30. Without wrapping, the first loop alone copies js to je.
            const long last = wraps ? to2 : je;
            for (long j = js; j <= last; ++j) {
                // Trimming works on a copy, so the second tool's own figures keep their full
                // length. The first copy is cut at s and the last at e.
                ZUKEI b = figs[j];
                if (j == js)
                    GeoOptimize::SetFigureEndPoint(&b, s.x, s.y, -1, tolerance, &unused);
                if (j == je)
                    GeoOptimize::SetFigureEndPoint(&b, e.x, e.y, -2, tolerance, &unused);
                append(b);
            }
            for (long j = from2; wraps && j <= je; ++j) {
                ZUKEI b = figs[j];
                if (j == je)
                    GeoOptimize::SetFigureEndPoint(&b, e.x, e.y, -2, tolerance, &unused);
                append(b);
            }
            if (dc != nullptr) {
                gs_OneSelectGeo(dc, figs[i], makeRgb(255, 255, 255), 0);
                gs_OneSelectGeo(dc, figs[je], makeRgb(0, 255, 0), 0);
                gs_circle(dc, s.x, s.y, 15.0);
                gs_circle(dc, e.x, e.y, 15.0);
            }
            // The next corner is searched from one figure before the end of this stretch, since it
            // may begin on a figure already used. A wrapped stretch ends near the start of the
            // contour and leaves the search position alone.
            if (!wraps)
                searchFrom = je - 1 >= from2 ? je - 1 : from2;
        }
        i += joined;
    }
    if (added == 0)
        platform::messageBox("削り残し円弧ラインの作成メインで図形の追加は行われませんでした");
    return static_cast<int>(added);
}
