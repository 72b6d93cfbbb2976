#pragma once

// Turning the palette's pages, which a swipe over the palette strip asks for.
class PalettePager {
public:
    virtual ~PalettePager() = default;
    virtual void NextPage() = 0;
    virtual void PrevPage() = 0;
};
