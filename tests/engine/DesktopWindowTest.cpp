/*
 * Feeds made-up SDL events through a real DesktopWindow and reads the outcome from Input. Each
 * step follows the same order: push the events to SDL's queue, let PumpEvents take them in, then
 * advance a frame before looking at keys or touches. One test covers arrow keys, the other
 * compares mouse and finger positions across window shapes. Both are skipped when no window can be
 * created.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Screen.h"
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
        // What Input should report one frame after the event. No key-up is ever sent, so the third
        // case also shows that the press from the second lasted a single frame.
        bool left, right;
    } cases[] = {
        {SDLK_LEFT, false, true, false},
        {SDLK_RIGHT, false, false, true},
        {SDLK_RIGHT, true, false, false},
        {SDLK_UP, false, false, false},
    };
    for (const auto& c : cases) {
        SDL_Event e = KeyDown(c.key, c.repeat);
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on error.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        ASSERT_TRUE(window->PumpEvents());
        AdvanceFrames(1);
        EXPECT_EQ(Input::keyPressed(Key::Left), c.left) << SDL_GetKeyName(c.key) << " repeat " << c.repeat;
        EXPECT_EQ(Input::keyPressed(Key::Right), c.right) << SDL_GetKeyName(c.key) << " repeat " << c.repeat;
    }
}

// The one window open, found by its size (the mouse's events name their window).
Uint32 WindowOfSize(int width, int height) {
    // SDL numbers windows from 1 and returns null for an unknown id, so gaps are passed over and 0
    // is free to mean that none was found.
    for (Uint32 id = 1; id < 256; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(w, &ww, &wh);
            if (ww == width && wh == height) return id;
        }
    return 0;
}

// A finger lands where the mouse does, on every shape of window: the portrait screen is
// letterboxed inside it, and both map back to the same logical pixel.
TEST(DesktopWindowTest, FingersMapLikeTheMouseOnEveryWindowShape) {
    test::ScopedDataDir data;
    const struct {
        int width, height;
    } windows[] = {{540, 960}, {390, 844}, {1024, 768}, {844, 390}, {1080, 1920}, {2000, 500}};
    // near the four edges and the middle of the logical screen
    const Vec2 points[] = {{540, 30}, {540, 1890}, {30, 960}, {1050, 960}, {540, 960}, {100, 1800}};
    for (const auto& shape : windows) {
        auto window = DesktopWindow::Create(shape.width, shape.height, "test");
        if (!window) GTEST_SKIP() << "no video driver: " << SDL_GetError();
        const Uint32 id = WindowOfSize(shape.width, shape.height);
        ASSERT_NE(id, 0u);
        // The smaller ratio lets the whole logical screen fit; the space left over is split evenly
        // into bars at the sides or at the top and bottom.
        const float scale = std::min(shape.width / Screen::kWidth, shape.height / Screen::kHeight);
        const float left = (shape.width - Screen::kWidth * scale) / 2,
                    top = (shape.height - Screen::kHeight * scale) / 2;
        // A window pixel is 1/scale logical pixels; SDL rounds the mouse's twice on the way.
        const float tolerance = 2.f / scale + 1.f;
        for (const Vec2 point : points) {
            // Logical y grows upwards while window y grows downwards, hence the flip: at scale 0.5
            // with no bars, y = 30 lies 15 window pixels above the bottom edge.
            const float wx = left + point.x * scale, wy = top + (Screen::kHeight - point.y) * scale;
            SDL_Event mouse{};
            mouse.type = SDL_MOUSEBUTTONDOWN;
            // The fields go by position: type, timestamp, window, mouse id, button, state, clicks,
            // padding, x, y. The casts drop the fraction of a pixel, which the tolerance has to
            // absorb.
            mouse.button = {SDL_MOUSEBUTTONDOWN, 0, id, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, static_cast<int>(wx),
                            static_cast<int>(wy)};
            SDL_Event finger{};
            finger.type = SDL_FINGERDOWN;
            finger.tfinger.touchId = 1;
            finger.tfinger.fingerId = 7;
            // SDL gives finger positions as fractions of the whole window, bars included: 270 in a
            // window 540 wide becomes 0.5.
            finger.tfinger.x = wx / shape.width;
            finger.tfinger.y = wy / shape.height;
            finger.tfinger.windowID = id;
            ASSERT_EQ(SDL_PushEvent(&mouse), 1) << SDL_GetError();
            ASSERT_EQ(SDL_PushEvent(&finger), 1) << SDL_GetError();
            ASSERT_TRUE(window->PumpEvents());
            AdvanceFrames(1);
            // The mouse is looked up as touch 0 and the finger as touch 1, although SDL was given
            // finger id 7.
            const Touch* byMouse = Input::FindTouch(0);
            const Touch* byFinger = Input::FindTouch(1);
            ASSERT_TRUE(byMouse && byFinger) << shape.width << "x" << shape.height;
            const std::string where = std::to_string(shape.width) + "x" + std::to_string(shape.height) + " at " +
                                      std::to_string(point.x) + "," + std::to_string(point.y);
            EXPECT_NEAR(byFinger->position.x, point.x, tolerance) << where;
            EXPECT_NEAR(byFinger->position.y, point.y, tolerance) << where;
            EXPECT_NEAR(byMouse->position.x, byFinger->position.x, tolerance) << where;
            EXPECT_NEAR(byMouse->position.y, byFinger->position.y, tolerance) << where;
            // Both events are reused for the release, so it happens at the position of the press;
            // without it this pair would still be down when the next point is tried.
            mouse.type = mouse.button.type = SDL_MOUSEBUTTONUP;
            mouse.button.state = SDL_RELEASED;
            finger.type = SDL_FINGERUP;
            ASSERT_EQ(SDL_PushEvent(&mouse), 1);
            ASSERT_EQ(SDL_PushEvent(&finger), 1);
            ASSERT_TRUE(window->PumpEvents());
            AdvanceFrames(2);
        }
    }
}

}  // namespace
