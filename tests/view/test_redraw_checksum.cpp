// A full redraw of a fixed mixed drawing gives the same surface, pixel for
// pixel, as it always has: the checksums were taken from the drawing code
// before it was made faster, so any change to what a redraw paints shows.
// A redraw of many lines, arcs and circles, drawn on several threads in
// pieces, paints what drawing them one by one does.
#include <QImage>

#include <memory>
#include <vector>

#include "mixed_drawing.h"
#include "platform/drawcontext.h"
#include "shapemath/sm_draw.h"
#include "view_fixture.h"

namespace {

struct RedrawCase {
    const char* name;
    double scale;
    int originX, originY;
    int markers;    // the marker display setting
    int direction;  // the direction display setting
    std::uint64_t checksum;
};

class RedrawChecksum : public ViewTest, public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(RedrawChecksum, MatchesTheStoredSurface)
{
    const RedrawCase& c = GetParam();
    SystemData& sd = settings();
    sd.DisplayColours.bkcol = 0x202020;
    sd.DisplayColours.selcol = 0xFF00FF;
    sd.DimensionStyle.DimensionLineColour = 0x643264;
    sd.DimensionStyle.txcol = 0x888888;
    sd.TextStyle.SymbolColour = 0xCD4664;
    sd.SelectFilter.MarkerDisplay = c.markers;
    sd.SelectFilter.DirectionDisplay = c.direction;
    doc->ClearFigures();
    qeltest::MixedDrawing(*doc).fill(4, 2, 230.0, 260.0);
    GRAPH::SetScale(c.scale);
    GRAPH::SetViewportSize(c.originX, c.originY);
    // The diameter's leader is measured on the text bar's text; the
    // checksums were taken with "50" there.
    frame->SetTextBarText("50");
    view->Redraw();
    EXPECT_EQ(qeltest::pixelChecksum(m_DrawDC->image()), c.checksum) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Redraw, RedrawChecksum,
    ::testing::Values(RedrawCase{"Plain", 2.0, 560, 420, 0, 0, 7247822723798161442ull},
                      RedrawCase{"Markers", 2.0, 560, 420, 1, 0, 14649022307086330365ull},
                      RedrawCase{"Direction", 3.1, 300, 500, 0, 1, 11856907105413844980ull},
                      RedrawCase{"Small", 0.37, 900, 700, 1, 0, 8414102340813524859ull}),
    [](const ::testing::TestParamInfo<RedrawCase>& info) { return std::string(info.param.name); });

// Redraws of 30,000 figures, long runs of them drawn in pieces, beside
// the same figures drawn one by one.
class PiecesRedraw : public ViewTest {
protected:
    int Count = 30000;

    // The figure i from kindOf(z, i, x, y), with every pen style and the
    // odd wide pen; hidden, masked and selected figures among them, over
    // and past the window's edges.
    template <class KindOf>
    void fill(KindOf kindOf)
    {
        SystemData& sd = settings();
        sd.DisplayColours.bkcol = 0x101010;
        sd.DisplayColours.selcol = 0x00FFFF;
        sd.SelectFilter.MarkerDisplay = 0;
        sd.SelectFilter.DirectionDisplay = 0;
        doc->ClearFigures();
        for (int i = 1; i <= Count; ++i) {
            ZUKEI z{};
            kindOf(z, i, std::fmod(i * 37.3, 700.0) - 350.0, std::fmod(i * 11.9, 560.0) - 280.0);
            z.color = static_cast<COLORREF>(i * 2654435761u) & 0xFFFFFF;
            z.ltype = i % 5;
            z.lwidth = i % 9001 == 0 ? 3 : 1;
            doc->m_Figures[i] = z;
            doc->m_DisplayFlags[i] = i % 13 == 0 ? 0 : 1;
            doc->m_SelectFlags[i] = i % 7 == 0 ? 1 : 0;
            doc->m_MaskFlags[i] = i % 29 == 0 ? 1 : 0;
        }
        doc->AddFigureCount(Count);
        GRAPH::SetScale(1.3);
        GRAPH::SetViewportSize(500, 400);
    }

    // The shown figures drawn one by one on a picture of the window's
    // size. A chain point continues the chain of the figure before, or
    // starts a chain of its own (figures keeps the kind it takes) and
    // draws nothing; texts here are too small to draw.
    QImage oneByOne(std::vector<ZUKEI>& figures)
    {
        const SystemData& sd = settings();
        QImage expected = m_DrawDC->image().copy();
        platform::DrawContext one(expected);
        one.fillSolidRect(0, 0, expected.width(), expected.height(), sd.DisplayColours.bkcol);
        for (int i = 1; i <= Count; ++i) {
            ZUKEI& z = figures[static_cast<std::size_t>(i)];
            if (doc->m_DisplayFlags[i] == 0 || doc->m_MaskFlags[i] == 1)
                continue;
            const COLORREF colour = doc->m_SelectFlags[i] == 1 ? sd.DisplayColours.selcol : z.color;
            if (z.type == FigureKind::SplinePoint || z.type == FigureKind::ChainPoint) {
                const ZUKEI& before = figures[static_cast<std::size_t>(i - 1)];
                if (before.type == FigureKind::SplineFirst || before.type == FigureKind::SplinePoint)
                    gs_mSplineGeo(&one, z, before, colour, 0);
                else
                    z.type = FigureKind::SplineFirst;
            } else {
                gs_OneSelectGeo(&one, z, colour, 0);
            }
        }
        return expected;
    }

