// Figure construction by clicks: lines, rectangles, circles and arcs from
// the clicked points, and the constructions from picked figures whose
// candidates wait for the right button; normal arcs and cross lines.
#include <cmath>
#include <string>

#include "core/qelcadDoc.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"
#include "core/CommandState.h"
#include "view/Graph.h"
#include "view/ViewState.h"
#include "view/ViewTools.h"
#include "view/qelcadView.h"

using qelview::isCircular;

// Turns two clicked points, and the figures picked at them, into new figures.
// ConstructFigureByClicks keeps the points and picks in one shared click state, and at step 2 the
// command number chooses the line, rectangle or circle builder. A builder either appends finished
// figures at once through AppendAndDraw or has RunConstruction fill GRAPH's candidate table. In
// the second case PreviewCandidateSelection must then set m_nCandidate from a mouse position
// before CommitConstruction can make a figure from that entry. fx_mSelect tells whether there are
// candidates to choose from, and fx_mUndo whether the last step can be taken back.
int CqelcadView::RunConstruction(int kind, int pickA, int pickB, double x1, double y1, double x2,
                                 double y2, double radius, double angle, double length,
                                 const std::string& text, std::string& message)
{
    const CqelcadDoc& doc = *m_pDocument;
    // figureAt answers an index outside the table with an empty figure, so a stale pick reaches
    // the construction as a figure without a kind and not as a read past the end.
    const int rc = GRAPH::ConstructFromPicks(kind, qelview::figureAt(doc, pickA),
                                             qelview::figureAt(doc, pickB), x1, y1, x2, y2,
                                             radius, angle, length);
    // The table was refilled: an entry chosen before means nothing now.
    m_nCandidate = 0;
    // The builders here ignore the returned code. A failed construction shows only through
    // fx_mSelect and the message that replaces the caller's text.
    if (rc == -1) {
        fx_mSelect = 0;
        message = "選択に失敗しました";
    } else {
        fx_mSelect = 1;
        message = text;
    }
    return rc;
}

// Draws the stored entry at m_FigureCount, not the argument, and only on the shared surface; the
// window has it after the caller's ShowWindow. When AddFigure does not return 1, nothing is drawn
// and the undo state stays as it was.
void CqelcadView::AppendAndDraw(ZUKEI& figure)
{
    CqelcadDoc& doc = *m_pDocument;
    if (doc.AddFigure(&figure, dm_type) == 1) {
        // A figure appended by a step of its own ends the undo of an earlier
        // step, whose cut back to its saved count would take this one too.
        fx_mUndo = 0;
        const ZUKEI& stored = doc.m_Figures[doc.m_FigureCount];
        gs_OneSelectGeo(m_DrawDC, stored, stored.color, 0);
    }
}

