#include "game/core/ProgressEvents.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A change with no screen open is told to nobody, and not kept for a screen that opens later.
TEST(ProgressEventsTest, OnlyScreensSubscribedWhenAChangeHappensHearIt) {
    std::vector<ProgressChange> heard;
    ProgressEvents::Notify(ProgressChange::Coins);
    const int id = ProgressEvents::Subscribe([&](ProgressChange change) { heard.push_back(change); });
    ProgressEvents::Notify(ProgressChange::Gallery);
    ProgressEvents::Unsubscribe(id);
    ProgressEvents::Notify(ProgressChange::Coins);
    EXPECT_EQ(heard, (std::vector<ProgressChange>{ProgressChange::Gallery}));
}

// A screen may close while it is being told, taking its own and other subscriptions along.
TEST(ProgressEventsTest, ListenersRemovedDuringANotificationAreNotCalledAgain) {
    std::vector<int> calls;
    int first = 0;
    int second = 0;
    first = ProgressEvents::Subscribe([&](ProgressChange) {
        calls.push_back(1);
        ProgressEvents::Unsubscribe(first);
        ProgressEvents::Unsubscribe(second);
    });
    second = ProgressEvents::Subscribe([&](ProgressChange) { calls.push_back(2); });
    const int third = ProgressEvents::Subscribe(
        [&](ProgressChange change) { calls.push_back(change == ProgressChange::Gallery ? 3 : 0); });

    ProgressEvents::Notify(ProgressChange::Gallery);
    ProgressEvents::Notify(ProgressChange::Gallery);
    ProgressEvents::Unsubscribe(third);
    ProgressEvents::Notify(ProgressChange::Gallery);

    EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));
}

}  // namespace
