#include "engine/platform/DesktopWindow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/device/PhotoDrop.h"
#include "engine/input/Input.h"
#include "engine/scene/Screen.h"

namespace engine {

std::unique_ptr<DesktopWindow> DesktopWindow::Create(int width, int height, const char* title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    auto w = std::unique_ptr<DesktopWindow>(new DesktopWindow());
    w->window_.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!w->window_) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    w->sdl_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!w->sdl_) w->sdl_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!w->sdl_) {
        Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RenderSetLogicalSize(w->sdl_.get(), static_cast<int>(Screen::kWidth), static_cast<int>(Screen::kHeight));
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // real fingers arrive as touches
    w->renderer_ = std::make_unique<Renderer>(w->sdl_.get(), nullptr);
    return w;
}

DesktopWindow::~DesktopWindow() {
    renderer_.reset();
    sdl_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// With a logical size set, SDL already reports mouse positions in logical pixels (top-down).
Vec2 DesktopWindow::ToLogical(float x, float y) { return {x, Screen::kHeight - y}; }

// SDL's renderer has already taken the letterbox off a finger: with a logical size set, its
// position arrives normalised to the logical screen (0..1 across it, clamped at its edges).
Vec2 DesktopWindow::FingerToLogical(float nx, float ny) { return ToLogical(nx * Screen::kWidth, ny * Screen::kHeight); }

int DesktopWindow::FingerId(SDL_FingerID id, bool create) {
    for (const auto& [sdl, mine] : fingers_)
        if (sdl == id) return mine;
    if (!create) return -1;
    // Finger 0 is the mouse; touches take the lowest free number from 0 when no mouse is down.
    int next = mouseDown_ ? 1 : 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == next; })) ++next;
    fingers_.emplace_back(id, next);
    return next;
}

// With Shift held the wheel turns sideways, as desktop lists expect.
void DesktopWindow::Wheel(const SDL_MouseWheelEvent& wheel) {
    const float flip = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
    const float x = static_cast<float>(wheel.x) * flip, y = static_cast<float>(wheel.y) * flip;
    if (SDL_GetModState() & KMOD_SHIFT) {
        Input::AddHorizontalWheel(x - y);  // a notch toward the user moves on, as it does down a list
        return;
    }
    if (y != 0) Input::AddWheel(y);
    if (x != 0) Input::AddHorizontalWheel(x);
}

bool DesktopWindow::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
                Input::SetFinger(0, mouseDown_,
                                 ToLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::SetFinger(0, mouseDown_,
                                 ToLogical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEWHEEL:
                Wheel(e.wheel);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                Input::SetFinger(id, e.type != SDL_FINGERUP, FingerToLogical(e.tfinger.x, e.tfinger.y));
                if (e.type == SDL_FINGERUP)
                    std::erase_if(fingers_, [&](const auto& f) { return f.first == e.tfinger.fingerId; });
                break;
            }
            case SDL_KEYDOWN:
                // A held key repeats: one press goes back one step, not through every dialog.
                if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                     e.key.keysym.sym == SDLK_AC_BACK) &&
                    !e.key.repeat)
                    Input::PressBack();
                // Held arrows do not auto-repeat: one press, one step.
                if (e.key.keysym.sym == SDLK_LEFT && !e.key.repeat) Input::PressKey(Key::Left);
                if (e.key.keysym.sym == SDLK_RIGHT && !e.key.repeat) Input::PressKey(Key::Right);
                break;
            case SDL_WINDOWEVENT:
                // Shown again, uncovered or resized, the window's picture must be drawn anew.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
                    shown_.reset();
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) background_ = true;
                if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                    background_ = false;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                background_ = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                background_ = false;
                break;
            case SDL_DROPFILE:
                if (e.drop.file) {
                    const std::string file = e.drop.file;
                    SDL_free(e.drop.file);
                    PhotoDrop::Deliver(file);
                }
                break;
            default:
                break;
        }
    }
    return true;
}

bool DesktopWindow::Present() {
    const std::uint64_t frame = renderer_->Signature();
    if (shown_ == frame) return false;
    renderer_->DrawFrame();
    SDL_RenderPresent(sdl_.get());
    shown_ = frame;
    return true;
}

}  // namespace engine
