#pragma once

// The game's scenes, as app/GameStart.cpp registers them. The numbers are what a scene dump
// shows as "scene" and what scripts and tests compare, so they stay as they are.
enum SceneId : int {
    kStartUpScene = 0,
    kHomeScene = 1,
    kBoardScene = 2,
    kTeachScene = 3,
};
