#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "engine/core/Vec2.h"
#include "engine/image/Color.h"

namespace engine {

// A running 64-bit hash of plain values fed in a fixed order: cheap enough to fold a whole
// screen into once a frame, and wide enough that two different screens never meet by chance.
class StateHash {
public:
    void Add(std::uint64_t word) {
        // One multiply and a rotation per word (the wyhash / splitmix finalisers' constants).
        h_ = (h_ ^ word) * 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 29;
    }
    void Add(bool b) { Add(std::uint64_t{b ? 1u : 2u}); }
    void Add(int v) { Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    void Add(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Add(std::uint64_t{bits});
    }
    void Add(Vec2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(const Color& c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    void Add(const void* p) { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    void Add(std::string_view s) {
        Add(static_cast<std::uint64_t>(s.size()));
        size_t i = 0;
        for (; i + 8 <= s.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, s.data() + i, 8);
            Add(word);
        }
        std::uint64_t rest = 0;
        std::memcpy(&rest, s.data() + i, s.size() - i);
        Add(rest);
    }
    template <class E>
    requires std::is_enum_v<E>
    void Add(E e) { Add(static_cast<std::uint64_t>(e)); }

    std::uint64_t value() const { return h_ ^ (h_ >> 32); }

private:
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

}  // namespace engine
