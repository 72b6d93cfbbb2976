/*
 * Ties the names written in layouts to component types and their methods. The names are plain
 * strings, so renaming a class or method here leaves its layout name unchanged, and changing a
 * string means changing the layouts that use it.
 */
#include "game/maker/MakerRegistry.h"

#include <utility>

#include "engine/layout/LayoutRegistry.h"
#include "game/maker/AlbumButton.h"
#include "game/maker/PaletteSwitch.h"
#include "game/maker/ProduceCell.h"
#include "game/maker/ProduceScroller.h"

void RegisterMakerLayouts() {
    using engine::LayoutRegistry;
    LayoutRegistry::RegisterComponent<ProduceScroller>("ProduceScroller");
    LayoutRegistry::RegisterComponent<ProduceCell>("ProduceCell");
    LayoutRegistry::RegisterComponent<PaletteSwitch>("PaletteSwitch");
    LayoutRegistry::RegisterComponent<AlbumButton>("AlbumButton");
    LayoutRegistry::RegisterHandler<AlbumButton>("OnAlbumClick", &AlbumButton::OnAlbumClick);
    LayoutRegistry::RegisterHandler<ProduceScroller>("OnChangeDiff", &ProduceScroller::OnChangeDiff);
    // The table holds one pointer type, a ProduceScroller method that takes nothing and returns
    // void; a handler of any other signature or class needs its own RegisterHandler call.
    const std::pair<const char*, void (ProduceScroller::*)()> handlers[] = {
        {"OnChangeCameraClick", &ProduceScroller::OnChangeCameraClick},
        {"OnPaletteClick", &ProduceScroller::OnPaletteClick},
        {"CloseWebCam", &ProduceScroller::CloseWebCam},
        {"ReturnProduce", &ProduceScroller::ReturnProduce},
        {"EnterGame", &ProduceScroller::EnterGame},
        {"DeleteTex", &ProduceScroller::DeleteTex},
        {"CloseTex", &ProduceScroller::CloseTex},
    };
    for (const auto& [name, handler] : handlers) LayoutRegistry::RegisterHandler<ProduceScroller>(name, handler);
}
