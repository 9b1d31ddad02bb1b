// Clicks a few pixels from a second figure that crosses the one under the
// pointer, or whose extension crosses it far away, at two zooms: the
// command gets the figure the user clicked, and a point lands at the press,
// on an end of a picked figure or on a crossing as drawn, never on an
// extension.
#include <cmath>
#include <functional>
#include <string>
#include <tuple>

#include "core/CommandIds.h"
#include "core/CommandModes.h"
#include "frame/InputBar.h"
#include "platform/messagebox.h"
#include "tool_fixture.h"
#include "view/ToolSteps.h"

namespace {

// Figures are laid out in pixels from an anchor in the middle of the
// window, so that the distances that matter are the same at every zoom.
class PickBesideCrossing : public ToolViewTest {
public:
    using ToolViewTest::doc;

    void zoom(double scale)
    {
        doc->ClearFigures();
        view->SavedScale = scale;
        GRAPH::SetScale(scale);
        view->Redraw();
        anchor = QPoint(view->width() / 2, view->height() / 2);
        ax = worldX(anchor);
        ay = worldY(anchor);
    }
    // The world point dx, dy pixels from the anchor (dy upwards).
    double wx(double dx) const { return ax + dx / gs_Getgscale(); }
    double wy(double dy) const { return ay + dy / gs_Getgscale(); }
    // The pixel dx, dy whole pixels from the anchor (dy upwards).
    QPoint pixel(int dx, int dy) const { return anchor + QPoint(dx, -dy); }

    int line(double x1, double y1, double x2, double y2)
    {
        return addLine(wx(x1), wy(y1), wx(x2), wy(y2));
    }
    int circle(double cx, double cy, double r)
    {
        return addCircle(wx(cx), wy(cy), r / gs_Getgscale());
    }
    // A move with no button held.
    void hover(QPoint p) { moveWith(p, Qt::NoButton, Qt::NoModifier); }
    void expectAt(double x, double y, double dx, double dy, const char* what) const
    {
        const double tol = 1e-6;
        EXPECT_NEAR(x, wx(dx), tol) << what;
        EXPECT_NEAR(y, wy(dy), tol) << what;
    }

