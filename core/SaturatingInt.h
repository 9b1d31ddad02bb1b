#pragma once
// A double as an int, cut towards zero; beyond the int range it
// saturates and a NaN gives 0, so no input reaches an undefined
// conversion.
#include <limits>

inline int saturatingInt(double v)
{
    if (!(v == v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
