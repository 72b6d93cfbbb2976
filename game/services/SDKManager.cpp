/*
 * Routes ads, switches, analytics events and the leave question to the back-end in use. Ad and
 * switch calls branch on Mode(): Desktop logs or answers at once, Native goes to the qoplay
 * classes, Activity calls the Android activity's methods by name. In Activity mode a video's
 * result comes back through ReceiveMessage, which runs a callback that ShowVideo stored. The mode
 * has to be set before CreatePersistent, because InitSDK chooses by it what to start.
 */
#include "game/services/SDKManager.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/BackTarget.h"
#include "game/services/AnalyticsSdk.h"
#include "game/services/AndroidActivity.h"
#include "game/services/QoAds.h"
#include "game/services/QoGames.h"
#include "game/services/QoUtils.h"
#include "game/services/QoplayLibrary.h"
#include "game/services/SdkLoader.h"

SDKManager* SDKManager::instance = nullptr;
std::optional<ServiceMode> SDKManager::s_mode;

namespace {

constexpr const char* kRewardPlacement = "mvqt_reward";
constexpr const char* kBannerPlacement = "mvqt_bn";
constexpr const char* kInterstitialPlacement = "mvqt_cp";

// Every SDK and activity call is guarded: a failure is logged and the caller's fallback stands.
void Guarded(const char* what, const std::function<void()>& call) { qoplay::QoUtils::Guard(what, call); }

// Accepts the whole string or throws: "3" gives 3, while "3x" stops before its end, and an empty
// or overflowing id fails too. ShowVideo calls this inside Guarded, so a throw becomes a log line
// and the activity is not called.
int ParseVideoId(const std::string& id) {
    int number = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
    if (id.empty() || error != std::errc() || end != id.data() + id.size())
        throw std::invalid_argument("reward video id is not a number: \"" + id + "\"");
    return number;
}

}  // namespace

void SDKManager::SetMode(ServiceMode mode) { s_mode = mode; }

SDKManager& SDKManager::CreatePersistent() {
    engine::Node& node = engine::SceneManager::Get().CreateRoot(AndroidActivity::RECEIVER);
    engine::SceneManager::Get().MakePersistent(node);
    return node.AddComponent<SDKManager>();
}

ServiceMode SDKManager::Mode() const { return s_mode.value_or(ServiceMode::Desktop); }

void SDKManager::InitSDK() {
    instance = this;
    if (Mode() == ServiceMode::Native) InitNative();
    if (Mode() == ServiceMode::Activity) {
        // Fetched once, here. A null pointer makes Activity() throw later, and Guarded turns that
        // into the caller's fallback.
        currActivity = AndroidActivity::Current();
        if (!currActivity) engine::Log::Error("no Android activity: ads and switches fall back");
    }
    // Independent of the mode; without settings analytics is not initialised here.
    if (auto settings = AnalyticsSdk::LoadSettings()) AnalyticsSdk::Init(std::move(*settings));
}

void SDKManager::InitNative() {
    if (!qoplay::QoplayLibrary::Load()) {
        engine::Log::Error("native SDK not found: ads, SDK toasts and promoted apps are unavailable");
        return;
    }
    Guarded("native SDK start", [] {
        // Comes first: if it throws, Guarded leaves the block and neither music handler is
        // registered.
        qoplay::SdkLoader::init();
        // The SDK pauses and resumes the game's music around its ads; the game plays on.
        qoplay::QoGames::onPauseMusic([] {});
        qoplay::QoGames::onResumeMusic([] {});
    });
}

void SDKManager::OnDestroy() {
    // Another manager may have taken over the pointer since, and its registration must survive
    // this one's end.
    if (instance == this) instance = nullptr;
}

AndroidActivity& SDKManager::Activity() const {
    if (!currActivity) throw std::runtime_error("no Android activity");
    return *currActivity;
}

bool SDKManager::Answer(const char* method, bool fallback) {
    bool answer = fallback;
    // The assignment happens after CallBool has returned, so a missing activity or a throwing call
    // leaves the fallback in place.
    Guarded(method, [&] { answer = Activity().CallBool(method); });
    return answer;
}

// on_failed is kept in Activity mode alone: Desktop succeeds at once, and Native tells the player
// about a failure by toast.
void SDKManager::ShowVideo(const std::string& id, AD_CALLBACK on_successed, AD_CALLBACK on_failed) {
    switch (Mode()) {
        case ServiceMode::Desktop:
            engine::Log::Info("播放视频" + id);
            if (on_successed) on_successed();
            return;
        case ServiceMode::Native:
            Guarded("reward video", [&] { ShowNativeVideo(std::move(on_successed)); });
            return;
        case ServiceMode::Activity:
            // Stored before the call, so the pair is in place whenever the result arrives. A new
            // request replaces a pair still waiting.
            ON_VIDEO_SUCCESSED = std::move(on_successed);
            ON_VIDEO_FAILED = std::move(on_failed);
            Guarded("showRewardVideoAd", [&] { Activity().Call("showRewardVideoAd", ParseVideoId(id)); });
            return;
    }
}

void SDKManager::ShowNativeVideo(AD_CALLBACK on_successed) {
    if (!qoplay::QoAds::isAdReady(kRewardPlacement)) {
        qoplay::QoGames::showToast("抱歉，不支持该功能！");
        return;
    }
    // The first handler hears whether the ad opened, the second whether the reward was earned.
    // on_successed moves into the second, so it outlives this call and runs only when isReward is
    // true.
    qoplay::QoAds::openAd(
        kRewardPlacement,
        [](bool isSuccess) {
            if (!isSuccess) qoplay::QoGames::showToast("视频参数出错，请稍后重试");
        },
        [on_successed = std::move(on_successed)](bool isReward) {
            if (!isReward) {
                qoplay::QoGames::showToast("视频提前关闭，领取奖励失败");
                return;
            }
            qoplay::QoGames::showToast("视频观看完毕，相关奖励已发放");
            if (on_successed) on_successed();
        });
}

