#pragma once
#include <string>

// Sets the screen hand-over fields as the catalogue or the creations list would before the
// board opens. False with a reason when the argument does not name a picture.
bool HandOverCataloguePicture(const std::string& folderAndName, std::string& reason);
bool HandOverPlayerPicture(const std::string& file, std::string& reason);
