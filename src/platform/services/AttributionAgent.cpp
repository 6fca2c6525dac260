/*
 * Forwards the application's pause and resume notices to whichever attribution SDK is installed
 * when the notice arrives.
 */
#include "platform/services/AttributionAgent.hpp"

#include "platform/services/DeviceServices.hpp"

namespace Engine::Sdk {

void AttributionAgent::OnApplicationPause(bool paused) {
    IAttributionSdk& attribution = DeviceServices::Current().Attribution();
    if (paused)
        attribution.OnPause();
    else
        attribution.OnResume();
}

} // namespace Engine::Sdk
