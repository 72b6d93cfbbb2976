#pragma once

#include <string>

#include "engine/core/Log.h"
#include "game/config/ConfigLoadManager.h"
#include "game/config/OrderedIdMap.h"

// Holds one content table by id. Every table's manager is this template over its record.
template <QoFramework::ConfigRecord R>
class ConfigTableManager {
public:
    OrderedIdMap<R> dict;

    // A repeated id keeps the first row: later rows cannot silently change what an earlier
    // reader of the same content saw, and the content author gets a line naming the row.
    void LoadData() {
        for (R& record : QoFramework::ConfigLoadManager::Load<R>()) {
            const int id = record.id;
            if (!dict.Add(id, std::move(record))) {
                engine::Log::Warning(std::string(R::kTable) + ": repeated id " + std::to_string(id) +
                                     " ignored, the first row with it is kept");
            }
        }
    }

    bool JudgeHasData(int id) const { return dict.Contains(id); }

    // nullptr when the table has no row with that id.
    const R* GetData(int id) const { return dict.Find(id); }
};