// Step 1 records the start, step 2 records the end and builds. It returns -1 when a builder
// refuses the picks; the window, the continuous chain and the status line are then left as they
// were.
int CqelcadView::ConstructFigureByClicks(int step, int pickedIndex, double x, double y)
{
    SystemData& sd = Settings();
    auto& in = sd.CommandInputs;
    qelview::ClickConstruction& st = qelview::clickConstruction();
    const int code = qelCADCommandFlg;

    // Cleared at every call. RunConstruction sets it again when it has candidates, so a figure
    // appended directly leaves it 0.
    fx_mSelect = 0;
    if (step == 1) {
        st.p1x = x;
        st.p1y = y;
        st.pick1 = pickedIndex;
        aline = pickedIndex;
    } else if (step == 2) {
        st.p2x = x;
        st.p2y = y;
        st.pick2 = pickedIndex;
        bline = pickedIndex;
    }
    // The typed text and the separate input value are two inputs: for a line they are the angle
    // and the length. A typed "0" gives value 0.0 with m_bHasText true, which asks for a line at
    // angle 0, while no text at all lets the clicks decide.
    const double value = qelview::typedValue(sd);
    const double length = in.inputValue;
    m_bHasValue = value != 0.0;
    m_bHasText = !in.inputText.empty();
    // Whether a line length was given is decided afresh at every call; the
    // three-point flag belongs to the circle alone.
    const bool lineLengthGiven = code == 381 && m_bHasText && length > 0.0;

    st.distance = gs_Getlength(st.p1x, st.p1y, st.p2x, st.p2y);
    // A typed length lets a click without a drag through, because the angle and length then
    // describe the line without a second point.
    if (code == 381 && st.distance < 0.002 && !lineLengthGiven)
        return 0;  // a click without a drag draws no line
    if (step != 2)
        return 0;

    // In a continuous chain the start is the previous end, not the click, and m_ptPress moves
    // along so that pixel and world start agree. The click giving the third point of a circle is
    // exempt: pflg is set by then, and the first two points wait in the saved fields.
    if (in.continuousLine && in.continuousStarted && !(code == 383 && value == 0.0 && pflg)) {
        st.p1x = in.lastPointX;
        st.p1y = in.lastPointY;
        m_ptPress = QPoint(gs_Getmposx(st.p1x), gs_Getmposy(st.p1y));
    }

    std::string message;
    int result = 0;
    switch (code) {
    // The line and circle builders alone can refuse; the other cases leave result at 0 and go on
    // to the common tail.
    case 381:
        result = ConstructLine(value, length, message);
        break;
    case 382:
        ConstructRectangle(value);
        break;
    case 246:
    case 383:
        result = ConstructCircle(value, message);
        break;
    case 411:
        // The move dialog's mode: the tools take the picks.
        if (const auto& movePicks = InstalledViewTools().movePicks)
            movePicks(*this, ConstructionPicks{st.pick1, st.pick2, st.p1x, st.p1y, st.p2x, st.p2y});
        break;
    default:
        // Other modes get the common tail only.
        break;
    }
    // A refusal leaves before the tail, so the points of the failed attempt do not become the
    // start of the next chained figure.
    if (result == -1)
        return -1;

    ShowWindow();
    const QPoint origin = qelview::pixelSum(m_ptOriginOffset, m_ptViewCentre);
    GRAPH::SetViewportSize(origin.x(), origin.y());
    if (in.continuousLine) {
        // ConstructCircle has already switched pflg here. After the first two points of a
        // three-point circle it is 1 and the second point is stored; after the third it is 0 and
        // the stored point stays.
        if (!(code == 383 && value == 0.0) || pflg == 1) {
            in.lastPointX = st.p2x;
            in.lastPointY = st.p2y;
        }
        in.continuousStarted = 1;
    }
    Status(1, message);
    return 0;
}

