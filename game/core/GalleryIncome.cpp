/*
 * Turns the picture ids in the gallery's slots into two sums, coins per minute online and offline.
 * An id leads to its picture's row, and the level there selects the income row. LoadTable has to
 * run before GetIncome, or both sums come out as 0. The paid total is separate and survives a
 * recalculation.
 */
#include "game/core/GalleryIncome.h"

#include <string>

#include "engine/core/Log.h"
#include "game/config/ConfigManager.h"
#include "game/core/Saturating.h"

using engine::Log;

void GalleryIncome::LoadTable() { income_data_manager.emplace().LoadData(); }

void GalleryIncome::AddOnlinePaid(int64_t coins) { online_income_coin = Saturating::Add(online_income_coin, coins); }

// A frame earns by the star level of its picture, through the income table.
void GalleryIncome::GetIncome(const std::vector<int>& gallery_show) {
    // The loop adds to the members, so without this reset a second call would count the same
    // frames twice.
    gallery_login_income = 0;
    gallery_logout_income = 0;
    for (int index = 0; index < std::ssize(gallery_show); ++index) {
        if (const Config_Income* income = IncomeOfSlot(gallery_show, index)) {
            gallery_login_income += income->login_income;
            gallery_logout_income += income->logout_income;
        }
    }
}

// A picture missing from the tables stays hung (it is the player's) but earns nothing.
const Config_Income* GalleryIncome::IncomeOfSlot(const std::vector<int>& gallery_show, int index) const {
    const int id = gallery_show[index];
    // Locked (-1) and empty (0) slots are normal, so they leave without a warning.
    if (id <= 0) return nullptr;
    const Config_Texture* picture =
        ConfigManager::config_texture ? ConfigManager::config_texture->GetData(id) : nullptr;
    if (!picture) {
        Log::Warning("gallery slot " + std::to_string(index) + ": picture " + std::to_string(id) +
                     " is not in Config_Texture and earns nothing");
        return nullptr;
    }
    const Config_Income* income = income_data_manager ? income_data_manager->GetData(picture->level) : nullptr;
    if (!income) {
        Log::Warning("gallery slot " + std::to_string(index) + ": no Config_Income row for level " +
                     std::to_string(picture->level) + " of picture " + std::to_string(id));
    }
    return income;
}
