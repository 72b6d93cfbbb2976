#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <string>

#include "engine/image/Bitmap.h"
#include "engine/image/PngWriter.h"
#include "engine/layout/LayoutAttributes.h"

namespace {

const std::filesystem::path kAssets = ASSETS_DIR;

}  // namespace

// The tutorial's invitation shows the logo smaller than the start-up screen does. It ships a
// copy at that size, the logo shrunk exactly as the renderer would shrink it, so a first start
// draws the same pixels without decoding and shrinking the large picture. When the logo
// changes, this fails and writes the copy it expects, to be put in place of the old one.
TEST(TeachPanelLogo, IsTheLogoShrunkToTheSizeThePanelDrawsIt) {
    pugi::xml_document panel;
    ASSERT_TRUE(panel.load_file((kAssets / "prefabs/home/teach_panel.xml").c_str()));
    const pugi::xml_node node = panel.select_node("//node[@name='logo']").node();
    ASSERT_STREQ(node.child("image").attribute("sprite").value(), "ui/logo_small");
    engine::Vec2 size;
    ASSERT_TRUE(engine::LayoutAttributes::ParseVec2(node.attribute("size").value(), size));

    const auto logo = engine::Bitmap::LoadFile(kAssets / "ui/logo.png");
    ASSERT_TRUE(logo);
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    const std::vector<std::uint8_t> expected = logo->ShrinkAreaRgba(w, h);
    const auto small = engine::Bitmap::LoadFile(kAssets / "ui/logo_small.png");
    if (small && small->width() == w && small->height() == h && small->ToRgbaTopDown() == expected) return;
    const std::filesystem::path made = std::filesystem::path(testing::TempDir()) / "logo_small.png";
    engine::PngWriter::Write(made, w, h, expected.data(), 4 * w, engine::PngWriter::Order::Rgba,
                             engine::PngWriter::Alpha::Keep);
    FAIL() << "assets/ui/logo_small.png is not ui/logo shrunk to " << w << " x " << h << ": the expected picture is "
           << made.string() << ", to be copied there";
}