    QPoint anchor;
    double ax = 0.0, ay = 0.0;
};

constexpr double Zooms[] = {2.0, 5.0};

// ---- the line tool: where its start lands

struct StartCase {
    const char* name;
    // Lays out the figures; returns the press pixel.
    std::function<QPoint(PickBesideCrossing&)> draw;
    double startX, startY;  // pixels from the anchor
};

void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineStart : public PickBesideCrossing,
                  public ::testing::WithParamInterface<std::tuple<StartCase, double>> {};

TEST_P(LineStart, LandsAtThePressAnEndOrACrossingAsDrawn)
{
    const auto& [c, scale] = GetParam();
    zoom(scale);
    const QPoint press = c.draw(*this);
    view->Redraw();
    qelCADCommandFlg = mode::Line;
    const int before = doc->m_FigureCount;
    leftDrag(press, press + QPoint(60, 40));
    ASSERT_EQ(doc->m_FigureCount, before + 1);
    EXPECT_EQ(last().type, FigureKind::Line);
    expectAt(last().sx, last().sy, c.startX, c.startY, "start");
}

const StartCase StartCases[] = {
    // A line ending at the anchor; a second line passes 1 pixel above the
    // press, its extension crossing the first line's 100 pixels away.
    {"EndBesideAPassingLine",
     [](PickBesideCrossing& t) {
         t.line(-100, 0, 0, 0);
         t.line(-150, 7.5, 50, 1.5);
         return t.pixel(0, 2);
     },
     0, 0},
    // A press 2 pixels outside a circle; a line on the circle's axis stops
    // 6 pixels short of it, 3 pixels from the press.
    {"BesideACircleAndALineStoppingShort",
     [](PickBesideCrossing& t) {
         t.circle(-100, 0, std::hypot(102.0, 3.0) - 2.0);
         t.line(6, 0, 150, 0);
         return t.pixel(2, 3);
     },
     6, 0},
    // A line crossing the first one ends 6 pixels below it: its end comes
    // before the crossing.
    {"EndOfTheSecondBeforeACrossing",
     [](PickBesideCrossing& t) {
         t.line(-100, 0, 100, 0);
         t.line(2, -6, 2, 60);
         return t.pixel(0, 1);
     },
     2, -6},
    // A press between the ends of two lines: the one it lies on ends 8
    // pixels away, the one beside it 3.6 pixels away. The nearer end is
    // taken, whichever figure it belongs to.
    {"NearerEndOfTheSecondBetweenTwoEnds",
     [](PickBesideCrossing& t) {
         t.line(-100, 0, 8, 0);
         t.line(-3, 3, -3, 100);
         return t.pixel(0, 1);
     },
     -3, 3},
    {"BesideATrueCrossing",
     [](PickBesideCrossing& t) {
         t.line(-60, -60, 60, 60);
         t.line(-60, 60, 60, -60);
         return t.pixel(2, -1);
     },
     0, 0},
    {"AwayFromEverything",
     [](PickBesideCrossing& t) {
         t.line(-60, -60, 60, 60);
         t.line(-60, 60, 60, -60);
         return t.pixel(30, 0);
     },
     30, 0},
};

INSTANTIATE_TEST_SUITE_P(Picks, LineStart,
                         ::testing::Combine(::testing::ValuesIn(StartCases),
                                            ::testing::ValuesIn(Zooms)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_x" +
                                    std::to_string(static_cast<int>(std::get<1>(info.param)));
                         });

// What is shown as picked is what the command takes: in the line tool a
// hover beside a line's end takes the end alone, so the line passing by is
// not painted as picked; a hover on that line away from any end is.
class PickShown : public PickBesideCrossing, public ::testing::WithParamInterface<double> {
protected:
    int pickedPixels(int fromX, int toX, int belowY, int aboveY) const
    {
        const COLORREF picked = doc->Settings().DisplayColours.selcol;
        int n = 0;
        for (int x = fromX; x <= toX; ++x)
            for (int y = belowY; y <= aboveY; ++y) {
                const QPoint p = pixel(x, y);
                n += view->WindowDC()->pixel(p.x(), p.y()) == picked ? 1 : 0;
            }
        return n;
    }
};

TEST_P(PickShown, OnlyThePickTheCommandTakesIsHighlighted)
{
    zoom(GetParam());
    settings().DisplayColours.selcol = 0xFF00FF;
    line(-100, 0, 0, 0);
    line(-150, 7.5, 50, 1.5);
    view->Redraw();
    qelCADCommandFlg = mode::Line;
    moveWith(pixel(0, 2), Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(pickedPixels(-140, -60, 3, 9), 0);

    moveWith(pixel(-100, 6), Qt::NoButton, Qt::NoModifier);
    EXPECT_GT(pickedPixels(-140, -60, 3, 9), 0);
}

INSTANTIATE_TEST_SUITE_P(Zooms, PickShown, ::testing::ValuesIn(Zooms),
                         [](const auto& info) {
                             return "x" + std::to_string(static_cast<int>(info.param));
                         });

// ---- the figure commands: a click on a figure 2.5 pixels from a figure
// crossing it, and the same click with no crossing figure

class FigureCommand : public PickBesideCrossing,
                      public ::testing::WithParamInterface<std::tuple<double, bool>> {
protected:
    void SetUp() override
    {
        PickBesideCrossing::SetUp();
        zoom(std::get<0>(GetParam()));
    }
    bool crossing() const { return std::get<1>(GetParam()); }
    // A vertical line through (x, y) crossing the figure there, drawn only
    // in the crossing variant; returns its index or 0.
    int crossAt(double x, double y)
    {
        return crossing() ? line(x, y - 60, x, y + 60) : 0;
    }
    void draw() { view->Redraw(); }

    platform::RecordingResponder boxes;
};

TEST_P(FigureCommand, SelectionByAttributeSelectsThePickAndDeleteRemovesIt)
{
    auto& f = settings().SelectFilter;
    f.Layer = f.LineStyle = f.Width = 0;
    f.Color = 1;
    const int picked = line(-100, 0, 100, 0);
    doc->m_Figures[picked].color = 0x123456;
    const int cross = crossAt(2.5, 0);
    if (cross != 0)
        doc->m_Figures[cross].color = 0x654321;
    const int lastEntered = line(-100, 150, -50, 150);
    doc->m_Figures[lastEntered].color = 0x00FF00;
    draw();
    send(cmd::SelectByAttribute);
    ASSERT_EQ(qelCADCommandFlg, mode::AttributeSelect);
    leftClick(pixel(0, 0));
    EXPECT_EQ(doc->m_SelectFlags[picked], 1);
    if (cross != 0) {
        EXPECT_EQ(doc->m_SelectFlags[cross], 0);
    }
    EXPECT_EQ(doc->m_SelectFlags[lastEntered], 0);

    send(cmd::DeleteSelectedOrLast);
    EXPECT_LT(doc->m_Figures[picked].type, 0);  // deleted, as the delete undo can bring back
    EXPECT_EQ(doc->m_Figures[lastEntered].type, FigureKind::Line);
    EXPECT_EQ(doc->m_FigureCount, lastEntered);
}

TEST_P(FigureCommand, SelectionByLineSelectsThePickedChain)
{
    const int picked = line(-100, 0, 100, 0);
    const int next = line(100, 0, 100, 80);
    const int cross = crossAt(2.5, 0);
    draw();
    send(cmd::SelectByLine);
    leftClick(pixel(0, 0));
    EXPECT_EQ(doc->m_SelectFlags[picked], 1);
    EXPECT_EQ(doc->m_SelectFlags[next], 1);
    if (cross != 0) {
        EXPECT_EQ(doc->m_SelectFlags[cross], 0);
    }
}

TEST_P(FigureCommand, TrimCutsThePickedLineBackToTheSecond)
{
    const int picked = line(-100, 0, 100, 0);
    line(60, -40, 60, 40);
    crossAt(2.5, 0);
    draw();
    send(cmd::Trim1);
    leftClick(pixel(0, 0));
    EXPECT_EQ(status(2), "Please 2nd　Line");
    leftClick(pixel(60, 30));
    EXPECT_EQ(status(2), "Please 1st　Line");
    hover(pixel(30, 6));
    rightClick(pixel(30, 6));
    expectAt(doc->m_Figures[picked].sx, doc->m_Figures[picked].sy, -100, 0, "kept end");
    expectAt(doc->m_Figures[picked].ex, doc->m_Figures[picked].ey, 60, 0, "cut end");
}

TEST_P(FigureCommand, CornerRRoundsThePickedLines)
{
    const int first = line(0, 0, 100, 0);
    const int second = line(0, 0, 0, 100);
    crossAt(52.5, 0);
    draw();
    send(cmd::CornerR);
    frame->InputField(CInputBar::FieldA)->Write("5");
    const int before = doc->m_FigureCount;
    leftDrag(pixel(50, 0), pixel(0, 50));
    EXPECT_EQ(aline, first);
    EXPECT_EQ(bline, second);
    const QPoint inside = at(wx(0) + 2.0, wy(0) + 2.0);
    hover(inside);
    rightClick(inside);
    ASSERT_EQ(doc->m_FigureCount, before + 1);
    EXPECT_EQ(last().type, FigureKind::Arc);
    EXPECT_NEAR(std::fabs(last().r), 5.0, 1e-9);
}

TEST_P(FigureCommand, StartPointChangeStartsTheChainAtThePick)
{
    line(0, 0, 100, 0);
    line(100, 0, 100, 100);
    line(100, 100, 0, 100);
    line(0, 100, 0, 0);
    crossAt(52.5, 100);
    draw();
    send(cmd::StartPointChange);
    leftClick(pixel(50, 100));
    expectAt(doc->m_Figures[1].sx, doc->m_Figures[1].sy, 100, 100, "first start");
    expectAt(doc->m_Figures[1].ex, doc->m_Figures[1].ey, 0, 100, "first end");
    expectAt(doc->m_Figures[2].sx, doc->m_Figures[2].sy, 0, 100, "second start");
}

TEST_P(FigureCommand, DiameterDimensionMeasuresThePickedCircle)
{
    circle(0, 0, 50);
    if (crossing())
        line(-70, 0, 70, 0);  // the circle's centre line
    draw();
    send(cmd::DiameterDimension);
    const int before = doc->m_FigureCount;
    leftClick(pixel(49, 3));
    const std::string diameter = std::get<0>(GetParam()) == 2.0 ? "φ50" : "φ20";
    EXPECT_EQ(settings().TextStyle.CurrentText, diameter);
    const QPoint text = pixel(90, 60);
    moveTo(text);
    rightClick(text);
    EXPECT_TRUE(boxes.texts().empty());
    ASSERT_EQ(doc->m_FigureCount, before + 1);
    EXPECT_EQ(last().type, FigureKind::Dimension);
    EXPECT_EQ(last().str, diameter);
}

INSTANTIATE_TEST_SUITE_P(Zooms, FigureCommand,
                         ::testing::Combine(::testing::ValuesIn(Zooms), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param) ? "BesideACrossing"
                                                                        : "AwayFromOne") +
                                    "_x" + std::to_string(static_cast<int>(std::get<0>(info.param)));
                         });

