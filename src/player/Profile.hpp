// The player's profile for the whole run: loaded from the device store and checked against its hash when
// created, written back with a fresh hash at every level end and whenever the application is paused or
// quits. A save that fails is tried again at the next of those moments and told to the player once.
#pragma once

#include <string>

#include "core/IndestructibleSingletonBehaviour.hpp"
#include "player/ProfileState.hpp"

namespace Velto::Player {

class Profile final : public Velto::Core::IndestructibleSingletonBehaviour<Profile> {
public:
    static constexpr const char* DataKey = "profile_data";
    static constexpr const char* HashKey = "profile_hash";
    // Told once when the stored profile is refused (its hash or its text), instead of a silent day 1.
    static constexpr const char* RejectedNotice =
        "Your saved progress could not be restored; a new game starts at day 1.";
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
    // Starts again from the new player's profile (keeping the sound switches and the outfit) and saves it.
    void ResetProgress();
    // Replaces the profile by jsonProfile (not checked against any hash) and saves it; an empty or null text
    // keeps the current profile and saves that.
    void LoadRemote(const std::string& jsonProfile);

    // While held, nothing is written: the game runs without a configuration it can play, and the stored
    // progress must come out of that untouched.
    void HoldSaving(bool held) { _savingHeld = held; }
    bool GetSavingHeldStatus() const { return _savingHeld; }
    // Whether the last save reached the disk (true before the first).
    bool GetLastSaveStatus() const { return _lastSaveOk; }
    // The plain-words message about progress the player could lose, once per failure; empty when there is
    // nothing new to say. The game shows it on screen.
    std::string TakeNotice();

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

private:
    // Takes the profile that text holds and says adoptedLine; false (with an error naming the origin if the
    // text does not read) when it holds none.
    bool Adopt(const std::string& text, const char* origin, const char* adoptedLine);
    // Makes sure writing cannot overwrite a store this run never read; false when it still cannot be read
    // or when the stored profile it finally read was taken instead.
    bool StoreReadyForSave();
    void Tell(std::string notice);
    void Say(const std::string& text) const;
    void Warn(const std::string& text) const;

    bool _verbose = false;
    ProfileState _initialState;
    ProfileState _state;
    bool _isInit = false;
    // The profile in use was not taken from a save.
    bool _isNew = false;
    bool _savingHeld = false;
    bool _lastSaveOk = true;
    // The current run of failures was told to the player; cleared by the next save that works.
    bool _failureTold = false;
    std::string _notice;
};

} // namespace Velto::Player
