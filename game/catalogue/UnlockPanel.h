#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Tween.h"

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine
struct Config_Price;

// The dialog over the catalogue for a locked picture: it offers the picture's own way in
// (a video, coins) or says where the picture is won (events, the gallery, the sign-in).
// Unlocking writes the picture's empty progress record, which opens it for good.
class UnlockPanel : public engine::Component {
public:
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kCloseSeconds = 0.3f;
    static constexpr float kBoxScale = 1.5f;  // the box is laid out at two thirds of its size
    // The price reads in ten-thousands from here on.
    static constexpr std::int64_t kPriceShortFrom = 100000;

    static std::string PriceText(std::int64_t price);

    void RequireParts(engine::PartCheck& parts) const override;
    void Awake() override;
    void OnEnable() override;  // every opening
    void OnDestroy() override;

    void OnBuyByAd();
    void OnBuy();
    void OnGiveUp();
    void OnUnlock();

    // The routes, by the picture's lock.
    void InitWithAd();
    void InitWithCoin();
    void OnUnActivity();
    void OnUnGallery();
    void OnUnLogin();

private:
    void ShowRoute(int type);
    void Show(const std::string& message, bool ad, bool buy);
    void ShowPicture();
    const Config_Price* Price() const;

    engine::Node* bg = nullptr;  // the box, which grows open and shrinks away
    engine::Label* content = nullptr;
    engine::Node* btn_ad = nullptr;
    engine::Node* btn_buy = nullptr;
    engine::Image* picture_ = nullptr;  // the locked picture in grey
    engine::Node* btn_ok_ = nullptr;    // closes a route that offers nothing to tap
    engine::Tween box_tween_;
    bool closing_ = false;  // a closing dialog takes no more taps: a second buy would pay twice
    // The video answers later; only a dialog that still exists acts on the answer.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
