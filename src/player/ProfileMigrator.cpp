#include "player/ProfileMigrator.hpp"

#include "platform/Log.hpp"
#include "player/ProfileJsonReader.hpp"

namespace Velto::Player {
namespace {

void SetVersion(ProfileState* state, int32_t version) {
    if (state == nullptr) {
        Engine::Log::Error("ProfileMigrator: no profile to migrate (UpdateSave was not called).");
        return;
    }
    state->Version = version;
}

} // namespace

void ProfileMigrator::UpdateSave(ProfileState& profileState, const std::string& jsonSave) {
    _profileState = &profileState;
    // The text may be one that failed its check; a size no save reaches is not worth building in memory.
    _jsonData = jsonSave.size() <= ProfileJsonReader::MaxTextBytes
                    ? nlohmann::json::parse(jsonSave, nullptr, false)
                    : nlohmann::json(nlohmann::json::value_t::discarded);
}

void ProfileMigrator::MigrateToVersion2() {
    SetVersion(_profileState, 2);
}

void ProfileMigrator::ClearGameInProgress(int32_t version) {
    SetVersion(_profileState, version);
}

void ProfileMigrator::Release(const ProfileState& profileState) {
    if (_profileState != &profileState)
        return;
    _profileState = nullptr;
    _jsonData = nlohmann::json();
}

} // namespace Velto::Player