void SDKManager::OnShowVideoSuccessed() {
    // Both are taken first, so a callback that asks for the next video keeps its own pair.
    AD_CALLBACK succeeded = std::exchange(ON_VIDEO_SUCCESSED, {});
    // The other half of the pair goes too, so a repeated message for the same video runs nothing.
    ON_VIDEO_FAILED = {};
    if (succeeded) succeeded();
}

void SDKManager::OnShowVideoFailed() {
    AD_CALLBACK failed = std::exchange(ON_VIDEO_FAILED, {});
    ON_VIDEO_SUCCESSED = {};
    if (failed) failed();
}

// Names must match exactly; false tells the caller that the message is not one handled here.
bool SDKManager::ReceiveMessage(const std::string& method) {
    if (method == "OnShowVideoSuccessed") OnShowVideoSuccessed();
    else if (method == "OnShowVideoFailed") OnShowVideoFailed();
    else return false;
    return true;
}

void SDKManager::ShowBanner() {
    switch (Mode()) {
        case ServiceMode::Desktop:
            engine::Log::Info("展示banner");
            return;
        case ServiceMode::Native:
            Guarded("banner", [] { qoplay::QoAds::openAd(kBannerPlacement); });
            return;
        case ServiceMode::Activity:
            Guarded("showBannerAd", [this] { Activity().Call("showBannerAd", std::string("BOTTOM")); });
            return;
    }
}

void SDKManager::CloseBanner() {
    switch (Mode()) {
        case ServiceMode::Desktop:
            engine::Log::Info("关闭banner");
            return;
        case ServiceMode::Native:
            Guarded("close banner", [] { qoplay::QoAds::closeAllBannerAd(); });
            return;
        case ServiceMode::Activity:
            Guarded("closeBannerAd", [this] { Activity().Call("closeBannerAd"); });
            return;
    }
}

void SDKManager::ShowPage() {
    switch (Mode()) {
        case ServiceMode::Desktop:
            return;
        case ServiceMode::Native:
            Guarded("interstitial", [] { qoplay::QoAds::openAd(kInterstitialPlacement); });
            return;
        case ServiceMode::Activity:
            Guarded("showInterstitialAd", [this] { Activity().Call("showInterstitialAd", 1); });
            return;
    }
}

void SDKManager::DrawPage() { DrawPage(engine::Random::Range(1, 100)); }

void SDKManager::DrawPage(int draw) {
    // Strictly below: with a probability of 30, a draw of 29 shows the interstitial and a draw of
    // 30 does not.
    if (draw < GetPageProbability()) ShowPage();
}

bool SDKManager::GetSwitch() {
    bool adsOn = false;
    switch (Mode()) {
        case ServiceMode::Desktop:
            return false;
        case ServiceMode::Native:
            // The reward placement being ready stands for the switch; if the call throws, adsOn
            // stays false.
            Guarded("ads switch", [&] { adsOn = qoplay::QoAds::isAdReady(kRewardPlacement); });
            break;
        case ServiceMode::Activity:
            adsOn = Answer("isShowAdButton", false);
            break;
    }
    // A side effect of asking: GetBannerOffset returns 220 only after this has found ads on, so
    // ask for the switch before laying out around the banner.
    if (adsOn) BannerOffset = BANNER_HEIGHT;
    return adsOn;
}

bool SDKManager::GetShareSwitch() {
    switch (Mode()) {
        case ServiceMode::Desktop:
            return true;
        case ServiceMode::Native:
            return false;
        case ServiceMode::Activity:
            // Sharing stays open when the activity cannot answer, whereas the ads switch falls
            // back to off.
            return Answer("isOpenShare", true);
    }
    // Reached only by a mode value outside the enumerators.
    return true;
}

void SDKManager::SetEvent(const std::string& eventId) { AnalyticsSdk::Event(eventId); }

void SDKManager::Update() {
    // The top-most dialog closes, the board goes home, the home screen asks to leave.
    if (engine::Input::backPressed() && !back_key_taken) engine::BackTarget::PressTopmost();
}

void SDKManager::LeaveGame(const std::function<void()>& askPlayer) {
    switch (Mode()) {
        case ServiceMode::Desktop:
            askPlayer();
            return;
        case ServiceMode::Activity:
            Guarded("quit", [this] { Activity().Call("quit"); });
            return;
        case ServiceMode::Native: {
            // The SDK asks with its own exit dialog when it has one; otherwise, or when the
            // SDK cannot be reached, the game asks, so the player can always leave.
            bool sdkAsks = false;
            Guarded("exit dialog", [&] {
                if (!qoplay::QoGames::isExitGame()) return;
                qoplay::QoGames::openExitGame([](bool isConfirmExit) {
                    if (isConfirmExit) ExitGame();
                });
                // Set last: if isExitGame or openExitGame throws, it stays false and the game puts
                // its own question.
                sdkAsks = true;
            });
            if (!sdkAsks) askPlayer();
            return;
        }
    }
}

// Static, so the exit dialog's handler can call it without holding a manager.
void SDKManager::ExitGame() {
    engine::Log::Info("quit");
    engine::FrameLoop::RequestQuit();
}
