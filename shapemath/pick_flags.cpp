// Select, mask and unmask operations on the figure table's flag arrays.
#include "shapemath/shapemath.h"

SM_API int gs_BoolFlgSet(int* flag, int v)
{
    *flag = v == 1 ? 1 : 0;
    return 0;
}

SM_API int gs_MaskOff(int* flags, int n)
{
    for (int i = 1; i <= n; ++i)
        flags[i] = 0;
    return 1;
}

SM_API int gs_gMaskOn(int* displayed, int* selected, int* masked, int n)
{
    for (int i = 1; i <= n; ++i) {
        if (selected[i] != 0) {
            displayed[i] = 0;
            masked[i] = 1;
            selected[i] = 0;
        }
    }
    return 1;
}

SM_API int gs_gMaskOff(int* displayed, int* selected, int* masked, int n)
{
    for (int i = 1; i <= n; ++i) {
        masked[i] = 0;
        selected[i] = 0;
        displayed[i] = 1;
    }
    return 1;
}

SM_API int gs_gMaskSwap(int* displayed, int* selected, int* masked, int n)
{
    for (int i = 1; i <= n; ++i) {
        selected[i] = 0;
        const bool wasMasked = masked[i] == 1;
        masked[i] = wasMasked ? 0 : 1;
        displayed[i] = wasMasked ? 1 : 0;
    }
    return 1;
}

SM_API int gs_getSelectAttr(const ZUKEI* figs, const ZUKEI* ref, int n, int* selected,
                            int* displayed, int* masked, int useLayer, int useLtype, int useWidth,
                            int useColour)
{
    for (int i = 1; i <= n; ++i) {
        if (displayed[i] != 1 || masked[i] != 0)
            continue;
        const ZUKEI& f = figs[i];
        if (useLayer == 1 && f.layer != ref->layer)
            continue;
        if (useLtype == 1 && f.ltype != ref->ltype)
            continue;
        if (useWidth == 1 && f.lwidth != ref->lwidth)
            continue;
        if (useColour == 1 && f.color != ref->color)
            continue;
        selected[i] = 1;
    }
    return 0;
}
