// The NC start-point overlay over the drawing window: chain labels, the
// NC origin mark while the contour NC dialog is open, and the tool
// outlines of per-figure compensation.
#include <QImage>
#include <gtest/gtest.h>

#include "contour/ContourNc.h"
#include "contour/ContourNcDialog.h"
#include "core/CommandIds.h"
#include "core/CommandModes.h"
#include "view_fixture.h"

namespace {

constexpr QRgb Label = qRgb(155, 255, 0);
constexpr QRgb Overlay = qRgb(55, 255, 255);

class StartPoints : public ViewTest {
protected:
    void TearDown() override
    {
        delete m_pNcConvmain;
        ViewTest::TearDown();
    }

    // A closed square of side 20 from (x, 0), selected.
    void square(double x)
    {
        for (int i : {addLine(x, 0, x + 20, 0), addLine(x + 20, 0, x + 20, 20), addLine(x + 20, 20, x, 20),
                      addLine(x, 20, x, 0)})
            doc->m_SelectFlags[i] = 1;
    }

    void draw()
    {
        view->OnViewAll();
        view->Redraw();
    }

    // Pixels of the colour within r pixels of the world point.
    int near(QRgb colour, double wx, double wy, int r = 30) const
    {
        const QImage& img = view->WindowImage();
        const QPoint c = at(wx, wy);
        int n = 0;
        for (int y = c.y() - r; y <= c.y() + r; ++y)
            for (int x = c.x() - r; x <= c.x() + r; ++x)
                if (img.valid(x, y) && (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                    ++n;
        return n;
    }
    int everywhere(QRgb colour) const
    {
        const QImage& img = view->WindowImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                    ++n;
        return n;
    }
};

TEST_F(StartPoints, EveryChainStartIsLabelledWhileTheDirectionDisplayIsOn)
{
    square(0);
    square(100);
    square(200);
    settings().SelectFilter.DirectionDisplay = 1;
    draw();
    for (double x : {0.0, 100.0, 200.0}) {
        EXPECT_GT(near(Label, x, 0), 0) << x;
        EXPECT_EQ(near(Label, x + 20, 20, 10), 0) << x;
    }
    settings().SelectFilter.DirectionDisplay = 0;
    draw();
    EXPECT_EQ(everywhere(Label), 0);
}

TEST_F(StartPoints, MaskedAndUnselectedFiguresStartNoChain)
{
    square(0);
    square(100);
    // The first side of the second square is unselected: the chain starts
    // at its second side.
    doc->m_SelectFlags[5] = 0;
    square(200);
    for (int i = 9; i <= 12; ++i)
        doc->m_MaskFlags[i] = 1;
    settings().SelectFilter.DirectionDisplay = 1;
    draw();
    EXPECT_GT(near(Label, 120, 0), 0);
    EXPECT_EQ(near(Label, 200, 0), 0);
}

TEST_F(StartPoints, NcOriginMarkOnlyWithTheDialogOpen)
{
    square(0);
    draw();
    EXPECT_EQ(everywhere(Overlay), 0);
    frame->SendCommand(cmd::ContourNcDialog);
    ASSERT_NE(m_pNcConvmain, nullptr);
    view->m_NcOriginX = 50;
    view->m_NcOriginY = 50;
    draw();
    EXPECT_GT(near(Overlay, 50, 50, 10), 0);
}

TEST_F(StartPoints, ToolOutlineFollowsTheCompensatedSide)
{
    ZUKEI arc{};
    gs_SetDxfLine_arc(&arc, 0, 0, 5, 0, 90);
    doc->AddFigure(&arc, 0);
    const int i = doc->m_FigureCount;
    doc->m_SelectFlags[i] = 1;
    addLine(-100, -100, 100, 100);
    settings().NcSystemData.compensationType = 13;
    settings().NcSystemData.toolRadius = 6.0;
    qelCADCommandFlg = mode::ContourNc;
    // Left of a counter-clockwise arc of radius 5: radius -1, no outline.
    doc->m_Figures[i].flag1 = 0x1;
    draw();
    EXPECT_EQ(everywhere(Overlay), 0);
    // Right: an outline of the tool about the start of radius 11.
    doc->m_Figures[i].flag1 = 0x3;
    draw();
    EXPECT_GT(near(Overlay, 11, 6, 3) + near(Overlay, 11, -6, 3), 0);
}

} // namespace
