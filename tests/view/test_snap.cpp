// Picking and snapping in the real view: the nearest figures, the snap to
// an end point and to the crossing of two figures, the hover feedback and
// the origin clicks.
#include <cmath>

#include "frame/InputBar.h"
#include "platform/messagebox.h"
#include "view_fixture.h"
#include "test_param_name.h"
#include "core/CommandModes.h"

namespace {

class SnapTest : public ViewTest {};

TEST_F(SnapTest, PressNearALineEndStartsExactlyAtThatEnd)
{
    addLine(120, 120, 180, 160);
    view->Redraw();
    qelCADCommandFlg = mode::Line;
    const int before = doc->m_FigureCount;
    // One pixel off the end, well within the pick tolerance.
    const QPoint nearEnd = at(180, 160) + QPoint(1, 1);
    const QPoint b = at(260, 120);
    leftDrag(nearEnd, b);
    ASSERT_EQ(doc->m_FigureCount, before + 1);
    EXPECT_DOUBLE_EQ(last().sx, 180.0);
    EXPECT_DOUBLE_EQ(last().sy, 160.0);
    EXPECT_DOUBLE_EQ(last().ex, worldX(b));
    EXPECT_EQ(last().type, FigureKind::Line);
    EXPECT_EQ(aline, 0);  // the end snap leaves no reference figure
}

TEST_F(SnapTest, PressNearACrossingStartsAtTheIntersection)
{
    addLine(120, 120, 200, 200);
    addLine(120, 200, 200, 120);
    view->Redraw();
    qelCADCommandFlg = mode::Line;
    const int before = doc->m_FigureCount;
    leftDrag(at(160, 160) + QPoint(2, -1), at(260, 130));
    ASSERT_EQ(doc->m_FigureCount, before + 1);
    EXPECT_NEAR(last().sx, 160.0, 1e-9);
    EXPECT_NEAR(last().sy, 160.0, 1e-9);
}

TEST_F(SnapTest, OneFigureAwayFromItsEndsSnapsNothing)
{
    const int line = addLine(120, 150, 220, 150);
    view->Redraw();
    qelCADCommandFlg = mode::Line;
    const QPoint p = at(170, 150) + QPoint(0, 1);
    int nearest = 0, second = 0;
    view->FindNearestFigures(p.x(), p.y(), &nearest, &second);
    EXPECT_EQ(nearest, line);
    EXPECT_EQ(second, 0);
    double wx = 0.0, wy = 0.0;
    EXPECT_EQ(view->SnapPickPoint(p.x(), p.y(), 1, &nearest, &second, &wx, &wy), 0);
    EXPECT_DOUBLE_EQ(wx, worldX(p));
    EXPECT_DOUBLE_EQ(wy, worldY(p));
    EXPECT_EQ(nearest, line);
}

struct PickCase {
    const char* name;
    double d1, d2, d3;  // offsets of three parallel lines from the pointer
    int nearest, second;  // 1-based among the three, 0 none
};

class PickerOrder : public ViewTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickerOrder, KeepsTheTwoNearestInTableOrderOnTies)
{
    // At a scale of 0.5 the tolerance is leg1 millimetres (4).
    GRAPH::SetScale(0.5);
    GRAPH::SetViewportSize(250, 450);  // pixel (400, 300) is (300, 300)
    const PickCase& c = GetParam();
    const double px = gs_Absx(400);
    const double py = gs_Absy(300);
    const int base = doc->m_FigureCount;
    for (double d : {c.d1, c.d2, c.d3})
        addLine(px - 50, py + d, px + 50, py + d);
    int nearest = -1, second = -1;
    view->FindNearestFigures(400, 300, &nearest, &second);
    EXPECT_EQ(nearest, c.nearest ? base + c.nearest : 0);
    EXPECT_EQ(second, c.second ? base + c.second : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, PickerOrder,
    ::testing::Values(PickCase{"MiddleNearest", 3.0, 2.0, 3.5, 2, 1},
                      PickCase{"TieKeepsEarlier", 2.0, -2.0, 9.0, 1, 2},
                      PickCase{"BeyondTolerance", 4.5, 6.0, 9.0, 0, 0}),
    testparam::CaseName());

TEST_F(SnapTest, HiddenFiguresAreNeverPicked)
{
    const int line = addLine(120, 150, 220, 150);
    doc->m_DisplayFlags[line] = 0;
    const QPoint p = at(170, 150);
    int nearest = -1, second = -1;
    view->FindNearestFigures(p.x(), p.y(), &nearest, &second);
    EXPECT_EQ(nearest, 0);
}

TEST_F(SnapTest, HoverNearAnEndShowsFeedbackButBuildsNothing)
{
    addLine(120, 120, 180, 160);
    view->Redraw();
    qelCADCommandFlg = mode::Line;
    const int before = doc->m_FigureCount;
    const QImage clean = view->WindowImage().copy();
    QTest::mouseMove(view, at(100, 250));
    QTest::mouseMove(view, at(180, 160) + QPoint(1, 0));
    EXPECT_EQ(doc->m_FigureCount, before);
    EXPECT_NE(view->WindowImage(), clean);  // highlight and tag
    // The snapped end shows in the relative coordinates.
    ASSERT_NE(frame->InputField(CInputBar::Relative), nullptr);
    EXPECT_EQ(frame->InputField(CInputBar::Relative)->Text(),
              "Relative   180.0000    160.0000");
}

TEST_F(SnapTest, RelativeOriginNeedsTwoFiguresOrASnap)
{
    platform::RecordingResponder boxes;
    beforeCommandFlg = mode::Line;
    qelCADCommandFlg = mode::RelativeOrigin;
    leftClick(at(250, 250));  // nothing there
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], " 原点の設定は完了していません　　２図形を参照してください");
    EXPECT_EQ(qelCADCommandFlg, mode::RelativeOrigin);

    // With usr12 bit 3 an end snap on a single line is enough.
    auto& w = settings().OptionWords[12];
    w = static_cast<std::uint16_t>(gs_BitSetNo(w, 3, 1));
    addLine(120, 120, 180, 160);
    view->Redraw();
    const int figures = doc->m_FigureCount;
    leftClick(at(180, 160));
    EXPECT_EQ(qelCADCommandFlg, mode::Line);
    // The release of that click draws no line in the mode it returned to.
    EXPECT_EQ(doc->m_FigureCount, figures);
    EXPECT_DOUBLE_EQ(settings().OriginSettings.relativeOriginX, 180.0);
    EXPECT_DOUBLE_EQ(settings().OriginSettings.relativeOriginY, 160.0);
    EXPECT_EQ(status(), " Set Relative Origin");
}

