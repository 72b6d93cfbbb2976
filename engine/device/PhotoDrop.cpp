/*
 * Keeps one table of listeners for the whole program and calls them with each dropped file in the
 * order they subscribed, since ids count upwards from 1 and the map is sorted by id.
 */
#include "engine/device/PhotoDrop.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Listeners {
    std::map<int, PhotoDrop::Listener> byId;
    int next = 1;
};

Listeners& State() {
    static Listeners listeners;
    return listeners;
}

}  // namespace

int PhotoDrop::Subscribe(Listener listener) {
    const int id = State().next++;
    State().byId.emplace(id, std::move(listener));
    return id;
}

void PhotoDrop::Unsubscribe(int id) { State().byId.erase(id); }

void PhotoDrop::Deliver(const std::filesystem::path& file) {
    Log::Info("photo dropped: " + file.string());
    if (State().byId.empty()) {
        Log::Info("nothing takes a dropped photo here");
        return;
    }
    // A listener may unsubscribe while it runs.
    const auto listeners = State().byId;
    // The copy settles who is called: a listener added during this delivery waits for the next
    // file.
    for (const auto& [id, listener] : listeners) listener(file);
}

}  // namespace engine
