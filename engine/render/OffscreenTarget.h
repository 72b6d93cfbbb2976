#pragma once
#include <filesystem>
#include <memory>

#include "engine/image/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlHandles.h"

namespace engine {

class FrameMemory;

// The logical screen rendered in software into memory: headless screenshots and benchmarks.
class OffscreenTarget {
public:
    static std::unique_ptr<OffscreenTarget> Create();
    ~OffscreenTarget();
    Renderer& renderer() { return *renderer_; }
    void Render();
    Bitmap Capture() const;
    bool Shot(const std::filesystem::path& file);

private:
    OffscreenTarget() = default;
    std::unique_ptr<FrameMemory> pixels_;  // the surface's, which it does not own
    SurfacePtr surface_;
    RendererPtr sdl_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
