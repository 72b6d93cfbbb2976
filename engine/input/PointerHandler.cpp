/*
 * A handler has the EventSystem forget it as it is destroyed.
 */
#include "engine/input/PointerHandler.h"

#include "engine/input/EventSystem.h"

namespace engine {

PointerHandler::~PointerHandler() { EventSystem::Get().Forget(this); }

}  // namespace engine
