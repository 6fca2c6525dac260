// A headless run with a temporary data folder for the SDK event log, the SDK settings asset handed to
// the SDK manager, a memory device store, and the build defaults the adapter writes before any scene.
#pragma once

#include <memory>
#include <string>

#include "../platform/services/ServicesFixture.hpp"
#include "RecordingPublisherKit.hpp"
#include "RecordingSdks.hpp"
#include "data/SdkManager.hpp"
#include "platform/storage/KeyValueStorage.hpp"
#include "platform/storage/MemoryKeyValueStore.hpp"
#include "sdk/SdkDefaults.hpp"

class SdkTest : public ServicesTest {
protected:
    SdkTest() { PrepareRun(); }

    // Secrets are distinct from every other value so a test can search the log for them.
    static SdkDefaults Defaults() {
        SdkDefaults defaults;
        defaults.GameAnalyticsIosGameKey = "ios-game-key-placeholder";
        defaults.GameAnalyticsIosSecretGameKey = "ios-secret-key-placeholder";
        defaults.GameAnalyticsAndroidGameKey = std::string(32, 'a');
        defaults.GameAnalyticsAndroidSecretGameKey = std::string(40, 'b');
        defaults.FacebookAppId = "100000000000001";
        defaults.FacebookClientToken = "client-token-placeholder";
        return defaults;
    }
    static Velto::Data::SdkData AssetData() {
        Velto::Data::SdkData data;
        data.GameAnalyticsIosGameKey = std::string(32, 'c');
        data.GameAnalyticsIosSecretGameKey = std::string(40, 'd');
        data.GameAnalyticsAndroidGameKey = std::string(32, 'e');
        data.GameAnalyticsAndroidSecretGameKey = std::string(40, 'f');
        data.FacebookAppId = "200000000000002";
        data.FacebookClientToken = "0123456789abcdef0123456789abcdef";
        data.AdjustIosToken = "IOSTOKEN0001";
        data.AdjustAndroidToken = "ANDROIDTOK01";
        return data;
    }

    // A new run on the same data folder, with the asset and the device store in place.
    void PrepareRun() {
        RestartRuntime(Folder.Path());
        _logMark = 0;
        Engine::Runtime::Current().Service<Engine::KeyValueStorage>().Install(
            std::make_unique<Engine::MemoryKeyValueStore>());
        Velto::Data::SdkManager::Instance().SetData(AssetData());
    }

    struct Doubles {
        Engine::Sdk::RecordingPublisherKit& Kit;
        Engine::Sdk::RecordingSocialSdk& Social;
        Engine::Sdk::RecordingGameAnalyticsSdk& GameAnalytics;
        Engine::Sdk::RecordingAttributionSdk& Attribution;
        Engine::Sdk::RecordingAppAnalyticsSdk& AppAnalytics;
    };
    Doubles InstallDoubles() {
        return {Services().Install(std::make_unique<Engine::Sdk::RecordingPublisherKit>()),
                Services().Install(std::make_unique<Engine::Sdk::RecordingSocialSdk>()),
                Services().Install(std::make_unique<Engine::Sdk::RecordingGameAnalyticsSdk>()),
                Services().Install(std::make_unique<Engine::Sdk::RecordingAttributionSdk>()),
                Services().Install(std::make_unique<Engine::Sdk::RecordingAppAnalyticsSdk>())};
    }

    // Lines of the event log from here on count as new (the log stays open, so it is never deleted).
    void MarkLog() { _logMark = EventLines().size(); }
    // The lines since the mark, optionally only those of one SDK and call.
    std::vector<nlohmann::json> NewLines(const std::string& sdk = {}, const std::string& call = {}) {
        std::vector<nlohmann::json> lines = EventLines();
        std::vector<nlohmann::json> found;
        for (size_t i = _logMark; i < lines.size(); ++i)
            if (sdk.empty() || (lines[i]["sdk"] == sdk && lines[i]["call"] == call))
                found.push_back(std::move(lines[i]));
        return found;
    }
    // "sdk call name" of every new line, for asserting an order across the SDKs.
    std::vector<std::string> LogSequence() {
        std::vector<std::string> sequence;
        for (const nlohmann::json& line : NewLines())
            sequence.push_back(line["sdk"].get<std::string>() + " " + line["call"].get<std::string>() +
                               (line.contains("name") ? " " + line["name"].get<std::string>() : ""));
        return sequence;
    }

private:
    size_t _logMark = 0;
};
