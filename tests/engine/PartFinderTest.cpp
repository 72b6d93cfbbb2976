#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartFinder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

using namespace engine;

namespace {

// A piece of the colouring controls: a gun button drawn by an image, with its count label.
class PartFinderTest : public ::testing::Test {
protected:
    PartFinderTest() {
        gun.AddComponent<Image>();
        count = &gun.CreateChild("Text").AddComponent<Label>();
    }

    Node root{"UI2DManager"};
    Node& gun = root.CreateChild("down").CreateChild("btn_gun");
    Label* count = nullptr;
    PartFinder parts{root, "the colouring controls"};
    LogCapture log;
};

TEST_F(PartFinderTest, FindsNodesAndComponentsWithoutAWord) {
    EXPECT_EQ(parts.Find("down/btn_gun"), &gun);
    EXPECT_EQ(parts.Find<Label>("down/btn_gun/Text"), count);
    EXPECT_EQ(parts.Find<Image>("down/btn_gun"), gun.GetComponent<Image>());
    EXPECT_EQ(parts.Find(""), &root) << "an empty path is the node looked in";
    EXPECT_TRUE(log.Lines().empty());
}

// Each missing part is one line naming its full path and whose part it is; a node that is
// there but carries the wrong thing is named as lacking it, not as missing.
TEST_F(PartFinderTest, AMissingPartIsNullAndLoggedOnce) {
    struct Case {
        const char* what;
        bool found;  // what Find returns, beside the log line
        std::string line;
    };
    const Case cases[] = {
        {"node", parts.Find("down/btn_auto") != nullptr,
         "the part UI2DManager/down/btn_auto of the colouring controls is missing"},
        {"label on a missing node", parts.Find<Label>("down/btn_auto/Text") != nullptr,
         "the part UI2DManager/down/btn_auto/Text of the colouring controls is missing"},
        {"label on an image", parts.Find<Label>("down/btn_gun") != nullptr,
         "the part UI2DManager/down/btn_gun of the colouring controls has no Label"},
        {"image on a label", parts.Find<Image>("down/btn_gun/Text") != nullptr,
         "the part UI2DManager/down/btn_gun/Text of the colouring controls has no Image"},
    };
    ASSERT_EQ(log.Lines().size(), std::size(cases)) << "one line for each, none twice";
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_FALSE(cases[i].found) << cases[i].what;
        EXPECT_NE(log.Lines()[i].find(cases[i].line), std::string::npos) << cases[i].what << ": " << log.Lines()[i];
    }
}

// A panel that was itself missing has already been reported: its parts are null in silence,
// so one gap in a layout gives one line, not one per part.
TEST_F(PartFinderTest, NothingToLookInGivesNullQuietly) {
    const PartFinder panel(root.Find("BuyItemPanel"), "the colouring controls");
    EXPECT_EQ(panel.Find("bg"), nullptr);
    EXPECT_EQ(panel.Find<Label>("bg/Text"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
