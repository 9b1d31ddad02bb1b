/*
 * Rounds the corner between two figures with an arc, and releases or rebuilds such corners.
 * CreateCornerR treats two different figures as a new corner and the same figure twice as a
 * release; SelectCornerRReference starts from a click on a figure's end. PrepareCornerR finds the
 * shared point and checks the candidates, and FinishCornerR cuts both figures and stores the
 * chosen arc. The steps hand over through globals: aline and bline hold the references, cline the
 * released figure, dm_type, dm_px3 and dm_py3 the corner. CornerState() and the work records carry
 * what UndoCornerStep needs.
 */
#include "edit/CornerRTool.h"

#include <cmath>
#include <cstdlib>

#include "core/CommandState.h"
#include "core/FigureEndPoints.h"
#include "core/Shell.h"
#include "core/qelcadDoc.h"
#include "core/CommandModes.h"
#include "edit/EditToolCommon.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "view/Graph.h"
#include "view/ViewState.h"
#include "view/DimensionTool.h"
#include "view/DrawingWindow.h"
#include "view/ToolSteps.h"

using namespace edittool;

namespace {
namespace cornerr {

constexpr int CornerRCode = mode::CornerR;
constexpr int EdgeCode = mode::Edge;
constexpr double EndTolerance = 0.01;
// A typed radius below this counts as none: the old corner is released and no new one is built.
constexpr double NoRadius = 0.0001;
// Corner states.
constexpr std::int16_t NewCorner = 0;
// In this state and the next, the originals were saved when the corner was released, so
// FinishCornerR does not save them again, and UndoCornerStep brings the released figure back.
constexpr std::int16_t Recreated = 2;
constexpr std::int16_t ReleaseOnly = -1;

const char* const SameFigureWarning =
    " 図形検索で同一図形が検索されました\n\n 重複図形の可能性があります\n\n 図形を確認してください\n\n 処理は継続します";

bool usable(const CqelcadDoc& doc, int j)
{
    return doc.m_DisplayFlags[j] == 1 && doc.m_MaskFlags[j] != 1;
}

bool cornerMarked(const ZUKEI& fig)
{
    return gs_BitChkNo(static_cast<int>(fig.flag3), FlagBit::CornerR) == 1;
}

// The construction step of the view with the two references, so that
// the candidate table holds the fillets of the typed radius.
void constructBetween(DrawingWindow& view, int first, int second)
{
    view.ConstructFigureByClicks(1, first, 0.0, 0.0);
    view.ConstructFigureByClicks(2, second, 0.0, 0.0);
}

} // namespace cornerr
} // namespace

void ShowCornerMessage(DrawingWindow& view, int code)
{
    const char* text = "";
    switch (code) {
    case 1: text = "半径が大きすぎる"; break;
    case 2: text = "コーナーＲを作成できませんせん"; break;
    case 3: text = "コーナーＲ図形の解除"; break;
    case 4:
        text = "コーナーＲ属性が設定されてない";
        // Drops an undo armed by an earlier step. ReleaseCornerFigure shows this message first, so
        // a conversion that succeeds afterwards can arm its own.
        fx_mUndo = 0;
        break;
    case 5: text = "線、円弧以外の図形が参照された"; break;
    case 6: text = "共通点が存在しない"; break;
    default: break;
    }
    view.Status(1, text);
    fx_mMoveMous = 0;
    fx_mSelect = 0;
    fx_mStPos = 0;
}

// Returns 1 for the start, 2 for the end and 0 for neither. The start is tested first and wins
// when a figure is so short that both ends are in reach; a distance of exactly 0.01 is no hit.
int FigureEndAtPoint(const ZUKEI* fig, double x, double y)
{
    double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
    gs_getGeoEdgePoint(*fig, &sx, &sy, 1);
    gs_getGeoEdgePoint(*fig, &ex, &ey, 2);
    if (gs_Getlength(sx, sy, x, y) < cornerr::EndTolerance)
        return 1;
    if (gs_Getlength(ex, ey, x, y) < cornerr::EndTolerance)
        return 2;
    return 0;
}

