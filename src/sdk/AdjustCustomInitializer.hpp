// Builds the attribution SDK's configuration from the SDK settings asset's app token when the scene is
// created; the SDK adapter starts the attribution SDK with it.
#pragma once

#include <string>

#include "core/SingletonBehaviour.hpp"
#include "platform/services/IAttributionSdk.hpp"

class AdjustCustomInitializer final : public Velto::Core::SingletonBehaviour<AdjustCustomInitializer> {
public:
    AdjustCustomInitializer() = default;
    PELLO_CLONEABLE(AdjustCustomInitializer)

    const Engine::Sdk::AttributionConfig& GetAdjustConfig() const { return _adjustConfig; }

    // Production, log-level suppression allowed, information logs, sending while in the background.
    static Engine::Sdk::AttributionConfig BuildConfig(const std::string& appToken);
    // The attribution SDK's component on an object of its own that survives scene loads. Made once: a
    // second agent would hand the SDK every pause and resume twice.
    static void EnsureAttributionAgent();

protected:
    void OnSingletonAwake() override;

private:
    // A secret of the build: never logged.
    std::string _androidToken;
    Engine::Sdk::AttributionConfig _adjustConfig;
};