// ---- every figure-taking command of the dispatcher gets the figure the
// click was on

// What the command's click step was handed.
struct Handed {
    int calls = 0;
    int nearest = -1;
    double wx = 0.0, wy = 0.0;
};

class EveryFigureCommand : public PickBesideCrossing,
                           public ::testing::WithParamInterface<std::tuple<int, double>> {
protected:
    void SetUp() override
    {
        PickBesideCrossing::SetUp();
        zoom(std::get<1>(GetParam()));
        code = std::get<0>(GetParam());
        ToolSteps spy = *FindToolSteps(code);
        spy.click = [this](DrawingWindow&, const ToolClick& c) {
            ++handed.calls;
            handed.nearest = c.nearest;
            handed.wx = c.wx;
            handed.wy = c.wy;
            return 0;
        };
        RegisterToolSteps(code, spy);
        qelCADCommandFlg = code;
    }
    void click(QPoint p)
    {
        view->Redraw();
        handed = Handed{};
        view->m_bMoved = 0;
        view->OnCommandClick(p.x(), p.y(), 2);
        ASSERT_EQ(handed.calls, 1);
    }

    int code = 0;
    Handed handed;
};

TEST_P(EveryFigureCommand, GetsTheFigureUnderThePointer)
{
    // A circle beside its centre line: the crossing 3.2 pixels away is
    // the point, the circle stays the figure.
    const int round = circle(0, 0, 50);
    line(-70, 0, 70, 0);
    click(pixel(49, 3));
    EXPECT_EQ(handed.nearest, round);
    expectAt(handed.wx, handed.wy, 50, 0, "crossing");

    // Two lines whose extensions cross 300 pixels away: the point stays
    // at the pointer.
    doc->ClearFigures();
    const int flat = line(-100, 0, 100, 0);
    line(-100, 4, 100, 2);
    click(pixel(0, 1));
    EXPECT_EQ(handed.nearest, flat);
    expectAt(handed.wx, handed.wy, 0, 1, "pointer");
}

