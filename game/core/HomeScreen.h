#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

// What the screens the home screen hosts (the catalogue and the gallery tabs) ask of it: its
// reward pop-up and its unlock dialog. They reach it through Current(), null while no home
// screen exists, so they need not know the home screen's class.
class HomeScreen {
public:
    static HomeScreen* Current() { return current_; }

    virtual ~HomeScreen() = default;

    // The reward pop-up: coins won, a picture won.
    virtual void OnGetCoin(std::int64_t count) = 0;
    virtual void OnGetTexture(std::shared_ptr<engine::Sprite> texture) = 0;
    // Presents a just-unlocked picture; false when it is missing from the packed resources.
    virtual bool UnlockTexture(const std::string& t_path, const std::string& t_name) = 0;

    // The unlock dialog for a locked picture: how it is unlocked (its table's ilock) and the
    // price level it is bought at.
    virtual void OpenUnlockPanel(int route, int level) = 0;
    virtual int UnlockRoute() const = 0;
    virtual int UnlockLevel() const = 0;

protected:
    // The home screen says when it is there and when it goes.
    static void Register(HomeScreen* home) { current_ = home; }
    static void Unregister(const HomeScreen* home) {
        if (current_ == home) current_ = nullptr;
    }

private:
    static inline HomeScreen* current_ = nullptr;
};
