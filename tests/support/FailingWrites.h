#pragma once

namespace test {

// Makes the preference store in use refuse every row it would change from the nth on, as a
// disk that fills up would (SQLite answers a constraint failure); lifted when it goes out of
// scope. Counts inserts and updates of a key and each row an erase removes.
class FailingWrites {
public:
    explicit FailingWrites(int n);
    ~FailingWrites();
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;
};

}  // namespace test
