#pragma once
#include <filesystem>
#include <memory>

#include "engine/image/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlHandles.h"

namespace engine {

// The logical screen rendered in software into memory: headless screenshots and benchmarks.
class OffscreenTarget {
public:
    static std::unique_ptr<OffscreenTarget> Create();
    Renderer& renderer() { return *renderer_; }
    void Render();
    Bitmap Capture() const;
    bool Shot(const std::filesystem::path& file);

private:
    OffscreenTarget() = default;
    SurfacePtr surface_;
    RendererPtr sdl_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