INSTANTIATE_TEST_SUITE_P(Codes, EveryFigureCommand,
                         ::testing::Combine(::testing::Values(
                                 mode::TouchMove, mode::Extend, mode::Divide, mode::Offset,
                                 mode::MoveCorrection, mode::Trim, mode::Symbol, mode::Dimension,
                                 mode::HiddenLine, mode::CutAtCross, mode::DivideAtCross,
                                 mode::BendDevelop, mode::StartPointChange, mode::LineReverse,
                                 mode::GetAttribute, mode::PathOrder, mode::ClassCreation,
                                 mode::ClassSearch, mode::GetElement, mode::GetClassNumber,
                                 mode::GetHeight),
                                            ::testing::ValuesIn(Zooms)),
                         [](const auto& info) {
                             return "Code" + std::to_string(std::get<0>(info.param)) + "_x" +
                                    std::to_string(static_cast<int>(std::get<1>(info.param)));
                         });

// The commands the view handles itself, each by what it does with the
// figure: a circle 3.2 pixels from where its centre line crosses it.
struct ViewCodeCase {
    const char* name;
    int code;
    int step;
    std::function<void(PickBesideCrossing&, int circle, const platform::RecordingResponder&,
                       int countBefore)>
        check;
};

void PrintTo(const ViewCodeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ViewFigureCommand
    : public PickBesideCrossing,
      public ::testing::WithParamInterface<std::tuple<ViewCodeCase, double>> {};

TEST_P(ViewFigureCommand, GetsTheFigureUnderThePointer)
{
    const auto& [c, scale] = GetParam();
    zoom(scale);
    const int round = circle(0, 0, 50);
    line(-70, 0, 70, 0);
    view->Redraw();
    platform::RecordingResponder boxes;
    qelCADCommandFlg = c.code;
    const int before = doc->m_FigureCount;
    const QPoint p = pixel(49, 3);
    view->m_bMoved = 0;
    view->OnCommandClick(p.x(), p.y(), c.step);
    c.check(*this, round, boxes, before);
}

const ViewCodeCase ViewCodes[] = {
    {"CornerR246", mode::CornerR, 1, [](PickBesideCrossing&, int round, auto&, int) { EXPECT_EQ(aline, round); }},
    {"Edge247", mode::Edge, 1, [](PickBesideCrossing&, int round, auto&, int) { EXPECT_EQ(aline, round); }},
    {"CrossLine249", mode::CrossLine, 2,
     [](PickBesideCrossing& t, int, auto&, int before) {
         EXPECT_GT(t.doc->m_FigureCount, before);  // the circle's cross lines
     }},
    {"NormalArc384", mode::NormalArc, 2,
     [](PickBesideCrossing&, int, const platform::RecordingResponder& boxes, int) {
         // A circle gives no normal arcs, and says so: it was looked at.
         ASSERT_EQ(boxes.texts().size(), 1u);
         EXPECT_EQ(boxes.texts()[0], "法線円弧  基準図形　選択エラー");
     }},
    {"SelectByAttribute531", mode::AttributeSelect, 2,
     [](PickBesideCrossing& t, int round, auto&, int) { EXPECT_EQ(t.doc->m_SelectFlags[round], 1); }},
    {"SelectByLine532", mode::LineSelect, 2,
     [](PickBesideCrossing& t, int round, auto&, int) { EXPECT_EQ(t.doc->m_SelectFlags[round], 1); }},
    {"Properties722", mode::Property, 2,
     [](PickBesideCrossing&, int, const platform::RecordingResponder& boxes, int) {
         ASSERT_EQ(boxes.texts().size(), 1u);
         EXPECT_NE(boxes.texts()[0].find("\n\n123\n\n"), std::string::npos);  // a circle's box
     }},
};

INSTANTIATE_TEST_SUITE_P(Codes, ViewFigureCommand,
                         ::testing::Combine(::testing::ValuesIn(ViewCodes),
                                            ::testing::ValuesIn(Zooms)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_x" +
                                    std::to_string(static_cast<int>(std::get<1>(info.param)));
                         });

} // namespace