bool IsSameFigure(ZUKEI a, ZUKEI b)
{
    constexpr double tol = 0.001;
    const bool lines = a.type == FigureKind::Line && b.type == FigureKind::Line;
    const bool arcs = a.type == FigureKind::Arc && b.type == FigureKind::Arc &&
                      std::fabs(std::fabs(a.r) - std::fabs(b.r)) < tol;
    if (!lines && !arcs)
        return false;
    // Length tells apart two arcs of one circle that share both ends: at radius 10 a quarter is
    // 15.708 long, the remaining three quarters 47.124.
    if (std::fabs(ncw_NcLength(&a) - ncw_NcLength(&b)) >= tol)
        return false;
    double as = 0, ast = 0, ae = 0, aet = 0, bs = 0, bst = 0, be = 0, bet = 0;
    gs_getGeoEdgePoint2(a, &as, &ast, &ae, &aet);
    gs_getGeoEdgePoint2(b, &bs, &bst, &be, &bet);
    const bool same = gs_Getlength(as, ast, bs, bst) < tol && gs_Getlength(ae, aet, be, bet) < tol;
    // The same figure may have been drawn from the other end, so the ends are also compared
    // crosswise.
    const bool reversed = gs_Getlength(as, ast, be, bet) < tol && gs_Getlength(ae, aet, bs, bst) < tol;
    return same || reversed;
}

bool FindArcNeighbours(ZUKEI* figures, int*, int*, int* masked, int count, ZUKEI arc, int* first,
                       int* second)
{
    int startSide = 0;
    int endSide = 0;
    for (int j = 1; j <= count; ++j) {
        // cline must already name the arc's own slot; otherwise the arc could be met as its own
        // duplicate and raise the warning.
        if (masked[j] == 1 || j == cline)
            continue;
        const int c = gs_ChkChainLine(figures[j], arc, nullptr, nullptr, cornerr::EndTolerance);
        if (c == 0)
            continue;
        // A duplicate touches the arc's ends and would pass for a neighbour, so it is reported and
        // left out while the search goes on.
        if (IsSameFigure(figures[j], arc)) {
            platform::messageBox(cornerr::SameFigureWarning);
            continue;
        }
        // A later match replaces an earlier one, so with several figures at one end the highest
        // index wins.
        if (c == 11 || c == 12)
            startSide = j;
        else if (c == 21 || c == 22)
            endSide = j;
    }
    // Two different neighbours are needed, one for each end. The outputs are written only on
    // success.
    if (startSide == 0 || endSide == 0 || startSide == endSide)
        return false;
    *first = startSide;
    *second = endSide;
    return true;
}

void MoveNearerEndTo(ZUKEI* fig, double x, double y)
{
    double toEnd = 0.0;
    double fromStart = 0.0;
    FigureEndPoints::SetFigureEndPoint(fig, x, y, 1, cornerr::EndTolerance, &toEnd);
    FigureEndPoints::SetFigureEndPoint(fig, x, y, 2, cornerr::EndTolerance, &fromStart);
    // For the same outcome of the comparison, lines and arcs take opposite end codes, so the two
    // branches cannot be merged.
    if (fig->type == FigureKind::Line)
        FigureEndPoints::SetFigureEndPoint(fig, x, y, fromStart > toEnd ? -2 : -1, 0.0, nullptr);
    else if (fig->type == FigureKind::Arc)
        FigureEndPoints::SetFigureEndPoint(fig, x, y, fromStart > toEnd ? -1 : -2, 0.0, nullptr);
}

