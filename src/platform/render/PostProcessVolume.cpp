#include "platform/render/PostProcessVolume.hpp"

#include "platform/Runtime.hpp"
#include "platform/render/RenderWorld.hpp"

namespace Engine {

void PostProcessVolume::OnEnable() {
    Runtime::Current().Service<RenderWorld>().Add(*this);
}

void PostProcessVolume::OnDisable() {
    Runtime::Current().Service<RenderWorld>().Remove(*this);
}

} // namespace Engine
