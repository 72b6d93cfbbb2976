#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/image/Color.h"
#include "game/tutorial/TeachManager.h"
#include "support/ScopedDataDir.h"

namespace engine {
class Node;
}

namespace teach_test {

inline const engine::Color kBlack = engine::Color::FromBytes(0, 0, 0);
inline const engine::Color kYellow = engine::Color::FromBytes(255, 204, 0);
inline const engine::Color kRed = engine::Color::FromBytes(255, 0, 0);

// The tutorial scene loaded from its real layout over the real tables, with the progress
// store loaded as the start-up screen would, played through real pointer input.
class TeachTest : public ::testing::Test {
public:  // the table-driven tests act through these too
    void SetUp() override;
    void TearDown() override;

    TeachManager& teach() const { return *teach_; }
    // A node under the tutorial manager's node, by its path from there.
    engine::Node& Part(const std::string& path) const;
    // A cell group wherever the script has put it (on the board canvas or lifted).
    engine::Node& Group(const std::string& name) const;
    engine::Node& Cell(const std::string& group, const std::string& key) const;
    std::vector<engine::Node*> Cells(const std::string& group) const;
    engine::Color Colour(const engine::Node& cell) const;
    bool Lifted(const engine::Node& n) const;

    // Pointer input at a node's centre on screen, as a finger would give it.
    void Tap(const engine::Node& n);
    void Tap(engine::Vec2 p);
    void Fingers(float distance, int frames = 1);
    void LiftFingers();
    void Wheel(float notches);
    int DrawSounds() const;

    // Plays the real steps, by taps and the skip button, until `step` has begun.
    void PlayTo(int step);
    // After the last step, until the finish panel's gallery button can be tapped.
    void PlayToFinishPanel();

    test::ScopedDataDir data_;
    TeachManager* teach_ = nullptr;
    float fingerDistance_ = 0;
};

}  // namespace teach_test
