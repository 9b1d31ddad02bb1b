// The offset driver, its display question and the line-compensation and
// optimisation commands.
#include "contour/OffsetDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "contour/GeoOptimize.h"
#include "contour/MLineOffset.h"
#include "contour/OffsetDistanceCheck.h"
#include "contour/OffsetTable.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "platform/drawcontext.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "core/CommandState.h"

namespace {

// Bits of the optimisation word usr6.
constexpr int kOptimiseToolOffsets = 1;
constexpr int kOptimiseFigureOffsets = 2;
constexpr int kOptimiseLog = 3;
constexpr int kOptimiseMessages = 4;
constexpr int kFuzzyConnection = 5;
constexpr int kMarkByWidth = 6;

const char* const kTooLarge =
    "オフセット量が輪郭に対して大きすぎます\n\nツールパスは作成されませんでした";
const char* const kOpenLinesCross =
    "選択された開いた図形が閉じた輪郭に交わるか重なるので、その工具経路は輪郭に食い込みます\n\n"
    "閉じた輪郭だけを選択してください\n\nＮＣデータは作成されません";
const char* const kNoPath =
    "選択された図形からツールパスが作成されませんでした\n\nＮＣデータは作成されません";

bool bit(int word, int n) { return gs_BitChkNo(word, n); }

// The two switches are plain truth values, while width is 0 or 1 because it goes on as a number to
// the GeoOptimize calls.
struct RunFlags {
    bool log;
    bool messages;
    int width;
};

RunFlags flagsOf(const SystemData& sd)
{
    const int usr6 = sd.OptionWords[6];
    return {bit(usr6, kOptimiseLog), bit(usr6, kOptimiseMessages), bit(usr6, kMarkByWidth) ? 1 : 0};
}

} // namespace

