#include "game/home/LoginAwardPanel.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Node.h"
#include "engine/scene/PartFinder.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "game/core/GameData.h"
#include "game/core/MediaManager.h"
#include "game/core/ProgressBatch.h"
#include "game/core/TimeTools.h"
#include "game/home/LoginCell.h"
#include "game/home/RewardPopup.h"
#include "game/home/SignInDays.h"
#include "game/home/SignInPainting.h"

namespace {

// Day 3 opens these two famous paintings.
constexpr const char* kSignInPaintings[] = {"painting_001", "painting_002"};

}  // namespace

bool LoginAwardPanel::IsDue(int date) { return GameData::login_date < date; }

void LoginAwardPanel::Attach(engine::Node* panel, engine::Node* button) {
    login_ui = panel;
    login_ui_bg = engine::PartFinder(panel, "the sign-in panel").Find("bg");
    btn_login_award = button;
    login_award_list.clear();
}

std::shared_ptr<engine::Sprite> LoginAwardPanel::IconOf(const char* path) const {
    engine::Node* found = login_ui_bg ? login_ui_bg->Find(path) : nullptr;
    auto* image = found ? found->GetComponent<engine::Image>() : nullptr;
    return image ? image->sprite : nullptr;
}

void LoginAwardPanel::InitLoginAward() {
    if (btn_login_award) btn_login_award->SetActive(true);
    login_award_list.clear();
    if (!login_ui_bg) return;
    const engine::PartFinder box(login_ui_bg, "the sign-in panel");
    for (int day = 1; day <= SignInDay::kDays; ++day) {
        auto* cell = box.Find<LoginCell>("day_" + std::to_string(day));
        if (!cell) continue;
        cell->Init(day);
        login_award_list.push_back(cell);
    }
}

void LoginAwardPanel::Open(float seconds) {
    if (!login_ui) return;
    if (login_ui_bg) {
        box_tween_.Kill();
        login_ui_bg->SetLocalScale({0, 0});
        box_tween_ = engine::Tween::Scale(*login_ui_bg, {1, 1}, seconds);
    }
    login_ui->SetActive(true);
}

void LoginAwardPanel::OpenLoginAward() { Open(kAutoOpenSeconds); }

void LoginAwardPanel::OnLoginAwardOpen() {
    MediaManager::Play("button");
    Open(kButtonSeconds);
}

void LoginAwardPanel::OnLoginAwardClose() {
    MediaManager::Play("button");
    if (!login_ui) return;
    engine::Node* panel = login_ui;
    if (!login_ui_bg) {
        panel->SetActive(false);
        return;
    }
    box_tween_.Kill();
    box_tween_ = engine::Tween::Scale(*login_ui_bg, {0, 0}, kButtonSeconds);
    box_tween_.OnComplete([panel] { panel->SetActive(false); });
}

void LoginAwardPanel::OnGetLoginAward(RewardPopup& rewards) {
    MediaManager::Play("button");
    if (btn_login_award) btn_login_award->SetActive(false);
    // The day's reward and the move to the next day stand or fall together: a kill between
    // them must neither lose the reward nor give it twice.
    ProgressBatch signIn("sign-in");
    Grant(GameData::login_index, rewards);
    rewards.OpenReward();
    OnLoginAwardClose();
    // A run that has crossed midnight collects for the day it is now: the date read at load
    // would let the next start that same day collect again.
    GameData::today = TkFramework::TimeTools::GetShortDate();
    GameData::SetLoginIndex();
}

void LoginAwardPanel::Grant(int day, RewardPopup& rewards) {
    const SignInDay* grant = SignInDay::Of(day);
    if (!grant) return;  // all seven collected: nothing left to give
    if (grant->coins) GameData::SetCoin(grant->coins);
    if (grant->guns) GameData::AddGun(grant->guns);
    if (grant->autos) GameData::AddAuto(grant->autos);
    // A painting already opened or being coloured keeps its progress.
    if (grant->paintings == SignInDay::Paintings::SignInPair)
        for (const char* name : kSignInPaintings)
            if (!engine::Prefs::HasKey(name)) engine::Prefs::SetString(name, "");
    const std::int64_t paidInstead = grant->paintings == SignInDay::Paintings::OneLocked ? SignInPainting::Grant() : 0;
    for (const SignInDay::Shown& shown : grant->shown) {
        // The pop-up shows what was given: the coins when no painting was left to open.
        if (paidInstead > 0 && std::string_view(shown.type) == "mh")
            rewards.Queue(Reward{"coin", paidInstead, CoinIcon()});
        else rewards.Queue(Reward{shown.type, shown.count, IconOf(shown.icon)});
    }
}