bool ConvertArcToCorner(DrawingWindow& view, ZUKEI arc)
{
    if (arc.type != FigureKind::Arc)
        return false;
    CqelcadDoc& doc = document(view);
    int j1 = 0;
    int j2 = 0;
    if (!FindArcNeighbours(doc.m_Figures.data(), doc.m_DisplayFlags.data(), doc.m_SelectFlags.data(),
                           doc.m_MaskFlags.data(), doc.m_FigureCount, arc, &j1, &j2))
        return false;
    // The ends are moved on these copies and written back further down, so a return before that
    // leaves the figure table unchanged.
    ZUKEI first = doc.m_Figures[j1];
    ZUKEI second = doc.m_Figures[j2];
    if (!cornerr::cornerMarked(arc)) {
        // The corner takes the radius of the arc it replaces.
        doc.Settings().CommandInputs.cornerRadius = std::fabs(arc.r);
        if (Shell* shell = TheShell())
            shell->UpdateInputBar(cornerr::CornerRCode);
    }
    double x = 0.0, y = 0.0;
    const QPoint click = view.PressPoint();
    if (gs_mSelectPointget(view.WindowDC(), first, second, click.x(), click.y(), &x, &y) == 0)
        return false;
    // The originals are saved before the table changes. Slots 1 and 2 take the neighbours and 3
    // the arc, in the order in which ArmCornerUndo gets the indices.
    doc.m_WorkFigures[1] = doc.m_Figures[j1];
    doc.m_WorkFigures[2] = doc.m_Figures[j2];
    doc.m_WorkFigures[3] = arc;
    markPoint(view.WindowDC(), x, y, 5.0);
    MoveNearerEndTo(&first, x, y);
    MoveNearerEndTo(&second, x, y);
    doc.m_Figures[j1] = first;
    doc.m_Figures[j2] = second;
    aline = j1;
    bline = j2;
    // The negated type takes the arc out of the drawing but keeps its slot, so the other indices
    // hold and undo can restore it.
    doc.m_Figures[cline].type = -doc.m_Figures[cline].type;
    // Esc brings the arc back and cuts nothing from the table.
    saveCount(doc);
    ArmCornerUndo(view, j1, j2, cline);
    CornerState().result = cornerr::Recreated;
    doc.SetModified(true);
    return true;
}

// Returns 1 when the corner was taken out and aline, bline and cline are set, 0 when there is
// nothing to rebuild, and -1 when the figure's kind does not fit the running command.
int ReleaseCornerFigure(DrawingWindow& view, int index)
{
    CqelcadDoc& doc = document(view);
    ZUKEI& corner = figure(view, index);
    if (!cornerr::cornerMarked(corner)) {
        ShowCornerMessage(view, 4);
        CornerState().result = cornerr::NewCorner;
        // FindArcNeighbours skips the slot in cline, so this has to be set before the conversion
        // starts.
        cline = index;
        return ConvertArcToCorner(view, corner) ? 1 : 0;
    }
    const int code = qelCADCommandFlg;
    // A marked arc is not handled under the edge command, nor a marked line under the corner R
    // command; nothing has been changed at this point.
    if ((corner.type == FigureKind::Arc && code == cornerr::EdgeCode) ||
        (corner.type == FigureKind::Line && code == cornerr::CornerRCode))
        return -1;
    doc.m_WorkFigures[3] = corner;
    int j1 = 0;
    int j2 = 0;
    // Takes the first two usable lines, arcs or circles that touch the corner figure, in table
    // order, and stops at the second.
    for (int j = 1; j <= doc.m_FigureCount && j2 == 0; ++j) {
        if (!cornerr::usable(doc, j) || j == index || !gs_GeoEditOnlyLineChk(&doc.m_Figures[j], 3))
            continue;
        if (gs_ChkChainLine(corner, doc.m_Figures[j], nullptr, nullptr, cornerr::EndTolerance) == 0)
            continue;
        if (j1 == 0)
            j1 = j;
        else
            j2 = j;
    }
    // Without two neighbours there is no corner to reopen: the figure stays in the drawing and
    // just loses its mark.
    if (j1 == 0 || j2 == 0) {
        setFlagBit(corner.flag3, FlagBit::CornerR, false);
        doc.SetModified(true);
        ShowCornerMessage(view, 3);
        return 0;
    }
    doc.m_WorkFigures[1] = doc.m_Figures[j1];
    doc.m_WorkFigures[2] = doc.m_Figures[j2];
    doc.m_WorkFigures[3] = corner;
    const bool arc = code == cornerr::CornerRCode;
    // The point where the neighbours met before they were cut. FinishCornerR leaves it in ex and
    // ey of a corner arc; for a line it is read from sa and ea.
    const double x = arc ? corner.ex : corner.sa;
    const double y = arc ? corner.ey : corner.ea;
    MoveNearerEndTo(&doc.m_Figures[j1], x, y);
    MoveNearerEndTo(&doc.m_Figures[j2], x, y);
    // Esc brings the corner figure back and cuts nothing from the table.
    saveCount(doc);
    ArmCornerUndo(view, j1, j2, index);
    aline = j1;
    bline = j2;
    cline = index;
    // Done after the record was copied to the work slot, so the saved copy still has its positive
    // type.
    corner.type = -corner.type;
    doc.SetModified(true);
    return 1;
}

