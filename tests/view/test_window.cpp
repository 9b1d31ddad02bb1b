// The drawing window as a new user meets it: texts shown after a fit, and
// the picture and the points taken from the mouse in step whatever
// changes the window's size.
#include <QMdiArea>
#include <QStatusBar>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/CommandIds.h"
#include "core/CommandModes.h"
#include "platform/messagebox.h"
#include "view_fixture.h"

namespace {

class WindowTest : public ViewTest {
protected:
    COLORREF background() { return settings().DisplayColours.bkcol; }

    // Whether the window shows anything but the background within a
    // pixel of the line's middle, as the current mapping places it.
    bool windowShows(const ZUKEI& line)
    {
        const QPoint mid = at((line.sx + line.ex) / 2, (line.sy + line.ey) / 2);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (view->WindowDC()->pixel(mid.x() + dx, mid.y() + dy) != background())
                    return true;
        return false;
    }

    // The line stored by the drag from a to b maps back onto a and b.
    void expectStoredWhereDrawn(const ZUKEI& line, QPoint a, QPoint b)
    {
        EXPECT_LE((at(line.sx, line.sy) - a).manhattanLength(), 1);
        EXPECT_LE((at(line.ex, line.ey) - b).manhattanLength(), 1);
        EXPECT_TRUE(windowShows(line));
    }

    const ZUKEI& drawLine(QPoint a, QPoint b)
    {
        leftDrag(a, b);
        QApplication::processEvents();
        return last();
    }
};

TEST_F(WindowTest, TextsAreDrawnAfterAFit)
{
    // A drawing of a text and a line, saved and opened as a user does.
    const std::string path = "texts.qe2";
    {
        CqelcadDoc drawing(settings());
        drawing.ClearFigures();
        ZUKEI text{};
        gs_SetDxfLine_txt(&text, 30.0, 20.0, 10.0, 0, 0, 0.0, 0.0, 0);
        text.str = "穴あけ";
        drawing.AddFigure(&text, 0);
        ZUKEI line{};
        gs_SetDxfLine_line(&line, 0.0, 0.0, 10.0, 0.0);
        drawing.AddFigure(&line, 0);
        drawing.WriteDrawingFile(path);
    }
    platform::RecordingResponder boxes;
    view->OpenFileByType(path.c_str(), 1);
    view->OnViewAll();

    int text = 0;
    for (int i = 1; i <= doc->m_FigureCount; ++i)
        if (doc->m_Figures[i].type == FigureKind::Text)
            text = i;
    ASSERT_NE(text, 0);
    EXPECT_EQ(doc->m_DisplayFlags[text], 1);

    // Pixels of the text inside its box, clear of the axis lines.
    const ZUKEI& t = doc->m_Figures[text];
    const QPoint from = at(t.sx + 1.0, t.sy + t.r - 1.0);
    const QPoint to = at(t.sx + 2.5 * t.r, t.sy + 1.0);
    int inked = 0;
    for (int y = from.y(); y <= to.y(); ++y)
        for (int x = from.x(); x <= to.x(); ++x)
            inked += view->BackBuffer()->pixel(x, y) != background() ? 1 : 0;
    EXPECT_GT(inked, 10);
}

TEST_F(WindowTest, AStatusTextOfThreeLinesKeepsTheDrawingUnderItsPicture)
{
    qelCADCommandFlg = mode::Line;
    const int height = view->height();
    const QPoint a = at(100, 50), b = at(200, 50);
    const ZUKEI first = drawLine(a, b);
    EXPECT_EQ(status(), "\n\n単純線");
    EXPECT_EQ(view->height(), height);

    const QPoint c = at(100, 80), d = at(200, 80);
    const ZUKEI second = drawLine(c, d);
    EXPECT_EQ(view->height(), height);
    // The stored points are where the picture shows the lines, for the
    // mouse and for every later redraw.
    expectStoredWhereDrawn(first, a, b);
    expectStoredWhereDrawn(second, c, d);
    view->Redraw();
    expectStoredWhereDrawn(first, a, b);
}

TEST_F(WindowTest, AResizedWindowKeepsTheMiddleOfTheDrawingInTheMiddle)
{
    qelCADCommandFlg = mode::Line;
    const QPoint a = at(100, 50), b = at(200, 50);
    const ZUKEI first = drawLine(a, b);
    const QPoint middle(view->width() / 2, view->height() / 2);
    const double mx = worldX(middle), my = worldY(middle);

    for (const QSize by : {QSize(-60, -100), QSize(-300, -250), QSize(360, 350)}) {
        SCOPED_TRACE(by.width());
        const QSize before = view->size();
        frame->resize(frame->size() + by);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->size() != before; }, 3000));
        QApplication::processEvents();
        EXPECT_LE((at(mx, my) - QPoint(view->width() / 2, view->height() / 2)).manhattanLength(), 1);
        // The picture and the mapping stay together: the line shows where
        // its points map to, and a new one is stored where it is drawn.
        EXPECT_TRUE(windowShows(first));
        const QPoint c = at(mx - 20, my + 10), d = at(mx + 20, my + 10);
        expectStoredWhereDrawn(drawLine(c, d), c, d);
    }

    // Growing shows what lay beyond the window before.
    const double y = worldY(QPoint(0, view->height() / 2));
    const ZUKEI far = doc->m_Figures[addLine(worldX(QPoint(view->width() + 20, 0)), y,
                                            worldX(QPoint(view->width() + 60, 0)), y)];
    gs_cls(m_DrawDC, background());
    view->RedrawAtOrigin();
    ASSERT_FALSE(windowShows(far));
    frame->resize(frame->width() + 200, frame->height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return windowShows(far); }, 3000));
    EXPECT_TRUE(windowShows(first));
}

