// The minimum blank: the rectangle around the selection at one angle,
// and the dialog's search over a series of angles.
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cmath>

#include "core/CommandIds.h"
#include "edit/MinimumBlank.h"
#include "figure_edit_fixture.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// A 100 x 50 rectangle turned by deg about (cx, cy).
void rectangle(FigureEditTest& t, std::vector<int>& out, double cx, double cy, double deg,
               std::function<int(double, double, double, double)> add)
{
    const double a = deg * Pi / 180.0;
    // Turns a corner given relative to the centre by the angle, then moves it to (cx, cy).
    auto p = [&](double x, double y) {
        return std::pair{cx + x * std::cos(a) - y * std::sin(a), cy + x * std::sin(a) + y * std::cos(a)};
    };
    // The corners run in order round the rectangle, so that joining each to the next, with the
    // last wrapping to the first, gives a closed outline.
    const std::pair<double, double> c[4] = {p(-50, -25), p(50, -25), p(50, 25), p(-50, 25)};
    for (int k = 0; k < 4; ++k)
        out.push_back(add(c[k].first, c[k].second, c[(k + 1) % 4].first, c[(k + 1) % 4].second));
    (void)t;
}

// Tests measure either one angle directly through CLayoutBox or a series of angles through the
// CLayout dialog. Both work on the selected figures of the document.
class MinimumBlankTest : public FigureEditTest {
protected:
    static QPoint onCircle(double cx, double cy, double r, double deg)
    {
        return at(cx + r * std::cos(deg * Pi / 180.0), cy + r * std::sin(deg * Pi / 180.0));
    }
    // The centre (200, 150) is fixed and only the angle varies. The sides are selected at once
    // because the blank is taken around the selection.
    std::vector<int> addRectangle(double deg)
    {
        std::vector<int> sides;
        rectangle(*this, sides, 200, 150, deg,
                  [this](double x1, double y1, double x2, double y2) { return addLine(x1, y1, x2, y2); });
        for (int i : sides)
            doc->m_SelectFlags[i] = 1;
        return sides;
    }
    CLayoutBox boxAt(double angle, double gap, int flags = 0)
    {
        // The box gets raw pointers into the document's tables together with the count at this
        // moment, so build it after the figures are added, selected and masked.
        return CLayoutBox(nullptr, doc->m_Figures.data(), doc->m_DisplayFlags.data(),
                          doc->m_SelectFlags.data(), doc->m_MaskFlags.data(), doc->m_FigureCount,
                          doc->GetFigureCapacity(), angle, gap, flags);
    }
    SdLayoutSettings& ls() { return settings().LayoutSettings; }
};

TEST_F(MinimumBlankTest, AnAxisParallelRectangleWithAGap)
{
    addRectangle(0);
    CLayoutBox box = boxAt(0, 5);
    EXPECT_EQ(box.Compute(), 0);
    // The gap is added on both sides of each direction: 100 + 2 * 5 = 110 and 50 + 2 * 5 = 60,
    // hence the area 6600.
    EXPECT_NEAR(box.XSize(), 110.0, 1e-4);
    EXPECT_NEAR(box.YSize(), 60.0, 1e-4);
    EXPECT_NEAR(box.Area(), 6600.0, 1e-6);
}

TEST_F(MinimumBlankTest, ACircleOrAFullTurnArcGivesItsDiameterAndTwoGapsAtEveryAngle)
{
    // The last arc ends beyond 360 degrees, so a full turn has to be recognised from the sweep and
    // not from the angles 0 and 360. The expected size is the diameter 20 plus two gaps of 2, at
    // any angle.
    const struct {
        const char* name;
        double sa, ea;  // none: a circle
        bool circle;
    } shapes[] = {{"circle", 0, 0, true}, {"arc 0..360", 0, 360, false}, {"arc 30..390", 30, 390, false}};
    for (const auto& shape : shapes) {
        // Starts each shape on an empty table, so that the previous one cannot widen the box.
        doc->ClearFigures();
        const int c = shape.circle ? addCircle(100, 100, 10) : addArc(100, 100, 10, shape.sa, shape.ea);
        select({c});
        for (double angle : {0.0, 17.0, 45.0, 90.0}) {
            CLayoutBox box = boxAt(angle, 2);
            box.Compute();
            EXPECT_NEAR(box.XSize(), 24.0, 1e-4) << shape.name << " at " << angle;
            EXPECT_NEAR(box.YSize(), 24.0, 1e-4) << shape.name << " at " << angle;
        }
    }
}

