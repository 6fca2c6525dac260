/*
 * Brings up the third-party SDKs in two stages. OnGameStart hands out identifiers as soon as the
 * engine starts; OnInitialized waits for the publisher kit to be ready, then starts the SDKs and
 * connects the relays that pass the kit's events on to them. The only state is one flag held by
 * the runtime, which IsInitialized reads.
 */
#include "sdk/MarroImplementation.hpp"

#include <fmt/format.h>

#include "core/GameIdentity.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/services/DeviceServices.hpp"
#include "sdk/AdjustCustomInitializer.hpp"

using namespace Engine::Sdk;

namespace {

// What the adapter remembers, kept by the runtime so that a new run (a new runtime) starts afresh.
class MarroState final : public Engine::RuntimeService {
public:
    explicit MarroState(Engine::Runtime&) {}
    // Means that start-up is over, not that it succeeded: Fail sets it as well.
    bool Initialized = false;
};

// Null when there is no runtime or the service is not there; IsInitialized reads both as not
// initialized.
MarroState* FindState() {
    return Engine::Runtime::HasCurrent() ? Engine::Runtime::Current().FindService<MarroState>() : nullptr;
}

// Needs a current runtime, so OnGameStart checks for one before anything can reach this.
MarroState& State() {
    return Engine::Runtime::Current().Service<MarroState>();
}

} // namespace

void MarroImplementation::RegisterStartupHook(Engine::Runtime& runtime) {
    runtime.AddStartupHook([] { OnGameStart(); });
}

// The hook owns its copy of the defaults, so the caller's object need not last until start-up, and
// no settings file is read.
void MarroImplementation::RegisterStartupHook(Engine::Runtime& runtime, SdkDefaults defaults) {
    runtime.AddStartupHook([defaults = std::move(defaults)] { OnGameStart(defaults); });
}

bool MarroImplementation::IsInitialized() {
    const MarroState* state = FindState();
    return state != nullptr && state->Initialized;
}

void MarroImplementation::Fail(const std::string& reason) {
    Engine::Log::Error(std::string(LogTag) + " OnGameStart failed: " + reason +
                       " The SDKs are not started at start-up.");
    // Set on failure too, so that whoever waits on IsInitialized is let go and the game can run
    // without the SDKs.
    State().Initialized = true;
}

void MarroImplementation::OnGameStart() {
    // Logged directly and not through Fail, which would need the missing runtime to store its
    // flag.
    if (!Engine::Runtime::HasCurrent())
        return Engine::Log::Error(std::string(LogTag) + " OnGameStart needs a running engine.");
    std::string path = Velto::Core::GameIdentity::AssetPath(SdkDefaults::SettingPath);
    if (path.empty())
        return Fail(std::string("no assets folder holds ") + SdkDefaults::SettingPath + ".");
    auto defaults = SdkDefaults::Load(path);
    if (!defaults.Ok()) {
        std::string reason = "the default SDK identifiers could not be read:";
        // All errors go into one log line, each closed by a semicolon: "could not be read: first;
        // second;".
        for (const auto& error : defaults.Errors())
            reason += " " + error.Text() + ";";
        return Fail(reason);
    }
    OnGameStart(defaults.Value());
}

void MarroImplementation::OnGameStart(const SdkDefaults& defaults) {
    // Checked again because the hook with ready defaults comes straight here.
    if (!Engine::Runtime::HasCurrent())
        return Engine::Log::Error(std::string(LogTag) + " OnGameStart needs a running engine.");
    Engine::DeviceServices& services = Engine::DeviceServices::Current();
    IGameAnalyticsSdk& gameAnalytics = services.GameAnalytics();
    // The first argument picks the platform: 0 takes the iOS pair of keys, 1 the Android pair.
    gameAnalytics.SetPlatformKeys(0, defaults.GameAnalyticsIosGameKey,
                                  defaults.GameAnalyticsIosSecretGameKey);
    gameAnalytics.SetPlatformKeys(1, defaults.GameAnalyticsAndroidGameKey,
                                  defaults.GameAnalyticsAndroidSecretGameKey);
    ISocialSdk& social = services.Social();
    social.SetAppId(0, defaults.FacebookAppId);
    social.SetClientToken(0, defaults.FacebookClientToken);
    // The identifiers and the agent must be in place before the subscription below, since
    // OnInitialized may run within this same call.
    AdjustCustomInitializer::EnsureAttributionAgent();

    IPublisherKit& kit = services.Kit();
    // Subscribing comes before the readiness check, so a kit that becomes ready between the two is
    // not missed.
    int subscription = kit.SubscribeInitialized([] { OnInitialized(); });
    // A kit that is ready already never sends its notice, and the boot screen would wait for ever.
    if (kit.IsInitialized()) {
        // Dropped before the direct call, so a later notice cannot run OnInitialized again and
        // connect every relay twice.
        kit.UnsubscribeInitialized(subscription);
        OnInitialized();
    }
}