// The fit's circle of radius 100, measured on what the window shows: the
// empty drawing spans x -399..399, so the circle is 200 / 798 of the width
// the window shows across and stands in its middle. The window fills the
// drawing area, so that width is the area's. Measured at the size the
// window was given before its first paint, and after sizes given later
// (a window manager maximising the frame, a bar coming in).
TEST_F(WindowTest, TheFitCircleIsMeasuredAcrossTheWidthShown)
{
    auto* area = frame->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    auto expectCircleAcross = [&] {
        EXPECT_EQ(view->size(), area->viewport()->size());
        const QImage shown = view->grab().toImage();
        int left = shown.width();
        int right = -1;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) == qRgb(0x99, 0x99, 0x99)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(right, 0) << "no circle shown";
        // The box of the circle runs from the pixel of x -100 to that of
        // x 100, each cut to a whole pixel, and its right edge is left out.
        EXPECT_NEAR(right - left, 200.0 * view->width() / 798.0, 3.0);
        EXPECT_NEAR((left + right) / 2.0, view->width() / 2.0, 1.0);
    };
    {
        SCOPED_TRACE("the size given before the first paint");
        expectCircleAcross();
    }
    for (const QSize by : {QSize(420, 150), QSize(-600, -300)}) {
        SCOPED_TRACE(by.width());
        const QSize before = view->size();
        frame->resize(frame->size() + by);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->size() != before; }, 3000));
        QApplication::processEvents();
        expectCircleAcross();
    }
}

// A new window that gets its size only after its first paint (the window
// manager maximises the frame, a bar comes in) is fitted at the size it
// shows: the empty drawing's x from -399 to 399 across the whole width.
// Once the user has moved the view, a new size keeps the scale.
TEST_F(WindowTest, ANewWindowIsFittedAtTheSizeItShows)
{
    for (const QSize by : {QSize(240, 100), QSize(-300, -200)}) {
        SCOPED_TRACE(by.width());
        const QSize before = view->size();
        frame->resize(frame->size() + by);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->size() != before; }, 3000));
        QApplication::processEvents();
        EXPECT_NEAR(gs_Getgscale(), view->width() / 798.0, 1e-9);
        EXPECT_LE((at(0, 0) - QPoint(view->width() / 2, view->height() / 2)).manhattanLength(), 1);
    }

    view->m_bMoved = 0;
    wheel(120, Qt::ControlModifier, at(0, 0));
    const double zoomed = gs_Getgscale();
    const QSize before = view->size();
    frame->resize(frame->size() + QSize(200, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->size() != before; }, 3000));
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(gs_Getgscale(), zoomed);
}

} // namespace

