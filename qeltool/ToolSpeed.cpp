/*
 * Computes spindle speed and feed from a drill's diameter and cutting data. Each entry function
 * tests its inputs before dividing by the diameter; rejected ones come back through refused() as a
 * message, with computed left false.
 */
#include "qeltool/ToolSpeed.h"

#include "platform/numbers.h"

namespace {
namespace toolspeed {

SpeedResult refused(double diameter, double feedPerEdge, double cuttingSpeed)
{
    SpeedResult r;
    r.message = platform::formatC("      径 =%f\n１刃切込 =%f\n    周速 =%f\n", diameter, feedPerEdge, cuttingSpeed);
    return r;
}

double feedPerEdge(double d)
{
    if (d < 6)
        return 0.04;
    if (d < 8.8)
        return 0.07;
    if (d < 11.3)
        return 0.09;
    return 0.11;
}

} // namespace toolspeed
} // namespace

SpeedResult DrillSpeed(double d)
{
    if (d <= 0)
        return toolspeed::refused(d, 0.04, 22);
    SpeedResult r;
    r.computed = true;
    // This is 22 * 1000 / (3.14 * d) in steps: d = 10 gives about 700.6 rpm, and 2 edges at 0.09
    // give a feed of about 126.1.
    r.speed = 1000 / d / 3.14 / 0.1 * 2.2;
    r.feed = 2 * r.speed * toolspeed::feedPerEdge(d);
    return r;
}

SpeedResult CarbideDrillSpeed(double d, double f, double v)
{
    if (!(d > 0 && v > 0 && f > 0))
        return toolspeed::refused(d, f, v);
    SpeedResult r;
    r.computed = true;
    r.speed = v * 1000 / (3.14 * d);
    r.feed = r.speed * f;
    return r;
}
