#include "game/core/ProgressEvents.h"

#include <algorithm>

int ProgressEvents::Subscribe(Listener listener) {
    subscriptions_.push_back({next_id_, std::move(listener)});
    return next_id_++;
}

void ProgressEvents::Unsubscribe(int id) {
    std::erase_if(subscriptions_, [id](const Subscription& s) { return s.id == id; });
}

// A listener may close a screen, and so unsubscribe itself or others, while being told;
// each listener is therefore looked up again just before it is called, and called through a
// copy so that removing itself does not destroy the function that is running.
void ProgressEvents::Notify(ProgressChange change) {
    std::vector<int> ids;
    ids.reserve(subscriptions_.size());
    for (const Subscription& s : subscriptions_) ids.push_back(s.id);
    for (const int id : ids) {
        if (const Subscription* subscription = Find(id)) {
            const Listener listener = subscription->listener;
            listener(change);
        }
    }
}

const ProgressEvents::Subscription* ProgressEvents::Find(int id) {
    const auto found =
        std::find_if(subscriptions_.begin(), subscriptions_.end(), [&](const Subscription& s) { return s.id == id; });
    return found == subscriptions_.end() ? nullptr : &*found;
}