namespace {

// Two drawing windows, the second opened as 新規作成 opens one, each with a
// line of its own drawn by a drag, the second zoomed in. Ctrl+Tab brings
// the other window forward: right after, the window in front shows its
// own line where its own mapping puts it, and not the other's, three
// rounds both ways.
TEST_F(WindowTest, AWindowBroughtForwardShowsItsOwnPicture)
{
    struct Window {
        CqelcadView* view;
        double x1, y1, x2, y2;  // its line
        double scale = 0.0;
        QPoint origin;
    };
    auto drag = [](QWidget* w, QPoint a, QPoint b) {
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, a);
        QTest::mouseMove(w, (a + b) / 2);
        QTest::mouseMove(w, b);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, b);
        QApplication::processEvents();
    };
    qelCADCommandFlg = mode::Line;
    Window one{view, -200, 100, -100, 100, 0.0, {}};
    drag(view, at(one.x1, one.y1), at(one.x2, one.y2));

    frame->SendCommand(cmd::FileNew);
    ASSERT_NE(frame->ActiveChild(), child);
    auto* view2 = qobject_cast<CqelcadView*>(frame->ActiveChild()->View());
    ASSERT_NE(view2, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view2->SavedCentre != QPoint(0, 0); }, 3000));
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), view2);
    view2->m_bMoved = 0;
    QWheelEvent zoom(QPointF(at(0, 0)), QPointF(view2->mapToGlobal(at(0, 0))), QPoint(), QPoint(0, 120),
                     Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view2, &zoom);
    qelCADCommandFlg = mode::Line;
    Window two{view2, 50, -20, 50, -80, 0.0, {}};
    drag(view2, at(two.x1, two.y1), at(two.x2, two.y2));
    ASSERT_EQ(frame->ActiveChild()->GetDocument().m_FigureCount, 3);
    ASSERT_EQ(doc->m_FigureCount, 3);

    // Whether the window shows anything but the background within a pixel
    // of the middle of a line, as the current mapping places it.
    auto shows = [&](const QImage& shown, double x1, double y1, double x2, double y2) {
        const QPoint mid = at((x1 + x2) / 2, (y1 + y2) / 2);
        const COLORREF bk = background();
        const QRgb back = qRgb(rgbRed(bk), rgbGreen(bk), rgbBlue(bk));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (shown.rect().contains(mid.x() + dx, mid.y() + dy) &&
                    shown.pixel(mid.x() + dx, mid.y() + dy) != back)
                    return true;
        return false;
    };
    auto check = [&](Window& front, const Window& behind) {
        ASSERT_EQ(QApplication::focusWidget(), front.view);
        const QImage shown = front.view->grab().toImage();
        EXPECT_TRUE(shows(shown, front.x1, front.y1, front.x2, front.y2));
        EXPECT_FALSE(shows(shown, behind.x1, behind.y1, behind.x2, behind.y2));
        // The axes too, dashed: somewhere along a stretch of the x axis.
        bool axis = false;
        for (int x = 10; x < 90; x += 4)
            axis = axis || shows(shown, x, 0, x, 0);
        EXPECT_TRUE(axis);
        if (front.scale == 0.0) {
            front.scale = gs_Getgscale();
            front.origin = at(0, 0);
        }
        EXPECT_DOUBLE_EQ(gs_Getgscale(), front.scale);
        EXPECT_EQ(at(0, 0), front.origin);
    };
    auto ctrlTab = [] {
        QWidget* from = QApplication::focusWidget();
        QTest::keyPress(from, Qt::Key_Control);
        QTest::keyPress(from, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyRelease(from, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyRelease(from, Qt::Key_Control);
        QApplication::processEvents();
    };
    check(two, one);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ctrlTab();
        check(one, two);
        ctrlTab();
        check(two, one);
    }
}

} // namespace
