#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <set>

#include "ControlsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/layout/Layouts.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/PartCheck.h"
#include "engine/scene/SceneManager.h"

namespace controls_test {
namespace {

namespace fs = std::filesystem;
using engine::PartCheck;

// A part the board's components ask for, with the node that asks.
struct Asked {
    std::string owner;
    PartCheck::Part part;
};

void Collect(const engine::Node& node, std::vector<Asked>& asked) {
    for (const auto& component : node.components()) {
        PartCheck check(node);
        component->RequireParts(check);
        for (const PartCheck::Part& p : check.parts()) asked.push_back({node.Path(), p});
    }
    for (const auto& child : node.children()) Collect(*child, asked);
}

// An element of one of the layout files, as read from the shipped copy.
struct Spot {
    std::string file;  // resource path
    std::shared_ptr<pugi::xml_document> doc;
    pugi::xml_node element;
};

Spot Top(const std::string& file) {
    auto doc = std::make_shared<pugi::xml_document>();
    doc->load_file((engine::Paths::Assets() / (file + ".xml")).c_str());
    return {file, doc, doc->child("layout")};
}

// Into the template a <prefab> stands for: its top node, in its own file.
Spot Enter(const Spot& spot) {
    if (std::string_view(spot.element.name()) != "prefab") return spot;
    Spot inside = Top(spot.element.attribute("src").value());
    inside.element = inside.element.child("node");
    return inside;
}

// The element a node of the built board comes from (a <node>, or the <prefab> that made it).
std::optional<Spot> Locate(const std::string& fullPath) {
    Spot spot = Top("layouts/board");
    for (size_t begin = 0; begin <= fullPath.size();) {
        const size_t slash = std::min(fullPath.find('/', begin), fullPath.size());
        const std::string name = fullPath.substr(begin, slash - begin);
        begin = slash + 1;
        if (std::string_view(spot.element.name()) == "prefab") spot = Enter(spot);
        pugi::xml_node found;
        for (const pugi::xml_node& child : spot.element.children())
            if ((std::string_view(child.name()) == "node" || std::string_view(child.name()) == "prefab") &&
                child.attribute("name").value() == name)
                found = child;
        if (!found) return std::nullopt;
        spot.element = found;
    }
    return spot;
}

// The element that gives a node the element or component a part must carry.
std::optional<Spot> Giving(const Spot& node, const std::string& what) {
    static const std::map<std::string, std::string> kElements = {
        {"Label", "label"}, {"Image", "image"}, {"Button", "button"}};
    Spot inside = Enter(node);
    const auto it = kElements.find(what);
    const std::string type = what == "BoardControls" ? "UI2DManager" : what;  // the controls' component
    inside.element = it != kElements.end() ? inside.element.child(it->second.c_str())
                                           : inside.element.find_child_by_attribute("component", "type", type.c_str());
    if (!inside.element) return std::nullopt;
    return inside;
}

// One thing to take out of the layout files, and what the refusal must then name.
struct Removal {
    Spot spot;
    std::string named;
};

std::vector<Removal> RemovalsFor(const std::string& owner, const PartCheck::Part& part) {
    using From = PartCheck::From;
    if (part.from == From::Anywhere) {
        Spot board = Top("layouts/board");
        board.element = board.doc->select_node(("//component[@type='" + part.what + "']").c_str()).node();
        return {{board, part.what + " somewhere in the scene"}};
    }
    const std::string path = part.from == From::Root ? part.path : part.path.empty() ? owner : owner + "/" + part.path;
    const auto node = Locate(path);
    if (!node) return {};
    std::vector<Removal> removals;
    if (!part.path.empty()) removals.push_back({*node, part.path});
    if (!part.what.empty())
        if (auto element = Giving(*node, part.what)) removals.push_back({*element, "(" + part.what + ")"});
    return removals;
}

class BoardPartsTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        const fs::path assets = data_.path() / "assets";
        fs::copy(ASSETS_DIR, assets, fs::copy_options::recursive);
        engine::Paths::SetAssets(assets);
        engine::Layouts::ClearCache();
    }
    void TearDown() override {
        engine::Paths::SetAssets(ASSETS_DIR);
        engine::Layouts::ClearCache();
        ControlsTest::TearDown();
    }

    void CloseScene() {
        for (const auto& root : engine::SceneManager::Get().roots())
            if (!root->persistent) root->Destroy();
        engine::AdvanceFrames(1);
    }

    // Loads the board from the layout files with `spot` taken out of its file; the refusal.
    std::string LoadWithout(const Spot& spot) {
        const fs::path file = engine::Paths::Assets() / (spot.file + ".xml");
        const fs::path kept = file.string() + ".kept";
        fs::copy_file(file, kept);
        pugi::xml_node element = spot.element;
        element.parent().remove_child(element);
        spot.doc->save_file(file.c_str());
        engine::Layouts::ClearCache();
        engine::LogCapture log;
        EXPECT_FALSE(engine::Layouts::LoadScene("layouts/board"));
        engine::AdvanceFrames(1);
        for (const char* root : {"Board", "MediaManager", "UI2DManager"})
            EXPECT_EQ(engine::SceneManager::Get().Find(root), nullptr) << "nothing of the board stays";
        EXPECT_TRUE(log.Contains("layout failed: "));
        fs::rename(kept, file);
        return engine::Layouts::lastError();
    }
};

// Every part the board's components ask for, taken out of the layout files one at a time
// (the node, then the element on it the code uses): the board refuses to load and names it.
TEST_F(BoardPartsTest, ABoardLayoutWithoutAnyOneRequiredPartDoesNotLoadAndNamesIt) {
    OpenPalette(2);  // the shipped layout has every part
    std::vector<Asked> asked;
    for (const auto& root : engine::SceneManager::Get().roots()) Collect(*root, asked);
    CloseScene();
    ASSERT_GT(asked.size(), 40u);

    // A template's parts are asked for by each of its copies: each is taken out once.
    std::set<std::pair<std::string, std::ptrdiff_t>> tried;
    for (const Asked& a : asked) {
        const std::string part = a.part.path.empty() ? a.part.what : a.part.path;
        SCOPED_TRACE(a.owner + " asks for " + part);
        const auto removals = RemovalsFor(a.owner, a.part);
        ASSERT_FALSE(removals.empty()) << "no element gives " << part;
        for (const Removal& r : removals) {
            ASSERT_TRUE(r.spot.element);
            if (!tried.insert({r.spot.file, r.spot.element.offset_debug()}).second) continue;
            const std::string error = LoadWithout(r.spot);
            EXPECT_NE(error.find(" needs "), std::string::npos) << error;
            EXPECT_NE(error.find(r.named), std::string::npos) << error;
        }
    }
    EXPECT_GT(tried.size(), 50u);
}

}  // namespace
}  // namespace controls_test
