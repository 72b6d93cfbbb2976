#include "game/core/GameData.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsBatch.h"
#include "game/config/DecimalParser.h"
#include "game/core/AndroidTools.h"
#include "game/core/ProgressBatch.h"
#include "game/core/ProgressEvents.h"
#include "game/core/Saturating.h"
#include "game/core/StoredList.h"
#include "game/core/TimeTools.h"

using engine::Log;
using engine::Prefs;

namespace {

// Its absence marks data of an older, incompatible build.
const std::string kVersionMarker = "20200309A";

const std::string kCoin = "coin";
const std::string kGun = "gun";
const std::string kAuto = "auto";
const std::string kFinishedList = "finished_list";
const std::string kLoginDate = "login_date";
const std::string kLoginIndex = "login_index";
const std::string kGalleryLevel = "gallery_level";
const std::string kGalleryUnlockCount = "gallery_unlock_count";
const std::string kGalleryShow = "gallery_show";
const std::string kLogoutTime = "lougout_time";
const std::string kLogoutTimeLength = "logout_time_length";
const std::string kVibrate = "isVibrate";
const std::string kBgm = "isBgm";
const std::string kAudio = "isAudio";

constexpr int kLastSignInDay = 7;

void LogUnreadable(const std::string& key, std::string_view text, std::string_view consequence) {
    Log::Warning("progress \"" + key + "\": cannot read \"" + std::string(text) + "\", " + std::string(consequence));
}

// A hand-edited or damaged store may hold any number: one the game can never have reads as
// the nearest one it can.
int64_t ReadInt(const std::string& key, int64_t fallback, int64_t lowest, int64_t highest) {
    const int64_t stored = Prefs::GetInt(key, fallback);
    const int64_t sound = std::clamp(stored, lowest, highest);
    if (sound != stored) LogUnreadable(key, std::to_string(stored), "out of range: read as " + std::to_string(sound));
    return sound;
}

constexpr int64_t kIntMax = std::numeric_limits<int>::max();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();

}  // namespace

GameData::Fields GameData::fields_;

void GameData::IintGame() {
    if (isInit) return;
    // The device bridge starts with the progress: the device hears "OnInit" at start-up, not
    // at the first toast or vibration.
    TkFramework::AndroidTools::Instance();
    EraseOlderData();
    today = TkFramework::TimeTools::GetShortDate();
    LoadTools();
    LoadSignIn();
    LoadFinishedList();
    LoadCoins();
    LoadGallery();
    LoadOfflineTime();
    isInit = true;
}

void GameData::EraseOlderData() {
    if (Prefs::HasKey(kVersionMarker)) return;
    engine::PrefsBatch batch("erase older data");
    Prefs::DeleteAll();
    Prefs::SetInt(kVersionMarker, 0);
}

void GameData::LoadTools() {
    gun_count = ReadInt(kGun, gun_count, 0, kInt64Max);
    auto_count = ReadInt(kAuto, auto_count, 0, kInt64Max);
}

// A day past the last one means every reward is collected.
void GameData::LoadSignIn() {
    login_date = static_cast<int>(ReadInt(kLoginDate, 0, 0, kSignInClosed));
    login_index = static_cast<int>(ReadInt(kLoginIndex, 1, 1, kLastSignInDay + 1));
}

// An unreadable id is dropped: the list only remembers what was finished, and every other
// entry is still good.
void GameData::LoadFinishedList() {
    for (const std::string& piece : StoredList::Pieces(Prefs::GetString(kFinishedList))) {
        if (const auto id = QoFramework::DecimalParser::Parse<int>(piece); id && *id > 0) {
            finished_list.push_back(*id);
        } else {
            LogUnreadable(kFinishedList, piece, "that entry is skipped");
        }
    }
}

void GameData::LoadCoins() {
    if (!Prefs::HasKey(kCoin)) return;
    const std::string text = Prefs::GetString(kCoin);
    if (const auto amount = QoFramework::DecimalParser::Parse<int64_t>(text); amount && *amount < 0) {
        // Spending is checked against the balance, so only an edited store can hold a debt.
        LogUnreadable(kCoin, text, "coins cannot be negative: read as 0");
        coin = 0;
    } else if (amount) {
        coin = *amount;
    } else {
        LogUnreadable(kCoin, text, "coins stay at " + std::to_string(coin));
    }
}