int SelectCornerRReference(DrawingWindow& view, int index, int, int, double x, double y)
{
    CqelcadDoc& doc = document(view);
    markPoint(view.WindowDC(), x, y, 5.0);
    // A click that sets up no corner leaves no references behind: the
    // release after it would otherwise round the figures of the corner
    // before.
    aline = 0;
    bline = 0;
    // The click has to hit an end of the picked figure; one along its middle sets up nothing.
    if (!(index > 0 && FigureEndAtPoint(&figure(view, index), x, y) != 0))
        return 0;
    int j = 0;
    // The partner is the first other usable figure with an end at the clicked point.
    for (int i = 1; i <= doc.m_FigureCount; ++i) {
        if (i != index && cornerr::usable(doc, i) && FigureEndAtPoint(&doc.m_Figures[i], x, y) != 0 &&
            gs_GeoEditOnlyLineChk(&doc.m_Figures[i], 3)) {
            j = i;
            break;
        }
    }
    if (j == 0) {
        ShowCornerMessage(view, 2);
        return 0;
    }
    CornerState().result = cornerr::Recreated;
    aline = index;
    bline = j;
    doc.m_WorkFigures[1] = doc.m_Figures[index];
    doc.m_WorkFigures[2] = doc.m_Figures[j];
    // On success this replaces aline and bline with the neighbours of the released corner;
    // otherwise the pair found above may stay in use.
    const int r = ReleaseCornerFigure(view, index);
    if (r == -1 && qelCADCommandFlg == cornerr::EdgeCode)
        return 0;
    view.Redraw();
    // Without a radius the release is all there is to do.
    if (qelview::typedValue(view.Settings()) < cornerr::NoRadius)
        return 0;
    cornerr::constructBetween(view, aline, bline);
    PrepareCornerR(view, aline, bline);
    return 0;
}

int CreateCornerR(DrawingWindow& view, int first, int second)
{
    // A pair refused before anything changed leaves nothing for Esc: the
    // work records of an earlier step belong to figures this pair is not.
    if (first == 0 || second == 0) {
        ShowCornerMessage(view, 2);
        fx_mUndo = 0;
        return 0;
    }
    CornerState().result = cornerr::NewCorner;
    if (first != second) {
        if (PrepareCornerR(view, first, second) == 0)
            fx_mUndo = 0;
        // PrepareCornerR sets ReleaseOnly when no candidate is left. For a fresh pair nothing was
        // released, so the state goes back to NewCorner.
        CornerState().result = cornerr::NewCorner;
        return dm_type;
    }
    // The same figure twice asks for a release; the typed radius decides whether a new arc
    // follows.
    CornerState().result =
        qelview::typedValue(view.Settings()) < cornerr::NoRadius ? cornerr::ReleaseOnly : cornerr::Recreated;
    const int r = ReleaseCornerFigure(view, first);
    if (r == -1)
        return 0;
    // A figure that is neither a corner nor an arc between two others
    // gives no references for a new corner.
    if (r == 0)
        return 0;
    view.Redraw();
    // Read again after the release, because converting a plain arc sets the state to Recreated.
    if (CornerState().result == cornerr::ReleaseOnly) {
        fx_mStPos = 0;
        fx_mSelect = 0;
        // The three-point stage that the construction began for the
        // radius 0 of this click is not wanted.
        pflg = 0;
    } else {
        cornerr::constructBetween(view, aline, bline);
        // The old corner is already gone here, so a failed rebuild counts as a plain release and
        // undo can still bring the corner back.
        if (PrepareCornerR(view, aline, bline) == 0)
            CornerState().result = cornerr::ReleaseOnly;
    }
    return dm_type;
}

