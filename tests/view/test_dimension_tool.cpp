// Dimensions placed in the real view: the kind command, the picks by
// clicks, the preview on the moves, the right button that appends the
// record (or Esc that drops the pending dimension); the record's fields
// by sub-kind, its value text and its drawing.
#include <cmath>
#include <functional>
#include <string>

#include <QMenu>

#include "core/CommandIds.h"
#include "frame/InputBar.h"
#include "frame/TextBar.h"
#include "platform/messagebox.h"
#include "tool_fixture.h"

namespace {

// The using declarations open the fixture's helpers to the lambdas in Dims, which drive the tool
// from outside the class.
class DimensionTool : public ToolViewTest {
public:
    using ToolViewTest::at;
    using ToolViewTest::addCircle;
    using ToolViewTest::addLine;
    using ToolViewTest::doubleClick;
    using ToolViewTest::leftClick;
    using ToolViewTest::moveTo;
    using ToolViewTest::moveWith;
    using ToolViewTest::send;
    using ToolViewTest::settings;
    using ToolViewTest::status;

    // Takes the angles in degrees and returns the new figure's index, which equals the figure
    // count after the append because the last figure sits at that index.
    int addArc(double cx, double cy, double r, double sa, double ea)
    {
        ZUKEI z{};
        gs_SetDxfLine_arc(&z, cx, cy, r, sa, ea);
        doc->AddFigure(&z, 0);
        return doc->m_FigureCount;
    }
    std::string textBar() const { return settings().TextStyle.CurrentText; }
    SystemData& settings() const { return doc->Settings(); }
};

// A row splits the work in two: pick brings the tool to a running preview, and check looks at the
// stored record. The test body between them does the right click that turns one into the other.
struct DimCase {
    const char* name;
    // Draws the figures, runs the kind command, clicks the picks and moves
    // the pointer; returns the point of the last move.
    std::function<QPoint(DimensionTool&)> pick;
    // Compared with the record's ltype. It does not always tell two rows apart: horizontal and
    // vertical dimensions both have 11 and differ in their angle.
    int subKind;
    // The stored record; at is the world point of the last move's pixel.
    std::function<void(const ZUKEI&, double atX, double atY)> check;
};

void PrintTo(const DimCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each row of Dims runs through the three TEST_P bodies below, which place the dimension, type a
// text over it, or cancel it. A pick must therefore leave the preview running and nothing appended
// but its own figures.
class DimensionKinds : public DimensionTool, public ::testing::WithParamInterface<DimCase> {};

// The first pair is the actual point and the second the expected one. Most checks use it on the
// record's three pairs: sx, sy for point 1, ex, ey for point 2 and sa, ea for the text.
void expectPoint(double x, double y, double ex, double ey, const char* what)
{
    EXPECT_NEAR(x, ex, 1e-6) << what;
    EXPECT_NEAR(y, ey, 1e-6) << what;
}

TEST_P(DimensionKinds, RightButtonAppendsTheRecordAndDrawsIt)
{
    const DimCase& c = GetParam();
    // This local hides the fixture's function at, which is why the calls further down are written
    // as DimensionTool::at.
    const QPoint at = c.pick(*this);
    ASSERT_EQ(fx_mMoveMous, 1) << status();
    // The count is read after the pick, which adds the figures to be measured, so only the
    // dimension itself makes the difference of one.
    const int before = doc->m_FigureCount;
    rightClick(at);
    ASSERT_EQ(doc->m_FigureCount, before + 1);
    const ZUKEI& z = last();
    EXPECT_EQ(z.type, FigureKind::Dimension);
    EXPECT_EQ(z.ltype, c.subKind);
    // Fields every dimension takes from the dimension style.
    const auto& dim = settings().DimensionStyle;
    EXPECT_EQ(z.lwidth, 11);
    EXPECT_EQ(z.layer, 9);
    EXPECT_EQ(z.color, 0x888888u);
    EXPECT_DOUBLE_EQ(z.dval, 5.0);
    EXPECT_EQ(z.flag1, dim.assistFlags);
    // No tolerance is set in these rows, so the record's text and the text bar agree. With a
    // tolerance the record's text can be longer than what the bar shows.
    EXPECT_EQ(z.str, textBar());
    c.check(z, worldX(at), worldY(at));
    // The painters drew its lines into the surface.
    EXPECT_TRUE(surfaceShows(DimensionTool::at(z.sx, z.sy), dim.DimensionLineColour, 12) ||
                surfaceShows(DimensionTool::at(z.sa, z.ea), dim.DimensionLineColour, 12));
    // Both flags back at 0 mean that the tool is ready for the next dimension, with no preview
    // left to follow the pointer.
    EXPECT_EQ(fx_mMoveMous, 0);
    EXPECT_EQ(fx_mSelect, 0);
}

// A text typed into the text bar while the preview runs stays through the
// moves that follow (the pointer comes back from the bar) and is the one
// the record takes.
TEST_P(DimensionKinds, ATypedTextSurvivesTheMovesAndIsPlaced)
{
    const QPoint at = GetParam().pick(*this);
    ASSERT_EQ(fx_mMoveMous, 1) << status();
    CBarEdit* field = frame->TextBarField(CLineTextBar::TextField);
    field->setFocus();
    // Selecting the whole text first makes the typed letters replace the measured value; otherwise
    // they would be inserted into it.
    field->selectAll();
    QTest::keyClicks(field, "ABC");
    ASSERT_EQ(textBar(), "ABC");
    // The first move changes the pointer position, which would bring a measured text up to date,
    // and the second returns to the point where the right click follows.
    moveTo(at + QPoint(30, 20));
    moveTo(at);
    EXPECT_EQ(textBar(), "ABC");
    EXPECT_EQ(field->Text(), "ABC");
    rightClick(at);
    EXPECT_EQ(last().str, "ABC");
}

TEST_P(DimensionKinds, EscDropsThePendingDimension)
{
    const QPoint at = GetParam().pick(*this);
    // Counted after the pick, as in the placing test, so the figures it drew are not taken for a
    // dimension.
    const int before = doc->m_FigureCount;
    key(Qt::Key_Escape);
    EXPECT_EQ(fx_mMoveMous, 0);
    // The picks are dropped along with the preview, so the right click below finds nothing to
    // place and the count stays.
    EXPECT_EQ(dm_count, 0);
    rightClick(at);
    EXPECT_EQ(doc->m_FigureCount, before);
}

const DimCase Dims[] = {
    {"Horizontal",
     [](DimensionTool& t) {
         t.addLine(150, 120, 250, 120);
         t.send(cmd::DimensionMode);
         // The clicks fall on whole pixels, yet the check wants the line's ends to 1e-6, so a pick
         // must take the end point of the figure nearby and not the place clicked.
         t.leftClick(DimensionTool::at(150, 120));
         t.leftClick(DimensionTool::at(250, 120));
         const QPoint p = DimensionTool::at(200, 160);
         t.moveTo(p);
         return p;
     },
     11,
     [](const ZUKEI& z, double x, double y) {
         expectPoint(z.sx, z.sy, 150, 120, "point 1");
         expectPoint(z.ex, z.ey, 250, 120, "point 2");
         expectPoint(z.sa, z.ea, x, y, "text");
         EXPECT_DOUBLE_EQ(z.r, 0.0);
         EXPECT_EQ(z.str, "100");
     }},
    {"Vertical",
     [](DimensionTool& t) {
         t.addLine(150, 100, 150, 180);
         t.send(cmd::HorizontalVerticalDimension);
         t.send(cmd::DimensionMode);
         t.leftClick(DimensionTool::at(150, 100));
         t.leftClick(DimensionTool::at(150, 180));
         const QPoint p = DimensionTool::at(120, 140);  // between the two, vertically
         t.moveTo(p);
         return p;
     },
     11,
     [](const ZUKEI& z, double, double) {
         // The angle is what tells this record from the horizontal one, which has the same
         // sub-kind and an angle of 0. The value is the height between the picks, 180 - 100 = 80.
         EXPECT_DOUBLE_EQ(z.r, 90.0);
         EXPECT_EQ(z.str, "80");
     }},
    {"Parallel",
     [](DimensionTool& t) {
         // The line runs 80 across and 60 up, so its length is exactly 100 and its angle about
         // 36.87 degrees. A horizontal or vertical measure would read 80 or 60 instead.
         t.addLine(150, 100, 230, 160);
         t.send(cmd::AlignedDimension);
         t.leftClick(DimensionTool::at(190, 130));  // the line itself: the reference
         t.leftClick(DimensionTool::at(150, 100));
         t.leftClick(DimensionTool::at(230, 160));
         const QPoint p = DimensionTool::at(170, 170);
         t.moveTo(p);
         return p;
     },
     12,
     [](const ZUKEI& z, double x, double y) {
         expectPoint(z.sx, z.sy, 150, 100, "point 1");
         expectPoint(z.ex, z.ey, 230, 160, "point 2");
         expectPoint(z.sa, z.ea, x, y, "text");
         EXPECT_NEAR(z.r, std::atan2(60.0, 80.0) * 180.0 / M_PI, 1e-2);
         EXPECT_EQ(z.str, "100");
     }},
    {"Stacked",
     [](DimensionTool& t) {
         t.addLine(150, 100, 250, 100);
         t.send(cmd::BaselineDimension);
         // This kind takes a reference line first and then the two points, so it needs three
         // clicks where the horizontal one needs two.
         t.leftClick(DimensionTool::at(180, 100));
         t.leftClick(DimensionTool::at(150, 100));
         t.leftClick(DimensionTool::at(250, 100));
         const QPoint p = DimensionTool::at(200, 140);
         t.moveTo(p);
         return p;
     },
     14,
     [](const ZUKEI& z, double x, double y) {
         expectPoint(z.sx, z.sy, 150, 100, "point 1");
         expectPoint(z.ex, z.ey, 250, 100, "point 2");
         expectPoint(z.sa, z.ea, x, y, "text");
         // Read from the tool and not from the record: the flag is still 1 after the dimension has
         // been placed.
         EXPECT_EQ(dm_removeflg, 1);
         EXPECT_EQ(z.str, "100");
     }},
    {"ProgressiveOrigin",
     [](DimensionTool& t) {
         t.addLine(150, 100, 300, 100);
         t.send(cmd::CumulativeDimension);
         // The click is 40 from the line's start and 110 from its end, so the start at (150,100)
         // becomes the origin. The text bar reads 0 at once, before any move.
         t.leftClick(DimensionTool::at(190, 100));  // nearer its start: the origin
         EXPECT_EQ(t.textBar(), "0");
         const QPoint p = DimensionTool::at(180, 130);
         t.moveTo(p);
         return p;
     },
     13,
     [](const ZUKEI& z, double x, double) {
         expectPoint(z.sx, z.sy, 150, 100, "origin");
         // The pointer gives only the x of the reference point; the height stays that of the
         // origin. The pointer's own height of about 130 is not used, and the text falls on the
         // same point.
         expectPoint(z.ex, z.ey, x, 100, "reference point");
         expectPoint(z.sa, z.ea, x, 100, "text");
         EXPECT_EQ(z.str, "0");
     }},
    {"Diameter",
     [](DimensionTool& t) {
         t.addCircle(230, 150, 12.5);
         t.send(cmd::DiameterDimension);
         t.leftClick(DimensionTool::at(230, 162.5));
         EXPECT_EQ(t.textBar(), "φ25");
         const QPoint p = DimensionTool::at(270, 180);
         t.moveTo(p);
         return p;
     },
     41,
     [](const ZUKEI& z, double x, double y) {
         // The dimension line runs through the centre towards the pointer, so its ends depend on
         // the angle to the last move. For a pointer at (270,180) they are (240,157.5) and
         // (220,142.5).
         const double a = std::atan2(y - 150, x - 230);
         expectPoint(z.sx, z.sy, 230 + 12.5 * std::cos(a), 150 + 12.5 * std::sin(a), "point 1");
         expectPoint(z.ex, z.ey, 230 - 12.5 * std::cos(a), 150 - 12.5 * std::sin(a), "point 2");
         expectPoint(z.sa, z.ea, x, y, "text");
         EXPECT_EQ(z.str, "φ25");
     }},
    {"RadiusOfAnArcPickedForADiameter",
     [](DimensionTool& t) {
         t.addArc(230, 150, 12.5, 0, 180);
         t.send(cmd::DiameterDimension);
         t.leftClick(DimensionTool::at(230, 162.5));
         // The command asks for a diameter, but the picked figure is an arc, so the tool changes
         // to 42 and shows the radius with an R in place of twice the radius.
         EXPECT_EQ(dm_type, 42);
         EXPECT_EQ(t.textBar(), "R12.5");
         const QPoint p = DimensionTool::at(260, 190);
         t.moveTo(p);
         return p;
     },
     42,
     [](const ZUKEI& z, double x, double y) {
         const double a = std::atan2(y - 150, x - 230);
         expectPoint(z.sx, z.sy, 230 + 12.5 * std::cos(a), 150 + 12.5 * std::sin(a), "point 1");
         // A radius ends at the centre, where a diameter's second point lies on the far side of
         // the circle.
         expectPoint(z.ex, z.ey, 230, 150, "centre");
         EXPECT_EQ(z.str, "R12.5");
     }},
    {"DiameterAcrossTheCircle",
     [](DimensionTool& t) {
         t.addCircle(230, 150, 20);
         t.send(cmd::DiameterDimension);
         t.leftClick(DimensionTool::at(230, 170));
         // The single click starts an ordinary diameter of kind 41; the double click on the same
         // place then turns it into kind 411 with direction 1.
         t.doubleClick(DimensionTool::at(230, 170));
         EXPECT_EQ(dm_type, 411);
         EXPECT_EQ(dm_diaDirection, 1);
         const QPoint p = DimensionTool::at(230, 200);
         t.moveTo(p);
         return p;
     },
     411,
     [](const ZUKEI& z, double x, double y) {
         // Direction 1 fixes the points at the left and right ends of the circle, 230 + 20 and 230
         // - 20, wherever the pointer is. Only the text follows the pointer.
         expectPoint(z.sx, z.sy, 250, 150, "point 1");
         expectPoint(z.ex, z.ey, 210, 150, "point 2");
         expectPoint(z.sa, z.ea, x, y, "text");
         // The preview measures it as a linear dimension and shows that.
         EXPECT_EQ(z.str, "40");
     }},
    {"Angle",
     [](DimensionTool& t) {
         t.addLine(150, 100, 250, 100);
         t.addLine(150, 100, 150, 200);
         t.send(cmd::AngleDimension);
         t.leftClick(DimensionTool::at(175, 100));
         t.leftClick(DimensionTool::at(150, 125));
         const QPoint p = DimensionTool::at(200, 150);
         t.moveTo(p);
         return p;
     },
     81,
     [](const ZUKEI& z, double x, double y) {
         expectPoint(z.sx, z.sy, 150, 100, "vertex");
         // Point 2 holds the arc's angles, not a point.
         EXPECT_NEAR(std::fabs(z.ey - z.ex), 90.0, 1e-6);
         expectPoint(z.sa, z.ea, x, y, "text");
         // The record keeps the tool's two lengths in the z fields. The comparison works after the
         // placing because dm_le1 and dm_le2 still hold their values then.
         EXPECT_DOUBLE_EQ(z.sz, dm_le1);
         EXPECT_DOUBLE_EQ(z.ez, dm_le2);
         EXPECT_EQ(z.str, "90");
     }},
    {"RelativeCoordinate",
     [](DimensionTool& t) {
         // The origin is set before the pick, which measures from it: (180,140) less (100,100)
         // gives the 80 and 40 that the record stores as point 2 and shows in its text.
         t.settings().OriginSettings.relativeOriginX = 100;
         t.settings().OriginSettings.relativeOriginY = 100;
         t.addLine(180, 140, 250, 200);
         t.send(cmd::RelativeCoordinateDimension);
         t.leftClick(DimensionTool::at(180, 140));
         const QPoint p = DimensionTool::at(220, 170);
         t.moveTo(p);
         return p;
     },
     93,
     [](const ZUKEI& z, double x, double y) {
         expectPoint(z.sx, z.sy, 180, 140, "point");
         expectPoint(z.ex, z.ey, 80, 40, "relative coordinates");
         expectPoint(z.sa, z.ea, x, y, "text");
         EXPECT_EQ(z.str, "x80 y40");
     }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, DimensionKinds, ::testing::ValuesIn(Dims),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DimensionTool, ProgressiveSeriesMeasuresFromItsReferenceAndJogsWithCtrl)
{
    addLine(150, 100, 300, 100);
    addLine(200, 160, 260, 200);
    addLine(240, 130, 290, 150);
    send(cmd::CumulativeDimension);
    leftClick(at(190, 100));
    moveTo(at(180, 130));
    rightClick(at(180, 130));
    // Taken from the record instead of the literal 180, because the pointer's pixel need not fall
    // exactly on that value and later dimensions must match the stored reference to 1e-6.
    const double ref = last().ex;
    // The series goes on from here: the next click is taken as a point to measure, with no new
    // command and no new origin pick.
    EXPECT_EQ(dm_Sel, 0);
    EXPECT_EQ(dm_removeflg, 1);

    // The next point of the series: its value is its offset from the
    // reference line, its text level with the reference point.
    leftClick(at(200, 160));
    moveTo(at(230, 150));
    // Only the height counts, since the reference line is horizontal: 160 - 100 = 60. The 50 in x
    // from the origin to the point plays no part.
    EXPECT_EQ(textBar(), "60");
    rightClick(at(230, 150));
    const ZUKEI a = last();
    EXPECT_EQ(a.ltype, 13);
    expectPoint(a.sx, a.sy, 200, 160, "measured point");
    expectPoint(a.ex, a.ey, ref, 100, "reference point");
    expectPoint(a.sa, a.ea, ref, 160, "text");
    EXPECT_EQ(a.str, "60");

    // With Ctrl the leader jogs and the text follows the pointer's level;
    // the kind returns to 13 once it is placed.
    leftClick(at(240, 130));
    moveTo(at(250, 120));
    // The plain move before starts the preview in the usual form; this one, with Ctrl held and no
    // button, changes it to 131. The text level then comes from the pointer at about 125 and not
    // from the point at 130.
    moveWith(at(260, 125), Qt::NoButton, Qt::ControlModifier);
    EXPECT_EQ(dm_type, 131);
    rightClick(at(260, 125));
    const ZUKEI& b = last();
    EXPECT_EQ(b.ltype, 131);
    expectPoint(b.sx, b.sy, 240, 130, "measured point");
    expectPoint(b.sa, b.ea, ref, worldY(at(260, 125)), "text");
    EXPECT_EQ(dm_type, 13);
}

TEST_F(DimensionTool, ProgressiveAlignmentSlidesTheSelectedTextsToThePointer)
{
    // Gives the alignment command an end point at (300,200) to click on; the line is not selected
    // and does not count among the dimensions.
    addLine(300, 200, 320, 210);
    struct Rec {
        int ltype;
        double p[6];
    };
    // Each row holds point 1, point 2 and the text position, in that order. The third text starts
    // at x = 170 and the others at 160, which shows that the alignment sets one common x and does
    // not shift all by the same amount.
    const Rec recs[] = {{13, {150, 120, 160, 100, 160, 120}},
                        {13, {150, 150, 160, 100, 160, 150}},
                        {131, {150, 180, 160, 100, 170, 180}}};
    // Zero can stand for "not set yet" because figure indices start at 1.
    int first = 0;
    for (const Rec& r : recs) {
        ZUKEI z{};
        gs_SetDxfLine_dim(&z, r.p[0], r.p[1], r.p[2], r.p[3], r.p[4], r.p[5], 0, 0, 0);
        settings().DimensionStyle.DimensionTextAngle = 0.0;
        doc->AddFigure(&z, r.ltype);
        doc->m_SelectFlags[doc->m_FigureCount] = 1;
        if (first == 0)
            first = doc->m_FigureCount;
    }
    // One more, not selected, stays where it is.
    ZUKEI other{};
    gs_SetDxfLine_dim(&other, 150, 200, 160, 100, 160, 200, 0, 0, 0);
    doc->AddFigure(&other, 13);
    view->Redraw();
    // Besides the count, this is the index of the unselected dimension, the last one added, and it
    // is used as such further down.
    const int count = doc->m_FigureCount;

    send(cmd::CumulativeAlign);
    leftClick(at(300, 200));
    const QPoint m = at(210, 140);
    moveTo(m);
    EXPECT_EQ(status(), "累進寸法整列数   3");
    // The stored figures may change only on the right click, so after the move alone the first
    // text must still be at 160.
    EXPECT_DOUBLE_EQ(doc->m_Figures[first].sa, 160.0);  // the preview changes nothing

    rightClick(m);
    EXPECT_EQ(status(), "累進整列確定　dimOK ");
    EXPECT_EQ(doc->m_FigureCount, count);
    const double mx = worldX(m);
    for (int i = first; i < first + 3; ++i) {
        const ZUKEI& z = doc->m_Figures[i];
        EXPECT_NEAR(z.sa, mx, 1e-6) << i;  // the row lines up under the pointer
        EXPECT_EQ(doc->m_SelectFlags[i], 0) << i;
    }
    // Only x changes in the alignment. The heights stay at 120, 150 and 180, so each text remains
    // level with the point it measures.
    EXPECT_NEAR(doc->m_Figures[first].ea, 120.0, 1e-6);
    EXPECT_NEAR(doc->m_Figures[first + 1].ea, 150.0, 1e-6);
    // Point 2, the reference point, slides with them.
    for (int i = first; i < first + 3; ++i)
        EXPECT_NEAR(doc->m_Figures[i].ex, mx, 1e-6) << i;
    EXPECT_NEAR(doc->m_Figures[first + 2].ea, 180.0, 1e-6);
    EXPECT_DOUBLE_EQ(doc->m_Figures[count].sa, 160.0);

    // Nothing selected any more: a second confirmation aligns nothing.
    leftClick(at(300, 200));
    moveTo(at(230, 150));
    rightClick(at(230, 150));
    EXPECT_NEAR(doc->m_Figures[first].sa, mx, 1e-6);
    EXPECT_EQ(doc->m_FigureCount, count);
}

TEST_F(DimensionTool, QuickDimensionOfALineWithCtrl)
{
    const int line = addLine(150, 120, 250, 120);
    view->Redraw();
    send(cmd::DimensionMode);
    // One Ctrl click in the middle of the line stands for both picks: the preview runs at once,
    // and the record gets the line's two ends.
    QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, at(200, 120));
    EXPECT_EQ(fx_mMoveMous, 1);
    EXPECT_EQ(dm_type, 11);
    moveTo(at(200, 90));
    rightClick(at(200, 90));
    const ZUKEI& z = last();
    EXPECT_EQ(z.ltype, 11);
    expectPoint(z.sx, z.sy, 150, 120, "start");
    expectPoint(z.ex, z.ey, 250, 120, "end");
    EXPECT_EQ(doc->m_Figures[line].type, FigureKind::Line);
}

TEST_F(DimensionTool, ValueTextsFollowTheDecimalsAndCarryTheTolerance)
{
    // The length of 100.456 needs rounding, so the expected 100.46 shows both the number of
    // decimals and that the value is rounded and not cut off.
    addLine(150, 120, 250.456, 120);
    send(cmd::DimensionMode);
    auto& dim = settings().DimensionStyle;
    dim.arrow7 = 2;
    frame->TextBarField(CLineTextBar::UpperTolerance)->Write("+0.1");
    frame->TextBarField(CLineTextBar::LowerTolerance)->Write("-0.05");
    leftClick(at(150, 120));
    leftClick(at(250.456, 120));
    moveTo(at(200, 150));
    // During the preview the bar shows the bare value. The tolerance joins it only in the record,
    // as stacked text with the upper value before the ^ and the lower one after it.
    EXPECT_EQ(textBar(), "100.46");
    rightClick(at(200, 150));
    EXPECT_EQ(last().str, "100.46{\\H5.500;\\S +0.1^  -0.05;}");
}

TEST_F(DimensionTool, TypedTextReplacesTheMeasuredValue)
{
    addLine(150, 100, 230, 160);
    send(cmd::AlignedDimension);
    leftClick(at(190, 130));
    leftClick(at(150, 100));
    leftClick(at(230, 160));
    moveTo(at(170, 170));
    // Written after the last move and directly before the right click, so the record must take the
    // field's text as it stands instead of measuring again; the measured value would be 100.
    frame->TextBarField(CLineTextBar::TextField)->Write("typed");
    rightClick(at(170, 170));
    EXPECT_EQ(last().str, "typed");
}

TEST_F(DimensionTool, AddToleranceTextAppendsTheToleranceToTheTextBarText)
{
    addLine(150, 120, 250, 120);
    send(cmd::DimensionMode);
    frame->TextBarField(CLineTextBar::UpperTolerance)->Write("+0.1");
    frame->TextBarField(CLineTextBar::LowerTolerance)->Write("-0.05");
    leftClick(at(150, 120));
    leftClick(at(250, 120));
    moveTo(at(200, 150));
    ASSERT_EQ(textBar(), "100");

    QMenu* menu = frame->findChild<QMenu*>("menu156");
    ASSERT_NE(menu, nullptr);
    // The menu is never opened on the screen, so the signal is sent by hand to let whatever
    // prepares the entries run before their state is read.
    emit menu->aboutToShow();
    QAction* add = nullptr;
    for (QAction* a : menu->actions())
        if (a->data().toInt() == cmd::AppendTolerance)
            add = a;
    ASSERT_NE(add, nullptr);
    // Triggering a disabled action does nothing, so without this check a disabled entry would only
    // show up as a wrong text further down.
    ASSERT_TRUE(add->isEnabled());
    add->trigger();
    const std::string expected = "100{\\H5.500;\\S +0.1^  -0.05;}";
    EXPECT_EQ(textBar(), expected);
    EXPECT_EQ(frame->TextBarField(CLineTextBar::TextField)->Text(), expected);
    // The text is the user's choice: the next moves keep it.
    moveTo(at(200, 160));
    EXPECT_EQ(textBar(), expected);
}

TEST_F(DimensionTool, RelativeCoordinateAtTheOriginReadsZero)
{
    // The origin is put on the very point that is picked, so both differences are zero and must
    // read as a plain 0 without sign or decimals.
    settings().OriginSettings.relativeOriginX = 180;
    settings().OriginSettings.relativeOriginY = 140;
    addLine(180, 140, 250, 200);
    send(cmd::RelativeCoordinateDimension);
    leftClick(at(180, 140));
    moveTo(at(220, 170));
    EXPECT_EQ(textBar(), "x0 y0");
}

TEST_F(DimensionTool, DiameterDoubleClicksCycleItsDirections)
{
    addCircle(230, 150, 20);
    send(cmd::DiameterDimension);
    leftClick(at(230, 170));
    // Pairs of dm_type and dm_diaDirection, one for each double click. The fourth leads back to
    // the ordinary diameter, so the cycle closes.
    const int expected[][2] = {{411, 1}, {411, 2}, {411, 3}, {41, 0}};
    for (const auto& e : expected) {
        doubleClick(at(230, 170));
        EXPECT_EQ(dm_type, e[0]);
        EXPECT_EQ(dm_diaDirection, e[1]);
        // No move follows the double clicks, so the text stays φ40 in each state; a move in kind
        // 411 would replace it with the plain linear measure.
        EXPECT_EQ(textBar(), "φ40");
    }
}

TEST_F(DimensionTool, RefusedPicks)
{
    // Collects the texts of the message boxes that the refused picks raise. The sizes are asserted
    // before each access, as indexing past the end would be undefined.
    platform::RecordingResponder boxes;
    // A reference click beside every figure.
    send(cmd::AlignedDimension);
    // The drawing has no figure yet at this point, so the reference pick has to fail. The tool
    // keeps waiting for a reference, which dm_Sel at 1 shows.
    leftClick(at(200, 200));
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "基準線　参照 ERROR　0 ");
    EXPECT_EQ(dm_Sel, 1);

    // Two parallel lines give no angle.
    addLine(150, 100, 250, 100);
    // Both lines are horizontal and 30 apart, so they have no common vertex. The second pick is
    // refused with a box, and no preview starts.
    addLine(150, 130, 250, 130);
    send(cmd::AngleDimension);
    leftClick(at(175, 100));
    leftClick(at(175, 130));
    ASSERT_EQ(boxes.texts().size(), 2u);
    EXPECT_EQ(boxes.texts()[1], "Sorry ERROR  81");
    EXPECT_EQ(fx_mMoveMous, 0);

    // The same point twice is not taken.
    send(cmd::HorizontalVerticalDimension);
    leftClick(at(150, 100));
    // This refusal comes through the status line and not a box. The first pick is kept, so
    // dm_count stays at 1 and another second point can follow.
    leftClick(at(150, 100));
    EXPECT_EQ(status(), " SamePoint2 Re-trial");
    EXPECT_EQ(dm_count, 1);
}

} // namespace
