/*
 * Shows or hides the two share buttons by the SDK's share switch and, on a click, builds an image
 * from the board's current pixels and shares it as a JPG.
 */
#include "game/board/ShareButtons.h"

#include <filesystem>

#include "engine/scene/Node.h"
#include "engine/scene/PartFinder.h"
#include "game/board/FinishPanel.h"
#include "game/board/Scene2DManager.h"
#include "game/core/MediaManager.h"
#include "game/picture/ShareImage.h"
#include "game/services/SDKManager.h"

void ShareButtons::Show(engine::Node& controls, FinishPanel* finish) {
    SDKManager* sdk = SDKManager::GetInstance();
    // Without an SDK manager sharing counts as switched off.
    const bool on = sdk && sdk->GetShareSwitch();
    if (engine::Node* button = engine::PartFinder(controls, "the colouring controls").Find("btn_share"))
        button->SetActive(on);
    if (finish) finish->ShowShareButtons(on);
}

void ShareButtons::OnShareClick() {
    MediaManager::Play("button");
    Scene2DManager* board = Scene2DManager::GetInstance();
    // The image size comes from ti, which is null until a picture has been opened.
    if (!board || !board->ti) return;
    const auto banner = ShareImage::LoadBanner();
    const engine::Bitmap share =
        ShareImage::Make(board->GetPixels(), board->ti->width, board->ti->height, banner.get());
    ShareImage::Share(ShareImage::kFileName, [&](const std::filesystem::path& file) { return share.SaveJpg(file); });
}