// Several constructions may run in one call, and the message and fx_mSelect come from the last
// one. With typed text and two picked lines, 113, 111 and 116 run in turn, so the result reported
// is that of 116.
int CqelcadView::ConstructLine(double value, double length, std::string& message)
{
    const CqelcadDoc& doc = *m_pDocument;
    qelview::ClickConstruction& st = qelview::clickConstruction();
    int pick1 = st.pick1;
    const int pick2 = st.pick2;
    const int k2 = qelview::figureAt(doc, pick2).type;
    const bool hasText = m_bHasText;

    // A start on no figure and an end on a line or circle asks for a perpendicular. When the end
    // is on no figure either, neither case applies and the plain line further down is made.
    if (value == 0.0 && pick1 == 0 && !hasText) {
        if (k2 == FigureKind::Line)
            RunConstruction(101, pick1, pick2, st.p1x, st.p1y, 0, 0, 0, 0, 0,
                            "点と線の垂線1を作成", message);
        else if (isCircular(k2))
            RunConstruction(103, pick1, pick2, st.p1x, st.p1y, 0, 0, 0, 0, 0,
                            "点と円の垂線を作成", message);
    } else if (hasText) {
        if (isCircular(qelview::figureAt(doc, pick1).type))
            RunConstruction(114, pick1, pick2, st.p1x, st.p1y, st.p2x, st.p2y, 0, value, length,
                            platform::formatC("角度　%5.5f 指定で円円弧に接するする線を作成", value),
                            message);
        else
            RunConstruction(113, pick1, pick2, st.p1x, st.p1y, st.p2x, st.p2y, 0, value, length,
                            platform::formatC("角度　%5.5f 指定で長さ%5.5f を指定する線を作成",
                                              value, length),
                            message);
        if (k2 == FigureKind::Line)
            RunConstruction(111, pick1, pick2, st.p1x, st.p1y, st.p2x, st.p2y, 0, value, 0,
                            "点と線の垂線2(角度指定) を作成", message);
        else if (isCircular(k2))
            RunConstruction(112, pick1, pick2, st.p1x, st.p1y, st.p2x, st.p2y, 0, value, 0,
                            "点と円の交点線2(角度指定) を作成", message);
    } else if (isCircular(qelview::figureAt(doc, pick1).type) && isCircular(k2)) {
        RunConstruction(102, pick1, pick2, st.p2x, st.p2y, 0, 0, 0, 0, 0,
                        "2円に接するする線を作成", message);
        // Dropping the first pick keeps the checks below from reporting a missing start point. The
        // second pick still names a circle, so no plain line is added either.
        pick1 = 0;
    }

    // Read again because pick1 may just have been cleared.
    const int k1 = qelview::figureAt(doc, pick1).type;
    if (k1 == FigureKind::Line && k2 == FigureKind::Line) {
        RunConstruction(116, pick1, pick2, st.p2x, st.p2y, 0, 0, 0, 0, 0,
                        "作成中\n\n2線図形選択\n\n２分角度線", message);
    } else if (!hasText && pick1 != 0) {
        // The first click was on a figure, but neither typed text nor a matching second figure
        // settles where on it the line starts.
        platform::messageBox(
            "線作図中、弟１図形に参照があったが,線の開始点を求めることが出来ませんでした");
        return -1;
    } else if (!hasText && pick1 == 0 && pick2 == 0) {
        // No candidates are needed between two free points: the line goes into the document at
        // once.
        ZUKEI z{};
        gs_SetDxfLine_line(&z, st.p1x, st.p1y, st.p2x, st.p2y);
        AppendAndDraw(z);
        message = "\n\n単純線";
    }
    return 0;
}