TEST_F(MinimumBlankTest, ACircleTheTrimTurnedIntoAFullTurnArcKeepsItsBlank)
{
    doc->ClearFigures();
    GRAPH::SetScale(4.0);
    view->Redraw();
    const int c = addCircle(0, 0, 10);
    addLine(0, 0, 30, 0);
    // Trim 1: the line is cut back to the circle, which becomes an arc
    // of a full turn.
    send(cmd::Trim1);
    leftClick(at(25, 0));
    leftClick(onCircle(0, 0, 10, 90));
    QTest::mouseMove(view, at(25, 3));
    rightClick(at(25, 3));
    ASSERT_EQ(fig(c).type, FigureKind::Arc);
    // Only the sweep is checked, since the trim may start the full turn at another angle than 0.
    ASSERT_NEAR(fig(c).ea - fig(c).sa, 360.0, 1e-9);
    select({c});

    // The command below opens a modal dialog and returns only when it closes. The timer is
    // therefore queued first and fires inside the dialog's own event loop, where it fills the
    // fields, presses Go and accepts.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CLayout*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto edit = [&](int id) { return dialog->findChild<QLineEdit*>(QString::number(id)); };
        // Field 1239 is the start angle, 1240 the gap, 1241 the pitch and 1242 the number of
        // angles; button 1006 is Go. This run measures the single angle 0 with gap 2.
        edit(1239)->setText("0");
        edit(1240)->setText("2");
        edit(1242)->setText("1");
        dialog->findChild<QPushButton*>("1006")->click();
        dialog->accept();
    });
    send(cmd::OpenLayoutDialog);
    EXPECT_NEAR(ls().resultX, 24.0, 1e-4);
    EXPECT_NEAR(ls().resultY, 24.0, 1e-4);
    ASSERT_EQ(boxes.texts().size(), 1u);
    // Searching backwards from position 0 tests for a prefix, so the rest of the message is left
    // open.
    EXPECT_EQ(boxes.texts()[0].rfind("歩留まり　最適情報\n\n 角度 = 0.000\nXサイズ 24.000000\nYサイズ 24.000000", 0), 0u);
}

TEST_F(MinimumBlankTest, AnArcAcrossZeroDegreesReachesItsPointAtZero)
{
    // Both ends lie at x of about 109.85, but the arc bulges to 110 between them. A box around the
    // end points alone would have no width; the right one is about 0.15 by 3.47.
    const int arc = addArc(100, 100, 10, 350, 10);
    select({arc});
    CLayoutBox box = boxAt(0, 0);
    box.Compute();
    // From the chord at x = 100 + 10 cos 10 out to x = 110.
    EXPECT_NEAR(box.XSize(), 10.0 - 10.0 * std::cos(10.0 * Pi / 180.0), 1e-4);
    EXPECT_NEAR(box.YSize(), 20.0 * std::sin(10.0 * Pi / 180.0), 1e-4);
}

TEST_F(MinimumBlankTest, TextsAndMaskedFiguresDoNotCount)
{
    addRectangle(0);
    // The line is selected as well as masked, so only the mask can keep it out. Counting it or the
    // text at (-300, -300) would enlarge the plain 100 x 50 = 5000.
    const int far = addLine(500, 500, 510, 500);
    select({far});
    doc->m_MaskFlags[far] = 1;
    ZUKEI t{};
    t.type = FigureKind::Text;
    t.sx = -300;
    t.sy = -300;
    doc->AddFigure(&t, 0);
    select({doc->m_FigureCount});
    CLayoutBox box = boxAt(0, 0);
    box.Compute();
    EXPECT_NEAR(box.Area(), 5000.0, 1e-6);
}