void MarroImplementation::OnInitialized() {
    Engine::Log::Info(std::string(LogTag) + " OnInitialized");
    StartSdks();

    Engine::DeviceServices& services = Engine::DeviceServices::Current();
    // The check may complete on another thread, where neither the kit's relay list nor the log capture
    // of a test may be touched: the outcome is handed to the main thread.
    MainThreadQueue& mainThread = services.MainThread();
    // The queue is captured by reference and must outlive the check; the status is copied into the
    // posted task.
    services.AppAnalytics().CheckAndFixDependencies([&mainThread](DependencyStatus status) {
        if (mainThread.IsMainThread())
            OnDependenciesChecked(status);
        else
            mainThread.Post([status] { OnDependenciesChecked(status); });
    });

    IPublisherKit& kit = services.Kit();
    kit.SubscribeGameEvents([](const GameEvent& gameEvent) { LogFBEvent(gameEvent); });
    kit.SubscribeUaEvents([](const GameEvent& gameEvent) { LogUAEventAdjust(gameEvent); });
    // Set once the relays are connected, without waiting for the dependency check or the social
    // SDK's own initialization to finish.
    State().Initialized = true;
}

void MarroImplementation::StartSdks() {
    Engine::DeviceServices& services = Engine::DeviceServices::Current();
    services.GameAnalytics().Initialize();
    ISocialSdk& social = services.Social();
    // An SDK that is already up only has its activation reported; otherwise activation waits for
    // the initialization callback.
    if (social.IsInitialized())
        social.ActivateApp();
    else
        social.Initialize([] { Engine::DeviceServices::Current().Social().ActivateApp(); });
    // This configuration is built when the singleton awakes, with its token from the SDK settings,
    // not from the defaults given to OnGameStart.
    services.Attribution().Start(AdjustCustomInitializer::Instance().GetAdjustConfig());
}

void MarroImplementation::OnDependenciesChecked(DependencyStatus status) {
    if (status == DependencyStatus::Available) {
        // App analytics joins the game events only after a good check; any other status leaves the
        // remaining relays working without it.
        Engine::DeviceServices::Current().Kit().SubscribeGameEvents(
            [](const GameEvent& eventData) { LogFirebaseEvent(eventData); });
        return;
    }
    Engine::Log::Warning(
        fmt::format("Firebase: Could not resolve all Firebase dependencies:{0}", NameOf(status)));
}

void MarroImplementation::LogUAEventAdjust(const GameEvent& gameEvent) {
    // Only the event's name is passed on; its parameters are left out.
    Engine::DeviceServices::Current().Attribution().TrackEvent(AttributionEvent{gameEvent.EventName, {}});
}

void MarroImplementation::LogFBEvent(const GameEvent& gameEvent) {
    ISocialSdk& social = Engine::DeviceServices::Current().Social();
    // Events that arrive before the social SDK is up are dropped, not queued.
    if (social.IsInitialized())
        social.LogAppEvent(gameEvent.EventName, std::nullopt, gameEvent.EventParams);
}

void MarroImplementation::LogFirebaseEvent(const GameEvent& eventData) {
    std::vector<AppAnalyticsParameter> params;
    params.reserve(eventData.EventParams.size());
    for (const auto& [key, value] : eventData.EventParams) {
        // Only text values are carried over. A parameter of another type keeps its key but goes
        // without a value, so the number of parameters stays the same.
        const std::string* text = std::get_if<std::string>(&value);
        params.push_back({key, text != nullptr ? std::optional<std::string>(*text) : std::nullopt});
    }
    Engine::DeviceServices::Current().AppAnalytics().LogEvent(eventData.EventName, params);
}
