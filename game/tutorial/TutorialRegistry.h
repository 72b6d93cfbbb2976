#pragma once

// Registers the tutorial's components and button handlers with the layouts.
void RegisterTutorialLayouts();
