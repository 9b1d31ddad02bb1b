// Chord arcs: gs_arc2 finds its chord ends by turning the last one through
// the step, but each must land on the pixel its angle gives. The reference
// here computes every end from its angle; whole-number centres, radii,
// angles and scales, where an end lies right on a pixel's edge, are half of
// the cases.
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>

#include "platform/drawcontext.h"
#include "shapemath/shapemath.h"

namespace {

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// The chords of the arc, each end computed from its angle.
void referenceArc(platform::DrawContext* dc, double cx, double cy, double r, double sa,
                  double ea, double w)
{
    const double step = gs_geo_GetArcAngle(r, w);
    if (r < 0) {
        std::swap(sa, ea);
        r = -r;
    }
    if (sa > ea)
        sa -= 360.0;
    auto chord = [&](double a0, double a1) {
        dc->moveTo(gs_Getmposx(cx + r * std::cos(radians(a0))), gs_Getmposy(cy + r * std::sin(radians(a0))));
        dc->lineTo(gs_Getmposx(cx + r * std::cos(radians(a1))), gs_Getmposy(cy + r * std::sin(radians(a1))));
    };
    double from = sa;
    if (ea > sa) {
        double a = sa + step;
        for (int passes = 1; a < ea && passes < 1001; ++passes) {
            chord(from, a);
            from = a;
            a += step;
        }
    }
    chord(from, ea);
}

// A picture of arcs drawn by gs_arc2 beside the reference's, on a screen
// of 1600 x 1200 with the library's scale and origin restored afterwards.
class ArcChords : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedScale = gs_Getgscale();
        gs_Getgpram(&m_savedX, &m_savedY);
        gs_SetMarkingFlg(0);
        clear();
    }
    void TearDown() override
    {
        gs_SetMDIgScale(m_savedScale);
        gs_Setgpram(m_savedX, m_savedY);
    }
    void clear()
    {
        expected.fill(0);
        drawn.fill(0);
    }
    void selectPen(const platform::Pen& pen)
    {
        reference.selectPen(pen);
        dc.selectPen(pen);
    }
    void drawBoth(double cx, double cy, double r, double sa, double ea, double w)
    {
        referenceArc(&reference, cx, cy, r, sa, ea, w);
        gs_arc2(&dc, cx, cy, r, sa, ea, w);
    }
    bool blank() const
    {
        QImage empty(drawn.size(), drawn.format());
        empty.fill(0);
        return drawn == empty;
    }

    QImage expected{1600, 1200, QImage::Format_RGB32};
    QImage drawn{1600, 1200, QImage::Format_RGB32};
    platform::DrawContext reference{expected};
    platform::DrawContext dc{drawn};

private:
    double m_savedScale = 1.0;
    int m_savedX = 0;
    int m_savedY = 0;
};

TEST_F(ArcChords, LandOnThePixelsTheirAnglesGive)
{
    std::mt19937_64 random(15);
    std::uniform_int_distribution<int> whole(-300, 300);
    std::uniform_real_distribution<double> any(-300.0, 300.0);
    const double scales[] = {1.0, 2.0, 0.5, 4.0, 0.25, 10.0, 1.7};
    for (int picture = 0; picture < 42; ++picture) {
        clear();
        const double scale = scales[picture % 7];
        gs_SetMDIgScale(scale);
        gs_Setgpram(800, 600);
        for (int k = 0; k < 60; ++k) {
            // Half whole-number centres, radii in halves, angles in steps
            // of 15 degrees; half anything.
            const bool round = k % 2 == 0;
            const double cx = round ? whole(random) : any(random);
            const double cy = round ? whole(random) : any(random);
            double r = round ? (std::abs(whole(random)) % 200 + 2) * 0.5 : std::abs(any(random)) + 0.5;
            if (k % 5 == 1)
                r = -r;
            const double sa = round ? (whole(random) % 24) * 15.0 : any(random) + 300.0;
            const double ea = round ? (whole(random) % 24) * 15.0 : any(random) + 300.0;
            const double w = std::clamp(1.0 / scale, 0.001, 20.0);
            selectPen(platform::Pen{k % 5, 1, static_cast<COLORREF>(0x10101 * (k + 1))});
            drawBoth(cx, cy, r, sa, ea, w);
        }
        ASSERT_EQ(drawn, expected) << "picture " << picture << " at scale " << scale;
    }
}

// Arcs so large that their chord ends lie beyond where a pixel saturates,
// with a tolerance so near the diameter that their chords, all but half
// turns, cross the screen.
TEST_F(ArcChords, ReachingBeyondThePixelRangeLandAsTheirAnglesGive)
{
    gs_SetMDIgScale(1.0);
    gs_Setgpram(800, 600);
    selectPen(platform::Pen{0, 1, 0xFFFFFF});
    for (double r : {2.2e9, 3e9, 5e9}) {
        for (double sa : {-10.0, 37.5, 100.25})
            drawBoth(17.25, -3.5, r, sa, sa + 360.0, r * (2.0 - 1e-14));
    }
    EXPECT_EQ(drawn, expected);
    EXPECT_FALSE(blank()) << "no chord crosses the screen";
}

// Arcs whose pixels come within a few pixels of where a pixel saturates,
// the origin added: just inside, the ends turned from the last one take
// their truncation as it is; just beyond, each is computed from its angle.
// Either way every chord lands where its angles put it.
TEST_F(ArcChords, AtTheEdgeOfThePixelRangeLandAsTheirAnglesGive)
{
    gs_SetMDIgScale(1.0);
    gs_Setgpram(800, 600);
    selectPen(platform::Pen{0, 1, 0xFFFFFF});
    // Centres where x or y comes nearer the edge; radii from a few pixels
    // inside the reach to one beyond it, where the reach is the largest
    // pixel coordinate less the origin and the centre.
    struct Case {
        double cx, cy;
    };
    const Case centres[] = {{17.25, -3.5}, {-17.25, 3.5}, {3.5, 300.25}, {-3.5, -300.25}};
    for (const Case& c : centres) {
        const double reach = std::min(2147483647.0 - 800.0 - std::abs(c.cx),
                                      2147483647.0 - 600.0 - std::abs(c.cy));
        for (double inside : {3.0, 2.0, 1.5, 0.25, -1.0}) {
            const double r = reach - inside;
            // Ends at the quarter turns lie farthest out.
            for (double sa : {0.0, 90.0, 180.0, 270.0, 37.5}) {
                clear();
                drawBoth(c.cx, c.cy, r, sa, sa + 360.0, r * (2.0 - 1e-14));
                ASSERT_EQ(drawn, expected) << "centre " << c.cx << ", " << c.cy << " radius "
                                           << r << " from " << sa;
                ASSERT_FALSE(blank()) << "no chord crosses the screen";
            }
        }
    }
}

} // namespace
