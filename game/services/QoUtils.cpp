#include "game/services/QoUtils.h"

#include <vector>

#include "engine/core/Log.h"
#include "game/services/ExceptionText.h"

namespace qoplay {

std::string QoUtils::ReadText(int size, const std::function<void(char* buffer, int size)>& fill) {
    std::vector<char> buffer(static_cast<std::size_t>(size), '\0');
    fill(buffer.data(), size);
    buffer.back() = '\0';  // a library that overfills must not make us read past the end
    return buffer.data();
}

void QoUtils::Guard(std::string_view where, const std::function<void()>& body) noexcept {
    try {
        body();
    } catch (...) {
        engine::Log::Error(std::string(where) + " failed: " + ExceptionText(std::current_exception()));
    }
}

}  // namespace qoplay
