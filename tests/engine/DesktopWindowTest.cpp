#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/scene/FrameLoop.h"
#include "support/ScopedDataDir.h"

using namespace engine;

namespace {

SDL_Event KeyDown(SDL_Keycode key, bool repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    return e;
}

// The window turns keyboard arrows into key presses; a key held down does not repeat them.
TEST(DesktopWindowTest, ArrowKeysBecomeKeyPressesWithoutRepeats) {
    test::ScopedDataDir data;
    auto window = DesktopWindow::Create(270, 480, "test");
    if (!window) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    const struct {
        SDL_Keycode key;
        bool repeat;
        bool left, right;
    } cases[] = {
        {SDLK_LEFT, false, true, false},
        {SDLK_RIGHT, false, false, true},
        {SDLK_RIGHT, true, false, false},
        {SDLK_UP, false, false, false},
    };
    for (const auto& c : cases) {
        SDL_Event e = KeyDown(c.key, c.repeat);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        ASSERT_TRUE(window->PumpEvents());
        AdvanceFrames(1);
        EXPECT_EQ(Input::keyPressed(Key::Left), c.left) << SDL_GetKeyName(c.key) << " repeat " << c.repeat;
        EXPECT_EQ(Input::keyPressed(Key::Right), c.right) << SDL_GetKeyName(c.key) << " repeat " << c.repeat;
    }
}

}  // namespace
