// The attribution SDK's scene component: it lives on an object of its own and tells the SDK when the
// application goes to the background and comes back, for the SDK's session bookkeeping.
#pragma once

#include "platform/MonoBehaviour.hpp"

namespace Engine::Sdk {

class AttributionAgent final : public MonoBehaviour {
public:
    // The name of the object the game creates for the component.
    static constexpr const char* ObjectName = "Attribution";

    AttributionAgent() = default;
    PELLO_CLONEABLE(AttributionAgent)

    void OnApplicationPause(bool paused) override;
};

} // namespace Engine::Sdk
