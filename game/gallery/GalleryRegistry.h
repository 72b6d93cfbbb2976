#pragma once

// Makes the gallery's components and handlers known to layouts by the names they use.
void RegisterGalleryLayouts();
