#include "engine/render/TextureStore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/Rounding.h"
#include "engine/core/ThreadPool.h"

namespace engine {
namespace {

constexpr int kSuperSamples = 4;                           // smooth edges for generated shapes
constexpr int kCircle = 256;                               // texture size of the circle, drawn scaled
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;       // generated shapes, written as whole pixels
constexpr Uint32 kPictureFormat = SDL_PIXELFORMAT_BGRA32;  // pictures' bytes, in the order ToTextureOrder leaves them
// Icons and small pictures are kept resized; large images cost too much to resize each time
// an animation changes their size.
constexpr int kMaxResized = 512;
constexpr long kResizedFrames = 120;               // unused this long, a resized copy goes
constexpr size_t kSharedRows = size_t{256} * 256;  // pixels of a picture large enough to share out its own rows

// A large picture of a file (a gallery wall) is held once, as its texture: its bytes go once
// they are uploaded, and the texture goes in the first frame that does not draw it. Showing
// it again decodes the file again.
bool HeldAsTexture(const Bitmap& bitmap) {
    return (bitmap.width() > kMaxResized || bitmap.height() > kMaxResized) && bitmap.CanRelease();
}

bool Covers(const TextureStore::Disc& d, float x, float y) {
    const float dx = x - d.centre, dy = y - d.centre;
    return dx * dx + dy * dy <= d.radius * d.radius;
}

// Pixel (x, y) wholly inside the disc (1), wholly outside (0), or on its edge (-1), judged on
// the square its samples span with a margin, so that only edge pixels need every sample.
int Inside(const TextureStore::Disc& d, int x, int y) {
    const double lo = 0.5 / kSuperSamples, hi = 1 - lo, margin = 1e-3 * d.radius * d.radius + 1e-3;
    auto span = [&](int at, double& nearest, double& farthest) {
        const double a = at + lo - d.centre, b = at + hi - d.centre;
        nearest = a > 0 ? a : b < 0 ? -b : 0;
        farthest = std::max(std::abs(a), std::abs(b));
    };
    double nx, fx, ny, fy;
    span(x, nx, fx);
    span(y, ny, fy);
    const double r2 = static_cast<double>(d.radius) * d.radius;
    if (fx * fx + fy * fy < r2 - margin) return 1;
    if (nx * nx + ny * ny > r2 + margin) return 0;
    return -1;
}

}  // namespace

// The bytes a texture of `bitmap` at w x h pixels shows: its own, or resized (nearest for a
// sharp bitmap, averaged for a smooth one drawn smaller).
std::vector<std::uint8_t> TextureStore::BytesAt(const Bitmap& bitmap, int w, int h) {
    if (w == bitmap.width() && h == bitmap.height()) return bitmap.ToRgbaTopDown();
    return bitmap.pointFilter ? bitmap.ToRgbaTopDown(w, h) : bitmap.ShrinkAreaRgba(w, h);
}

// One pass: is every pixel opaque (the answer), the grey look, and the bytes in the order B,
// G, R, A: on our little-endian machines the offscreen frame's own format, so a software copy
// moves pixels without converting each one. Without the grey look, a pixel is one word whose
// red and blue bytes change places, which the compiler does many pixels at a time.
bool TextureStore::ToTextureOrder(std::vector<std::uint8_t>& bytes, bool grey) {
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "a pixel's word is read as R, G, B, A from its low byte");
    std::uint32_t alphas = 0xFF000000;  // every alpha byte ANDed together, in its place
    const size_t pixels = bytes.size() / 4;
    std::uint8_t* const data = bytes.data();  // held here, not read again after each byte written
    if (!grey) {
        for (size_t i = 0; i < pixels; ++i) {
            std::uint32_t p;
            std::memcpy(&p, data + 4 * i, 4);
            alphas &= p;
            p = (p & 0xFF00FF00) | (p >> 16 & 0xFF) | (p & 0xFF) << 16;
            std::memcpy(data + 4 * i, &p, 4);
        }
        return (alphas & 0xFF000000) == 0xFF000000;
    }
    bool allOpaque = true;
    for (size_t i = 0; i < pixels; ++i) {
        std::uint8_t* p = data + 4 * i;
        allOpaque &= p[3] == 255;
        const float g = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(std::min(255, RoundHalfAway(g)));  // grey in any order
    }
    return allOpaque;
}

TexturePtr TextureStore::NewTexture(Uint32 format, int w, int h) {
    TexturePtr t(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, w, h));
    if (t) SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    return t;
}

