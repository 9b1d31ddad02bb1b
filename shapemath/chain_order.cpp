// Reordering the figure table by chains: the path order of picks, block
// moves, the height sort and the start figure of a closed chain.
//
// Every move here is a rotation of a range of the table, done in place on
// the records and their three flags together, so no slots behind the count
// are needed, however full the table is.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/messagebox.h"
#include "shapemath/shapemath.h"

namespace {

// Rotates first..last so that the figure at middle comes first.
void rotateRange(ZUKEI* figs, int* disp, int* sel, int* mask, int first, int middle, int last)
{
    if (first >= middle || middle > last)
        return;
    std::rotate(figs + first, figs + middle, figs + last + 1);
    std::rotate(disp + first, disp + middle, disp + last + 1);
    std::rotate(sel + first, sel + middle, sel + last + 1);
    std::rotate(mask + first, mask + middle, mask + last + 1);
}

struct Block {
    int st;
    int ed;
};

// Runs of selected figures; a run also ends where the start height
// changes from one figure to the next.
std::vector<Block> heightBlocks(const ZUKEI* figs, const int* sel, int count)
{
    std::vector<Block> blocks;
    int i = 1;
    while (i <= count) {
        if (sel[i] == 0) {
            ++i;
            continue;
        }
        const int st = i;
        while (i < count && sel[i + 1] != 0 && figs[i].sz == figs[i + 1].sz)
            ++i;
        blocks.push_back({st, i});
        ++i;
    }
    return blocks;
}

} // namespace

SM_API int gs_PathMoSelSort(ZUKEI* figs, int* disp, int* sel, int* mask, int count, int pick)
{
    if (pick < 1 || pick > count)
        return 0;

    // The first run of selected figures, before the pick adds its chain.
    int firstSel = 0;
    int lastSel = 0;
    for (int i = 1; i <= count; ++i) {
        if (sel[i] != 0) {
            firstSel = i;
            lastSel = i;
            while (lastSel < count && sel[lastSel + 1] != 0)
                ++lastSel;
            break;
        }
    }

    int first = pick;
    int last = pick;
    gs_SrchSelectLinef(figs, disp, sel, count, pick, &first, &last);
    if (firstSel == 0)
        return 1;

    if (lastSel < first) {
        // The chain comes up to stand right after the run.
        rotateRange(figs, disp, sel, mask, lastSel + 1, first, last);
    } else {
        // The chain goes down to the run's end. A chain that reaches past
        // the run's end already stands there and stays.
        rotateRange(figs, disp, sel, mask, first, last + 1, std::max(lastSel, last));
    }
    return 1;
}

SM_API int gs_DxfLineBlockSort(ZUKEI* figs, int* disp, int* sel, int* mask, int /*scratchBase*/,
                               int st, int ed, int /*unused*/, int total)
{
    if (st >= 1 && st <= ed && ed <= total)
        rotateRange(figs, disp, sel, mask, st, ed + 1, total);
    return 1;
}

SM_API int gs_PathHightSort(ZUKEI* figs, int* disp, int* sel, int* mask, int count)
{
    if (count < 1) {
        platform::messageBox("Non Selection");
        return 1;
    }
    std::vector<Block> blocks = heightBlocks(figs, sel, count);
    if (blocks.empty()) {
        platform::messageBox("Non Selection");
        return 1;
    }

    // Neighbouring blocks change places while the later one is higher,
    // pass after pass, each pass on a fresh scan. Within a pass the block
    // positions follow every move, so a move never takes figures of two
    // different blocks along.
    bool moved = true;
    while (moved) {
        moved = false;
        for (std::size_t k = 0; k + 1 < blocks.size(); ++k) {
            Block& lower = blocks[k];
            Block& higher = blocks[k + 1];
            if (!(figs[higher.st].sz > figs[lower.st].sz))
                continue;
            const int n = lower.ed - lower.st + 1;
            gs_DxfLineBlockSort(figs, disp, sel, mask, count, lower.st, lower.ed, 0, higher.ed);
            const Block movedUp{higher.st - n, higher.ed - n};
            const Block movedDown{higher.ed - n + 1, higher.ed};
            lower = movedUp;
            higher = movedDown;
            moved = true;
        }
        if (moved)
            blocks = heightBlocks(figs, sel, count);
    }
    return 1;
}

SM_API int gs_LineStartPointChenge(ZUKEI* figs, int* disp, int* sel, int* mask, int count,
                                   int pick, double /*x*/, double /*y*/)
{
    if (pick < 1 || pick > count)
        return 0;
    int first = pick;
    int last = pick;
    gs_SrchSelectLinef2(figs, disp, sel, mask, count, pick, &first, &last, 0.01);

    if (gs_ChkChainLine(figs[first], figs[last], nullptr, nullptr, 0.01) == ChainCode::None) {
        char text[64];
        std::snprintf(text, sizeof text, "An Open Line cannot be changed.  %d", figs[last].type);
        platform::messageBox(text);
        return 0;
    }
    rotateRange(figs, disp, sel, mask, first, pick, last);
    return 1;
}
