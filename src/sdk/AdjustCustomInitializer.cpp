#include "sdk/AdjustCustomInitializer.hpp"

#include "data/SdkManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Objects.hpp"
#include "platform/Scene.hpp"
#include "platform/services/AttributionAgent.hpp"

using namespace Engine::Sdk;

void AdjustCustomInitializer::OnSingletonAwake() {
    _androidToken = Velto::Data::SdkManager::Instance().Data().AdjustAndroidToken;
    EnsureAttributionAgent();
    _adjustConfig = BuildConfig(_androidToken);
}

AttributionConfig AdjustCustomInitializer::BuildConfig(const std::string& appToken) {
    AttributionConfig config;
    config.AppToken = appToken;
    config.Environment = AttributionEnvironment::Production;
    config.AllowSuppressLogLevel = true;
    config.LogLevel = AttributionLogLevel::Info;
    config.SendInBackground = true;
    return config;
}

void AdjustCustomInitializer::EnsureAttributionAgent() {
    // Inactive agents count too: one that is switched off still exists and may be switched on again.
    if (Engine::FindFirstObjectOfType<AttributionAgent>(true) != nullptr)
        return;
    // Made before the first scene or while the start-up scene is created; the agent must outlive both.
    Engine::Scene& surviving = Engine::Runtime::Current().Scenes().DontDestroyOnLoadScene();
    surviving.CreateObject(AttributionAgent::ObjectName).AddComponent<AttributionAgent>();
}
