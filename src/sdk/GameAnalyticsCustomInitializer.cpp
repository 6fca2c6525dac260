/*
 * Copies the game and secret keys of both platforms from the SDK settings into the game analytics
 * SDK. It only sets keys; starting the SDK is left to MarroImplementation::StartSdks.
 */
#include "sdk/GameAnalyticsCustomInitializer.hpp"

#include "data/SdkManager.hpp"
#include "platform/services/DeviceServices.hpp"

void GameAnalyticsCustomInitializer::Awake() {
    const Velto::Data::SdkData& data = Velto::Data::SdkManager::Instance().Data();
    Engine::Sdk::IGameAnalyticsSdk& gameAnalytics = Engine::DeviceServices::Current().GameAnalytics();
    // Entry 0 is the iOS build, entry 1 the Android build.
    gameAnalytics.SetPlatformKeys(0, data.GameAnalyticsIosGameKey, data.GameAnalyticsIosSecretGameKey);
    gameAnalytics.SetPlatformKeys(1, data.GameAnalyticsAndroidGameKey,
                                  data.GameAnalyticsAndroidSecretGameKey);
}
