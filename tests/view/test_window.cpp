// The drawing window as a new user meets it: texts shown after a fit, and
// the picture and the points taken from the mouse in step whatever
// changes the window's size.
#include <QStatusBar>

#include <cmath>
#include <string>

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
    qelCADCommandFlg = 381;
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
    qelCADCommandFlg = 381;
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