TexturePtr TextureStore::NewLockedTexture(Uint32 format, int w, int h, void*& pixels, int& pitch) {
    TexturePtr t(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, w, h));
    if (!t || SDL_LockTexture(t.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    return t;
}

SDL_Texture* TextureStore::Upload(const std::vector<std::uint8_t>& bytes, int w, int h, bool pointFilter,
                                  SDL_Texture* reuse) {
    SDL_Texture* t = reuse;
    if (!t) t = NewTexture(kPictureFormat, w, h).release();
    if (!t) return nullptr;
    SDL_SetTextureScaleMode(t, pointFilter ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_UpdateTexture(t, nullptr, bytes.data(), w * 4);
    return t;
}

// The entry's texture of the bitmap at w x h, made again when its bitmap is new or has
// changed since.
bool TextureStore::Fresh(const Entry& e, const std::shared_ptr<Bitmap>& bitmap) {
    return e.texture && !e.bitmap.expired() && e.bitmap.lock() == bitmap && e.version == bitmap->version() &&
           e.pointFilter == bitmap->pointFilter;
}

TextureStore::Uploaded TextureStore::Current(Entry& e, const std::shared_ptr<Bitmap>& bitmap, bool grey, int w, int h) {
    e.lastUse = frame_;
    if (Fresh(e, bitmap)) return {e.texture.get(), e.opaque};
    const bool sameBitmap = !e.bitmap.expired() && e.bitmap.lock() == bitmap;
    SDL_Texture* reuse = sameBitmap ? e.texture.release() : nullptr;
    if (!sameBitmap) e.texture.reset();
    if (auto it = prepared_.find({bitmap->version(), grey, w, h}); it != prepared_.end()) {
        TexturePtr replaced(reuse);
        e.texture = std::move(it->second.texture);
        e.opaque = it->second.opaque;
        SDL_SetTextureScaleMode(e.texture.get(), bitmap->pointFilter ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        prepared_.erase(it);
    } else {
        std::vector<std::uint8_t> bytes = HeldAsTexture(*bitmap) ? bitmap->ReleaseBytes() : std::vector<std::uint8_t>{};
        if (bytes.empty()) bytes = BytesAt(*bitmap, w, h);
        e.opaque = ToTextureOrder(bytes, grey);
        e.texture.reset(Upload(bytes, w, h, bitmap->pointFilter, reuse));
    }
    e.bitmap = bitmap;
    e.version = bitmap->version();
    e.pointFilter = bitmap->pointFilter;
    return {e.texture.get(), e.opaque};
}

TextureStore::Uploaded TextureStore::ForBitmap(const std::shared_ptr<Bitmap>& bitmap, bool grey) {
    if (!bitmap || bitmap->width() == 0 || bitmap->height() == 0) return {};
    return Current(bitmaps_[{bitmap.get(), grey}], bitmap, grey, bitmap->width(), bitmap->height());
}

// Whether ForBitmapAt draws a resized copy of the bitmap, else the bitmap's own texture.
bool TextureStore::DrawnResized(const Bitmap& bitmap, int w, int h) {
    if (w <= 0 || h <= 0 || bitmap.width() > kMaxResized || bitmap.height() > kMaxResized || w > 2 * kMaxResized ||
        h > 2 * kMaxResized)
        return false;
    const bool same = w == bitmap.width() && h == bitmap.height();
    const bool smaller = w < bitmap.width() && h < bitmap.height();
    return !same && (bitmap.pointFilter || smaller);
}

TextureStore::Uploaded TextureStore::ForBitmapAt(const std::shared_ptr<Bitmap>& bitmap, bool grey, int w, int h) {
    if (!bitmap || !DrawnResized(*bitmap, w, h)) return ForBitmap(bitmap, grey);
    auto [it, added] = resized_.try_emplace({bitmap.get(), grey, w, h});
    if (added) {
        it->second.bytes = 4 * static_cast<size_t>(w) * h;
        resizedBytes_ += it->second.bytes;
    }
    const Uploaded drawn = Current(it->second, bitmap, grey, w, h);
    if (added) KeepWithinBudget(it->second);
    return drawn;
}

void TextureStore::Prepare(const std::vector<Wanted>& wanted, const std::vector<WantedShape>& shapes) {
    struct Job {
        const Wanted* wanted;
        int w, h;
        Made made;
        void* pixels = nullptr;  // the texture's, locked while the job fills them
        int pitch = 0;
    };
    std::vector<Job> jobs;
    for (const Wanted& want : wanted) {
        const Bitmap* b = want.bitmap.get();
        if (!b || b->width() == 0 || b->height() == 0 || HeldAsTexture(*b)) continue;
        const bool resized = DrawnResized(*b, want.w, want.h);
        const int w = resized ? want.w : b->width(), h = resized ? want.h : b->height();
        const Entry* e = nullptr;
        if (resized) {
            if (auto it = resized_.find({b, want.grey, w, h}); it != resized_.end()) e = &it->second;
        } else if (auto it = bitmaps_.find({b, want.grey}); it != bitmaps_.end()) {
            e = &it->second;
        }
        const auto key = std::make_tuple(b->version(), want.grey, w, h);
        const bool planned = std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) {
            return std::make_tuple(j.wanted->bitmap->version(), j.wanted->grey, j.w, j.h) == key;
        });
        if ((e && Fresh(*e, want.bitmap)) || planned || prepared_.count(key)) continue;
        jobs.push_back({&want, w, h, {}});
    }
    // The textures are made here, on the renderer's thread, and their pixels copied in on
    // any: a first frame no longer copies every picture into its texture as it draws.
    std::erase_if(jobs, [this](Job& j) {
        j.made.texture = NewLockedTexture(kPictureFormat, j.w, j.h, j.pixels, j.pitch);
        return !j.made.texture;  // made when first drawn instead
    });
    auto make = [](Job& j) {
        std::vector<std::uint8_t> bytes = BytesAt(*j.wanted->bitmap, j.w, j.h);
        j.made.opaque = ToTextureOrder(bytes, j.wanted->grey);
        const size_t row = 4 * static_cast<size_t>(j.w);
        for (int y = 0; y < j.h; ++y)
            std::memcpy(static_cast<std::uint8_t*>(j.pixels) + static_cast<size_t>(y) * j.pitch, bytes.data() + y * row,
                        row);
    };
    // A large picture shares out its own rows among the threads, one picture after another;
    // the small ones go side by side, each on one thread.
    auto large = [](const Job& j) {
        return static_cast<size_t>(j.wanted->bitmap->width()) * j.wanted->bitmap->height() >= kSharedRows;
    };
    for (Job& j : jobs)
        if (large(j)) make(j);
    std::vector<Job*> small;
    for (Job& j : jobs)
        if (!large(j)) small.push_back(&j);
    std::vector<ShapeJob> shaped = PlanShapes(shapes);
    ThreadPool::Shared().ForEach(small.size() + shaped.size(), [&](size_t i) {
        if (i < small.size()) make(*small[i]);
        else Make(shaped[i - small.size()]);
    });
    for (Job& j : jobs) {
        SDL_UnlockTexture(j.made.texture.get());
        prepared_[{j.wanted->bitmap->version(), j.wanted->grey, j.w, j.h}] = std::move(j.made);
    }
    Keep(shaped);
}

std::vector<TextureStore::ShapeJob> TextureStore::PlanShapes(const std::vector<WantedShape>& wanted) {
    std::vector<ShapeJob> jobs;
    for (const WantedShape& want : wanted) {
        Shape shape = want.radius > 0 ? CornerShape(want.radius) : CircleShape();
        const std::uint32_t rgb = Rgb(want.colour);
        if (generated_.count({shape.name, rgb})) continue;
        auto job =
            std::find_if(jobs.begin(), jobs.end(), [&](const ShapeJob& j) { return j.shape.name == shape.name; });
        if (job == jobs.end()) {
            const auto known = shapes_.find(shape.name);
            job =
                jobs.insert(jobs.end(), {std::move(shape), known == shapes_.end() ? nullptr : &known->second, {}, {}});
        }
        if (std::any_of(job->colours.begin(), job->colours.end(), [&](const auto& c) { return c.rgb == rgb; }))
            continue;
        ShapeJob::Colour c{rgb, nullptr};
        c.texture = NewLockedTexture(kFormat, job->shape.size, job->shape.size, c.pixels, c.pitch);
        if (!c.texture) continue;  // made when drawn
        SDL_SetTextureScaleMode(c.texture.get(), SDL_ScaleModeLinear);
        job->colours.push_back(std::move(c));
    }
    return jobs;
}

void TextureStore::Make(ShapeJob& job) {
    if (!job.known && !job.colours.empty()) job.coverage = Coverage(job.shape.size, job.shape.disc);
    for (ShapeJob::Colour& c : job.colours)
        Paint(job.known ? *job.known : job.coverage, c.rgb, job.shape.size, c.pixels, c.pitch);
}

void TextureStore::Keep(std::vector<ShapeJob>& jobs) {
    for (ShapeJob& job : jobs) {
        if (!job.known && !job.colours.empty()) shapes_.emplace(job.shape.name, std::move(job.coverage));
        for (ShapeJob::Colour& c : job.colours) {
            SDL_UnlockTexture(c.texture.get());
            generated_.emplace(std::make_pair(job.shape.name, c.rgb), std::move(c.texture));
        }
    }
}

void TextureStore::Forget(std::map<std::tuple<const Bitmap*, bool, int, int>, Entry>::iterator resized) {
    resizedBytes_ -= resized->second.bytes;
    resized_.erase(resized);
}

// Many sizes at once (a zoom, a long list of pictures) must not pile up copies without end:
// the least recently drawn go until the rest fit, never the one just made.
void TextureStore::KeepWithinBudget(const Entry& keep) {
    while (resizedBytes_ > resizedBudget_ && resized_.size() > 1) {
        auto oldest = resized_.end();
        for (auto it = resized_.begin(); it != resized_.end(); ++it)
            if (&it->second != &keep && (oldest == resized_.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        Forget(oldest);
    }
}

void TextureStore::DropUnused() {
    prepared_.clear();  // made for a frame that did not draw them after all
    const long drawn = frame_++;
    std::erase_if(bitmaps_, [drawn](const auto& kv) {
        const auto bitmap = kv.second.bitmap.lock();
        return !bitmap || (kv.second.lastUse != drawn && HeldAsTexture(*bitmap));
    });
    for (auto it = resized_.begin(); it != resized_.end();) {
        const auto current = it++;
        if (current->second.bitmap.expired() || frame_ - current->second.lastUse > kResizedFrames) Forget(current);
    }
}

const std::vector<std::uint8_t>& TextureStore::AlphaOf(const Shape& shape) {
    auto [it, added] = shapes_.try_emplace(shape.name);
    if (added) it->second = Coverage(shape.size, shape.disc);
    return it->second;
}

std::vector<std::uint8_t> TextureStore::Coverage(int size, Disc disc) {
    std::vector<std::uint8_t> alpha(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int inside = Inside(disc, x, y);
            float sum = 0;
            if (inside >= 0) sum = inside * kSuperSamples * kSuperSamples;
            else
                for (int sy = 0; sy < kSuperSamples; ++sy)
                    for (int sx = 0; sx < kSuperSamples; ++sx)
                        sum +=
                            Covers(disc, x + (sx + 0.5f) / kSuperSamples, y + (sy + 0.5f) / kSuperSamples) ? 1.f : 0.f;
            alpha[static_cast<size_t>(y) * size + x] =
                static_cast<std::uint8_t>(std::round(255 * sum / (kSuperSamples * kSuperSamples)));
        }
    return alpha;
}

std::uint32_t TextureStore::Rgb(Color colour) {
    return static_cast<std::uint32_t>(Color::ToByte(colour.r)) << 16 |
           static_cast<std::uint32_t>(Color::ToByte(colour.g)) << 8 | Color::ToByte(colour.b);
}

// The shape's pixels in its colour, the coverage as their alpha (ARGB), rows `pitch` bytes apart.
void TextureStore::Paint(const std::vector<std::uint8_t>& alpha, std::uint32_t rgb, int size, void* pixels, int pitch) {
    for (int y = 0; y < size; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
        const std::uint8_t* a = &alpha[static_cast<size_t>(y) * size];
        for (int x = 0; x < size; ++x) row[x] = static_cast<std::uint32_t>(a[x]) << 24 | rgb;
    }
}

SDL_Texture* TextureStore::Generated(const Shape& shape, Color colour) {
    const auto key = std::make_pair(shape.name, Rgb(colour));
    if (auto it = generated_.find(key); it != generated_.end()) return it->second.get();
    const std::vector<std::uint8_t>& alpha = AlphaOf(shape);
    std::vector<std::uint32_t> pixels(alpha.size());
    Paint(alpha, key.second, shape.size, pixels.data(), shape.size * 4);
    TexturePtr t = NewTexture(kFormat, shape.size, shape.size);
    if (!t) return nullptr;
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    SDL_UpdateTexture(t.get(), nullptr, pixels.data(), shape.size * 4);
    return generated_.emplace(key, std::move(t)).first->second.get();
}

TextureStore::Shape TextureStore::CircleShape() { return {"circle", kCircle, {kCircle / 2.f, kCircle / 2.f}}; }

// The top-left corner piece: a quarter of the disc centred on the texture's bottom-right corner.
TextureStore::Shape TextureStore::CornerShape(int radius) {
    radius = std::clamp(radius, 1, 256);
    const auto r = static_cast<float>(radius);
    return {"corner" + std::to_string(radius), radius, {r, r}};
}

SDL_Texture* TextureStore::Circle(Color colour) { return Generated(CircleShape(), colour); }

SDL_Texture* TextureStore::Corner(int radius, Color colour) { return Generated(CornerShape(radius), colour); }

}  // namespace engine
