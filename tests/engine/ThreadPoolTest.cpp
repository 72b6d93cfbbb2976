#include "engine/core/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Every part runs exactly once, and what the parts wrote is there when ForEach returns,
// however many threads there are to share them (none but the caller's, as in a browser).
TEST(ThreadPoolTest, RunsEveryPartOnceAndReturnsWhenAllHaveRun) {
    for (unsigned workers : {0u, 1u, 3u}) {
        ThreadPool pool(workers);
        EXPECT_EQ(pool.threads(), workers + 1);
        for (size_t count : {size_t{0}, size_t{1}, size_t{2}, size_t{100}}) {
            for (int round = 0; round < 20; ++round) {
                std::vector<int> runs(count, 0);
                pool.ForEach(count, [&](size_t i) { ++runs[i]; });
                EXPECT_EQ(runs, std::vector<int>(count, 1)) << workers << " workers, " << count << " parts";
            }
        }
    }
}

TEST(ThreadPoolTest, SharesPartsAmongItsThreads) {
    ThreadPool pool(3);
    std::atomic<int> waiting{0};
    std::vector<std::thread::id> ran(4);
    // Each part waits until all four are running at once: only four threads can finish this.
    pool.ForEach(4, [&](size_t i) {
        ran[i] = std::this_thread::get_id();
        ++waiting;
        while (waiting < 4) std::this_thread::yield();
    });
    for (size_t i = 0; i < ran.size(); ++i)
        for (size_t j = i + 1; j < ran.size(); ++j) EXPECT_NE(ran[i], ran[j]);
}

// A part that asks for parts of its own (a band whose rows are split again) runs them
// itself instead of waiting for threads that are all busy with its siblings.
TEST(ThreadPoolTest, PartsAskingForPartsRunThemThemselves) {
    ThreadPool pool(2);
    std::vector<std::vector<int>> runs(8, std::vector<int>(8, 0));
    pool.ForEach(8, [&](size_t i) { pool.ForEach(8, [&](size_t j) { ++runs[i][j]; }); });
    for (const auto& row : runs) EXPECT_EQ(row, std::vector<int>(8, 1));
}

// Two threads using one pool at once: the second runs its parts itself.
TEST(ThreadPoolTest, TwoCallersAtOnceBothFinish) {
    ThreadPool pool(2);
    std::vector<int> a(500, 0), b(500, 0);
    std::thread other([&] {
        for (int round = 0; round < 50; ++round)
            pool.ForEach(10, [&](size_t i) { ++a[i + 10 * static_cast<size_t>(round)]; });
    });
    for (int round = 0; round < 50; ++round)
        pool.ForEach(10, [&](size_t i) { ++b[i + 10 * static_cast<size_t>(round)]; });
    other.join();
    EXPECT_EQ(a, std::vector<int>(500, 1));
    EXPECT_EQ(b, std::vector<int>(500, 1));
}

}  // namespace
}  // namespace engine