// Without a typed value the circle passes through three points and takes two calls, with pflg
// telling them apart; with one, the value is the radius and the picks choose the construction.
int CqelcadView::ConstructCircle(double value, std::string& message)
{
    const CqelcadDoc& doc = *m_pDocument;
    qelview::ClickConstruction& st = qelview::clickConstruction();
    const int code = qelCADCommandFlg;
    const int pick1 = st.pick1;
    const int pick2 = st.pick2;
    const int k1 = qelview::figureAt(doc, pick1).type;
    const int k2 = qelview::figureAt(doc, pick2).type;

    if (value == 0.0) {
        if (pflg == 0) {
            message = "3点を通過する円の作成中     通過点を入力してください";
            pflg = 1;
            fx_mSelect = 0;
            fx_mStPos = 1;
            st.savedX1 = st.p1x;
            st.savedY1 = st.p1y;
            st.savedX2 = st.p2x;
            st.savedY2 = st.p2y;
        } else {
            pflg = 0;
            // The third point travels in the angle and length arguments. With (0, 0) and (10, 0)
            // saved and an end at (5, 5), the call gets those two points, radius 0, angle 5 and
            // length 5.
            RunConstruction(207, pick1, pick2, st.savedX1, st.savedY1, st.savedX2, st.savedY2, 0,
                            st.p2x, st.p2y, "3点を通過する円の作成", message);
            st.savedX1 = st.savedY1 = st.savedX2 = st.savedY2 = 0.0;
        }
        return 0;
    }

    const double r = value;
    if (pick1 == 0) {
        // The exact comparison means a click without any drag: it gives a full circle about that
        // point. Under 246 the same click goes on to the candidate constructions.
        if (code == 383 && st.p2x == st.p1x && st.p2y == st.p1y) {
            ZUKEI z{};
            gs_SetDxfLine_circle(&z, st.p1x, st.p1y, r);
            AppendAndDraw(z);
        } else if (pick2 == 0) {
            RunConstruction(206, pick1, pick2, st.p1x, st.p1y, st.p2x, st.p2y, r, 0, 0,
                            "2点を通過する円弧を作成", message);
        } else if (k2 == FigureKind::Line) {
            // The picked figure goes first and the empty pick second, while the points stay in
            // click order. Case 204 below does the same.
            RunConstruction(205, pick2, pick1, st.p1x, st.p1y, st.p2x, st.p2y, r, 0, 0,
                            "点を通過して線に接する円弧を作成", message);
        } else if (isCircular(k2)) {
            RunConstruction(204, pick2, pick1, st.p1x, st.p1y, st.p2x, st.p2y, r, 0, 0,
                            "点を通過して円に接する円弧を作成", message);
        }
        return 0;
    }
    // Tangency needs two different figures. Command 246 fails without a message box here.
    if (pick2 == 0 || pick2 == pick1) {
        if (code == 383)
            platform::messageBox(
                "円、円弧作図中、弟１図形に参照があったが,円の中心点を求めることが出来ませんでした");
        return -1;
    }
    if (k1 == FigureKind::Line && k2 == FigureKind::Line)
        RunConstruction(201, pick1, pick2, st.p1x, st.p1y, st.p2x, st.p2y, r, 0, 0,
                        "2線に接するする円弧を作成", message);
    else if (k1 == FigureKind::Line && isCircular(k2))
        RunConstruction(202, pick1, pick2, st.p1x, st.p1y, st.p2x, st.p2y, r, 0, 0,
                        "線から円、円弧に接るする円弧を作成", message);
    else if (isCircular(k1) && isCircular(k2))
        RunConstruction(203, pick1, pick2, st.p1x, st.p1y, st.p2x, st.p2y, r, 0, 0,
                        "2円に接するする円弧を作成", message);
    else if (isCircular(k1) && k2 == FigureKind::Line)
        RunConstruction(202, pick2, pick1, st.p1x, st.p1y, st.p2x, st.p2y, r, 0, 0,
                        "円、円弧から線に接るする円弧を作成", message);
    // A pair of other kinds runs no construction, and fx_mSelect stays 0.
    return 0;
}

// Tells whether P lies on the side to which a positive offset moves the line. P's foot gives its
// distance d, and the foot is then taken again on the line offset by d: it meets P only on that
// side. For (0, 0) to (10, 0), P = (3, -2) gives the second foot (3, -2) and true; P = (3, 2)
// gives the same foot, 4 away, and false. A point on the line itself gives true.
bool IsPointOnOffsetSide(double x1, double y1, double x2, double y2, double px, double py)
{
    double a = 0.0, length = 0.0;
    gs_cul_p2a(x1, y1, x2, y2, &a, &length);
    double fx = 0.0, fy = 0.0;
    gs_cul_plp(x1, y1, a, 0.0, px, py, &fx, &fy);
    const double d = gs_Getlength(fx, fy, px, py);
    gs_cul_plp(x1, y1, a, d, px, py, &fx, &fy);
    return gs_Getlength(fx, fy, px, py) < 0.001;
}