// Appends the new path after the c0 figures already there, so each step works on the records c0 +
// 1 to count. With c0 = 10 and six figures laid, the path is 11 to 16. Every way out returns 1, so
// a failure shows only in host.failed, which this function sets but never clears; a caller that
// reuses the host has to clear it first.
int RunLineOffset(OffsetHost& host, int mode)
{
    CqelcadDoc& doc = host.doc;
    SystemData& sd = host.settings;
    const SdNcSystemData& nc = sd.NcSystemData;
    const double value = sd.CommandInputs.lineOffsetValue;
    const double tol = sd.Tolerances.leg2;
    // These pointers are held for the whole run while records are added behind them, so nothing
    // called below may reallocate the document's tables.
    ZUKEI* figs = doc.m_Figures.data();
    int* disp = doc.m_DisplayFlags.data();
    int* sel = doc.m_SelectFlags.data();
    int* mask = doc.m_MaskFlags.data();

    const int c0 = doc.m_FigureCount;
    // Set before a single figure is appended, so that the early returns below also leave the old
    // count for the Esc step.
    sd.MoveSettings.SavedFigureCount = c0;
    fx_mUndo = 1;

    CMLineOffset engine(value, tol, nc.compensationType);
    // The engine takes its mode from the global command flag, not from the mode parameter, so a
    // caller must set the flag to match before it calls.
    engine.SetMode(qelCADCommandFlg);
    // The contour switch of the NC system data is the arc-line flag.
    engine.SetOffsetParams(nc.approachInKind, nc.approachInLength, nc.approachInAngle,
                           nc.approachOutKind, nc.approachOutLength, nc.approachOutAngle,
                           nc.contourSwitch);
    engine.SetPassParams(std::fabs(nc.aroundPitch), nc.aroundCount, nc.zPitch, nc.zCount,
                         nc.leave);
    GeoOptimize geo(mode);
    const RunFlags flags = flagsOf(sd);
    const int usr6 = sd.OptionWords[6];
    platform::DrawContext* dc = host.dc;
    auto log = [&](int kind, int to) {
        if (flags.log)
            gs_OffsetLogFileLsit(figs, kind, c0 + 1, to, tol);
    };

    int count = c0;
    // An offset of exactly 0 skips the whole block. The count then stays at c0, the range c0 + 1
    // to count is empty, and the document is not marked as modified.
    if (value != 0.0) {
        doc.m_FigureCount += engine.RunOffsetByMode(figs, disp, sel, mask, c0, value,
                                                    nc.compensationType,
                                                    static_cast<short>(nc.pickTypeBits),
                                                    nc.toolRadius, tol, mode);
        if (engine.TableFull()) {
            // A path cut short by the full table is no path.
            doc.CancelFiguresToCount();
            host.failed = true;
            return 1;
        }
        int bits = 0;
        bool optimise = false;
        if (mode == 543) {
            bits = nc.offsetBits;
            optimise = bit(usr6, kOptimiseFigureOffsets);
        } else {
            // Outside line compensation the pick bits serve, with the value 4 forced on and the
            // value 2 forced off. Pick bits of 3 become 7 and then 5.
            bits = (nc.pickBits | 4) & ~2;
            optimise = bit(usr6, kOptimiseToolOffsets);
        }

        count = doc.m_FigureCount;
        engine.CheckConnectAfterSetup(dc, figs, disp, sel, mask, count, c0 + 1, count, tol);

        // A path that comes nearer to its contour than the offset would cut
        // into the part: the offset is larger than the contour allows.
        const bool checked = mode == 543 || nc.compensationType == 1 || nc.compensationType == 2;
        // Line compensation is checked for every compensation type, the other modes only for types
        // 1 and 2. An engine that has already failed skips the check and its message; unless a
        // later check returns first, the end of this block hands that failure to host.failed.
        if (checked && !engine.Failed() && !OffsetKeepsDistance(figs, engine.LaidChains())) {
            platform::messageBox(kTooLarge);
            doc.CancelFiguresToCount();
            host.failed = true;
            return 1;
        }
        // A program cuts every path it holds: an open line's path that
        // enters a closed outline cuts into that part.
        if (mode != 543 && (nc.compensationType == 1 || nc.compensationType == 2) && !engine.Failed() &&
            !OpenPathsKeepOutlines(figs, engine.LaidChains())) {
            platform::messageBox(kOpenLinesCross);
            doc.CancelFiguresToCount();
            host.failed = true;
            return 1;
        }
        // The leads only once the path is whole: a path that cannot be laid
        // is reported as such, whatever its leads do.
        if (!engine.CheckLeads(figs, mode == 544 && bit(nc.pickBits, 4))) {
            doc.CancelFiguresToCount();
            host.failed = true;
            return 1;
        }

        log(0, count);
        // Condensing returns the new last record. Both count and the document's figure count must
        // take it over at once, because the ranges of the later steps end there.
        count = gs_OffsetCondens(figs, disp, sel, mask, count, c0 + 1, count);
        doc.m_FigureCount = count;
        log(8, count);
        // Nothing of the selection gave a path (figures of no length only,
        // or copies that all vanished): said before any question.
        if (mode != 543 && count == c0) {
            // Nothing has to be cancelled here, unlike in the returns above: the figure count is
            // already back at c0.
            platform::messageBox(kNoPath);
            host.failed = true;
            return 1;
        }
        if (host.redraw)
            host.redraw();
        // With pick bits set the user is asked twice: here with the real tool radius, before the
        // path is moved back, and at the end with a radius of 0.001 for the final path.
        if (nc.pickBits != 0)
            CheckOffsetDisplay(host, dc, c0 + 1, count, nc.toolRadius, nc.toolPathPace,
                               sd.CommandInputs.contourNcDisplay);

        // Mode 543 asks for the back pass with bit 1 and mode 544 with bit 4; mode 549 never takes
        // it. The pass adds records behind count, so the whole range is condensed a second time.
        if ((bit(bits, 1) && mode == 543) || (bit(bits, 4) && mode == 544)) {
            doc.m_FigureCount += engine.OffsetBackPass(figs, disp, sel, mask, count, c0 + 1, count,
                                                       value, bits, nc.toolRadius, tol);
            count = doc.m_FigureCount;
            log(31, count);
            count = gs_OffsetCondens(figs, disp, sel, mask, count, c0 + 1, count);
            doc.m_FigureCount = count;
            log(32, count);
        }
        if (optimise) {
            // Joining leaves count as it is, while the filling step returns how many figures it
            // added, which is why only the second one changes count. Bit 2 switches the filling
            // off but not the joining.
            geo.JoinPairs(dc, figs, disp, sel, mask, c0 + 1, count, flags.width, tol);
            log(1, count);
            if (!bit(bits, 2)) {
                count += geo.FillCalculationErrors(dc, figs, disp, sel, mask, count, c0 + 1, count,
                                                   flags.messages ? 1 : 0, flags.width, tol);
                log(2, count);
            }
        }
        doc.m_FigureCount = count;
        // The distance checks look only at marked figures, so the marks may go only after them,
        // and over the final range, which takes in the figures added since.
        engine.MLineOffsetAfterFlg(figs, c0 + 1, count);
        // Failures that did not end the run at once are gathered here, from the engine as well as
        // from the optimiser.
        if (engine.Failed() || geo.Stopped())
            host.failed = true;
        doc.SetModified(true);
    }
    log(5, count);
    // A program that will not be written has no path to look at; the line
    // compensation keeps its figures, so the user still judges them.
    if (host.failed && mode != 543)
        return 1;
    // When the pick bits are set, the path was already shown with its tool above, so this last
    // look uses 0.001 instead of the tool radius.
    CheckOffsetDisplay(host, dc, c0 + 1, count, nc.pickBits != 0 ? 0.001 : nc.toolRadius,
                       nc.toolPathPace, sd.CommandInputs.contourNcDisplay);
    return 1;
}