void GameData::LoadGallery() {
    fields_.income.LoadTable();
    gallery_level = static_cast<int>(ReadInt(kGalleryLevel, 1, 1, kGalleryLevels));
    gallery_unlock_count = static_cast<int>(ReadInt(kGalleryUnlockCount, 1, 1, kIntMax));
    gallery_show = ReadGalleryShow();
    GetIncome();
}

// A missing or short list is completed with default slots: a later purchase or level-up
// must find every slot it addresses.
std::vector<int> GameData::ReadGalleryShow() {
    std::vector<int> slots;
    if (Prefs::HasKey(kGalleryShow)) slots = ParseStoredSlots(Prefs::GetString(kGalleryShow));
    while (std::ssize(slots) < kSlotCount) slots.push_back(DefaultSlot(static_cast<int>(slots.size())));
    return slots;
}

// Slots are positions on the walls, so an unreadable value becomes a default slot in its
// place rather than shifting every later frame.
std::vector<int> GameData::ParseStoredSlots(const std::string& text) {
    const auto pieces = StoredList::Pieces(text);
    if (std::ssize(pieces) != kSlotCount) {
        Log::Warning("progress \"" + kGalleryShow + "\" holds " + std::to_string(pieces.size()) + " slots instead of " +
                     std::to_string(kSlotCount) + "; missing slots take their default, extra ones are ignored");
    }
    std::vector<int> slots;
    for (const std::string& piece : pieces) {
        if (std::ssize(slots) == kSlotCount) break;
        const int index = static_cast<int>(slots.size());
        auto value = QoFramework::DecimalParser::Parse<int>(piece);
        if (value && *value < -1) value.reset();  // -1 is the only mark below an open frame
        if (!value) LogUnreadable(kGalleryShow, piece, "slot " + std::to_string(index) + " takes its default");
        slots.push_back(value.value_or(DefaultSlot(index)));
    }
    return slots;
}

// Every level the gallery has reached comes with its first frames open; the rest are locked.
int GameData::DefaultSlot(int index) {
    const int level = index / kFramesPerLevel + 1;
    const bool open = level <= gallery_level && index % kFramesPerLevel < kOpenFramesPerLevel;
    return open ? 0 : -1;
}

// The clock is the device's and may be set back or forward at will. Offline time counts only
// from the latest time the game was seen running, and that mark never moves back: a clock
// behind it pays nothing, and time counted once is never counted again. The mark moves on
// with the counted time in one commit, so a run killed at once cannot count it twice.
void GameData::LoadOfflineTime() {
    const int64_t now = NowInSeconds();
    const int64_t stored = Prefs::GetInt(kLogoutTime, now);
    lougout_time = stored;
    if (stored < 0) {
        LogUnreadable(kLogoutTime, std::to_string(stored), "counted from now");
        lougout_time = now;
    }
    logout_time_length = ReadInt(kLogoutTimeLength, 0, 0, kInt64Max);
    if (gallery_logout_income() > 0) {
        if (now < lougout_time)
            Log::Info("clock " + std::to_string(now) + " is behind the last run at " + std::to_string(lougout_time) +
                      "; no offline time added");
        else logout_time_length = Saturating::Add(logout_time_length, now - lougout_time);
    } else {
        logout_time_length = 0;
    }
    engine::PrefsBatch batch("offline time");
    Prefs::SetInt(kLogoutTimeLength, logout_time_length);
    if (Prefs::HasKey(kLogoutTime)) RefreshLogoutTime();
}

void GameData::GetOption() {
    LoadSwitch(isVibrate, kVibrate);
    LoadSwitch(isBgm, kBgm);
    LoadSwitch(isAudio, kAudio);
}

void GameData::LoadSwitch(bool& on, const std::string& key) {
    if (Prefs::HasKey(key)) on = Prefs::GetInt(key) == 1;
}

void GameData::SetVibrate() { FlipSwitch(isVibrate, kVibrate); }
void GameData::SetBgm() { FlipSwitch(isBgm, kBgm); }
void GameData::SetAudio() { FlipSwitch(isAudio, kAudio); }

