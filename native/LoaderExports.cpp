// Loader entry points: the app-thread pump the game drives from its main thread.
#include "AppThread.h"
#include "Export.h"
#include "Journal.h"

#include <string>

QOPLAY_EXPORT void Qoplay_SdkLoader_init() { standin::Journal::Write("init"); }

QOPLAY_EXPORT void Qoplay_SdkLoader_setRequestAppThreadFunc(void (*requestAppThreadFunc)()) {
    standin::AppThread::Instance().SetRequestFunc(requestAppThreadFunc);
}

QOPLAY_EXPORT void Qoplay_SdkLoader_dispatchAppThread() { standin::AppThread::Instance().Dispatch(); }

QOPLAY_EXPORT void Qoplay_SdkLoader_addSearchPath(const char* path) {
    standin::Journal::Write(std::string("addSearchPath ") + (path ? path : ""));
}
