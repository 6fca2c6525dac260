// The SDK adapter: before the first scene it writes the default identifiers, makes the attribution
// SDK's scene object and waits for the publisher kit; once the kit is ready it starts the SDKs, wires
// the kit's event relays and raises IsInitialized, which the boot screen waits for.
#pragma once

#include <string>

#include "platform/services/IAppAnalyticsSdk.hpp"
#include "platform/services/SdkTypes.hpp"
#include "sdk/SdkDefaults.hpp"

namespace Engine {
class Runtime;
}

class MarroImplementation {
public:
    static constexpr const char* LogTag = "[MarroImp]";

    // Makes the runtime run OnGameStart before it loads its first scene. The first form reads the
    // defaults from the build setting (SdkDefaults::SettingPath) when the hook runs.
    static void RegisterStartupHook(Engine::Runtime& runtime);
    static void RegisterStartupHook(Engine::Runtime& runtime, SdkDefaults defaults);

    // A build setting that cannot be read fails the start-up block like any other step: IsInitialized
    // is raised at once and no SDK is started here.
    static void OnGameStart();
    static void OnGameStart(const SdkDefaults& defaults);

    // The state belongs to the current runtime (one run of the game), so it starts false in every run;
    // false while no runtime exists.
    static bool IsInitialized();

    // The kit's relays. They may run on whatever thread the kit logs from.
    static void LogUAEventAdjust(const Engine::Sdk::GameEvent& gameEvent);
    static void LogFBEvent(const Engine::Sdk::GameEvent& gameEvent);
    static void LogFirebaseEvent(const Engine::Sdk::GameEvent& eventData);

    // Game analytics initialisation, social-network activation (or initialisation, then activation) and
    // the attribution start with the configuration of the single AdjustCustomInitializer.
    static void StartSdks();

private:
    static void OnInitialized();
    // Main thread only: appends the app analytics relay, or warns that it will not be added.
    static void OnDependenciesChecked(Engine::Sdk::DependencyStatus status);
    static void Fail(const std::string& reason);
};