void CqelcadView::ConstructRectangle(double angle)
{
    SystemData& sd = Settings();
    CqelcadDoc& doc = *m_pDocument;
    qelview::ClickConstruction& st = qelview::clickConstruction();
    double p1x = st.p1x, p1y = st.p1y, p2x = st.p2x, p2y = st.p2y;
    double cx = 0.0, cy = 0.0, dx = 0.0, dy = 0.0;
    // C lies on the line through P1 at the typed angle, D on the one at right angles to it. With
    // angle 0, P1 (0, 0) and P2 (10, 5), C is (10, 0) and D is (0, 5).
    gs_cul_llp(p1x, p1y, angle, 0.0, p2x, p2y, angle + 90.0, 0.0, &cx, &cy);
    gs_cul_llp(p1x, p1y, angle + 90.0, 0.0, p2x, p2y, angle, 0.0, &dx, &dy);
    st.cornerCx = cx;
    st.cornerCy = cy;
    st.cornerDx = dx;
    st.cornerDy = dy;
    // P1 to C and C to P2 are the side lengths: a drag along one side's direction would give a
    // rectangle without width, and nothing is added.
    if (gs_Getlength(p1x, p1y, p2x, p2y) < 0.001f || gs_Getlength(cx, cy, p2x, p2y) < 0.001f ||
        gs_Getlength(p1x, p1y, cx, cy) < 0.001f)
        return;
    // The sides run clockwise (world y up): P2 lies right of P1 -> C.
    if (!IsPointOnOffsetSide(p1x, p1y, cx, cy, p2x, p2y)) {
        // Exchanging the diagonal's ends reverses the direction, and C and D remain neighbours of
        // both. The example then runs (10, 5), (10, 0), (0, 0), (0, 5), which is clockwise.
        std::swap(p1x, p2x);
        std::swap(p1y, p2y);
    }
    // All four sides or none: a table that cannot take four keeps no part
    // of a rectangle.
    if (doc.m_FigureCount + 3 > FigureTable::AppendLimit) {
        platform::messageBox(FigureTable::FullMessage);
        return;
    }
    // Must be taken before the first side is appended: undo cuts the table back to this count.
    sd.MoveSettings.SavedFigureCount = doc.m_FigureCount;
    // The first corner is repeated so that the fourth side closes the figure.
    const double corners[5][2] = {{p1x, p1y}, {cx, cy}, {p2x, p2y}, {dx, dy}, {p1x, p1y}};
    for (int i = 0; i < 4; ++i) {
        ZUKEI z{};
        gs_SetDxfLine_line(&z, corners[i][0], corners[i][1], corners[i + 1][0], corners[i + 1][1]);
        AppendAndDraw(z);
    }
    // Corner figures of the machined-part kinds, all of them or none.
    const auto& in = sd.CommandInputs;
    const ViewTools& tools = InstalledViewTools();
    const int cornerFigures = tools.rectangleCornerCount ? tools.rectangleCornerCount(in.rectangleKind) : 0;
    if (cornerFigures > 0 && tools.rectangleCorners) {
        // The last corner figure is appended when the count has grown by one less than their
        // number, hence the - 1. If they do not fit, the four sides already drawn remain.
        if (doc.m_FigureCount + cornerFigures - 1 > doc.m_FigureMax - FigureTable::Reserve) {
            platform::messageBox(FigureTable::FullMessage);
        } else {
            const int n = tools.rectangleCorners(m_DrawDC, doc, in.rectangleKind, in.rectangleSize,
                                                 in.rectangleOvershoot);
            doc.AddFigureCountMark(n);
        }
    }

    // Set after every figure of the rectangle: Esc takes it all back.
    fx_mUndo = 1;
}

// Returns 1 when no figure was picked and 0 once the candidates have been computed.
int CqelcadView::ConstructNormalArc(int pickedIndex, double x, double y)
{
    if (pickedIndex == 0)
        return 1;
    const SystemData& sd = Settings();
    double r = qelview::typedValue(sd);
    // A value out of range is replaced by the default, not by the nearest limit: 150 gives a
    // radius of 20, not 100. The sweep falls back to 90 in the same way.
    if (r < 1.0 || r > 100.0)
        r = 20.0;
    double sweep = sd.CommandInputs.inputValue;
    if (sweep < 1.0 || sweep > 90.0)
        sweep = 90.0;
    // A figure that gives no normal arcs leaves the table empty: the right
    // button then commits nothing.
    GRAPH::ComputeOffsetEdgePoints(&qelview::figureAt(*m_pDocument, pickedIndex), r, sweep, x, y);
    // An entry chosen from the earlier table must not carry over to the new one.
    m_nCandidate = 0;
    fx_mMoveMous = 1;
    fx_mPopMenu = 0;
    fx_mSelect = 1;
    fx_mStPos = 0;
    fx_mUndo = 0;
    return 0;
}

