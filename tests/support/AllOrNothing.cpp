/*
 * Compares text snapshots of the store to show that a change is kept whole or not at all. One
 * undisturbed run gives the two permitted texts; the change is then replayed from the same
 * entries, with the failure moved one write later each time.
 */
#include "support/AllOrNothing.h"

#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "support/FailingWrites.h"

namespace test {
namespace {

using engine::Prefs;

// Writes each entry back with its own type, because StoreText tells the number 5 from the text
// '5'.
void Restore(const std::vector<Prefs::Entry>& entries) {
    Prefs::DeleteAll();
    for (const Prefs::Entry& e : entries) {
        if (const auto* n = std::get_if<std::int64_t>(&e.value)) Prefs::SetInt(e.key, *n);
        else Prefs::SetString(e.key, std::get<std::string>(e.value));
    }
}

}  // namespace

std::string StoreText() {
    std::string text;
    for (const Prefs::Entry& e : Prefs::All()) {
        if (const auto* n = std::get_if<std::int64_t>(&e.value)) text += e.key + "=" + std::to_string(*n) + "\n";
        else text += e.key + "='" + std::get<std::string>(e.value) + "'\n";
    }
    return text;
}

int ExpectAllOrNothing(const std::string& what, const std::function<void()>& prepare,
                       const std::function<void()>& change) {
    SCOPED_TRACE(what);
    const auto start = Prefs::All();
    prepare();
    const std::string before = StoreText();
    change();
    const std::string after = StoreText();
    // With equal texts the tries below could not tell a kept change from a lost one.
    EXPECT_NE(before, after) << "the change stores nothing";
    constexpr int kMostWrites = 200;
    for (int n = 1; n <= kMostWrites; ++n) {
        Restore(start);
        prepare();
        EXPECT_EQ(StoreText(), before) << "every try starts alike";
        bool failed = false;
        {
            // Covers the change alone, so writes made by Restore and prepare are not the ones that
            // fail.
            FailingWrites failing(n);
            change();
            failed = !Prefs::Saving();
        }
        const std::string kept = StoreText();
        EXPECT_TRUE(kept == before || kept == after)
            << "failing from write " << n << " the store holds part of the change:\n"
            << kept << "\nbefore:\n"
            << before << "\nafter:\n"
            << after;
        // A change that meets failures at n = 1, 2 and 3 gets through at n = 4 and returns 3.
        if (!failed) {
            EXPECT_EQ(kept, after) << "undisturbed from write " << n;
            return n - 1;
        }
    }
    ADD_FAILURE() << "the change never got past its failures";
    return kMostWrites;
}

}  // namespace test
