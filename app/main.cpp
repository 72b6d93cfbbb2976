#include "engine/core/Log.h"

int main() {
    engine::Log::Info("pixelcolor");
    return 0;
}
