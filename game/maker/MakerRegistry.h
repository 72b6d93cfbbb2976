#pragma once

// The picture maker's components and handlers, by the names its layouts use.
void RegisterMakerLayouts();
