#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {
class Bitmap;
}

namespace test {

// The payload of a JPEG's APP1 segment as a phone writes it: "Exif\0\0", then a TIFF block
// whose first directory holds only the orientation tag.
std::vector<std::uint8_t> ExifApp1(int orientation, bool bigEndian = true);
// `picture` saved as a JPEG that carries that segment, as a phone's album photo does.
bool SaveJpegWithOrientation(const engine::Bitmap& picture, int orientation, const std::filesystem::path& file);

}  // namespace test
