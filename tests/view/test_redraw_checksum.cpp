// A full redraw of a fixed mixed drawing gives the same surface, pixel for
// pixel, as it always has: the checksums were taken from the drawing code
// before it was made faster, so any change to what a redraw paints shows.
#include "mixed_drawing.h"
#include "platform/drawcontext.h"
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

} // namespace
