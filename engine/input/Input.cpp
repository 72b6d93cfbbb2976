#include "engine/input/Input.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <utility>

namespace engine {
namespace {

struct Finger {
    bool down = false;
    Vec2 position;
};

struct InputState {
    // What the platform reported and no frame has seen yet, one entry per press or release:
    // a click shorter than a frame must still be seen down in one frame and up in the next.
    std::map<int, std::deque<Finger>> reported;
    std::map<int, Finger> raw;       // what this frame sees
    std::map<int, Finger> previous;  // what the last frame saw
    std::vector<Touch> touches;
    Vec2 mouse;
    bool backRaw = false, back = false;
    float wheelRaw = 0, wheel = 0;
    std::set<Key> keysRaw, keys;
    float wheelXRaw = 0, wheelX = 0;
    // Set by a scene switch: the next frame is the new scene's first.
    bool startFresh = false;
    // Fingers pressed before the new scene's first frame, ignored until they are lifted.
    std::set<int> ignored;
};

InputState& S() {
    static InputState state;
    return state;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}

const Touch* Input::FindTouch(int fingerId) {
    for (const auto& t : S().touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Input::GetMouseButtonDown() {
    const Touch* t = FindTouch(0);
    return t && t->phase == TouchPhase::Began;
}

bool Input::GetMouseButton() {
    const Touch* t = FindTouch(0);
    return t && t->phase != TouchPhase::Ended;
}

bool Input::GetMouseButtonUp() {
    const Touch* t = FindTouch(0);
    return t && t->phase == TouchPhase::Ended;
}

Vec2 Input::mousePosition() { return S().mouse; }
bool Input::backPressed() { return S().back; }
float Input::wheelSteps() { return S().wheel; }
bool Input::keyPressed(Key key) { return S().keys.contains(key); }
float Input::horizontalWheelSteps() { return S().wheelX; }

void Input::SetFinger(int fingerId, bool down, Vec2 position) {
    auto& queue = S().reported[fingerId];
    if (!queue.empty() && queue.back().down == down) queue.back().position = position;  // a move
    else queue.push_back({down, position});
}

void Input::PressBack() { S().backRaw = true; }
void Input::AddWheel(float steps) { S().wheelRaw += steps; }
void Input::PressKey(Key key) { S().keysRaw.insert(key); }
void Input::AddHorizontalWheel(float steps) { S().wheelXRaw += steps; }

void Input::StartFresh() { S().startFresh = true; }

namespace {

// What the player did while the old scene went and the new one was built belongs to the old
// scene: only the fingers' last states are kept, and a finger still down is ignored until it
// is lifted, so a press never begins on a screen the player had not seen.
void ForgetEarlierPresses(InputState& s) {
    s.startFresh = false;
    for (auto& [id, queue] : s.reported)
        if (!queue.empty()) s.raw[id] = queue.back();
    s.reported.clear();
    for (const auto& [id, finger] : s.raw)
        if (finger.down) s.ignored.insert(id);
    s.previous = s.raw;  // and no phase is left over for the new scene
}

}  // namespace

void Input::BeginFrame() {
    InputState& s = S();
    if (s.startFresh) ForgetEarlierPresses(s);
    for (auto& [id, queue] : s.reported) {
        if (queue.empty()) continue;
        s.raw[id] = queue.front();
        queue.pop_front();
    }
    std::erase_if(s.reported, [](const auto& kv) { return kv.second.empty(); });
    if (auto it = s.raw.find(0); it != s.raw.end()) s.mouse = it->second.position;
    s.touches.clear();
    for (const auto& [id, now] : s.raw) {
        if (s.ignored.contains(id)) {
            if (!now.down) s.ignored.erase(id);
            continue;
        }
        const auto before = s.previous.find(id);
        const bool wasDown = before != s.previous.end() && before->second.down;
        if (now.down) {
            TouchPhase phase = TouchPhase::Began;
            if (wasDown) phase = before->second.position == now.position ? TouchPhase::Stationary : TouchPhase::Moved;
            s.touches.push_back({id, now.position, phase});
        } else if (wasDown) {
            s.touches.push_back({id, now.position, TouchPhase::Ended});
        }
    }
    s.previous = s.raw;
    std::erase_if(s.raw, [](const auto& kv) { return kv.first != 0 && !kv.second.down; });
    s.back = s.backRaw;
    s.backRaw = false;
    s.wheel = s.wheelRaw;
    s.wheelRaw = 0;
    s.keys = std::exchange(s.keysRaw, {});
    s.wheelX = s.wheelXRaw;
    s.wheelXRaw = 0;
}

void Input::Reset() { S() = InputState{}; }

}  // namespace engine
