#include "engine/device/CameraFeed.h"

namespace engine {

bool FileCameraFeed::Start() {
    frame_ = Bitmap::LoadFile(file_, kFrameLimits);
    return frame_ != nullptr;
}

}  // namespace engine
