#include "game/core/ProgressEvents.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ProgressEventsTest, WithNobodyListeningAChangeIsHarmless) {
  ProgressEvents::Notify(ProgressChange::Coins);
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
  const int third = ProgressEvents::Subscribe([&](ProgressChange change) {
    calls.push_back(change == ProgressChange::Gallery ? 3 : 0);
  });

  ProgressEvents::Notify(ProgressChange::Gallery);
  ProgressEvents::Notify(ProgressChange::Gallery);
  ProgressEvents::Unsubscribe(third);
  ProgressEvents::Notify(ProgressChange::Gallery);

  EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));
}

}  // namespace
