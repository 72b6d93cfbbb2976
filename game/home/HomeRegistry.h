#pragma once

// Makes the start-up and home screens' components and handlers known to the layouts.
void RegisterHomeLayouts();
