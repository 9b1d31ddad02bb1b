// Mouse and key input of the real view: the exclusive-or rubber band, the
// print frame, the move filter, wheel zoom and pan, the right-drag
// gestures, the function keys and the Esc undo.
#include <cmath>

#include "core/CommandIds.h"
#include "core/CommandModes.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "edit/CornerRTool.h"
#include "view_fixture.h"
#include "test_param_name.h"

namespace {

// Drives the view with Qt mouse, wheel and key events and then compares images, the shared command
// state or the figure count. A rubber band lies on the window image only, while the back buffer
// holds the picture without it, so an expected image is a copy of the buffer with the band drawn
// on top, and a window equal to the buffer means that no band is left. The command mode and typed
// text are globals and settings that must be set before the gesture reads them.
class InputTest : public ViewTest {
protected:
    // The back buffer with the rubber pen's exclusive-or line from a to b:
    // what the window must show while the band runs from a to b.
    QImage bufferWithBand(QPoint a, QPoint b)
    {
        // A deep copy, so the line below is drawn on the picture as it stands now and the view's
        // own buffer stays unchanged.
        QImage expected = view->BackBuffer()->image().copy();
        platform::DrawContext dc(expected);
        dc.setRasterMode(platform::RasterMode::Xor);
        // Must equal the view's band pen in every field: with exclusive-or, another colour or
        // width gives other pixels and the image comparison fails.
        dc.selectPen(platform::Pen{0, 1, 0x999999});
        gs_line1(&dc, a.x(), a.y(), b.x(), b.y());
        return expected;
    }
    const QImage& window() const { return view->WindowImage(); }
    const QImage& buffer() const { return view->BackBuffer()->image(); }
};

TEST_F(InputTest, RubberBandLeavesNoTraceBehind)
{
    qelCADCommandFlg = mode::Line;
    const QPoint a = at(150, 150);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, a);
    QTest::mouseMove(view, at(200, 200));
    // The second move has to take the first band off before it draws its own; a leftover from the
    // first would show up in the comparison below.
    QTest::mouseMove(view, at(250, 160));
    // Only the band to the pointer is on the window, once.
    EXPECT_EQ(window(), bufferWithBand(a, at(250, 160)));
    QTest::mouseMove(view, at(240, 120));
    EXPECT_EQ(window(), bufferWithBand(a, at(240, 120)));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at(240, 120));
    // The buffer is read after the release, so a figure added by the drag is in both images and
    // only a leftover band could make them differ.
    EXPECT_EQ(window(), buffer());
}

TEST_F(InputTest, DragAlongThePressRowStillShowsTheBand)
{
    qelCADCommandFlg = mode::Line;
    const QPoint a = at(150, 150);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, a);
    // 40 pixels in x and none in y: movement along one axis alone has to count as a drag.
    QTest::mouseMove(view, a + QPoint(40, 0));
    EXPECT_EQ(window(), bufferWithBand(a, a + QPoint(40, 0)));
    // Within a few pixels of the press nothing happens.
    QTest::mouseMove(view, a + QPoint(2, 2));
    // The filter measures from the press point, not from the last position: the pointer has just
    // jumped back 38 pixels, yet the band still ends at the old point.
    EXPECT_EQ(window(), bufferWithBand(a, a + QPoint(40, 0)));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, a + QPoint(40, 0));
}

TEST_F(InputTest, RectangleBandOfAngleZeroIsTheAxisBox)
{
    qelCADCommandFlg = mode::Rectangle;
    const QPoint a = at(150, 150);
    const QPoint b = at(230, 200);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, a);
    QTest::mouseMove(view, at(200, 230));
    QTest::mouseMove(view, b);
    // Stops the test if the drag is in another band state, because the image built below is drawn
    // for this one.
    ASSERT_EQ(m_flgraver, 12);
    QImage expected = buffer().copy();
    {
        // The context's life ends with this block, before setPixel changes single pixels of the
        // same image.
        platform::DrawContext dc(expected);
        dc.setRasterMode(platform::RasterMode::Xor);
        dc.selectPen(platform::Pen{0, 1, 0x999999});
        gs_rectangle(&dc, a.x(), a.y(), b.x(), b.y());
    }
    // The band is four separate exclusive-or sides, so the corner pixel
    // where two sides meet is inverted twice and shows the picture.
    for (const QPoint c : {a, b, QPoint(a.x(), b.y()), QPoint(b.x(), a.y())})
        expected.setPixel(c, buffer().pixel(c));
    EXPECT_EQ(window(), expected);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, b);
}

