#pragma once
#include "game/maker/IndexedPicture.h"

// Tidies a picture for painting by the rules our catalogue pictures follow: a cell none of
// whose eight neighbours shares its colour takes the colour most of them have, and a colour
// on fewer than kMinCells cells gives each of its cells the closest colour around it. Both
// repeat until nothing changes, since each can undo the other's work.
class PictureCleaner {
public:
    static constexpr int kMinCells = 4;

    static void Clean(IndexedPicture& picture);

    // The rules' two tests, for whoever needs to check a picture.
    static bool StandsAlone(const IndexedPicture& picture, int x, int y);
    static std::vector<int> CellsOfEachColour(const IndexedPicture& picture);
};