// Appends two lines crossing at the centre, each turned about it by the typed angle.
int CqelcadView::AddCrossLines(int circleIndex, double cx, double cy)
{
    const SystemData& sd = Settings();
    const double angle = qelview::typedValue(sd);
    const double length = sd.CommandInputs.inputValue;
    const double radius = qelview::figureAt(*m_pDocument, circleIndex).r;
    // The length is what each line reaches beyond the circle: radius 10 and length 3 give
    // half-lines of 13. With length 0 they end on the circle.
    const double h = length == 0.0 ? radius : length + radius;
    double ends[2][4] = {{cx - h, cy, cx + h, cy}, {cx, cy - h, cx, cy + h}};
    for (auto& e : ends) {
        gs_cul_Rotation(&e[0], &e[1], cx, cy, angle);
        gs_cul_Rotation(&e[2], &e[3], cx, cy, angle);
        ZUKEI z{};
        gs_SetDxfLine_line(&z, e[0], e[1], e[2], e[3]);
        AppendAndDraw(z);
    }
    ShowWindow();
    return 1;
}

// --- candidates ----------------------------------------------------------------

int CqelcadView::PreviewCandidateSelection(int x, int y)
{
    const int code = qelCADCommandFlg;
    const bool withRadii = code == 246 || code == 383;
    // Putting the surface back first wipes the radii drawn for the previous mouse position.
    if (withRadii)
        PutToWindow(m_DrawDC);
    platform::DrawContext* dc = WindowDC();
    // The marker calls draw with pens of their own on the window's context, so the pen is kept
    // here and selected again at the end.
    const platform::Pen pen = dc->pen();
    const int n = GRAPH::DrawCandidateMarkers(dc, x, y);
    if (n == 0) {
        Status(1, "選択に失敗しました");
        fx_mSelect = 0;
        fx_mUndo = 0;
    } else {
        // This number is what CommitConstruction hands over to make the figure.
        m_nCandidate = n;
        if (withRadii)
            GRAPH::DrawCandidateRadii(dc, n);
        Status(1, platform::formatC("選択番号 %d", n));
    }
    dc->selectPen(pen);
    update();
    return 0;
}

void CqelcadView::CommitConstruction()
{
    CqelcadDoc& doc = *m_pDocument;
    ZUKEI z{};
    switch (qelCADCommandFlg) {
    case 381:
        // A figure is appended only if the candidate yields one; the undo of an earlier step ends
        // only if the table took it.
        if (GRAPH::MakeLineFromCandidate(&z, m_nCandidate) == 1 && doc.AddFigure(&z, dm_type) == 1)
            fx_mUndo = 0;  // as in AppendAndDraw
        break;
    case 383:
    case 384:
        if (GRAPH::MakeArcFromCandidate(&z, m_nCandidate) == 1 && doc.AddFigure(&z, dm_type) == 1)
            fx_mUndo = 0;
        break;
    default:
        // The corner R (246) is finished by the corner tool itself.
        break;
    }
    // Drawn on the surface and the back buffer alike, so the two stay in step without a whole
    // copy. When nothing was appended, this is the figure that was last before the call.
    const ZUKEI& last = doc.m_Figures[doc.m_FigureCount];
    gs_OneSelectGeo(m_DrawDC, last, last.color, 0);
    gs_OneSelectGeo(BackBuffer(), last, last.color, 0);
    fx_mPopMenu = 1;
}
