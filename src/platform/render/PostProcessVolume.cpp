/*
 * Registers a post-processing volume with the RenderWorld service when enabled and takes it out
 * when disabled.
 */
#include "platform/render/PostProcessVolume.hpp"

#include "platform/RefList.hpp"
#include "platform/Runtime.hpp"
#include "platform/render/RenderWorld.hpp"

namespace Engine {

void PostProcessVolume::OnEnable() {
    Runtime::Current().Service<RenderWorld>().Add(*this);
}

void PostProcessVolume::OnDisable() {
    LeaveRegistry<RenderWorld>(*this);
}

} // namespace Engine
