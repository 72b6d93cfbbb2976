#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Vec2.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlHandles.h"

namespace engine {

// The desktop window: shows the logical screen scaled and letterboxed, turns the mouse into
// the first finger and real touches into further fingers, Escape/Backspace into the back key,
// the left and right arrows into key presses and the wheel into wheel steps.
class DesktopWindow {
public:
    static std::unique_ptr<DesktopWindow> Create(int width, int height, const char* title);
    ~DesktopWindow();

    // Pumps events; false once the player closed the window.
    bool PumpEvents();
    bool inBackground() const { return background_; }
    // Draws and shows the frame, unless it would look exactly as the one the window shows
    // (and the window has not lost its picture meanwhile); true when it drew.
    bool Present();
    Renderer& renderer() { return *renderer_; }

private:
    DesktopWindow() = default;
    static Vec2 ToLogical(float windowX, float windowY);
    static Vec2 FingerToLogical(float nx, float ny);
    int FingerId(SDL_FingerID id, bool create);
    static void Wheel(const SDL_MouseWheelEvent& wheel);

    WindowPtr window_;
    RendererPtr sdl_;
    std::unique_ptr<Renderer> renderer_;
    bool background_ = false;
    bool mouseDown_ = false;
    std::optional<std::uint64_t> shown_;  // signature of the frame on screen, none when it must be drawn
    std::vector<std::pair<SDL_FingerID, int>> fingers_;
};

}  // namespace engine