TEST_F(MinimumBlankTest, TheSearchFindsTheAngleOfARotatedRectangleAndKeepsTheOptimum)
{
    addRectangle(30);
    const int count = doc->m_FigureCount;
    CLayout dialog(ls(), frame.get());
    dialog.show();
    auto edit = [&](int id) { return dialog.findChild<QLineEdit*>(QString::number(id)); };
    edit(1239)->setText("0");
    edit(1240)->setText("5");
    edit(1241)->setText("5");
    // Twelve angles from 0 in steps of 5 reach 55, so the rectangle's own angle of 30 is the
    // seventh. There the blank is 110 x 60 = 6600.
    edit(1242)->setText("12");
    dialog.OnGo();
    EXPECT_DOUBLE_EQ(dialog.BestAngle(), 30.0);
    EXPECT_NEAR(dialog.BestArea(), 6600.0, 1e-6);
    ASSERT_EQ(boxes.texts().size(), 2u);  // the optimum and the comparison
    EXPECT_EQ(boxes.texts()[0].rfind("歩留まり　最適情報\n\n 角度 = 30.000\n", 0), 0u);
    EXPECT_EQ(boxes.texts()[1].rfind("歩留り　比較情報\n\n", 0), 0u);
    EXPECT_EQ(doc->m_FigureCount, count);  // nothing appended while searching

    // Keeping the optimum appends its four sides once.
    boxes.clear();
    // Keeping the optimum sets the count to 1, so the next run measures just the start angle; that
    // is why the best angle, 30, is entered before Go.
    dialog.OnKeepOptimum();
    EXPECT_EQ(edit(1242)->text(), "1");
    edit(1239)->setText("30");
    dialog.OnGo();
    EXPECT_EQ(boxes.texts().size(), 1u);  // count 1: only the optimum
    ASSERT_EQ(doc->m_FigureCount, count + 4);
    EXPECT_EQ(ls().flags, 0);
    double total = 0;
    // Adds up the lengths of the four new sides, which must make the outline of the blank with its
    // gaps: 2 * (110 + 60) = 340.
    for (int k = 1; k <= 4; ++k)
        total += ncw_NcLength(&fig(count + k));
    EXPECT_NEAR(total, 2 * (110.0 + 60.0), 1e-6);
    // A later run of three angles measures them without appending; only
    // the optimum is appended again.
    edit(1242)->setText("3");
    // The angles are now 30, 35 and 40. Appending at each would add twelve sides instead of four.
    dialog.OnGo();
    EXPECT_EQ(doc->m_FigureCount, count + 8);
}

// A start angle, gap or pitch typed beyond a double or as no number is
// refused by Go, the field selected: nothing is measured and the kept
// optimum's sides are not appended. The same run with numbers appends
// them.
TEST_F(MinimumBlankTest, GoRefusesAFieldThatIsNotAFiniteNumber)
{
    addRectangle(30);
    const int count = doc->m_FigureCount;
    CLayout dialog(ls(), frame.get());
    dialog.show();
    auto edit = [&](int id) { return dialog.findChild<QLineEdit*>(QString::number(id)); };
    // Set once before the loop, so the request has to outlast the three refused runs. The accepted
    // case comes last because it appends sides, after which the unchanged count would no longer
    // hold.
    dialog.OnKeepOptimum();
    const struct {
        int field;
        const char* text;
        bool refused;
    } cases[] = {
        {1240, "1e999", true},
        {1239, "-1e999", true},
        {1241, "5,0", true},
        {1240, "5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Every round starts from three valid fields, so the one typed into below is the sole
        // reason for a refusal.
        edit(1239)->setText("30");
        edit(1240)->setText("5");
        edit(1241)->setText("5");
        // With the old text selected, the typed keys replace it, and the input passes through the
        // field's own key handling, unlike setText.
        edit(c.field)->selectAll();
        QTest::keyClicks(edit(c.field), c.text);
        boxes.clear();
        QTest::mouseClick(dialog.findChild<QPushButton*>("1006"), Qt::LeftButton);
        if (!c.refused) {
            EXPECT_EQ(doc->m_FigureCount, count + 4);
            continue;
        }
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{"数値を入力してください。"});
        // Shows two things at once: the refused text is left as typed, and the whole of it is
        // selected for retyping.
        EXPECT_EQ(edit(c.field)->selectedText().toStdString(), c.text);
        EXPECT_EQ(doc->m_FigureCount, count);
    }
}

TEST_F(MinimumBlankTest, TheCountIsLimitedToThirtyAndThePitchIsChecked)
{
    const int c = addCircle(100, 100, 10);
    select({c});
    CLayout dialog(ls(), frame.get());
    dialog.show();
    auto edit = [&](int id) { return dialog.findChild<QLineEdit*>(QString::number(id)); };
    // Three is accepted without a message and stays in force when 31 is refused below.
    edit(1242)->setText("3");
    dialog.OnChangeCount();
    EXPECT_TRUE(boxes.texts().empty());
    edit(1242)->setText("31");
    dialog.OnChangeCount();
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "回数設定範囲\n\n  1 < 回数 <30  で入力してください");
    boxes.clear();
    dialog.OnGo();  // still three angles
    // Two messages, the optimum and the comparison, mean that more than one angle was measured.
    EXPECT_EQ(boxes.texts().size(), 2u);

    boxes.clear();
    // Half a degree lies below the lower limit named in the message.
    edit(1241)->setText("0.5");
    dialog.OnChangePitch();
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "ピッチ角度設定範囲\n\n  1 < pitch <45  で入力してください");
}

} // namespace
