/*
 * Ties a group of store writes to a scope: the constructor begins it, and the first of Commit,
 * Abandon or the destructor ends it.
 */
#include "engine/storage/PrefsBatch.h"

#include <exception>

#include "engine/storage/PrefStore.h"
#include "engine/storage/Prefs.h"

namespace engine {

PrefsBatch::PrefsBatch(const std::string& name) : unwinding_(std::uncaught_exceptions()) {
    if (PrefStore* store = Prefs::InUse()) store->Begin(name);
}

PrefsBatch::~PrefsBatch() {
    if (!open_) return;
    // A count, not a yes or no: a batch begun during unwinding, with 1 in flight, still commits if
    // 1 remains.
    if (std::uncaught_exceptions() > unwinding_) Abandon();
    else Commit();
}

bool PrefsBatch::Commit() {
    if (!open_) return false;
    open_ = false;
    PrefStore* store = Prefs::InUse();
    return store && store->End();
}

void PrefsBatch::Abandon() {
    if (!open_) return;
    open_ = false;
    if (PrefStore* store = Prefs::InUse()) {
        store->Abandon();
        store->End();
    }
}

}  // namespace engine