int PrepareCornerR(DrawingWindow& view, int first, int second)
{
    ZUKEI& a = figure(view, first);
    ZUKEI& b = figure(view, second);
    if (a.type == 0 || b.type == 0) {
        ShowCornerMessage(view, 2);
        return 0;
    }
    if (!gs_GeoEditOnlyLineChk(&a, 2) || !gs_GeoEditOnlyLineChk(&b, 2)) {
        ShowCornerMessage(view, 5);
        return 0;
    }
    // Both records are put in order before their ends are read, because the codes in dm_type refer
    // to start and end as they stand afterwards.
    makeCounterClockwise(view, a);
    makeCounterClockwise(view, b);
    double as = 0, ast = 0, ae = 0, aet = 0, bs = 0, bst = 0, be = 0, bet = 0;
    gs_getGeoEdgePoint2(a, &as, &ast, &ae, &aet);
    gs_getGeoEdgePoint2(b, &bs, &bst, &be, &bet);
    dm_type = 0;
    const struct {
        double ax, ay, bx, by;
        int code;
    } pairs[] = {{as, ast, bs, bst, 1}, {as, ast, be, bet, 2}, {ae, aet, bs, bst, 3}, {ae, aet, be, bet, 4}};
    // Code 1 is start to start, 2 start to end, 3 end to start, 4 end to end. The loop does not
    // stop at a hit, so when the figures meet at both ends the last matching pair wins.
    for (const auto& p : pairs) {
        if (gs_Getlength(p.ax, p.ay, p.bx, p.by) < cornerr::EndTolerance) {
            dm_type = p.code;
            dm_px3 = p.ax;
            dm_py3 = p.ay;
        }
    }
    if (dm_type == 0) {
        ShowCornerMessage(view, 6);
        return 0;
    }
    // The points returned are not used here; what matters is the number of candidates counted
    // after both figures were checked. FinishCornerR asks again for the chosen one.
    for (int entry = 0; entry <= 8; ++entry) {
        double o1 = 0.0, o2 = 0.0;
        GRAPH::CheckCandidateOnFigure(a, entry, &o1, &o2);
        GRAPH::CheckCandidateOnFigure(b, entry, &o1, &o2);
    }
    if (GRAPH::CountCandidates() == 0) {
        ShowCornerMessage(view, 1);
        CornerState().result = cornerr::ReleaseOnly;
        return 0;
    }
    // The right-button release confirms the chosen candidate.
    fx_mPopMenu = 1;
    return dm_type;
}

namespace {
namespace cornerr {

// Moves the end of fig named by start (true) or end onto the candidate's
// touching point: a line's point, an arc's angle (both outputs).
void moveEnd(ZUKEI& fig, bool start, double o1, double o2)
{
    if (fig.type == FigureKind::Line) {
        if (start) {
            fig.sx = o1;
            fig.sy = o2;
        } else {
            fig.ex = o1;
            fig.ey = o2;
        }
    } else if (start) {
        fig.sa = o1;
    } else {
        fig.ea = o1;
    }
}

} // namespace cornerr
} // namespace

