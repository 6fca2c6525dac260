/*
 * Turns a level count into one text label and sends it with the matching event to three services.
 * The public methods without an argument read the count from the profile and pass it to their
 * overloads, which all end in SendLevelEvent. The tutorial event goes only to the social-network
 * SDK and the publisher kit.
 */
#include "sdk/AnalyticsManager.hpp"

#include <fmt/format.h>

#include "platform/services/DeviceServices.hpp"
#include "player/Profile.hpp"
#include "sdk/MarroImplementation.hpp"

using namespace Engine::Sdk;

std::string AnalyticsManager::LevelLabel(int64_t additiveGameLevel) {
    // Counting in 64 bits keeps the plus one from overflowing for the largest 32-bit level count.
    int64_t level = additiveGameLevel + 1;
    // The sign does not count towards the three digits: -5 is "-005".
    if (level < 0)
        return fmt::format("-{:03}", -level);
    return fmt::format("{:03}", level);
}

int32_t AnalyticsManager::ProfileLevel() {
    return Velto::Player::Profile::Instance().State().Stats.AdditiveGameLevel;
}

void AnalyticsManager::LevelStarted() {
    LevelStarted(ProfileLevel());
}

void AnalyticsManager::LevelCompleted() {
    LevelCompleted(ProfileLevel());
}

void AnalyticsManager::LevelFailed() {
    LevelFailed(ProfileLevel());
}

void AnalyticsManager::LevelStarted(int32_t additiveGameLevel) {
    SendLevelEvent(LevelEvent::Started, additiveGameLevel);
}

void AnalyticsManager::LevelCompleted(int32_t additiveGameLevel) {
    SendLevelEvent(LevelEvent::Completed, additiveGameLevel);
}

void AnalyticsManager::LevelFailed(int32_t additiveGameLevel) {
    SendLevelEvent(LevelEvent::Failed, additiveGameLevel);
}

void AnalyticsManager::SendLevelEvent(LevelEvent levelEvent, int32_t additiveGameLevel) {
    struct Names {
        const char* SocialEvent;
        ProgressionStatus Status;
        void (IPublisherKit::*Track)(const std::string&, std::optional<int64_t>);
    };
    // Indexed by the value of LevelEvent, so the rows must stay in the order of the enumerators; a
    // new enumerator needs a row here.
    static constexpr Names names[] = {
        {"Level Started", ProgressionStatus::Start, &IPublisherKit::TrackLevelStarted},
        {"Level Completed", ProgressionStatus::Complete, &IPublisherKit::TrackLevelCompleted},
        {"Level Failed", ProgressionStatus::Fail, &IPublisherKit::TrackLevelFailed},
    };
    const Names& name = names[static_cast<int>(levelEvent)];
    const std::string level = LevelLabel(additiveGameLevel);
    Engine::DeviceServices& services = Engine::DeviceServices::Current();
    // Skipped by the relay while the social-network SDK is not initialised.
    MarroImplementation::LogFBEvent(GameEvent{name.SocialEvent, {{"LevelName", level}}});
    services.GameAnalytics().AddProgressionEvent(name.Status, level);
    (services.Kit().*name.Track)(level, std::nullopt);
}

void AnalyticsManager::TutorialCompleted() {
    // The values are given as std::string and int64_t explicitly, which settles the type each
    // parameter is stored with.
    MarroImplementation::LogFBEvent(
        GameEvent{"fb_mobile_tutorial_completion",
                  {{"fb_content_id", std::string("Tutorial Completed")}, {"fb_success", int64_t{1}}}});
    Engine::DeviceServices::Current().Kit().TrackTutorialCompleted(std::nullopt);
}

void AnalyticsManager::InitializeSdks() {
    MarroImplementation::StartSdks();
}
