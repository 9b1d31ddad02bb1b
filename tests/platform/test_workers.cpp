// The drawing context's worker threads: every piece of a job runs once,
// jobs run one after the other, and without threads the caller runs them.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/workers.h"

using platform::Workers;

TEST(Workers, RunEveryPieceOnceAndJobsInTurn)
{
    for (int threads : {0, 1, 3}) {
        Workers workers(threads);
        std::vector<std::atomic<int>> runs(40);
        // The second job may start only when the first has finished, and
        // with no thread it is the caller that finishes it.
        std::atomic<bool> firstDone{false};
        std::atomic<int> firstLeft{20};
        const auto first = workers.start(20, [&](int i) {
            ++runs[static_cast<std::size_t>(i)];
            if (--firstLeft == 0)
                firstDone = true;
        });
        std::atomic<bool> overlapped{false};
        const auto second = workers.start(20, [&](int i) {
            if (!firstDone)
                overlapped = true;
            ++runs[static_cast<std::size_t>(20 + i)];
        });
        workers.wait(second);
        workers.wait(first);
        EXPECT_FALSE(overlapped) << threads;
        for (const std::atomic<int>& n : runs)
            EXPECT_EQ(n, 1) << threads;
        workers.wait(workers.start(0, [](int) {}));  // an empty job ends too
    }
}
