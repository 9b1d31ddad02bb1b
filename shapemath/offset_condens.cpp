// Closing up a range of the figure table after offset elements were
// deleted.
#include <algorithm>
#include <cmath>

#include "shapemath/shapemath.h"

SM_API int gs_OffsetCondens(ZUKEI* figs, int* disp, int* sel, int* mask, int count, int st, int ed)
{
    if (st > ed)
        return count;
    st = std::max(st, 1);

    // Every arc of the range is looked at before anything moves, so an
    // arc that the closing-up brings forward is judged too.
    for (int i = st; i <= ed; ++i) {
        if (figs[i].type == FigureKind::Arc && std::fabs(figs[i].r) < 0.001)
            figs[i].type = -1;
    }
    // Each hole (kind below 2) changes places with the next record of kind
    // 1 or more. Between a hole and the record it took there are only
    // holes, so the search for the next one goes on from there.
    int from = st;
    for (int i = st; i < ed; ++i) {
        if (figs[i].type >= 2)
            continue;
        int j = std::max(i + 1, from);
        while (j <= ed && figs[j].type < 1)
            ++j;
        if (j > ed)
            break;
        gs_DxfSwap(&figs[i], &figs[j], &disp[i], &disp[j], &sel[i], &sel[j], &mask[i], &mask[j]);
        from = j;
    }

    // Texts, symbols, dimensions and class elements in the range are kept
    // like the geometry; only the holes leave the count.
    int holes = 0;
    for (int i = st; i <= ed; ++i) {
        if (figs[i].type <= 0)
            ++holes;
    }
    return count - holes;
}
