#pragma once
#include <string>

#include "engine/storage/PrefsBatch.h"
#include "game/core/GameData.h"

// One change of the player's progress that touches several keys (a purchase, a claim, a
// sign-in, a level-up, a reset): all of it reaches the store or none of it does, whether a
// write fails or the process is killed halfway. Open it before the first change; it commits
// at the end of its scope. When the store cannot keep the change, the progress in memory
// goes back to what it was, so that the run goes on with what the store holds.
class ProgressBatch {
public:
    explicit ProgressBatch(const std::string& name);
    ~ProgressBatch();  // Commit() unless done
    ProgressBatch(const ProgressBatch&) = delete;
    ProgressBatch& operator=(const ProgressBatch&) = delete;

    bool Commit();  // true when the change is stored whole; the batch is over

private:
    engine::PrefsBatch store_;
    GameData::Fields::Progress before_;
    bool open_ = true;
    bool kept_ = false;
};
