#include <gtest/gtest.h>

#include "engine/layout/Layouts.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/board/BoardRegistry.h"
#include "game/board/ColorBoom.h"
#include "game/board/PixelItem.h"
#include "support/ScopedDataDir.h"

namespace {

// What the board takes from its templates: a cell whose hit area spans the whole pitch (so
// a drag never slips between cells) with its square and number, the effect, and the page dot.
TEST(BoardTemplatesTest, TheTemplatesGiveWhatTheBoardAndControlsRelyOn) {
    test::ScopedDataDir data;
    RegisterBoardLayouts();
    engine::Node& root = engine::SceneManager::Get().CreateRoot("Board");

    engine::Node* cell = engine::Layouts::Instantiate("prefabs/pixels", &root);
    ASSERT_NE(cell, nullptr) << engine::Layouts::lastError();
    EXPECT_NE(cell->GetComponent<PixelItem>(), nullptr);
    EXPECT_EQ(cell->size(), (engine::Vec2{0.2f, 0.2f}));
    ASSERT_NE(cell->Find("colour_atla"), nullptr);
    EXPECT_FALSE(cell->Find("colour_atla")->GetComponent<engine::Image>()->raycastTarget);
    ASSERT_NE(cell->Find("index_text"), nullptr);
    EXPECT_NE(cell->Find("index_text")->GetComponent<engine::Label>(), nullptr);

    engine::Node* boom = engine::Layouts::Instantiate("prefabs/color_boom", &root);
    ASSERT_NE(boom, nullptr) << engine::Layouts::lastError();
    EXPECT_NE(boom->GetComponent<ColorBoom>(), nullptr);
    EXPECT_GT(boom->childCount(), 0u);

    engine::Node* dot = engine::Layouts::Instantiate("prefabs/color_point", &root);
    ASSERT_NE(dot, nullptr) << engine::Layouts::lastError();
    EXPECT_NE(dot->GetComponent<engine::Image>(), nullptr);
}

}  // namespace
