// The view core: the draw-all pass on the shared surface, the first paint
// and the focus change between two drawing windows.
#include "view_fixture.h"
#include "test_param_name.h"

namespace {

class CoreTest : public ViewTest {
protected:
    // The colours found on the surface along the figure's middle pixel row.
    bool surfaceShows(const ZUKEI& z, COLORREF colour)
    {
        const QPoint mid = at((z.sx + z.ex) / 2, (z.sy + z.ey) / 2);
        for (int d = -1; d <= 1; ++d)
            if (m_DrawDC->pixel(mid.x(), mid.y() + d) == colour)
                return true;
        return false;
    }
};

TEST_F(CoreTest, FirstPaintFitsTheEmptyDrawing)
{
    // The +-299 square plus 100 on each side in x spans the client width.
    EXPECT_NEAR(gs_Getgscale(), view->width() / 798.0, 1e-9);
    EXPECT_EQ(view->m_ptViewCentre, QPoint(view->width() / 2, view->height() / 2));
    EXPECT_NEAR(gs_Absx(view->width() / 2), 0.0, 1.0 / gs_Getgscale());
    EXPECT_EQ(status(), "New Window OK");
}

struct ColourCase {
    const char* name;
    int mode;
    int selected;
    bool ownColour;
};

class DrawAllColours : public CoreTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(DrawAllColours, SelectedFiguresTakeTheSelectionColourExceptInMode6)
{
    const ColourCase& c = GetParam();
    const int i = addLine(150, 150, 250, 150);
    doc->m_Figures[i].color = 0x0000FF;
    doc->m_SelectFlags[i] = c.selected;
    gs_cls(m_DrawDC, settings().DisplayColours.bkcol);
    view->DrawAllFigures(c.mode);
    const COLORREF expected = c.ownColour ? 0x0000FF : settings().DisplayColours.selcol;
    EXPECT_TRUE(surfaceShows(doc->m_Figures[i], expected));
}

INSTANTIATE_TEST_SUITE_P(Modes, DrawAllColours,
                         ::testing::Values(ColourCase{"Unselected", 1, 0, true},
                                           ColourCase{"Selected", 1, 1, false},
                                           ColourCase{"SelectedOverPicture", 2, 1, false},
                                           ColourCase{"Bend", 6, 1, true}),
                         testparam::CaseName());

TEST_F(CoreTest, DrawAllSkipsWhatItMustNotDraw)
{
    const int masked = addLine(150, 150, 250, 150);
    doc->m_MaskFlags[masked] = 1;
    const int unselected = addLine(150, 200, 250, 200);
    // A chain point after a line starts a chain of its own and is not drawn.
    ZUKEI p{};
    gs_SetDxfLine_line(&p, 150, 100, 250, 100);
    p.type = FigureKind::SplinePoint;
    doc->AddFigure(&p, 0);
    const int point = doc->m_FigureCount;

    gs_cls(m_DrawDC, settings().DisplayColours.bkcol);
    view->DrawAllFigures(1);
    const COLORREF colour = settings().CurrentAttributes.grLcolr;
    EXPECT_FALSE(surfaceShows(doc->m_Figures[masked], colour));
    EXPECT_TRUE(surfaceShows(doc->m_Figures[unselected], colour));
    EXPECT_EQ(doc->m_Figures[point].type, FigureKind::SplineFirst);
    EXPECT_FALSE(surfaceShows(doc->m_Figures[point], colour));

    gs_cls(m_DrawDC, settings().DisplayColours.bkcol);
    view->DrawAllFigures(2);  // the selection only: nothing is selected
    EXPECT_FALSE(surfaceShows(doc->m_Figures[unselected], colour));
}

TEST_F(CoreTest, TextsAreDrawnThroughTheRenderer)
{
    ZUKEI t{};
    gs_SetDxfLine_txt(&t, 150, 150, 10.0, 0, 0, 0.0, 0.0, 0);
    doc->AddFigure(&t, 0);
    const ZUKEI& text = last();
    ASSERT_EQ(text.type, FigureKind::Text);
    gs_cls(m_DrawDC, settings().DisplayColours.bkcol);
    view->DrawAllFigures(1);
    // Some pixel within a text height of the position has the text colour.
    const int reach = static_cast<int>(4 * 10.0 * gs_Getgscale()) + 4;
    const QPoint p = at(150, 150);
    int inked = 0;
    for (int dx = -reach; dx <= reach; ++dx)
        for (int dy = -reach; dy <= reach; ++dy)
            inked += m_DrawDC->pixel(p.x() + dx, p.y() + dy) == text.color;
    EXPECT_GT(inked, 0);
}

TEST_F(CoreTest, DirectionDisplayMarksOnlySelectedLines)
{
    settings().SelectFilter.MarkerDisplay = 1;
    settings().SelectFilter.DirectionDisplay = 1;
    const int a = addLine(150, 150, 250, 150);
    const int b = addLine(150, 220, 250, 220);
    doc->m_SelectFlags[a] = 1;
    auto marked = [&](int i) {
        gs_cls(m_DrawDC, settings().DisplayColours.bkcol);
        view->DrawAllFigures(1);
        // The arrow at the end reaches off the line.
        const QPoint end = at(doc->m_Figures[i].ex, doc->m_Figures[i].ey);
        int off = 0;
        for (int dx = -12; dx <= 0; ++dx)
            for (int dy = -6; dy <= 6; ++dy)
                if (dy != 0 &&
                    m_DrawDC->pixel(end.x() + dx, end.y() + dy) != settings().DisplayColours.bkcol)
                    ++off;
        return off > 0;
    };
    EXPECT_TRUE(marked(a));
    EXPECT_FALSE(marked(b));
}

TEST_F(CoreTest, EachWindowKeepsItsPictureAcrossFocusChanges)
{
    addLine(150, 150, 250, 150);
    view->Redraw();
    const QImage first = view->BackBuffer()->image().copy();

    CChildFrame* second = frame->CreateDocumentWindow();
    auto* view2 = qobject_cast<CqelcadView*>(second->View());
    ASSERT_NE(view2, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view2->SavedCentre != QPoint(0, 0); }, 3000));
    view2->OnSetFocus();
    const double scale2 = gs_Getgscale();
    ZUKEI z{};
    gs_SetDxfLine_line(&z, -50, -50, 50, 50);
    second->GetDocument().AddFigure(&z, 0);
    view2->Redraw();
    EXPECT_EQ(view->BackBuffer()->image(), first);

    GRAPH::SetScale(scale2 * 3);
    view->OnSetFocus();
    EXPECT_EQ(m_DrawDC->image(), first);
    EXPECT_DOUBLE_EQ(gs_Getgscale(), view->SavedScale);
    EXPECT_EQ(GRAPH::GraphDC(), view->BackBuffer());
}

