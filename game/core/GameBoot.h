#pragma once

// What every start of the game does before its first scene runs, whichever scene that is.
class GameBoot {
public:
    static constexpr const char* kCannotSaveToast = "cannot_save";  // its key in the texts table

    // Before the first scene: the content tables, and the warning a player gets when the
    // progress cannot be saved. The start-up screen loads the progress after this.
    static void LoadTables();
    // Both, as a start straight into a screen (tests) needs them. Nothing of the progress is
    // written before it has been read.
    static void LoadTablesAndProgress();

private:
    static void WarnWhenProgressCannotBeSaved();
};
