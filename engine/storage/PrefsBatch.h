#pragma once
#include <string>

namespace engine {

// Several changes of the preference store that stand or fall together, as one SQLite
// transaction: the writes made while it is open are committed as one at its end, and none
// of them is kept when one fails, when it is abandoned, or when the process dies first.
// Reads made meanwhile see the writes made so far. A batch opened inside another joins it.
class PrefsBatch {
public:
    // `name` says what the batch is for in the log, and names its steps for KillPoint:
    // "NAME/1", "NAME/2" ... after each write and "NAME/commit" once it is committed.
    explicit PrefsBatch(const std::string& name);
    ~PrefsBatch();  // commits unless Commit() or Abandon() ended it; rolls back while unwinding
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

    bool Commit();   // true when every write is kept; the batch is over
    void Abandon();  // none of its writes is kept; the batch is over

private:
    bool open_ = true;
    int unwinding_;  // exceptions in flight when it began
};

}  // namespace engine
