// The player's profile for the whole run: loaded from the device store and checked against its hash when
// created, written back with a fresh hash whenever the application is paused or quits.
#pragma once

#include <string>

#include "core/IndestructibleSingletonBehaviour.hpp"
#include "player/ProfileState.hpp"

namespace Velto::Player {

class Profile final : public Velto::Core::IndestructibleSingletonBehaviour<Profile> {
public:
    static constexpr const char* DataKey = "profile_data";
    static constexpr const char* HashKey = "profile_hash";
    static constexpr const char* DebugTag = "<color=#008080ff><b>Profile ► </b></color>";

    // Scene data: whether the profile logs its steps, and the profile a new player starts with.
    struct Setup {
        bool Verbose = false;
        ProfileState InitialState;
    };

    Profile() = default;
    explicit Profile(Setup setup);

    // The profile in use; other parts change it in place. The same object for the component's life, so
    // references to it stay valid across reloads.
    ProfileState& State() { return _state; }
    // True once a profile is in place (stored, remote or new).
    bool IsInit() const { return _isInit; }

    void Init();
    void LoadLocal();
    void SaveLocal();
    // Replaces the profile by jsonProfile (not checked against any hash) and saves it; an empty or null text
    // keeps the current profile and saves that.
    void LoadRemote(const std::string& jsonProfile);

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

private:
    // Takes the profile that text holds and says adoptedLine; false (with an error naming the origin if the
    // text does not read) when it holds none.
    bool Adopt(const std::string& text, const char* origin, const char* adoptedLine);
    void Say(const std::string& text) const;
    void Warn(const std::string& text) const;

    bool _verbose = false;
    ProfileState _state;
    bool _isInit = false;
    // The profile in use was not taken from a save.
    bool _isNew = false;
};

} // namespace Velto::Player
