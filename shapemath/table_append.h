#pragma once
// Internal: the append limit of the figure table for the library's bulk
// writers. A writer creates one guard per call and asks it before each
// append; at the limit the guard shows the table-full message once.
#include "figure_record/figure_record.h"

namespace shapemath_internal {

class AppendGuard {
public:
    // True when a figure may be appended behind count.
    bool allows(int count);
    bool hitLimit() const { return m_warned; }

private:
    bool m_warned = false;
};

} // namespace shapemath_internal
