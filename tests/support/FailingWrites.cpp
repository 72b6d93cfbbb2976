#include "support/FailingWrites.h"

#include <stdexcept>
#include <string>

#include "engine/storage/PrefStore.h"
#include "engine/storage/Prefs.h"

namespace test {
namespace {

void Exec(const std::string& sql) {
    engine::PrefStore* store = engine::Prefs::InUse();
    engine::SqliteError error;
    if (!store || !store->database().Exec(sql.c_str(), error))
        throw std::runtime_error("cannot make the store fail: " + error.Text());
}

// A refused row undoes its own countdown too, so once at 0 the count stays there.
std::string Trigger(const char* name, const char* event) {
    return std::string("CREATE TEMP TRIGGER ") + name + " BEFORE " + event +
           " ON main.prefs BEGIN UPDATE failing_writes SET left = left - 1;"
           " SELECT RAISE(ABORT, 'no space left (test)') WHERE (SELECT left FROM failing_writes) <= 0; END;";
}

}  // namespace

FailingWrites::FailingWrites(int n) {
    Exec("CREATE TEMP TABLE failing_writes(left INTEGER); INSERT INTO failing_writes VALUES(" + std::to_string(n) +
         ");" + Trigger("failing_insert", "INSERT") + Trigger("failing_update", "UPDATE") +
         Trigger("failing_delete", "DELETE"));
}

FailingWrites::~FailingWrites() {
    try {
        Exec(
            "DROP TRIGGER temp.failing_insert; DROP TRIGGER temp.failing_update; DROP TRIGGER temp.failing_delete;"
            " DROP TABLE temp.failing_writes;");
    } catch (const std::exception&) {
        // the store was closed meanwhile, and its triggers with it
    }
}

}  // namespace test
