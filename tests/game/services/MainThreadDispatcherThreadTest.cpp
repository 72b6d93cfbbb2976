/*
 * Checks that work posted from other threads runs on the main thread, in the order it was posted.
 * After init, a post from the main thread runs at once, while a worker's post waits in a queue
 * that is emptied as frames advance. Each action records its name, frame and thread in `seen`, and
 * the tests read from the frame numbers which pass ran what. Before init there is no main thread,
 * so every post waits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "game/services/MainThreadDispatcher.h"
#include "support/ScopedDataDir.h"

namespace {

// Everything the main thread saw, in order, with the frame it saw it in.
struct Seen {
    std::string what;
    long frame;
    std::thread::id thread;
};

class MainThreadDispatcherThreadTest : public ::testing::Test {
protected:
    // The worker is joined before this returns, so all the names are queued by then, in the order
    // given. Each action copies its name because the loop variable is gone when it runs.
    void PostFromWorker(std::vector<std::string> names) {
        std::thread worker([&] {
            for (const auto& name : names) dispatcher.sendMessage([this, name] { Record(name); });
        });
        worker.join();
    }
    // `seen` has no lock; this relies on the actions all running on the main thread.
    void Record(const std::string& what) {
        seen.push_back({what, engine::Time::frameCount(), std::this_thread::get_id()});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& s : seen) names.push_back(s.what);
        return names;
    }
    // The helper appears as a root node in the scene, so counting roots by name tells how often
    // init really set one up.
    int HelperCount() const {
        int count = 0;
        for (const auto& root : engine::SceneManager::Get().roots())
            count += root->name() == "MainThreadDispatchHelper";
        return count;
    }

    test::ScopedDataDir data;
    MainThreadDispatcher dispatcher;
    std::vector<Seen> seen;
    // Taken while the fixture is built, on the thread that later advances the frames.
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(MainThreadDispatcherThreadTest, ActionsFromAnotherThreadRunOnTheMainThreadInOrderInOnePass) {
    dispatcher.init();
    PostFromWorker({"a", "b", "c"});
    EXPECT_TRUE(seen.empty());

    engine::AdvanceFrames(1);

    ASSERT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
    for (const auto& s : seen) {
        EXPECT_EQ(s.thread, mainThread);
        EXPECT_EQ(s.frame, seen.front().frame);
    }
}

TEST_F(MainThreadDispatcherThreadTest, PostFromTheMainThreadRunsBeforePostReturns) {
    dispatcher.init();
    // No frame is advanced here, so the action can only have run inside sendMessage.
    dispatcher.sendMessage([this] { Record("now"); });
    EXPECT_EQ(Names(), std::vector<std::string>{"now"});
}

TEST_F(MainThreadDispatcherThreadTest, NestedPostRunsAtOnceWhileAWorkerPostDuringAPassWaitsForTheNext) {
    dispatcher.init();
    std::thread([&] {
        dispatcher.sendMessage([this] {
            Record("outer begins");
            dispatcher.sendMessage([this] { Record("nested"); });
            // The join happens inside a running action. If posting had to wait for the current
            // pass to end, the worker and the main thread would wait for each other for ever.
            std::thread([this] { dispatcher.sendMessage([this] { Record("from worker"); }); }).join();
            Record("outer ends");
        });
    }).join();

    engine::AdvanceFrames(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"outer begins", "nested", "outer ends"}));

    engine::AdvanceFrames(1);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.back().what, "from worker");
    EXPECT_GT(seen.back().frame, seen.front().frame);
}

TEST_F(MainThreadDispatcherThreadTest, ActionsPostedBeforeInitWaitForTheHelper) {
    PostFromWorker({"worker"});
    dispatcher.sendMessage([this] { Record("main"); });  // no main thread yet: queued too
    engine::AdvanceFrames(3);
    EXPECT_TRUE(seen.empty());

    dispatcher.init();
    engine::AdvanceFrames(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"worker", "main"}));
}

struct FailureCase {
    std::vector<std::string> batch;                // "!" fails
    // For the batch a, !, !, b the first pass runs a and stops at the failure, the second fails at
    // once and runs nothing, and the third runs b and then newer.
    std::vector<std::vector<std::string>> passes;  // what each pass ran, "newer" posted after the first
};

// Deliberately not "the rest of that batch is not run": the actions are the SDK's callbacks,
// and one that fails says nothing about the others queued behind it, among them perhaps the
// reward for a video the player has just watched. A failure ends its pass; the rest of its
// batch keeps its place ahead of newer work and runs in the next pass.
TEST_F(MainThreadDispatcherThreadTest, AFailingActionEndsItsPassButTheRestOfItsBatchIsKeptForTheNext) {
    dispatcher.init();
    const FailureCase cases[] = {
        {{"!", "a", "b"}, {{}, {"a", "b", "newer"}}},
        {{"a", "!", "b"}, {{"a"}, {"b", "newer"}}},
        {{"a", "b", "!"}, {{"a", "b"}, {"newer"}}},
        {{"a", "!", "!", "b"}, {{"a"}, {}, {"b", "newer"}}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.batch));
        seen.clear();
        engine::LogCapture log;
        std::thread([&] {
            for (const std::string& name : c.batch) {
                if (name == "!") dispatcher.sendMessage([] { throw std::runtime_error("boom"); });
                else dispatcher.sendMessage([this, name] { Record(name); });
            }
        }).join();
        // Number of the frame that makes the first pass; subtracting it from a recorded frame
        // gives the index into `passes`.
        const long first = engine::Time::frameCount() + 1;
        engine::AdvanceFrames(1);
        // Posted when the first pass is over, so it has to queue behind whatever that pass left
        // undone.
        PostFromWorker({"newer"});
        // More frames than any case needs, so an action that runs too late is still seen and
        // reported.
        engine::AdvanceFrames(4);

        std::vector<std::vector<std::string>> passes(c.passes.size());
        for (const Seen& s : seen) {
            const auto pass = static_cast<size_t>(s.frame - first);
            ASSERT_LT(pass, passes.size()) << s.what << " ran in a later pass than expected";
            passes[pass].push_back(s.what);
        }
        EXPECT_EQ(passes, c.passes);
        // Each failing action is logged once, which also shows that a failed action is not tried
        // again.
        EXPECT_EQ(log.Count("main-thread action failed: boom"),
                  static_cast<int>(std::count(c.batch.begin(), c.batch.end(), "!")));
    }
}

TEST_F(MainThreadDispatcherThreadTest, InitOnAWorkerIsRefusedAndLeavesTheMainThreadUnset) {
    engine::LogCapture log;
    std::thread([&] { dispatcher.init(); }).join();
    EXPECT_TRUE(log.Contains("Trying to Init a WorkerThread as the MainThread! "));
    EXPECT_EQ(HelperCount(), 0);

    // The refused init must not have made the worker the main thread, nor this one, so even this
    // post is queued.
    dispatcher.sendMessage([this] { Record("queued"); });
    EXPECT_TRUE(seen.empty());

    dispatcher.init();
    // A second init on the main thread is harmless: the count below stays at one helper.
    dispatcher.init();
    EXPECT_EQ(HelperCount(), 1);
    engine::AdvanceFrames(1);
    EXPECT_EQ(Names(), std::vector<std::string>{"queued"});
}

TEST_F(MainThreadDispatcherThreadTest, ManyThreadsPostingWhileTheMainThreadDispatchesLoseNothing) {
    dispatcher.init();
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::vector<int>> received(kThreads);
    std::atomic<int> finishedThreads{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            // The lists need no lock, although four threads post, because the pushes themselves
            // run on the main thread.
            for (int i = 0; i < kEach; ++i) dispatcher.sendMessage([&, t, i] { received[t].push_back(i); });
            // Raised after the thread's last post. Once all four are counted no new action can
            // arrive, so the loop below may stop when nothing is left to dispatch.
            ++finishedThreads;
        });
    while (finishedThreads < kThreads || dispatcher.allowDispatch()) engine::AdvanceFrames(1);
    // Joining before the loop would let all the posting finish first, and posting would never
    // overlap with dispatching.
    for (auto& worker : workers) worker.join();

    std::vector<int> inOrder(kEach);
    for (int i = 0; i < kEach; ++i) inOrder[i] = i;
    // Order is promised within one thread only: each list must be 0 to 499, however the threads
    // were interleaved.
    for (const auto& fromOneThread : received) EXPECT_EQ(fromOneThread, inOrder);
}

}  // namespace