TEST_F(InputTest, PrintFrameShowsOneFrameAtThePointer)
{
    view->RegisterDisplayCommands();
    ASSERT_TRUE(frame->SendCommand(cmd::PrintPosition));
    QTest::mouseMove(view, QPoint(300, 250));
    const QPoint p(360, 280);
    QTest::mouseMove(view, p);
    QImage expected = buffer().copy();
    {
        // No raster mode is set here, unlike for the bands: the frame is expected in the context's
        // default mode, so the first frame cannot be assumed to vanish by being drawn twice.
        platform::DrawContext dc(expected);
        dc.selectPen(platform::Pen{0, 1, 0x999999});
        // The frame is centred on the pointer, 240 by 160 pixels: for (360, 280) it runs from
        // (240, 200) to (480, 360).
        gs_rectangle(&dc, p.x() - 120, p.y() - 80, p.x() + 120, p.y() + 80);
    }
    EXPECT_EQ(window(), expected);
}

TEST_F(InputTest, ThreePointPreviewShowsOnceForThePointer)
{
    qelCADCommandFlg = mode::Circle;
    leftDrag(at(150, 150), at(190, 150));  // first stage: the pair is kept
    ASSERT_EQ(pflg, 1);
    const QPoint q1 = at(170, 190);
    const QPoint q2 = at(175, 195);
    QTest::mouseMove(view, q1);
    QTest::mouseMove(view, q2);
    QImage expected = buffer().copy();
    platform::DrawContext dc(expected);
    dc.setRasterMode(platform::RasterMode::Xor);
    dc.selectPen(platform::Pen{0, 1, 0x999999});
    // Takes only the pointer; the other two points come from the pair kept by the first drag, so
    // this must run while that stage is still pending.
    DrawThreePointCirclePreview(&dc, q2);
    EXPECT_EQ(window(), expected);
}

// Two points lie on a common circle of radius r only if they are at most 2r apart. With radius 5
// the limit is 10: at distance 8 the half chord is 4 and the centre lies 3 from the chord, at 12
// the half chord of 6 is already longer than the radius.
struct RadiusBandCase {
    const char* name;
    double distance;  // from the press point, millimetres
    bool circle;      // a circle of radius 5 passes through both points
};

class RadiusBand : public InputTest, public ::testing::WithParamInterface<RadiusBandCase> {};

TEST_P(RadiusBand, ShowsTheCircleOfTheTypedRadiusOnlyWhereOneExists)
{
    qelCADCommandFlg = mode::Circle;
    settings().CommandInputs.inputText = "5";
    const QPoint a = at(150, 150);
    // Measured from the world position of the pixel a, not from 150, because at() yields whole
    // pixels and the press may lie slightly off the round value.
    const QPoint b = at(worldX(a) + GetParam().distance, worldY(a));
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, a);
    QTest::mouseMove(view, b);
    QImage expected = buffer().copy();
    // Without a circle the expected image stays the bare buffer, so a plain line shown in its
    // place would fail too.
    if (GetParam().circle) {
        platform::DrawContext dc(expected);
        dc.setRasterMode(platform::RasterMode::Xor);
        dc.selectPen(platform::Pen{0, 1, 0x999999});
        DrawRadiusCirclePreview(&dc, a, b, 5.0);
    }
    EXPECT_EQ(window(), expected);
    // Guards the comparison above, which would also pass if the preview drew nothing in both
    // images.
    EXPECT_EQ(window() != buffer(), GetParam().circle);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, b);
}

INSTANTIATE_TEST_SUITE_P(Distances, RadiusBand,
                         ::testing::Values(RadiusBandCase{"Beyond10", 12.0, false},
                                           RadiusBandCase{"Within10", 8.0, true}),
                         testparam::CaseName());

