// The candidate table: the caller's own entry 0, the producers' entries
// 1 to 8 and the spare entry 9.
#include "shapemath/sm_solver.h"

namespace sm_solver_detail {
CulCandidate CulTable[CulTableSize] = {};
} // namespace sm_solver_detail

using sm_solver_detail::CulTable;

// Sets only the circle part of entry 0; its kind stays as it was.
int gs_SetCenter(double cx, double cy, double r)
{
    CulTable[0].cx = cx;
    CulTable[0].cy = cy;
    CulTable[0].r = r;
    return 0;
}

int gs_SetStp(double x, double y)
{
    CulTable[0].sx = x;
    CulTable[0].sy = y;
    return 0;
}

int gs_SetEndp(double x, double y)
{
    CulTable[0].ex = x;
    CulTable[0].ey = y;
    return 0;
}

void gs_OneSelectLine(CulCandidate* out, int index)
{
    if (out == nullptr)
        return;
    // A bad index yields a zeroed candidate, whose kind 0 matches a cleared entry.
    if (index < 0 || index >= CulTableSize) {
        *out = CulCandidate{};
        return;
    }
    *out = CulTable[index];
}

// Run before a producer: most skip candidates they cannot build, leaving old entries in place.
// Coordinates remain, so kind decides whether an entry counts.
int gs_cul_ClearLine()
{
    for (int i = 1; i < CulTableSize; ++i) {
        CulTable[i].kind = 0;
        CulTable[i].r = 0.0;
    }
    return 0;
}

bool gs_cul_cornerChk(int index, double /*unused*/)
{
    if (index < 0 || index >= CulTableSize)
        return false;
    const CulCandidate& c = CulTable[index];
    double sa, ea, len;
    gs_cul_p2a(c.cx, c.cy, c.sx, c.sy, &sa, &len);
    gs_cul_p2a(c.cx, c.cy, c.ex, c.ey, &ea, &len);
    // Start 100 and end 20 make ea 380, a sweep of 280, hence false; exactly 180 still passes.
    if (sa > ea)
        ea += 360.0;
    return ea - sa <= 180.0;
}
