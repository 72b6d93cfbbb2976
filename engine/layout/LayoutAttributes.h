/*
 * Keeps an element's attributes as raw text and converts them when they are read, so setting them
 * never fails and the reader picks type and fallback.
 */
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Vec2.h"
#include "engine/image/Color.h"

namespace engine {

// The attributes of one layout element, read with typed getters and fallbacks.
class LayoutAttributes {
public:
    // A repeated key replaces the earlier value; this is how a <prefab> overrides its template's
    // attributes.
    void Set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    std::string Get(std::string_view key, std::string_view fallback = "") const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    Vec2 GetVec2(std::string_view key, Vec2 fallback = {}) const;
    Color GetColor(std::string_view key, Color fallback = Color::White()) const;
    const std::map<std::string, std::string, std::less<>>& all() const { return values_; }

    static bool ParseColor(std::string_view text, Color& out);
    static bool ParseVec2(std::string_view text, Vec2& out);

private:
    // The transparent std::less<> lets find take a string_view without building a std::string for
    // each lookup.
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