TEST_F(InputTest, TheEndOfABandInksTheSurfaceOnlyWithTheGridOff)
{
    const QPoint a = at(150, 150);
    const QPoint b = at(250, 190);
    for (const int grid : {1, 0}) {
        SCOPED_TRACE(grid);
        settings().GridSettings.used = grid;
        // Brings the surface up to date with the new grid setting before it is copied, so a later
        // difference comes from the end of the band alone.
        view->Redraw();
        const QImage surface = m_DrawDC->image().copy();
        // The band state and its two points are set by hand, as a drag would leave them, so that
        // EndRubberBand can be tested without mouse events.
        m_flgraver = 1;
        view->m_ptPress = a;
        view->m_ptLast = b;
        view->EndRubberBand(b.x(), b.y());
        EXPECT_EQ(m_DrawDC->image() == surface, grid == 1);
        const QPoint mid = (a + b) / 2;
        bool inked = false;
        // The midpoint is rounded to whole pixels and the line's own rounding may put it one row
        // higher or lower, so three rows are searched for the current line colour.
        for (int dy = -1; dy <= 1; ++dy)
            inked = inked || m_DrawDC->pixel(mid.x(), mid.y() + dy) == settings().CurrentAttributes.grLcolr;
        EXPECT_EQ(inked, grid == 0);
        EXPECT_EQ(window(), m_DrawDC->image());
        EXPECT_EQ(fx_mStPos, 0);
    }
}

TEST_F(InputTest, CtrlReleaseOnlyDoesTheDefault)
{
    qelCADCommandFlg = mode::Line;
    const int before = doc->m_FigureCount;
    // The same kind of drag without Ctrl adds one line, as the Line case of EscUndo shows, so an
    // unchanged count is the effect of the modifier.
    leftDrag(at(150, 150), at(250, 190), Qt::ControlModifier);
    EXPECT_EQ(doc->m_FigureCount, before);
}

// One wheel notch is a delta of 120, positive when turned forward. The factor is what one acting
// notch multiplies the scale by; 1.0 means that the scale stays as it is.
struct WheelCase {
    const char* name;
    double scale;
    int delta;
    double factor;
};

class WheelZoom : public InputTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelZoom, ActsOnEverySecondNotchAboutTheViewCentre)
{
    const WheelCase& c = GetParam();
    GRAPH::SetScale(c.scale);
    view->m_ptOriginOffset = QPoint(5, -7);  // a small offset zooms too
    // The wheel acts on every second notch by toggling this flag, so clearing it makes the next
    // notch the acting one.
    view->m_bMoved = 0;
    const QPoint centre = view->m_ptViewCentre;
    const QPoint pointer = at(150, 150);

    wheel(c.delta, Qt::ControlModifier, pointer);  // toggles the flag on: acts
    EXPECT_NEAR(gs_Getgscale(), c.scale * c.factor, 1e-9);
    // The offset is scaled about the view centre and rounded half away from zero, whatever the
    // pointer position: with factor 1.1, 5 becomes 5.5 and then 6, and -7 becomes -7.7 and then
    // -8.
    EXPECT_EQ(view->m_ptOriginOffset,
              QPoint(static_cast<int>(std::round(5 * c.factor)),
                     static_cast<int>(std::round(-7 * c.factor))));
    EXPECT_EQ(status(), platform::formatC("%5.3f X%d Y%d ", gs_Getgscale(),
                                          view->m_ptOriginOffset.x(), view->m_ptOriginOffset.y()));
    const double after = gs_Getgscale();
    wheel(c.delta, Qt::ControlModifier, pointer);  // the second notch rests
    EXPECT_DOUBLE_EQ(gs_Getgscale(), after);
    // The screen origin is the view centre plus the offset.
    int ox = 0, oy = 0;
    gs_Getgpram(&ox, &oy);
    EXPECT_EQ(QPoint(ox, oy), centre + view->m_ptOriginOffset);
}

// The scales go from 2.0 to 1.8, from 200 to 40 and from 2.0 to 2.2, while 0.1 forward and 120
// backward stay. Each limit is tried with one value beyond it, not at the limit itself.
INSTANTIATE_TEST_SUITE_P(Notches, WheelZoom,
                         ::testing::Values(WheelCase{"Forward", 2.0, 120, 0.9},
                                           WheelCase{"ForwardAbove150", 200.0, 120, 0.2},
                                           WheelCase{"ForwardBelowPoint2", 0.1, 120, 1.0},
                                           WheelCase{"Backward", 2.0, -120, 1.1},
                                           WheelCase{"BackwardAbove110", 120.0, -120, 1.0}),
                         testparam::CaseName());

