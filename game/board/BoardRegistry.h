#pragma once

// Makes the board's components known to layouts by the names the layouts use.
void RegisterBoardLayouts();