// Unites the bounds of the live lines and round figures and then widens them by margin on all four
// sides. Bounds of 0 to 100 by 0 to 50 with a margin of 5 become -5 to 105 by -5 to 55. A range
// with no such figure gives the empty area, just as a missing onScreen does.
platform::ScreenArea PathOnScreen(const OffsetHost& host, int from, int to, double margin)
{
    if (!host.onScreen)
        return {};
    bool any = false;
    offset_table::Bounds all;
    for (int i = from; i <= to; ++i) {
        const ZUKEI& z = host.doc.m_Figures[i];
        if (z.type <= 0 || !(offset_table::isLine(z) || offset_table::isRound(z)))
            continue;
        // The shortcut needs bounds to compare with, so the first figure always goes through
        // boundsOf.
        if (any && offset_table::isRound(z)) {
            // An arc whose circle lies inside the bounds so far cannot
            // widen them.
            const offset_table::Bounds c = offset_table::circleBoundsOf(z);
            if (c.x1 >= all.x1 && c.x2 <= all.x2 && c.y1 >= all.y1 && c.y2 <= all.y2)
                continue;
        }
        const offset_table::Bounds b = offset_table::boundsOf(z);
        all = any ? offset_table::Bounds{std::min(all.x1, b.x1), std::min(all.y1, b.y1),
                                         std::max(all.x2, b.x2), std::max(all.y2, b.y2)}
                  : b;
        any = true;
    }
    if (!any)
        return {};
    return host.onScreen(all.x1 - margin, all.y1 - margin, all.x2 + margin, all.y2 + margin);
}

void CheckOffsetDisplay(OffsetHost& host, platform::DrawContext* dc, int from, int to,
                        double toolRadius, int pace, int ncFlag)
{
    // Keeps the pen that was in dc, which is put back after the question whatever the answer is.
    platform::Pen old;
    if (dc != nullptr)
        old = dc->selectPen(platform::Pen{1, 1, makeRgb(255, 0, 128)});
    double r = toolRadius;
    if (ncFlag == 0)
        r = 0.001;
    // The radius divided by the drawing scale must reach 2. A radius of 5 at a scale of 0.5 gives
    // 10 and is animated; the substitute 0.001 gives 0.002 and is not. The question is asked in
    // both cases.
    if (dc != nullptr && !(r / gs_Getgscale() < 2.0)) {
        for (int i = from; i <= to; ++i)
            gs_CLPathShow(dc, &host.doc.m_Figures[i], 3.0, r, pace);
    }
    // The drawing went into dc, so it has to be brought to the window before the question waits
    // for its answer.
    if (host.refresh)
        host.refresh();
    // The question stands beside the path it asks about, not over it.
    const platform::MbResult answer = platform::messageBoxBeside(
        "Graphics was drawing performed correctly?", PathOnScreen(host, from, to, r),
        platform::MbButtons::OkCancel, platform::MbIcon::Information);
    // Any result other than Ok counts as a refusal and runs the Esc step.
    if (answer == platform::MbResult::Ok) {
        if (host.redraw)
            host.redraw();
    } else if (host.undoStep) {
        host.undoStep();
    }
    if (dc != nullptr)
        dc->selectPen(old);
}

