// Attribute, height, spline, lock and group commands of the figure menu,
// and the perimeter of the selection.
#include "core/CommandIds.h"
#include "core/CommandModes.h"
#include "edit/AttributeCommands.h"
#include "platform/numbers.h"
#include "figure_edit_fixture.h"

namespace {

class AttributeTest : public FigureEditTest {
protected:
    // The tests expect these values in the figures after a command, or expect them unchanged when
    // a command must not touch them.
    void SetUp() override
    {
        FigureEditTest::SetUp();
        auto& ca = settings().CurrentAttributes;
        ca.grLstyle = 2;
        ca.grLwidth = 3;
        ca.grLlayer = 44;
        ca.grLcolr = 0x0000FF;
        ca.ZHeight = -7.5;
    }
    // A spline is a chain of separate figures: one SplineFirst, then SplinePoint figures directly
    // behind it. Adding another SplinePoint right after this call makes the chain longer.
    int addSpline(double x1, double y1, double x2, double y2)
    {
        ZUKEI a{};
        a.type = FigureKind::SplineFirst;
        a.sx = x1;
        a.sy = y1;
        doc->AddFigure(&a, 0);
        // Figures are numbered from 1, so the count just after AddFigure is the index of the new
        // figure. The second point is then at first + 1.
        const int first = doc->m_FigureCount;
        ZUKEI b{};
        b.type = FigureKind::SplinePoint;
        b.sx = x2;
        b.sy = y2;
        doc->AddFigure(&b, 0);
        return first;
    }
};

TEST_F(AttributeTest, ChangeAttributeSetsLinesAndSplinePointsAndDeselectsEverything)
{
    const int line = addLine(20, 20, 30, 20);
    const int spline = addSpline(40, 40, 50, 45);
    ZUKEI t{};
    t.type = FigureKind::Text;
    t.sx = 60;
    t.sy = 60;
    doc->AddFigure(&t, 0);
    const int text = doc->m_FigureCount;
    // These are copies on purpose. fig() returns a reference into the document, which would show
    // the changed values and make the comparison pass by itself.
    const ZUKEI textBefore = fig(text);
    const ZUKEI firstBefore = fig(spline);
    select({line, spline, spline + 1, text});
    send(cmd::ChangeAttribute);
    EXPECT_EQ(fig(line).ltype, 2);
    EXPECT_EQ(fig(line).lwidth, 3);
    EXPECT_EQ(fig(line).layer, 44);
    EXPECT_EQ(fig(line).color, 0x0000FFu);
    EXPECT_DOUBLE_EQ(fig(line).sz, -7.5);
    EXPECT_EQ(fig(spline + 1).layer, 44);
    EXPECT_EQ(fig(spline).layer, firstBefore.layer);  // the chain's first point keeps its own
    EXPECT_EQ(fig(text).layer, textBefore.layer);
    EXPECT_EQ(fig(text).color, textBefore.color);
    // The selection is cleared for the figures the command left unchanged as well, the text and
    // the first spline point.
    for (int i : {line, spline, spline + 1, text})
        EXPECT_EQ(doc->m_SelectFlags[i], 0);
    EXPECT_EQ(status(), "Ok    Change Attribute");
}

TEST_F(AttributeTest, GetAttributeTakesThePickedFigureAndReturnsToThePreviousCommand)
{
    const int line = addLine(20, 20, 60, 20);
    fig(line).ltype = 4;
    fig(line).lwidth = 1;
    fig(line).layer = 9;
    fig(line).color = 0x00FF00;
    fig(line).sz = 3.0;
    // The pick has to return to the command that was active before it, so a known one is set
    // first.
    qelCADCommandFlg = mode::Line;
    send(cmd::GetAttribute);
    ASSERT_EQ(qelCADCommandFlg, GetAttributePickCode);
    // A click on an empty place also ends the pick and leaves the current attributes as they were.
    // The command must therefore be sent again before the second click.
    leftClick(at(200, 200));  // nothing there
    EXPECT_EQ(qelCADCommandFlg, mode::Line);
    EXPECT_EQ(settings().CurrentAttributes.grLlayer, 44);

    send(cmd::GetAttribute);
    leftClick(at(40, 20));
    const auto& ca = settings().CurrentAttributes;
    EXPECT_EQ(ca.grLstyle, 4);
    EXPECT_EQ(ca.grLwidth, 1);
    EXPECT_EQ(ca.grLlayer, 9);
    EXPECT_EQ(ca.grLcolr, 0x00FF00u);
    // The figure has the height 3.0, so -7.5 shows that the setting was kept.
    EXPECT_DOUBLE_EQ(ca.ZHeight, -7.5);  // the height is not taken
    EXPECT_EQ(qelCADCommandFlg, mode::Line);
    EXPECT_EQ(status(), "Ok    Get Attribute");
}

TEST_F(AttributeTest, ChangeHeightSetsSelectedLinesArcsAndCircles)
{
    const int line = addLine(20, 20, 30, 20);
    const int circle = addCircle(50, 50, 5);
    const int other = addLine(20, 30, 30, 30);
    // The height is set by hand so that the check below does not depend on what addLine stores.
    fig(other).sz = 0.0;
    select({line, circle});
    send(cmd::ChangeHeight);
    EXPECT_DOUBLE_EQ(fig(line).sz, -7.5);
    EXPECT_DOUBLE_EQ(fig(circle).sz, -7.5);
    EXPECT_DOUBLE_EQ(fig(other).sz, 0.0);
    EXPECT_EQ(doc->m_SelectFlags[line], 0);
    EXPECT_EQ(status(), "Ok    Change Hight Attribute");
}

// The test selects nothing; the command finds the chains in the document itself.
TEST_F(AttributeTest, SplineToLineConvertsOnlyTwoPointChains)
{
    const int two = addSpline(20, 20, 30, 25);
    const int three = addSpline(40, 40, 50, 45);
    ZUKEI c{};
    c.type = FigureKind::SplinePoint;
    c.sx = 60;
    c.sy = 40;
    doc->AddFigure(&c, 0);
    // The answer serves one message box. The second send has none waiting, and the responder's own
    // reply lets the command go on.
    boxes.answer(platform::MbResult::Cancel);
    send(cmd::SplineToLine);
    EXPECT_EQ(fig(two).type, FigureKind::SplineFirst);

    send(cmd::SplineToLine);
    ASSERT_EQ(boxes.texts().back(), "SpLine要素をLine要素に変換します");
    EXPECT_EQ(fig(two).type, FigureKind::Line);
    EXPECT_POINT(fig(two).ex, fig(two).ey, 30, 25);
    // The second point stays in its place with its kind negated, so the indices of the figures
    // behind it do not move and the longer chain is still found at its old index.
    EXPECT_EQ(fig(two + 1).type, -FigureKind::SplinePoint);
    EXPECT_EQ(fig(three).type, FigureKind::SplineFirst);
    EXPECT_EQ(fig(three + 1).type, FigureKind::SplinePoint);
}

// before and after are whole values of flag1, so a case also shows that the other bits stay as
// they were.
struct FlagCase {
    // The name becomes part of the gtest name, so it must be unique and consist of letters and
    // digits.
    const char* name;
    int command;
    const char* question;
    unsigned before;
    unsigned after;
};
// The fixture already derives from the gtest Test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AttributeFlags : public AttributeTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(AttributeFlags, SetOrClearTheBitOfDisplayedSelectedFiguresAfterOk)
{
    const FlagCase& c = GetParam();
    const int shown = addLine(20, 20, 30, 20);
    const int hidden = addLine(20, 30, 30, 30);
    fig(shown).flag1 = fig(hidden).flag1 = c.before;
    // The hidden line is selected but not displayed. The command must pass over it and leave it
    // selected, even when the question is accepted.
    doc->m_DisplayFlags[hidden] = 0;
    select({shown, hidden});

    // After Cancel both the bits and the selection must be intact, since the second send works on
    // that same selection.
    boxes.answer(platform::MbResult::Cancel);
    send(c.command);
    EXPECT_EQ(fig(shown).flag1, c.before);
    EXPECT_EQ(doc->m_SelectFlags[shown], 1);

    send(c.command);
    EXPECT_EQ(boxes.texts().back(), c.question);
    EXPECT_EQ(fig(shown).flag1, c.after);
    EXPECT_EQ(doc->m_SelectFlags[shown], 0);
    EXPECT_EQ(fig(hidden).flag1, c.before);
    EXPECT_EQ(doc->m_SelectFlags[hidden], 1);
}

// Locking uses the bit 0x04 and grouping the bit 0x08: lock turns 0x01 into 0x05, unlock 0x0D into
// 0x09, group 0x00 into 0x08 and ungroup 0x0C into 0x04.
INSTANTIATE_TEST_SUITE_P(
    Commands, AttributeFlags,
    ::testing::Values(FlagCase{"lock", cmd::LockSelection, "選択図形の編集禁止を行います", 0x01, 0x05},
                      FlagCase{"unlock", cmd::UnlockSelection, "選択図形の編集禁止の解除を行います", 0x0D, 0x09},
                      FlagCase{"group", cmd::GroupSelection, "選択図形のグループ化を行います", 0x00, 0x08},
                      FlagCase{"ungroup", cmd::UngroupSelection, "選択図形のグループ化の解除を行います", 0x0C, 0x04}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FigureEditTest, PerimeterOfASquareAndACircleBecomesTheTextOfTheTextTool)
{
    const int a = addLine(20, 20, 30, 20);
    addLine(30, 20, 30, 30);
    addLine(30, 30, 20, 30);
    addLine(20, 30, 20, 20);
    const int masked = addLine(50, 50, 90, 50);
    select({a, a + 1, a + 2, a + 3, masked});
    // The masked line is selected too but must not count. It is 40 long, so including it would
    // give 5 figures and 80 mm instead of 4 and 40 mm.
    doc->m_MaskFlags[masked] = 1;
    send(cmd::SelectionPerimeter);
    ASSERT_EQ(boxes.texts().size(), 1u);  // no duplicate search question first
    EXPECT_EQ(boxes.texts().back(), "選択図形数　= 4\n\n図形周長    =  40.0000 mm");
    EXPECT_EQ(settings().TextStyle.CurrentText, "40.000000");
    EXPECT_EQ(doc->m_SelectFlags[a], 1);

    // The square is still selected, so the circle adds to it: 5 figures and 40 + 2 * 5 * pi, about
    // 71.4159 mm.
    const int circle = addCircle(60, 60, 5);
    select({circle});
    send(cmd::SelectionPerimeter);
    EXPECT_EQ(boxes.texts().back(),
              platform::formatC("選択図形数　= 5\n\n図形周長    =  %7.4f mm", 40.0 + 10 * 3.14159265358979323846));

    // Index 0 is no figure, so the loop runs from 1 up to and including the count.
    for (int i = 1; i <= doc->m_FigureCount; ++i)
        doc->m_SelectFlags[i] = 0;
    send(cmd::SelectionPerimeter);
    // An empty selection still gets its message, with zeros. The width of 7 pads 0.0000 by one
    // space, hence three spaces after the equals sign.
    EXPECT_EQ(boxes.texts().back(), "選択図形数　= 0\n\n図形周長    =   0.0000 mm");
}

} // namespace
