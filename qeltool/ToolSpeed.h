#pragma once
// Spindle speed and feed of drills and carbide drills.
#include <string>

struct SpeedResult {
    bool computed = false;
    double speed = 0;     // S, rpm, untruncated
    double feed = 0;      // F, mm/min, untruncated
    std::string message;  // the values shown when nothing was computed
};

// A drill (kind 2) of diameter D: 22 m/min with pi taken as 3.14, two
// edges and a feed per edge by diameter. D of 0 or less computes nothing.
SpeedResult DrillSpeed(double diameter);
// A carbide drill (kind 22): speed from the cutting speed V in m/min and
// feed from the feed per revolution f; nothing unless D, f and V are all
// above 0.
SpeedResult CarbideDrillSpeed(double diameter, double feedPerRev, double cuttingSpeed);
