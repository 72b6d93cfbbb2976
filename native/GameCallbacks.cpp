/*
 * Holds the one set of game callbacks and queues calls to them through AppThread::Post.
 */
#include "GameCallbacks.h"

#include "AppThread.h"

namespace standin {

GameCallbacks& GameCallbacks::Instance() {
    static GameCallbacks callbacks;
    return callbacks;
}

void GameCallbacks::Later(Plain callback) {
    // The pointer is captured by value, so a callback replaced before the work runs does not
    // change this call.
    if (callback) AppThread::Instance().Post([callback] { callback(); });
}

void GameCallbacks::Later(WithFlag callback, int flag) {
    if (callback) AppThread::Instance().Post([callback, flag] { callback(flag); });
}

void GameCallbacks::Later(WithFlagAndKey callback, int flag, int key) {
    if (callback) AppThread::Instance().Post([callback, flag, key] { callback(flag, key); });
}

}  // namespace standin
