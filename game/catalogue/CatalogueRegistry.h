#pragma once

// Registers the catalogue's and the unlock dialog's components and handlers with the layouts.
void RegisterCatalogueLayouts();
