/*
 * Copies the application id and client token from the SDK settings into entry 0 of the
 * social-network SDK, without starting it.
 */
#include "sdk/FacebookCustomInitializer.hpp"

#include "data/SdkManager.hpp"
#include "platform/services/DeviceServices.hpp"

void FacebookCustomInitializer::Awake() {
    const Velto::Data::SdkData& data = Velto::Data::SdkManager::Instance().Data();
    Engine::Sdk::ISocialSdk& social = Engine::DeviceServices::Current().Social();
    social.SetAppId(0, data.FacebookAppId);
    social.SetClientToken(0, data.FacebookClientToken);
}