TEST_F(InputTest, PlainWheelNeitherZoomsNorPans)
{
    const double scale = gs_Getgscale();
    const QPoint offset = view->m_ptOriginOffset;
    // Makes the coming notch one that would act; otherwise the test could pass merely because the
    // notch was due to rest.
    view->m_bMoved = 0;
    wheel(120, Qt::NoModifier, at(150, 150));
    EXPECT_DOUBLE_EQ(gs_Getgscale(), scale);
    EXPECT_EQ(view->m_ptOriginOffset, offset);
}

TEST_F(InputTest, ShiftWheelPansAlongTheChosenAxis)
{
    const QPoint offset = view->m_ptOriginOffset;
    view->m_bMoved = 0;
    // The arrow key chooses the axis and the sign of the wheel the direction: after Left, +120
    // adds 50 to x; after Up, -120 takes 50 from y.
    key(Qt::Key_Left);
    wheel(120, Qt::ShiftModifier, at(150, 150));
    EXPECT_EQ(view->m_ptOriginOffset, offset + QPoint(50, 0));
    // Without this reset the second turn would be the resting notch and the view would not move.
    view->m_bMoved = 0;
    key(Qt::Key_Up);
    wheel(-120, Qt::ShiftModifier, at(150, 150));
    EXPECT_EQ(view->m_ptOriginOffset, offset + QPoint(50, -50));
}

TEST_F(InputTest, NarrowRightDragLeavesTheViewAlone)
{
    const double scale = gs_Getgscale();
    const QPoint a(300, 200);
    QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, a);
    // 19 pixels wide but 200 high: the height does not make up for the narrow width.
    QTest::mouseMove(view, a + QPoint(19, 200));
    QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, a + QPoint(19, 200));
    EXPECT_DOUBLE_EQ(gs_Getgscale(), scale);

    // A wide drag from left to right zooms in, keeping its centre in view.
    const double wx = gs_Absx(350), wy = gs_Absy(250);
    QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, a);
    QTest::mouseMove(view, a + QPoint(100, 100));
    QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, a + QPoint(100, 100));
    EXPECT_GT(gs_Getgscale(), scale);
    EXPECT_NEAR(gs_Getmposx(wx), view->m_ptViewCentre.x(), 1.0);
    EXPECT_NEAR(gs_Getmposy(wy), view->m_ptViewCentre.y(), 1.0);
    EXPECT_EQ(status(2), "View");
}

TEST_F(InputTest, AShiftPanDoesNotTurnTheNextCommitIntoAFinisher)
{
    const QPoint a(300, 200);
    QTest::mousePress(view, Qt::RightButton, Qt::ShiftModifier, a);
    QTest::mouseMove(view, a + QPoint(60, 30));
    QTest::mouseRelease(view, Qt::RightButton, Qt::ShiftModifier, a + QPoint(60, 30));
    // A right drag used for panning must not leave this flag set, or the right click further down
    // would be taken for something other than a commit.
    EXPECT_EQ(fx_mPopMenu, 0);

    qelCADCommandFlg = mode::Circle;
    settings().CommandInputs.inputText = "30";
    const int before = doc->m_FigureCount;
    // The points are 40 apart, less than twice the radius of 30, so circles of that radius through
    // both of them exist.
    leftDrag(at(150, 150), at(190, 150));
    QTest::mouseMove(view, at(170, 170));
    rightClick(at(170, 170));
    EXPECT_EQ(doc->m_FigureCount, before + 1);
}

TEST_F(InputTest, MovingWithTheRightButtonDropsAPendingStep)
{
    addCircle(220, 150, 30);
    view->Redraw();
    qelCADCommandFlg = mode::Line;
    const int before = doc->m_FigureCount;
    // Ends at (220, 180), on the circle of radius 30 about (220, 150). That leaves the line
    // waiting for a further step, which the assertion below confirms.
    leftDrag(at(120, 150), at(220, 180));
    ASSERT_EQ(fx_mSelect, 1);
    QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, at(200, 175));
    QTest::mouseMove(view, at(230, 200));
    EXPECT_EQ(fx_mSelect, 0);
    QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, at(230, 200));
    // The step was dropped during the move, so the release that follows has nothing to commit.
    EXPECT_EQ(doc->m_FigureCount, before);
}

