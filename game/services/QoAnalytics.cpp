/*
 * Sends sign-in, item, level and event reports straight to the SDK library's analytics functions.
 * Each method fetches its C function by name, turns strings into C pointers and makes the call.
 * Nothing is stored, queued or answered, so this code does not check that a finishLevel follows a
 * startLevel. Events with attributes first build an AttributeMap and pass its handle.
 */
#include "game/services/QoAnalytics.h"

#include "game/services/AttributeMap.h"
#include "game/services/QoplayLibrary.h"

namespace qoplay {

namespace {

using Text = const char*;

// Shared by buy and use, whose C functions take the same arguments in the same order. The template
// signature must match the library's function exactly, because the lookup goes by name and the
// compiler cannot compare the two.
void ItemReport(const char* entryPoint, const std::string& item, int number, double price) {
    QoplayLibrary::Entry<void(Text, int, double)>(entryPoint)(item.c_str(), number, price);
}

// Shared by finishLevel and failLevel. The score travels as text, so the caller decides how a
// number is written.
void LevelReport(const char* entryPoint, const std::string& level, const std::string& score) {
    QoplayLibrary::Entry<void(Text, Text)>(entryPoint)(level.c_str(), score.c_str());
}

}  // namespace

void QoAnalytics::profileSignIn(const std::string& uid) {
    QoplayLibrary::Entry<void(Text)>("Qoplay_Analytics_profileSignIn")(uid.c_str());
}

// C functions cannot be overloaded, so overloads here go to numbered names: this one to
// profileSignIn2, the one with uid alone to profileSignIn.
void QoAnalytics::profileSignIn(const std::string& provider, const std::string& uid) {
    QoplayLibrary::Entry<void(Text, Text)>("Qoplay_Analytics_profileSignIn2")(provider.c_str(), uid.c_str());
}

void QoAnalytics::profileSignOff() { QoplayLibrary::Entry<void()>("Qoplay_Analytics_profileSignOff")(); }

void QoAnalytics::setPlayerLevel(int level) {
    QoplayLibrary::Entry<void(int)>("Qoplay_Analytics_setPlayerLevel")(level);
}

void QoAnalytics::buy(const std::string& item, int number, double price) {
    ItemReport("Qoplay_Analytics_buy", item, number, price);
}

void QoAnalytics::use(const std::string& item, int number, double price) {
    ItemReport("Qoplay_Analytics_use", item, number, price);
}

void QoAnalytics::bonus(double coin, int trigger) {
    QoplayLibrary::Entry<void(double, int)>("Qoplay_Analytics_bonus")(coin, trigger);
}

void QoAnalytics::bonus(const std::string& item, int number, double price, int trigger) {
    QoplayLibrary::Entry<void(Text, int, double, int)>("Qoplay_Analytics_bonus2")(item.c_str(), number, price, trigger);
}

void QoAnalytics::startLevel(const std::string& level) {
    QoplayLibrary::Entry<void(Text)>("Qoplay_Analytics_startLevel")(level.c_str());
}

void QoAnalytics::finishLevel(const std::string& level, const std::string& score) {
    LevelReport("Qoplay_Analytics_finishLevel", level, score);
}

void QoAnalytics::failLevel(const std::string& level, const std::string& score) {
    LevelReport("Qoplay_Analytics_failLevel", level, score);
}

void QoAnalytics::eventNum(const std::string& eventId) {
    QoplayLibrary::Entry<void(Text)>("Qoplay_Analytics_event")(eventId.c_str());
}

void QoAnalytics::eventNum(const std::string& eventId, const std::string& label) {
    QoplayLibrary::Entry<void(Text, Text)>("Qoplay_Analytics_event2")(eventId.c_str(), label.c_str());
}

void QoAnalytics::eventNum(const std::string& eventId, const Attributes& attributes) {
    auto* entry = QoplayLibrary::Entry<void(Text, void*)>("Qoplay_Analytics_event3");
    // A named local keeps the map alive until the call below has returned; its handle must not be
    // used after that.
    const AttributeMap cmap(attributes);
    entry(eventId.c_str(), cmap.handle());
}

// Same path as the eventNum with attributes, but with a duration added and an entry point of its
// own, event4 instead of event3.
void QoAnalytics::eventValue(const std::string& eventId, const Attributes& attributes, int duration) {
    auto* entry = QoplayLibrary::Entry<void(Text, void*, int)>("Qoplay_Analytics_event4");
    const AttributeMap cmap(attributes);
    entry(eventId.c_str(), cmap.handle(), duration);
}

}  // namespace qoplay