void OnLineCompensation(OffsetHost& host)
{
    SystemData& sd = host.settings;
    SdCommandInputs& in = sd.CommandInputs;
    // RunLineOffset passes this on as ncFlag, so the display check of this command works with a
    // radius of 0.001.
    in.contourNcDisplay = 0;
    const int c0 = host.doc.m_FigureCount;
    const double value = in.lineOffsetValue;
    qelCADCommandFlg = 543;
    // Both sides, or the two tools of the leave lines, gather the selection
    // once each.
    const SelectLimitWarningOnce oneWarning;

    const int bits = sd.NcSystemData.offsetBits;
    // Bit 8 wins over bit 7: when leave lines are asked for, the offset to both sides is not run.
    if (bit(bits, 8)) {
        CreateLeaveLines(host, sd.NcSystemData.leaveTool1, sd.NcSystemData.leaveTool2);
    } else {
        RunLineOffset(host, 543);
        if (bit(bits, 7)) {
            // The run reads its offset from the settings and not from a parameter, so the other
            // side is made by turning the sign there. The user's value is put back at the end.
            in.lineOffsetValue = -value;
            RunLineOffset(host, 543);
        }
    }
    if (host.status)
        host.status(1, "Ok  Line Offset　　　　　　");
    fx_mUndo = 1;
    in.lineOffsetValue = value;
    // Each run saves the count it started from. If c0 is 10 and the first side adds 4 figures, the
    // second run saves 14; going back to 10 lets one Esc step remove both sides.
    sd.MoveSettings.SavedFigureCount = c0;
}

void OnOptimizeFigures(OffsetHost& host)
{
    CqelcadDoc& doc = host.doc;
    SystemData& sd = host.settings;
    ZUKEI* figs = doc.m_Figures.data();
    int* disp = doc.m_DisplayFlags.data();
    int* sel = doc.m_SelectFlags.data();
    int* mask = doc.m_MaskFlags.data();
    const int n = doc.m_FigureCount;
    int first = 0;
    int last = 0;
    gs_GetSelectLine(figs, disp, sel, mask, n, 1, &first, &last);
    const RunFlags flags = flagsOf(sd);
    const int usr6 = sd.OptionWords[6];

    gs_OffsetLogFileLsit(figs, 10, first, last, 0.01);
    if (!bit(usr6, kOptimiseFigureOffsets)) {
        platform::messageBox("図形最適化オプション設定が無効なので実行されませんでした");
        return;
    }
    if (host.status)
        host.status(1, "最適化 (有効) 実行");

    GeoOptimize geo;
    // The optimisation steps of this command work with a fixed tolerance of 0.01, whereas
    // RunLineOffset uses the one from the settings.
    geo.JoinPairs(host.dc, figs, disp, sel, mask, first, last, flags.width, 0.01);
    if (flags.log)
        gs_OffsetLogFileLsit(figs, 11, first, last, 0.01);
    if (flags.messages)
        platform::messageBox("２図形の周長チェック  終了");

    const int added = geo.FillCalculationErrors(host.dc, figs, disp, sel, mask, doc.m_FigureCount,
                                                first, last, flags.messages ? 1 : 0, flags.width,
                                                0.01);
    last += added;
    if (flags.log)
        gs_OffsetLogFileLsit(figs, 13, first, last, 0.01);
    if (flags.messages)
        platform::messageBox("計算エラーの最適化");
    doc.m_FigureCount += added;

    if (flags.messages) {
        char text[160];
        // n was read before anything was added, so the three numbers add up: 20 figures with 3
        // added give a total of 23.
        std::snprintf(text, sizeof text, "最適化処理  元数　%d  追加数　%d     総数%d  ", n, added,
                      doc.m_FigureCount);
        platform::messageBox(text);
    }
    // This step has its own bit and runs last, on the joined and filled figures. Its announcement
    // appears even when the message bit is off, unlike the step messages above.
    if (bit(usr6, kFuzzyConnection)) {
        platform::messageBox("あいまい最適化を補正チェックを実行するフラグがOnです");
        geo.FuzzyConnect(host.dc, figs, first, last, 0.0004, sd.NcSystemData.fuzzyJoinMax,
                         flags.width, flags.log ? 1 : 0, flags.messages ? 1 : 0);
        if (flags.log)
            gs_OffsetLogFileLsit(figs, 14, first, last, 0.01);
    }
    doc.SetModified(true);
    if (host.redraw)
        host.redraw();
}
