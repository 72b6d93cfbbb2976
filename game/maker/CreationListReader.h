#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Reads the creations list back from the store as outside input: whatever the stored entry
// holds, every creation the game wrote is shown or kept, and what is wrong is logged once.
class CreationListReader {
public:
    // Entries looked at; the rest of a longer list is kept as it is, unread. Far more than a
    // player makes, few enough that opening the tab never stalls on a list grown by a fault.
    static constexpr std::size_t kMostEntries = 10000;
    // Where an entry that is not a text (a blob, a number) is moved, so the next save of the
    // list does not write over it; "-2", "-3" ... when that key is taken.
    static constexpr const char* kAsideKey = "produce.kept";

    struct Contents {
        std::vector<std::string> shown;  // readable creations in list order, then adopted files
        std::vector<std::string> kept;   // entries that cannot be shown, kept for the next save
        std::string unread;              // the list past kMostEntries, as stored, up to its last ";"
        bool changed = false;            // what is stored differs from what is read: store it
    };

    static Contents Read();

private:
    static bool MoveAside();
    static void Adopt(Contents& list);
};
