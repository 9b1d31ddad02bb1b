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

TEST(ArcChords, LandOnThePixelsTheirAnglesGive)
{
    const double savedScale = gs_Getgscale();
    int savedX = 0, savedY = 0;
    gs_Getgpram(&savedX, &savedY);
    gs_SetMarkingFlg(0);
    std::mt19937_64 random(15);
    std::uniform_int_distribution<int> whole(-300, 300);
    std::uniform_real_distribution<double> any(-300.0, 300.0);
    QImage expected(1600, 1200, QImage::Format_RGB32);
    QImage drawn(1600, 1200, QImage::Format_RGB32);
    platform::DrawContext reference(expected);
    platform::DrawContext dc(drawn);
    const double scales[] = {1.0, 2.0, 0.5, 4.0, 0.25, 10.0, 1.7};
    for (int picture = 0; picture < 42; ++picture) {
        expected.fill(0);
        drawn.fill(0);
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
            const platform::Pen pen{k % 5, 1, static_cast<COLORREF>(0x10101 * (k + 1))};
            reference.selectPen(pen);
            dc.selectPen(pen);
            referenceArc(&reference, cx, cy, r, sa, ea, w);
            gs_arc2(&dc, cx, cy, r, sa, ea, w);
        }
        ASSERT_EQ(drawn, expected) << "picture " << picture << " at scale " << scale;
    }
    gs_SetMDIgScale(savedScale);
    gs_Setgpram(savedX, savedY);
}

// Arcs so large that their chord ends lie beyond where a pixel saturates,
// with a tolerance so near the diameter that their chords, all but half
// turns, cross the screen.
TEST(ArcChords, ReachingBeyondThePixelRangeLandAsTheirAnglesGive)
{
    const double savedScale = gs_Getgscale();
    int savedX = 0, savedY = 0;
    gs_Getgpram(&savedX, &savedY);
    gs_SetMarkingFlg(0);
    QImage expected(1600, 1200, QImage::Format_RGB32);
    QImage drawn(1600, 1200, QImage::Format_RGB32);
    expected.fill(0);
    drawn.fill(0);
    platform::DrawContext reference(expected);
    platform::DrawContext dc(drawn);
    gs_SetMDIgScale(1.0);
    gs_Setgpram(800, 600);
    const platform::Pen pen{0, 1, 0xFFFFFF};
    reference.selectPen(pen);
    dc.selectPen(pen);
    for (double r : {2.2e9, 3e9, 5e9}) {
        for (double sa : {-10.0, 37.5, 100.25}) {
            const double w = r * (2.0 - 1e-14);
            referenceArc(&reference, 17.25, -3.5, r, sa, sa + 360.0, w);
            gs_arc2(&dc, 17.25, -3.5, r, sa, sa + 360.0, w);
        }
    }
    EXPECT_EQ(drawn, expected);
    QImage blank(1600, 1200, QImage::Format_RGB32);
    blank.fill(0);
    EXPECT_NE(drawn, blank) << "no chord crosses the screen";
    gs_SetMDIgScale(savedScale);
    gs_Setgpram(savedX, savedY);
}

// Arcs whose pixels come within a few pixels of where a pixel saturates,
// the origin added: just inside, the ends turned from the last one take
// their truncation as it is; just beyond, each is computed from its angle.
// Either way every chord lands where its angles put it.
TEST(ArcChords, AtTheEdgeOfThePixelRangeLandAsTheirAnglesGive)
{
    const double savedScale = gs_Getgscale();
    int savedX = 0, savedY = 0;
    gs_Getgpram(&savedX, &savedY);
    gs_SetMarkingFlg(0);
    QImage expected(1600, 1200, QImage::Format_RGB32);
    QImage drawn(1600, 1200, QImage::Format_RGB32);
    platform::DrawContext reference(expected);
    platform::DrawContext dc(drawn);
    gs_SetMDIgScale(1.0);
    gs_Setgpram(800, 600);
    const platform::Pen pen{0, 1, 0xFFFFFF};
    reference.selectPen(pen);
    dc.selectPen(pen);
    QImage blank(1600, 1200, QImage::Format_RGB32);
    blank.fill(0);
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
                expected.fill(0);
                drawn.fill(0);
                const double w = r * (2.0 - 1e-14);
                referenceArc(&reference, c.cx, c.cy, r, sa, sa + 360.0, w);
                gs_arc2(&dc, c.cx, c.cy, r, sa, sa + 360.0, w);
                ASSERT_EQ(drawn, expected) << "centre " << c.cx << ", " << c.cy << " radius "
                                           << r << " from " << sa;
                ASSERT_NE(drawn, blank) << "no chord crosses the screen";
            }
        }
    }
    gs_SetMDIgScale(savedScale);
    gs_Setgpram(savedX, savedY);
}

} // namespace