TEST_F(SnapTest, SelectByAttributeNeedsAPickedFigure)
{
    const int line = addLine(120, 150, 220, 150);
    view->Redraw();
    qelCADCommandFlg = mode::AttributeSelect;
    leftClick(at(300, 250));  // nothing there
    for (int i = 1; i <= doc->m_FigureCount; ++i)
        EXPECT_EQ(doc->m_SelectFlags[i], 0) << i;
    leftClick(at(170, 150));
    EXPECT_EQ(doc->m_SelectFlags[line], 1);
}

TEST_F(SnapTest, NormalArcOnACircleLeavesNoCandidateToCommit)
{
    platform::RecordingResponder boxes;
    // On a line the four normal arcs wait for the right button.
    addLine(120, 220, 220, 220);
    view->Redraw();
    qelCADCommandFlg = mode::NormalArc;
    leftClick(at(215, 220));
    EXPECT_EQ(fx_mSelect, 1);
    EXPECT_EQ(m_CulCandidates[4].kind, 2);

    // A circle gives none: the step is marked as the normal arc's step
    // always is, and the line's arcs are gone.
    fx_mSelect = 0;  // as a commit leaves it
    addCircle(200, 150, 20);
    view->Redraw();
    leftClick(at(220, 150));
    EXPECT_EQ(fx_mSelect, 1);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(m_CulCandidates[i].kind, 0) << i;
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "法線円弧  基準図形　選択エラー");
}

TEST_F(SnapTest, TextFinderTakesTheNearestShownTextWithinTen)
{
    auto addText = [&](double x, double y) {
        ZUKEI t{};
        gs_SetDxfLine_txt(&t, x, y, 5.0, 0, 0, 0.0, 0.0, 0);
        doc->AddFigure(&t, 0);
        return doc->m_FigureCount;
    };
    addText(150, 150);  // 13 from the pointer
    const int near = addText(160, 150);
    const QPoint p = at(163, 150);
    auto find = [&] {
        return view->FindNearestText(doc->m_Figures.data(), doc->m_DisplayFlags.data(),
                                     doc->m_SelectFlags.data(), doc->m_MaskFlags.data(),
                                     doc->m_FigureCount, p.x(), p.y());
    };
    EXPECT_EQ(find(), near);
    doc->m_MaskFlags[near] = 1;
    EXPECT_EQ(find(), 0);
    doc->m_MaskFlags[near] = 0;
    doc->m_DisplayFlags[near] = 0;
    EXPECT_EQ(find(), 0);
}

TEST_F(SnapTest, GridSnapOnlyInDrawingCommands)
{
    auto& g = settings().GridSettings;
    g.used = 1;
    g.pitchX = g.pitchY = 10.0;
    qelCADCommandFlg = mode::Line;
    const QPoint p = at(153, 148);
    int nearest = 0, second = 0;
    double wx = 0.0, wy = 0.0;
    view->SnapPickPoint(p.x(), p.y(), 1, &nearest, &second, &wx, &wy);
    EXPECT_NEAR(wx, 150.0, 1e-9);
    EXPECT_NEAR(wy, 150.0, 1e-9);
    EXPECT_EQ(status(), " Grid On　Ｆ9　push");
    EXPECT_EQ(g.used, 1);

    qelCADCommandFlg = mode::AttributeSelect;
    view->SnapPickPoint(p.x(), p.y(), 1, &nearest, &second, &wx, &wy);
    EXPECT_EQ(g.used, 0);
    EXPECT_DOUBLE_EQ(wx, worldX(p));
}

} // namespace
