/*
 * Forwards initialisation and posted actions to the one shared MainThreadDispatcher.
 */
#include "game/services/QoThread.h"

#include "game/services/MainThreadDispatcher.h"

void QoThread::init() { MainThreadDispatcher::Shared().init(); }

void QoThread::post(std::function<void()> action) { MainThreadDispatcher::Shared().sendMessage(std::move(action)); }
