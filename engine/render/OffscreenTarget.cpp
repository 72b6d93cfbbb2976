#include "engine/render/OffscreenTarget.h"

#include "engine/core/Log.h"
#include "engine/image/PngWriter.h"
#include "engine/platform/FrameMemory.h"
#include "engine/scene/Screen.h"

namespace engine {

OffscreenTarget::~OffscreenTarget() = default;

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create() {
    auto t = std::unique_ptr<OffscreenTarget>(new OffscreenTarget());
    constexpr int kWidth = static_cast<int>(Screen::kWidth), kHeight = static_cast<int>(Screen::kHeight);
    constexpr int kPitch = 4 * kWidth;
    t->pixels_ = std::make_unique<FrameMemory>(static_cast<size_t>(kPitch) * kHeight);
    if (t->pixels_->data())
        t->surface_.reset(SDL_CreateRGBSurfaceWithFormatFrom(t->pixels_->data(), kWidth, kHeight, 32, kPitch,
                                                             SDL_PIXELFORMAT_ARGB8888));  // SDL's fast blend paths
    if (t->surface_) t->sdl_.reset(SDL_CreateSoftwareRenderer(t->surface_.get()));
    if (!t->sdl_) {
        Log::Error(std::string("cannot create the offscreen renderer: ") + SDL_GetError());
        return nullptr;
    }
    t->renderer_ = std::make_unique<Renderer>(t->sdl_.get(), t->surface_.get());
    return t;
}

void OffscreenTarget::Render() {
    pixels_->WaitUntilReady();
    renderer_->DrawFrame();
    SDL_RenderFlush(sdl_.get());  // everything lands in the surface before anyone reads it
}

Bitmap OffscreenTarget::Capture() const {
    pixels_->WaitUntilReady();
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface_.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return Bitmap(0, 0);
    SDL_LockSurface(rgba.get());
    Bitmap b = Bitmap::FromRgbaTopDown(rgba->w, rgba->h, static_cast<const std::uint8_t*>(rgba->pixels), rgba->pitch);
    SDL_UnlockSurface(rgba.get());
    return b;
}

// Straight from the frame's own pixels (ARGB8888 is B, G, R, A in memory on the little-endian
// machines we ship on): a detour through a float bitmap costs more than the frame itself.
bool OffscreenTarget::Shot(const std::filesystem::path& file) {
    Render();
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "the shot's byte order assumes a little-endian machine");
    SDL_LockSurface(surface_.get());
    const bool written =
        PngWriter::Write(file, surface_->w, surface_->h, static_cast<const std::uint8_t*>(surface_->pixels),
                         surface_->pitch, PngWriter::Order::Bgra, PngWriter::Alpha::Drop);
    SDL_UnlockSurface(surface_.get());
    return written;
}

}  // namespace engine
