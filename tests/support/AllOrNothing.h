#pragma once
#include <functional>
#include <string>

namespace test {

// Tries a change of the preference store against a store that fails from its 1st write on,
// then from its 2nd, and so on until the change no longer reaches the failure. Every try
// starts from the same store: `prepare` brings the game to the moment before the change
// (it may write), then `change` runs. After each try the store must hold the whole change
// (as an undisturbed run leaves it) or none of it. Returns how many tries met a failure.
int ExpectAllOrNothing(const std::string& what, const std::function<void()>& prepare,
                       const std::function<void()>& change);

// The whole store as text, one "key=value" line per key ("key='text'" for a text).
std::string StoreText();

}  // namespace test
