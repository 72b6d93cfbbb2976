#pragma once

// What every start of the game does before its first scene runs, whichever scene that is.
class GameBoot {
 public:
  static constexpr const char* kCannotSaveToast = "无法保存进度，本次游戏的进度不会保留";

  // Loads the content tables, then the player's progress, which needs the picture table.
  // Nothing of the progress is written before it has been read.
  static void LoadTablesAndProgress();

 private:
  static void WarnWhenProgressCannotBeSaved();
};