    std::vector<ZUKEI> figures() const
    {
        return {doc->m_Figures.begin(), doc->m_Figures.begin() + Count + 1};
    }
};

TEST_F(PiecesRedraw, PaintsTheFiguresOneByOne)
{
    // Lines, arcs and circles, broken now and then by a wide one.
    fill([](ZUKEI& z, int i, double x, double y) {
        switch (i % 3) {
        case 0: gs_SetDxfLine_line(&z, x, y, x + std::fmod(i, 41.0) - 20.0, y + 9.0); break;
        case 1: gs_SetDxfLine_arc(&z, x, y, 1.0 + i % 30, i % 360, (i * 7) % 360); break;
        default: gs_SetDxfLine_circle(&z, x, y, 0.5 + i % 17); break;
        }
    });
    std::vector<ZUKEI> figures = this->figures();
    const QImage expected = oneByOne(figures);

    view->Redraw();
    EXPECT_EQ(m_DrawDC->image(), expected);
}

TEST_F(PiecesRedraw, DrawsChainsAndPassesOverTinyTexts)
{
    // Point chains of both kinds among lines and circles, some starting
    // after a line (the pass makes them chain starts); texts too small to
    // draw among them, so the runs are long enough for pieces.
    fill([](ZUKEI& z, int i, double x, double y) {
        switch (i % 11) {
        case 0: gs_SetDxfLine_line(&z, x, y, x + 9.0, y - 4.0); break;
        case 1: gs_SetDxfLine_circle(&z, x, y, 0.5 + i % 13); break;
        case 2: gs_SetDxfLine_txt(&z, x, y, 0.3, 0, 0, 0.0, 0.0, 0); break;
        case 3: z.type = i % 3 == 0 ? FigureKind::ChainPoint : FigureKind::SplineFirst; break;
        default: z.type = i % 7 == 0 ? FigureKind::ChainPoint : FigureKind::SplinePoint; break;
        }
        if (z.type == FigureKind::SplineFirst || z.type == FigureKind::SplinePoint ||
            z.type == FigureKind::ChainPoint) {
            z.sx = x;
            z.sy = y;
        }
    });
    std::vector<ZUKEI> figures = this->figures();
    const QImage expected = oneByOne(figures);

    view->Redraw();
    EXPECT_EQ(m_DrawDC->image(), expected);
    for (int i = 1; i <= Count; ++i)
        ASSERT_EQ(doc->m_Figures[i].type, figures[static_cast<std::size_t>(i)].type) << i;
}

// A drawing as it comes from a DXF file of others' making, at the scale
// the open command fits it to: 150,000 lines, arcs, circles, texts and
// closed polylines of a millimetre or so, which at 0.8 are dots of a
// pixel or three, and at 1.5 spread past the window. Wide lines now and then
// end runs of figures in the middle of a wave of pieces. The picture is
// the one of the figures drawn one by one, and the one the drawing code
// painted before it was made faster (the checksums).
TEST_F(PiecesRedraw, PaintsAnImportedDrawingAsBefore)
{
    Count = 150000;
    fill([](ZUKEI& z, int i, double, double) {
        const int group = i / 8;
        const double x = (group % 1000) * 1.5 - 750.0;
        const double y = (group / 1000) * 1.5 - 20.0;
        switch (i % 8) {
        case 0: gs_SetDxfLine_line(&z, x, y, x + 1.0, y + 0.5); break;
        case 1: gs_SetDxfLine_arc(&z, x + 0.3, y, 0.75, 15.0, 210.0); break;
        case 2: gs_SetDxfLine_circle(&z, x + 0.6, y, 0.5); break;
        case 3: gs_SetDxfLine_txt(&z, x, y, 2.5, 0, 0, 0.0, 0.0, 0); break;
        case 4: z.type = FigureKind::SplineFirst; break;
        default: z.type = FigureKind::SplinePoint; break;
        }
        if (z.type == FigureKind::SplineFirst || z.type == FigureKind::SplinePoint) {
            const double corner[][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}};
            z.sx = x + 0.9 + corner[i % 8 - 4][0];
            z.sy = y + corner[i % 8 - 4][1];
        }
    });
    for (int i = 1; i <= Count; ++i) {
        ZUKEI& z = doc->m_Figures[i];
        z.ltype = i % 997 == 0 ? 1 : 0;
        z.lwidth = i % 20011 == 0 ? 3 : 0;
        doc->m_DisplayFlags[i] = i % 101 == 0 ? 0 : 1;
        doc->m_SelectFlags[i] = i % 211 == 0 ? 1 : 0;
        doc->m_MaskFlags[i] = i % 307 == 0 ? 1 : 0;
    }
    const std::vector<ZUKEI> before = figures();
    const struct {
        double scale;
        std::uint64_t checksum;
    } cases[] = {{0.8, 4621567536262911219ull}, {1.5, 13888383468353073893ull}};
    for (const auto& c : cases) {
        for (int i = 1; i <= Count; ++i)
            doc->m_Figures[i] = before[static_cast<std::size_t>(i)];
        GRAPH::SetScale(c.scale);
        std::vector<ZUKEI> expectedFigures = figures();
        const QImage expected = oneByOne(expectedFigures);
        view->Redraw();
        EXPECT_EQ(m_DrawDC->image(), expected) << c.scale;
        EXPECT_EQ(qeltest::pixelChecksum(m_DrawDC->image()), c.checksum) << c.scale;
        for (int i = 1; i <= Count; ++i)
            ASSERT_EQ(doc->m_Figures[i].type, expectedFigures[static_cast<std::size_t>(i)].type) << i;
    }
}

} // namespace