struct EscCase {
    const char* name;
    int command;
    const char* text;
    bool onCircle;   // drag onto a circle (a construction left pending)
    int added;       // figures the step adds
    int kept;        // figures still there after Esc
};

class EscUndo : public InputTest, public ::testing::WithParamInterface<EscCase> {};

TEST_P(EscUndo, CutsTheTableBackToWhatTheStepMayUndo)
{
    const EscCase& c = GetParam();
    if (c.onCircle) {
        addCircle(220, 150, 30);
        view->Redraw();
    }
    qelCADCommandFlg = c.command;
    settings().CommandInputs.inputText = c.text;
    // Read after the optional circle was added, so that circle is not counted among the step's
    // figures.
    const int before = doc->m_FigureCount;
    leftDrag(at(120, 150), c.onCircle ? at(220, 180) : at(180, 230));
    EXPECT_EQ(doc->m_FigureCount, before + c.added);
    key(Qt::Key_Escape);
    EXPECT_EQ(doc->m_FigureCount, before + c.kept);
    EXPECT_EQ(fx_mSelect, 0);
    EXPECT_EQ(fx_mStPos, 0);
    // With the undo mark cleared, the second Esc below has no step to take back and must leave the
    // rest of the table alone.
    EXPECT_EQ(fx_mUndo, 0);
    EXPECT_EQ(aline, 0);
    EXPECT_EQ(bline, 0);
    EXPECT_EQ(window(), buffer());
    // A second Esc changes no figure.
    key(Qt::Key_Escape);
    EXPECT_EQ(doc->m_FigureCount, before + c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, EscUndo,
    ::testing::Values(EscCase{"Rectangle", mode::Rectangle, "", false, 4, 0},
                      EscCase{"PendingTangent", mode::Line, "", true, 0, 0},
                      EscCase{"PendingArcs", mode::Circle, "30", false, 0, 0},
                      // A plain line has no undo entry: Esc only resets the step.
                      EscCase{"Line", mode::Line, "", false, 1, 1}),
    testparam::CaseName());

struct EditUndoCase {
    const char* name;
    int command;
    int appended;  // figures the step appended after saving the count
};

class EditStepUndo : public InputTest, public ::testing::WithParamInterface<EditUndoCase> {};

// No edit tool runs here. The test builds the state such a step leaves behind: the original in
// work slot 1, the count from before the append, the index in aline and the undo mark. Esc has to
// work from these alone.
TEST_P(EditStepUndo, CutsBackToTheCountSavedBeforeTheAppend)
{
    const EditUndoCase& c = GetParam();
    const int edited = addLine(100, 100, 200, 100);
    const ZUKEI original = doc->m_Figures[edited];
    doc->m_WorkFigures[1] = original;
    // Must be stored before the loop appends, since Esc cuts the table back to this count.
    settings().MoveSettings.SavedFigureCount = doc->m_FigureCount;
    doc->m_Figures[edited].ex = 150.0;  // the step changed the figure
    for (int i = 0; i < c.appended; ++i)
        addLine(100, 120 + i, 200, 120 + i);
    const int saved = settings().MoveSettings.SavedFigureCount;
    qelCADCommandFlg = c.command;
    aline = edited;
    fx_mUndo = 1;
    key(Qt::Key_Escape);
    EXPECT_EQ(doc->m_FigureCount, saved);
    // The end comes back from 150 to the 200 held in work slot 1; cutting the table alone would
    // not restore it.
    EXPECT_DOUBLE_EQ(doc->m_Figures[edited].ex, 200.0);
    EXPECT_EQ(fx_mUndo, 0);
}

// With nothing appended, an undo that simply dropped the last figure would delete the edited line
// itself. With three copies, dropping one would leave two behind.
INSTANTIATE_TEST_SUITE_P(Steps, EditStepUndo,
                         ::testing::Values(EditUndoCase{"DivideRefused", mode::Divide, 0},
                                           EditUndoCase{"Divide", mode::Divide, 1},
                                           EditUndoCase{"ThreeOffsetCopies", mode::Offset, 3}),
                         testparam::CaseName());

TEST_F(InputTest, FunctionAndLetterKeysOfTheView)
{
    for (const auto& [k, level] : {std::pair{Qt::Key_F5, 9}, {Qt::Key_F6, 5}, {Qt::Key_F7, 2}}) {
        key(k);
        EXPECT_EQ(settings().NcDrawSettings.PlotPacingLevel, level) << k;
    }

    // Created before the keys are pressed, so that it records the message boxes they raise, in
    // order.
    platform::RecordingResponder boxes;
    key(Qt::Key_Y);
    key(Qt::Key_N);
    key(Qt::Key_F10);
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{" Y Key  PUSH !!", " N Key  PUSH !!",
                                                       " F10 Key  PUSH !!"}));

    // F9 with the grid off only puts the picture back on the window.
    settings().GridSettings.used = 0;
    const int before = doc->m_FigureCount;
    const QImage surface = m_DrawDC->image().copy();
    platform::DrawContext* dc = view->WindowDC();
    // The old mode and pen are kept and put back after the stray line, because this is the view's
    // own window context and its later drawing would otherwise run in exclusive-or.
    const platform::RasterMode mode = dc->setRasterMode(platform::RasterMode::Xor);
    const platform::Pen pen = dc->selectPen(platform::Pen{0, 1, 0x999999});
    gs_line1(dc, 10, 10, 200, 120);  // a stray band
    dc->selectPen(pen);
    dc->setRasterMode(mode);
    // Makes sure that the stray line really changed the window; without that, the check after F9
    // would prove nothing.
    ASSERT_NE(window(), surface);
    key(Qt::Key_F9);
    EXPECT_EQ(window(), surface);
    EXPECT_EQ(m_DrawDC->image(), surface);
    EXPECT_EQ(doc->m_FigureCount, before);
}

