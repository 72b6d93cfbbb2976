#include "game/core/ProgressBatch.h"

#include "game/core/ProgressEvents.h"

ProgressBatch::ProgressBatch(const std::string& name) : store_(name), before_(GameData::fields_.progress) {}

ProgressBatch::~ProgressBatch() { Commit(); }

bool ProgressBatch::Commit() {
    if (!open_) return kept_;
    open_ = false;
    kept_ = store_.Commit();
    if (kept_) return true;
    GameData::fields_.progress = before_;
    GameData::GetIncome();
    // Screens showed the change as it was made; they show what is kept again.
    ProgressEvents::Notify(ProgressChange::Coins);
    ProgressEvents::Notify(ProgressChange::Gallery);
    return false;
}
