/*
 * Records what the board asks of its controls in public counters and lists that tests read
 * directly. Two kinds of call also act back on Scene2DManager through its singleton: refreshing a
 * colour can finish it, and using up a tool clears its flag. A board must therefore exist before a
 * colour is refreshed or the last tool is spent. The getters hand back what Select stored, except
 * that a finished colour's key is emptied.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/board/BoardControls.h"
#include "game/board/PalettePager.h"
#include "game/board/Scene2DManager.h"
#include "game/core/GameData.h"

// Stands in for the colouring screen's controls with just the rules the board relies on: a
// colour whose count reaches 0 is reported finished (and, when selected, deselected), and a
// tool that runs out is put down.
class FakeControls : public engine::Component, public BoardControls, public PalettePager {
public:
    struct Pass {
        std::shared_ptr<engine::Bitmap> texture;
        bool isStartFinished;
    };

    std::string current_color16;
    engine::Color selected_color;
    std::vector<engine::Color> palette;
    int init_calls = 0;
    int gun_uses = 0;
    int auto_uses = 0;
    int hide_calls = 0;
    int next_pages = 0;
    int prev_pages = 0;
    std::vector<Pass> passes;

    // Stores both values unchecked, so the caller must pass the key that belongs to the colour.
    void Select(const engine::Color& c, const std::string& key) {
        selected_color = c;
        current_color16 = key;
    }

    void init(const std::vector<engine::Color>& color_list) override {
        ++init_calls;
        palette = color_list;
    }
    void RefreshColor(const std::string& color16) override {
        Scene2DManager& board = *Scene2DManager::GetInstance();
        if (board.GetColorCount(color16) > 0) return;
        // Only the key is emptied; selected_color keeps its old value, so an empty key is the sign
        // that nothing is selected.
        if (color16 == current_color16) current_color16.clear();
        board.FinishOneColor();
    }
    void OnUseGun() override {
        ++gun_uses;
        GameData::UseGun();
        if (GameData::gun_count <= 0) Scene2DManager::GetInstance()->isGun = false;
    }
    void OnUseAuto() override {
        ++auto_uses;
        GameData::UseAuto();
        if (GameData::auto_count <= 0) Scene2DManager::GetInstance()->isAuto = false;
    }
    void HideAllButton() override { ++hide_calls; }
    void NextPage() override { ++next_pages; }
    void PrevPage() override { ++prev_pages; }
    void OnPassLevel(std::shared_ptr<engine::Bitmap> texture, bool isStartFinished) override {
        // The record keeps its share in the texture, so a test can still inspect it after the
        // call.
        passes.push_back({std::move(texture), isStartFinished});
    }
    const std::string& GetCurrentColor16() const override { return current_color16; }
    engine::Color GetSelectedColor() const override { return selected_color; }
    bool IsDialogOpen() const override { return false; }
};
