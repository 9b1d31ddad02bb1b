// A full redraw of a fixed mixed drawing gives the same surface, pixel for
// pixel, as it always has: the checksums were taken from the drawing code
// before it was made faster, so any change to what a redraw paints shows.
// A redraw of many lines, arcs and circles, drawn on several threads in
// pieces, paints what drawing them one by one does.
#include <QImage>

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

TEST_F(ViewTest, ARedrawInPiecesPaintsTheFiguresOneByOne)
{
    SystemData& sd = settings();
    sd.DisplayColours.bkcol = 0x101010;
    sd.DisplayColours.selcol = 0x00FFFF;
    sd.SelectFilter.MarkerDisplay = 0;
    sd.SelectFilter.DirectionDisplay = 0;
    doc->ClearFigures();
    // Runs of thin figures long enough to be drawn in pieces, broken by a
    // wide line now and then; every pen style, hidden, masked and
    // selected figures, over and past the window's edges.
    const int count = 30000;
    for (int i = 1; i <= count; ++i) {
        ZUKEI z{};
        const double x = std::fmod(i * 37.3, 700.0) - 350.0;
        const double y = std::fmod(i * 11.9, 560.0) - 280.0;
        switch (i % 3) {
        case 0: gs_SetDxfLine_line(&z, x, y, x + std::fmod(i, 41.0) - 20.0, y + 9.0); break;
        case 1: gs_SetDxfLine_arc(&z, x, y, 1.0 + i % 30, i % 360, (i * 7) % 360); break;
        default: gs_SetDxfLine_circle(&z, x, y, 0.5 + i % 17); break;
        }
        z.color = static_cast<COLORREF>(i * 2654435761u) & 0xFFFFFF;
        z.ltype = i % 5;
        z.lwidth = i % 9001 == 0 ? 3 : 1;
        doc->m_Figures[i] = z;
        doc->m_DisplayFlags[i] = i % 13 == 0 ? 0 : 1;
        doc->m_SelectFlags[i] = i % 7 == 0 ? 1 : 0;
        doc->m_MaskFlags[i] = i % 29 == 0 ? 1 : 0;
    }
    doc->AddFigureCount(count);
    GRAPH::SetScale(1.3);
    GRAPH::SetViewportSize(500, 400);

    QImage expected = m_DrawDC->image().copy();
    platform::DrawContext one(expected);
    one.fillSolidRect(0, 0, expected.width(), expected.height(), sd.DisplayColours.bkcol);
    for (int i = 1; i <= count; ++i) {
        const ZUKEI& z = doc->m_Figures[i];
        if (doc->m_DisplayFlags[i] == 0 || doc->m_MaskFlags[i] == 1)
            continue;
        const COLORREF colour = doc->m_SelectFlags[i] == 1 ? sd.DisplayColours.selcol : z.color;
        gs_OneSelectGeo(&one, z, colour, 0);
    }

    view->Redraw();
    EXPECT_EQ(m_DrawDC->image(), expected);
}

} // namespace
