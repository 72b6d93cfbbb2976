/*
 * Starts the SDK once and gives it a route to the main thread: the library calls RequestAppThread,
 * which posts DispatchAppThread through QoThread.
 */
#include "game/services/SdkLoader.h"

#include "game/services/CrashReporter.h"
#include "game/services/QoThread.h"
#include "game/services/QoUtils.h"
#include "game/services/QoplayLibrary.h"

namespace qoplay {

bool SdkLoader::s_initialised = false;

void SdkLoader::init() {
    // Cheap when done before; brings the dispatch helper back if something removed it.
    QoThread::init();
    if (s_initialised) return;
    // Registered before the start, so the library already has the route while its init runs.
    QoplayLibrary::Entry<void(RequestAppThreadFunc)>("Qoplay_SdkLoader_setRequestAppThreadFunc")(&RequestAppThread);
    QoplayLibrary::Entry<void()>("Qoplay_SdkLoader_init")();
    CrashReporter::Enable();
    // Set last, so an init that threw is tried again in full.
    s_initialised = true;
}

void SdkLoader::RequestAppThread() {
    QoUtils::Guard("app-thread request", [] { QoThread::post(&DispatchAppThread); });
}

void SdkLoader::DispatchAppThread() { QoplayLibrary::Entry<void()>("Qoplay_SdkLoader_dispatchAppThread")(); }

}  // namespace qoplay
