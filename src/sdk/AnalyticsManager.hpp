// Sends the level and tutorial events to the social-network SDK, the game analytics SDK and the
// publisher kit, in that order, each level labelled the same way for every service.
#pragma once

#include <cstdint>
#include <string>

#include "core/IndestructibleSingletonBehaviour.hpp"
#include "platform/services/IGameAnalyticsSdk.hpp"

class AnalyticsManager final : public Velto::Core::IndestructibleSingletonBehaviour<AnalyticsManager> {
public:
    // The running count of won levels plus one, at least three digits: 0 -> "001", 11 -> "012".
    static std::string LevelLabel(int64_t additiveGameLevel);

    // These read the level from the profile's Stats.AdditiveGameLevel at the moment of the call.
    void LevelStarted();
    void LevelCompleted();
    void LevelFailed();
    // The same with the level count given by the caller.
    void LevelStarted(int32_t additiveGameLevel);
    void LevelCompleted(int32_t additiveGameLevel);
    void LevelFailed(int32_t additiveGameLevel);
    void TutorialCompleted();

    // Starts the SDKs again (game analytics, social network, attribution) without the adapter's log
    // line, relays or initialised flag.
    void InitializeSdks();

private:
    enum class LevelEvent { Started, Completed, Failed };
    void SendLevelEvent(LevelEvent levelEvent, int32_t additiveGameLevel);
    static int32_t ProfileLevel();
};