void GameData::FlipSwitch(bool& on, const std::string& key) {
    on = !on;
    Prefs::SetInt(key, on ? 1 : 0);
}

void GameData::AddGun(int64_t count) {
    gun_count = Saturating::Add(gun_count, count);
    Prefs::SetInt(kGun, gun_count);
}

void GameData::AddAuto(int64_t count) {
    auto_count = Saturating::Add(auto_count, count);
    Prefs::SetInt(kAuto, auto_count);
}

void GameData::UseGun() { AddGun(-1); }
void GameData::UseAuto() { AddAuto(-1); }

void GameData::SetCoin(int64_t count) {
    coin = Saturating::Add(coin, count);
    Prefs::SetString(kCoin, std::to_string(coin));
    ProgressEvents::Notify(ProgressChange::Coins);
}

// Player-made pictures (id -1) have no catalogue entry to count as finished.
void GameData::SetFinishList(int id) {
    // Picture ids are above 0: -1 is a player's own picture, 0 a name the table lacks.
    if (id <= 0 || std::find(finished_list.begin(), finished_list.end(), id) != finished_list.end()) return;
    finished_list.push_back(id);
    Prefs::SetString(kFinishedList, StoredList::Join(finished_list));
}

// The settings' vibration switch is the player's word on it: off, the phone stays still.
void GameData::OnVibrate(int seconds) {
    if (isVibrate) TkFramework::AndroidTools::Instance().Shake(seconds);
}

void GameData::ChangeGalleryShow(int index, int id) {
    if (index < 0 || index >= std::ssize(gallery_show)) {
        Log::Error("gallery slot " + std::to_string(index) + " does not exist; picture " + std::to_string(id) +
                   " not placed");
        return;
    }
    gallery_show[index] = id;
    StoreGalleryShow();
    GetIncome();
    ProgressEvents::Notify(ProgressChange::Gallery);
}

void GameData::StoreGalleryShow() { Prefs::SetString(kGalleryShow, StoredList::Join(gallery_show)); }

void GameData::GetIncome() { fields_.income.GetIncome(gallery_show); }

void GameData::UnlockCount() {
    ++gallery_unlock_count;
    Prefs::SetInt(kGalleryUnlockCount, gallery_unlock_count);
}

// The top level has no frames beyond it, so raising past it would write outside the gallery.
void GameData::GalleryLevelUp() {
    const int first = kFramesPerLevel * gallery_level;
    if (first + kOpenFramesPerLevel > std::ssize(gallery_show)) {
        Log::Warning("gallery level " + std::to_string(gallery_level) + " has no level above it; level-up ignored");
        return;
    }
    ProgressBatch batch("gallery level");
    ++gallery_level;
    Prefs::SetInt(kGalleryLevel, gallery_level);
    gallery_show[first] = 0;
    gallery_show[first + 1] = 0;
    ChangeGalleryShow(first + 2, 0);
}

// After the last day the date is pinned beyond any real date, closing the offer for good.
void GameData::SetLoginIndex() {
    ProgressBatch batch("sign-in day");
    login_index = std::min(login_index + 1, kLastSignInDay + 1);
    Prefs::SetInt(kLoginIndex, login_index);
    login_date = login_index <= kLastSignInDay ? today : kSignInClosed;
    Prefs::SetInt(kLoginDate, login_date);
}

// Never back: the time between a later mark and a clock set behind it is already counted.
void GameData::RefreshLogoutTime() {
    lougout_time = std::max(lougout_time, NowInSeconds());
    Prefs::SetInt(kLogoutTime, lougout_time);
}

void GameData::GetLogoutAward() {
    ProgressBatch batch("offline paid");
    logout_time_length = 0;
    Prefs::SetInt(kLogoutTimeLength, logout_time_length);
    RefreshLogoutTime();
}

int64_t GameData::NowInSeconds() { return TkFramework::TimeTools::GetCurrentTimestamp(false); }

// One commit: a kill halfway must not leave the old progress in part.
void GameData::StartOver() {
    const bool ads = is_has_a;
    ProgressBatch batch("start over");
    Prefs::DeleteAll();
    fields_ = Fields{};
    is_has_a = ads;
    IintGame();
}

void GameData::ResetForTesting() { fields_ = Fields{}; }