// The pictures of new windows at their first frame and after a redraw of
// the mixed drawing, at several sizes of the main frame: the window image,
// the back buffer and the drawing surface, each as the code before the
// new pictures shared their first pixels painted them.
struct FirstFrameCase {
    int width, height;
    std::uint64_t firstWindow, firstBack, firstSurface;
    std::uint64_t secondWindow, secondBack;
    std::uint64_t redrawWindow, redrawBack, redrawSurface;
};

class FirstFrameChecksum : public ::testing::TestWithParam<FirstFrameCase> {};

TEST_P(FirstFrameChecksum, NewWindowsShowWhatTheyShowedBefore)
{
    const FirstFrameCase& c = GetParam();
    resetCommandState();
    InstallQelcadView(AllViewTools());
    InstallShellCommands();
    auto frame = std::make_unique<CMainFrame>();
    frame->resize(c.width, c.height);
    const auto fitted = [](CChildFrame* child) {
        auto* view = qobject_cast<CqelcadView*>(child->View());
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->SavedCentre != QPoint(0, 0); }, 3000));
        QApplication::processEvents();
        return view;
    };
    CChildFrame* child = frame->CreateDocumentWindow();
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    CqelcadView* view = fitted(child);
    const auto sum = [](platform::DrawContext* dc) { return qeltest::pixelChecksum(dc->image()); };
    EXPECT_EQ(sum(view->WindowDC()), c.firstWindow);
    EXPECT_EQ(sum(view->BackBuffer()), c.firstBack);
    EXPECT_EQ(sum(m_DrawDC), c.firstSurface);

    CqelcadView* second = fitted(frame->CreateDocumentWindow());
    EXPECT_EQ(sum(second->WindowDC()), c.secondWindow);
    EXPECT_EQ(sum(second->BackBuffer()), c.secondBack);

    view->setFocus();
    view->OnSetFocus();
    qeltest::MixedDrawing(child->GetDocument()).fill(4, 2, 230.0, 260.0);
    frame->SetTextBarText("50");
    view->Redraw();
    EXPECT_EQ(sum(view->WindowDC()), c.redrawWindow);
    EXPECT_EQ(sum(view->BackBuffer()), c.redrawBack);
    EXPECT_EQ(sum(m_DrawDC), c.redrawSurface);
    frame.reset();
    SetDocumentViewFactory({});
    resetCommandState();
}

INSTANTIATE_TEST_SUITE_P(Sizes, FirstFrameChecksum, ::testing::Values(
    FirstFrameCase{1100, 900,
                   5820222377924042351ull, 10868994850646375697ull, 10868994850646375697ull,
                   5820222377924042351ull, 10868994850646375697ull,
                   7644390788913494222ull, 7644390788913494222ull, 7644390788913494222ull},
    FirstFrameCase{640, 480,
                   1584345322423211993ull, 16675827304042488327ull, 16675827304042488327ull,
                   1584345322423211993ull, 16675827304042488327ull,
                   17899513557366126314ull, 17899513557366126314ull, 17899513557366126314ull},
    FirstFrameCase{1800, 1400,
                   15293168139843850823ull, 10756958445804373471ull, 10756958445804373471ull,
                   15293168139843850823ull, 10756958445804373471ull,
                   5742266902998649023ull, 5742266902998649023ull, 5742266902998649023ull}));