TEST_F(CoreTest, DrawingIntoOnePictureAfterARedrawLeavesTheOthers)
{
    addLine(150, 150, 250, 150);
    view->Redraw();
    const QImage picture = m_DrawDC->image().copy();
    ASSERT_EQ(view->WindowImage(), picture);
    ASSERT_EQ(view->BackBuffer()->image(), picture);

    // Each picture in turn, from the same redrawn state: a mark drawn into
    // it shows there only. The surface comes last, as showing the window
    // again puts the surface's picture back into the other two.
    const COLORREF mark = 0x123456;
    const struct {
        const char* name;
        platform::DrawContext* dc;
    } pictures[] = {{"window", view->WindowDC()}, {"back buffer", view->BackBuffer()}, {"surface", m_DrawDC}};
    for (const auto& target : pictures) {
        SCOPED_TRACE(target.name);
        view->ShowWindow();
        target.dc->fillSolidRect(10, 10, 4, 4, mark);
        EXPECT_EQ(target.dc->pixel(11, 11), mark);
        for (const auto& other : pictures) {
            if (other.dc == target.dc)
                continue;
            EXPECT_EQ(other.dc->image(), picture) << other.name;
        }
    }
}

// The window, drawn on after nearly every redraw, takes each redraw's
// picture into the pixels it holds rather than into new memory; what is
// drawn on the surface or the window afterwards stays where it is drawn.
TEST_F(CoreTest, TheWindowTakesEachRedrawIntoItsOwnPixels)
{
    addLine(150, 150, 250, 150);
    view->Redraw();
    view->WindowDC()->fillSolidRect(10, 10, 4, 4, 0x123456);
    const uchar* own = view->WindowImage().constBits();
    for (int redraw = 0; redraw < 2; ++redraw) {
        view->Redraw();
        EXPECT_EQ(view->WindowImage().constBits(), own);
        EXPECT_EQ(view->WindowImage(), m_DrawDC->image());
        EXPECT_EQ(view->BackBuffer()->image(), m_DrawDC->image());
    }
    const QImage shown = view->WindowImage().copy();
    addLine(150, 200, 250, 200);
    view->DrawAllFigures(1);
    EXPECT_EQ(view->WindowImage(), shown);
    view->WindowDC()->fillSolidRect(10, 10, 4, 4, 0x123456);
    EXPECT_NE(m_DrawDC->pixel(11, 11), 0x123456u);
    EXPECT_NE(view->BackBuffer()->pixel(11, 11), 0x123456u);
}

// A redraw of a drawing that shows nothing leaves the surface, the back
// buffer and the window of one colour without pixels: the window shows
// what their pixels show, and drawing on any of them afterwards leaves the
// others blank.
TEST_F(CoreTest, APictureWithoutPixelsShowsAsItsPixels)
{
    doc->ClearFigures();
    view->Redraw();
    ASSERT_TRUE(view->WindowDC()->colourWithoutPixels().has_value());
    ASSERT_TRUE(m_DrawDC->colourWithoutPixels().has_value());
    ASSERT_TRUE(view->BackBuffer()->colourWithoutPixels().has_value());
    const QImage shown = view->grab().toImage();
    // image() gives the window its pixels, which the paint then shows.
    const QImage pixels = view->WindowImage().copy();
    EXPECT_EQ(view->WindowDC()->colourWithoutPixels(), std::nullopt);
    const COLORREF background = settings().DisplayColours.bkcol;
    EXPECT_EQ(pixels.pixel(0, 0),
              qRgb(rgbRed(background), rgbGreen(background), rgbBlue(background)));
    EXPECT_EQ(view->grab().toImage(), shown);
    EXPECT_EQ(m_DrawDC->colourWithoutPixels(), background);
    EXPECT_EQ(view->BackBuffer()->colourWithoutPixels(), background);

    // A figure drawn afterwards reaches every picture as before.
    addLine(150, 150, 250, 150);
    view->Redraw();
    EXPECT_EQ(view->WindowImage(), m_DrawDC->image());
    EXPECT_EQ(view->BackBuffer()->image(), m_DrawDC->image());
    EXPECT_NE(view->WindowImage(), pixels);
}

TEST_F(CoreTest, ClosingAViewForgetsItsMarkContext)
{
    view->OnSetFocus();
    ASSERT_EQ(GRAPH::GraphDC(), view->BackBuffer());
    delete child;
    child = nullptr;
    EXPECT_EQ(GRAPH::GraphDC(), nullptr);
}

} // namespace
