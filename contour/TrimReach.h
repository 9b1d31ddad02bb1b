#pragma once
// Where the connection check's judges can take a point of an offset copy,
// and runs of neighbouring copies that let the check pass over whole
// stretches of them at once: on a fine outline every copy within a tenth
// of a millimetre of a figure would otherwise be tried one by one.
#include <algorithm>
#include <vector>

#include "contour/OffsetGrid.h"
#include "contour/OffsetTable.h"
#include "figure_record/figure_record.h"

namespace trim_reach {

// Every point of a figure that the judges can accept lies within h of the
// segment a-b. A line is its own segment, give or take the single-precision
// lengths the judges compare (a point a little before its start passes); an
// arc of at most half a turn lies within its sagitta of its chord, a longer
// one (or one whose angles lie more than a turn apart) within its radius of
// its centre. A stretch of figures lies within h of the segment from its
// first start to its last end.
struct Reach {
    offset_table::Point a, b;
    double h = 0.0;
    offset_table::Bounds box;  // the segment's bounds grown by h
    double smallest = 1e300;   // the smallest radius of an arc in it
};

Reach reachOf(const ZUKEI& f);

// The distance from p to the segment a-b.
double segmentDistance(offset_table::Point p, offset_table::Point a, offset_table::Point b);

// The entries, given in ascending table index, cut into runs of
// neighbours that lie close together, each run with the reach of all its
// entries, and a grid over the runs. A run's reach only grows when an
// entry changes, so it holds what it held before and what the entry holds
// now.
class ReachRuns {
public:
    struct Entry {
        long index;
        Reach reach;
    };
    // growth: how far beyond its reach at the start an entry may come by
    // its changes; query: the widest margin a search adds to its bounds.
    ReachRuns(std::vector<Entry> entries, double growth, double query);

    // Calls visit(index, reach) for the entries in the index ranges given
    // (lo, hi inclusive; in that order, each ascending) that belong to a
    // run whose bounds at the start, grown by growth, meet `near`, passing
    // over every run and entry whose reach keep refuses.
    template <class Keep, class Visit>
    void visit(const offset_table::Bounds& near, const long (*ranges)[2], int count, Keep&& keep,
               Visit&& visit)
    {
        m_Grid.query(near, m_Near);
        for (int r = 0; r < count; ++r) {
            const long p1 = positionOf(ranges[r][0]), p2 = positionOf(ranges[r][1] + 1) - 1;
            if (p1 > p2)
                continue;
            for (long run : m_Near) {
                const long r1 = m_RunStart[static_cast<size_t>(run)];
                const long r2 = m_RunStart[static_cast<size_t>(run) + 1] - 1;
                // A run of one entry is measured by the entry's own reach,
                // which is never wider than the run's.
                if (r2 < p1 || r1 > p2 || (r2 > r1 && !keep(m_Runs[static_cast<size_t>(run)])))
                    continue;
                for (long p = std::max(r1, p1), e = std::min(r2, p2); p <= e; ++p) {
                    const Entry& en = m_Entries[static_cast<size_t>(p)];
                    if (keep(en.reach))
                        visit(en.index, en.reach);
                }
            }
        }
    }

    // The entry of index k now reaches r.
    void update(long k, const Reach& r);
    // The reach of the entry of index k.
    const Reach& reach(long k) const { return m_Entries[static_cast<size_t>(positionOf(k))].reach; }

private:
    // The position of the first entry of index k or after.
    long positionOf(long k) const;

    // The runs' members stand before the grid: its construction cuts them.
    std::vector<Entry> m_Entries;
    std::vector<long> m_RunStart;  // per run its first position; one more than the runs
    std::vector<long> m_RunOf;     // per position its run
    std::vector<Reach> m_Runs;
    std::vector<long> m_Position;  // per table index from the first entry's on
    long m_First = 0;
    OffsetGrid m_Grid;
    std::vector<long> m_Near;
};

} // namespace trim_reach
