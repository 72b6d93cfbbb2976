// Analytics entry points: the stand-in only writes down what it was told.
#include "AttributeMaps.h"
#include "Export.h"
#include "Journal.h"
#include "Text.h"

#include <string>

using standin::AttributeMaps;
using standin::ReadText;

namespace {

// The shared prefix sets these lines apart from the other journal entries, such as those of the
// ads.
void Record(const std::string& what) { standin::Journal::Write("analytics " + what); }

// Builds the part that buy, use and bonus2 have in common. std::to_string prints a double with six
// decimals, so "hat", 2 and 1.5 give "hat 2 1.500000".
std::string Item(const char* item, int number, double price) {
    return ReadText(item) + " " + std::to_string(number) + " " + std::to_string(price);
}

}  // namespace

QOPLAY_EXPORT void Qoplay_Analytics_profileSignIn(const char* uid) { Record("profileSignIn " + ReadText(uid)); }

QOPLAY_EXPORT void Qoplay_Analytics_profileSignIn2(const char* provider, const char* uid) {
    // Uses the same word as the call without a provider; the journal tells them apart only by the
    // extra field before the uid.
    Record("profileSignIn " + ReadText(provider) + " " + ReadText(uid));
}

QOPLAY_EXPORT void Qoplay_Analytics_profileSignOff() { Record("profileSignOff"); }

QOPLAY_EXPORT void Qoplay_Analytics_setPlayerLevel(int level) { Record("setPlayerLevel " + std::to_string(level)); }

QOPLAY_EXPORT void Qoplay_Analytics_buy(const char* item, int number, double price) {
    Record("buy " + Item(item, number, price));
}

QOPLAY_EXPORT void Qoplay_Analytics_use(const char* item, int number, double price) {
    Record("use " + Item(item, number, price));
}

QOPLAY_EXPORT void Qoplay_Analytics_bonus(double coin, int trigger) {
    // A coin bonus of 10 with trigger 1 reads "bonus 10.000000 1", while bonus2 puts an item, a
    // number and a price in place of the coins under the same word.
    Record("bonus " + std::to_string(coin) + " " + std::to_string(trigger));
}

QOPLAY_EXPORT void Qoplay_Analytics_bonus2(const char* item, int number, double price, int trigger) {
    Record("bonus " + Item(item, number, price) + " " + std::to_string(trigger));
}

QOPLAY_EXPORT void Qoplay_Analytics_startLevel(const char* level) { Record("startLevel " + ReadText(level)); }

QOPLAY_EXPORT void Qoplay_Analytics_finishLevel(const char* level, const char* score) {
    Record("finishLevel " + ReadText(level) + " " + ReadText(score));
}

QOPLAY_EXPORT void Qoplay_Analytics_failLevel(const char* level, const char* score) {
    Record("failLevel " + ReadText(level) + " " + ReadText(score));
}

QOPLAY_EXPORT void Qoplay_Analytics_event(const char* eventId) { Record("event " + ReadText(eventId)); }

QOPLAY_EXPORT void Qoplay_Analytics_event2(const char* eventId, const char* label) {
    Record("event " + ReadText(eventId) + " " + ReadText(label));
}

// The handle must come from qoplay_cmap_init_str_str and not yet be cleaned up. The map is turned
// into text during the call, so the caller may clean it up straight afterwards; this call does not
// do that for it.
QOPLAY_EXPORT void Qoplay_Analytics_event3(const char* eventId, AttributeMaps::Handle cmap) {
    Record("event " + ReadText(eventId) + " " + AttributeMaps::Instance().Describe(cmap));
}

QOPLAY_EXPORT void Qoplay_Analytics_event4(const char* eventId, AttributeMaps::Handle cmap, int duration) {
    // The duration comes last, after the map's text, so the line starts just as event3's does.
    Record("event " + ReadText(eventId) + " " + AttributeMaps::Instance().Describe(cmap) + " " +
           std::to_string(duration));
}

// Starts a map's life: create it here, fill it with qoplay_cmap_setValue_str_str, pass it to
// events, then release it with qoplay_cmap_cleanup. The maps live in AttributeMaps, and the caller
// holds only a handle.
QOPLAY_EXPORT AttributeMaps::Handle qoplay_cmap_init_str_str() { return AttributeMaps::Instance().Create(); }

QOPLAY_EXPORT void qoplay_cmap_setValue_str_str(AttributeMaps::Handle cmap, const char* key, const char* value) {
    AttributeMaps::Instance().Set(cmap, ReadText(key), ReadText(value));
}

// The caller must give each map back itself, and must not use the handle after this.
QOPLAY_EXPORT void qoplay_cmap_cleanup(AttributeMaps::Handle cmap) { AttributeMaps::Instance().Free(cmap); }
