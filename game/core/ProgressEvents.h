#pragma once

#include <functional>
#include <vector>

// What changed in the player's progress, for screens that show it.
enum class ProgressChange {
    Coins,    // the coin total
    Gallery,  // a gallery slot, and with it the incomes
};

// Lets the progress store tell whichever screens are open that something changed, without
// knowing them: with no screen subscribed a change simply notifies nobody. A screen
// subscribes when it opens and must unsubscribe before it is destroyed.
class ProgressEvents {
public:
    using Listener = std::function<void(ProgressChange)>;

    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);
    static void Notify(ProgressChange change);

private:
    struct Subscription {
        int id;
        Listener listener;
    };
    static const Subscription* Find(int id);

    static inline std::vector<Subscription> subscriptions_;
    static inline int next_id_ = 1;
};
