// The hook for upgrading old saves: remembers the profile in use and the parsed tree of the text it came
// from. No step runs on load; the steps exist for a future format change.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "player/ProfileState.hpp"

namespace Velto::Player {

class ProfileMigrator {
public:
    // Keeps profileState (not owned; the profile component releases it before it goes away) and jsonSave
    // parsed into a generic tree (discarded when the text is not JSON).
    static void UpdateSave(ProfileState& profileState, const std::string& jsonSave);
    static void MigrateToVersion2();
    static void ClearGameInProgress(int32_t version);
    // Forgets profileState if it is the one kept.
    static void Release(const ProfileState& profileState);

    static ProfileState* GetProfileState() { return _profileState; }
    static const nlohmann::json& GetJsonData() { return _jsonData; }

private:
    static inline ProfileState* _profileState = nullptr;
    static inline nlohmann::json _jsonData;
};

} // namespace Velto::Player