TEST_F(InputTest, CornerUndoBringsTheReleasedFigureBack)
{
    const int a = addLine(100, 100, 200, 100);
    const int b = addLine(200, 100, 200, 200);
    const int c = addLine(300, 100, 300, 200);
    doc->m_WorkFigures[1] = doc->m_Figures[a];
    doc->m_WorkFigures[2] = doc->m_Figures[b];
    doc->m_WorkFigures[3] = doc->m_Figures[c];
    // A negative type marks the copy in slot 3 as released; the sign has to be turned back when
    // the copy returns to the table.
    doc->m_WorkFigures[3].type = -FigureKind::Line;  // kept while released
    settings().MoveSettings.SavedFigureCount = doc->m_FigureCount;
    addLine(190, 100, 200, 110);  // the corner
    qelCADCommandFlg = mode::CornerR;
    aline = a;
    bline = b;
    cline = c;
    CornerState().result = 2;
    fx_mUndo = 1;
    key(Qt::Key_Escape);
    EXPECT_EQ(doc->m_FigureCount, c);
    // The table entry was a line all along in this test, so this catches a restore that copies
    // slot 3 back together with its negative type.
    EXPECT_EQ(doc->m_Figures[c].type, FigureKind::Line);
}

TEST_F(InputTest, EscPutsTheDiameterDimensionBackToItsPick)
{
    for (int kind : {41, 42, 12}) {
        dm_type = kind;
        // Reset on each pass, because Esc leaves it at 1 for kinds 41 and 42 and the check for 12
        // expects it untouched at 0.
        dm_Sel = 0;
        key(Qt::Key_Escape);
        EXPECT_EQ(dm_Sel, kind == 12 ? 0 : 1) << kind;
        EXPECT_EQ(dm_removeflg, 1);
    }
}

TEST_F(InputTest, EscResumesAContinuousLineAtTheLastFigure)
{
    qelCADCommandFlg = mode::Line;
    auto& in = settings().CommandInputs;
    in.continuousLine = 1;
    leftDrag(at(150, 150), at(250, 150));
    leftDrag(at(150, 250), at(200, 220));
    // Lowering the count is enough to take the line out of the drawing; the resume point still
    // belongs to it until Esc is pressed.
    doc->m_FigureCount -= 1;  // the second line is deleted
    key(Qt::Key_Escape);
    // last() is now the first line, so drawing resumes near (250, 150) and not at the deleted
    // line's end near (200, 220).
    EXPECT_DOUBLE_EQ(in.lastPointX, last().ex);
    EXPECT_DOUBLE_EQ(in.lastPointY, last().ey);
}

} // namespace
