#pragma once
// One cutting tool of the resident tool table. The field names are the
// keys of the tool file. A record whose kind ST is below 1 is empty.
#include <array>
#include <cstdint>

struct ToolRecord {
    std::int32_t ST = 0;   // tool kind; below 1 = empty record
    double DA = 0.0;       // diameter, mm
    double TL = 0.0;       // length carried by the tool file, mm
    double SL = 0.0;       // effective cutting length, mm
    double GL = 0.0;       // non-cutting length, mm
    std::int32_t SE = 0;   // spindle speed, rpm
    std::int32_t FE = 0;   // feed rate (the NC F value)
    double QQ = 0.0;       // depth per peck; thread pitch for taps
    std::int32_t GD = 0;   // canned-cycle G code (holes) or D number (mills)
    std::int32_t LV = 0;   // priority level of the class NC passes
    std::int32_t USRT = 0; // substitute tool number; 0 = none
    std::int32_t PM = 0;   // coolant M code number
};

// The table is indexed by tool number 1 to 299; record 0 is never used.
constexpr int ToolTableSize = 300;
using ToolTableArray = std::array<ToolRecord, ToolTableSize>;