int FinishCornerR(DrawingWindow& view, int first, int second)
{
    CqelcadDoc& doc = document(view);
    const int k = view.Candidate();
    if (k == 0)
        return 0;
    ZUKEI& a = figure(view, first);
    ZUKEI& b = figure(view, second);
    double a1 = 0.0, a2 = 0.0, b1 = 0.0, b2 = 0.0;
    // The touching points and the arc are obtained before anything is changed, so a candidate that
    // fails leaves both figures uncut.
    if (GRAPH::CheckCandidateOnFigure(a, k, &a1, &a2) == 0 ||
        GRAPH::CheckCandidateOnFigure(b, k, &b1, &b2) == 0)
        return 0;
    ZUKEI arc{};
    if (GRAPH::MakeArcFromCandidate(&arc, k) != 1)
        return 0;
    // The lines are cut back only when the arc that joins them is stored.
    if (!roomFor(doc, 1))
        return 0;
    // After a release the work records already hold the uncut originals, and saving again would
    // replace them with the reopened figures.
    if (CornerState().result == cornerr::NewCorner) {
        doc.m_WorkFigures[1] = a;
        doc.m_WorkFigures[2] = b;
        doc.m_WorkFigures[3] = figure(view, cline);
    }
    const COLORREF background = view.Settings().DisplayColours.bkcol;
    // The old shapes are painted over in the background colour, which has to happen before their
    // ends move.
    gs_OneSelectGeo(m_DrawDC, a, background, 0);
    gs_OneSelectGeo(m_DrawDC, b, background, 0);
    // Codes 1 and 2 name the first figure's start, codes 1 and 3 the second's. With code 3 the
    // first loses length at its end and the second at its start.
    const bool firstStart = dm_type == 1 || dm_type == 2;
    const bool secondStart = dm_type == 1 || dm_type == 3;
    cornerr::moveEnd(a, firstStart, a1, a2);
    cornerr::moveEnd(b, secondStart, b1, b2);

    auto& cls = view.Settings().ClassSettings;
    // AddFigure completes a record from the current settings, so the corner mark is passed through
    // them for this one call and the former value is put back.
    const std::uint32_t kept = cls.NewFigureFlag3;
    setFlagBit(cls.NewFigureFlag3, FlagBit::CornerR, true);
    // Saved before the arc is appended, so that undo drops exactly the figures behind this count.
    saveCount(doc);
    doc.AddFigure(&arc, 0);
    cls.NewFigureFlag3 = kept;
    ArmCornerUndo(view, first, second, cline);
    ZUKEI& stored = doc.m_Figures[doc.m_FigureCount];
    // An arc's shape needs no ex and ey, so they keep the corner point to which
    // ReleaseCornerFigure extends the neighbours again.
    stored.ex = dm_px3;
    stored.ey = dm_py3;
    gs_DxfSetAttri2(&stored, &a);
    gs_ChkArcSeAngle(&a);
    gs_ChkArcSeAngle(&b);
    setFlagBit(a.flag3, FlagBit::CornerR, false);
    setFlagBit(b.flag3, FlagBit::CornerR, false);
    doc.SetModified(true);
    view.Redraw();
    gs_OneSelectGeo(m_DrawDC, stored, stored.color, 0);
    showSurface(view);
    return 1;
}

void ArmCornerUndo(DrawingWindow&, int first, int second, int third)
{
    // The position in this list selects the work record: entry 0 is restored from
    // m_WorkFigures[1], entry 2 from m_WorkFigures[3].
    CornerState().undoFigures = {first, second, third};
    fx_mUndo = 1;
}

CornerToolState& CornerState()
{
    // One state for the whole program, created at the first call and shared by the views.
    static CornerToolState state;
    return state;
}

void UndoCornerStep(DrawingWindow& view)
{
    // While a reference is still selected the step is not finished, and the table is left alone.
    if (fx_mSelect != 0)
        return;
    CqelcadDoc& doc = *view.GetDocument();
    const auto& saved = CornerState().undoFigures;
    // The appended arc goes first; the three saved records are then put back into their slots.
    doc.CancelFiguresToCount();
    for (int slot = 1; slot <= 3; ++slot)
        toolstep::RestoreWorkFigure(doc, saved[slot - 1], slot);
    // The figure the corner released comes back as a figure.
    const int released = saved[2];
    // A release left the figure with a negated type, and abs makes it positive whichever sign the
    // record has now. The range test skips an index of 0 or one beyond the count.
    const int result = CornerState().result;
    if ((result == cornerr::Recreated || result == cornerr::ReleaseOnly) && released >= 1 &&
        released <= doc.m_FigureCount)
        doc.m_Figures[released].type = std::abs(doc.m_Figures[released].type);
}
