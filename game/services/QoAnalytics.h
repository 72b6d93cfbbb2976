#pragma once
#include <map>
#include <string>

namespace qoplay {

// The native SDK's own analytics. The game's events go to the analytics SDK instead
// (AnalyticsSdk); these stay for the SDK's player-level reports.
class QoAnalytics {
public:
    using Attributes = std::map<std::string, std::string>;

    static void profileSignIn(const std::string& uid);
    static void profileSignIn(const std::string& provider, const std::string& uid);
    static void profileSignOff();
    static void setPlayerLevel(int level);
    static void buy(const std::string& item, int number, double price);
    static void use(const std::string& item, int number, double price);
    static void bonus(double coin, int trigger);
    static void bonus(const std::string& item, int number, double price, int trigger);
    static void startLevel(const std::string& level);
    static void finishLevel(const std::string& level, const std::string& score);
    static void failLevel(const std::string& level, const std::string& score);
    static void eventNum(const std::string& eventId);
    static void eventNum(const std::string& eventId, const std::string& label);
    static void eventNum(const std::string& eventId, const Attributes& attributes);
    static void eventValue(const std::string& eventId, const Attributes& attributes, int duration);
};

}  // namespace qoplay
