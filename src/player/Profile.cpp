/*
 * Keeps the player's progress in memory and moves it to and from the device store as JSON text
 * with a keyed hash beside it. Loading checks the hash, lets Adopt replace the state and then runs
 * the migrator; saving writes text and hash together and then tells the subscribers. _isNew is
 * raised at the start of a load and lowered only by Adopt, so it shows afterwards whether a
 * profile was taken. Problems meant for the player pass through Tell into a single notice, which
 * TakeNotice hands out.
 */
#include "player/Profile.hpp"

#include <utility>

#include "platform/Log.hpp"
#include "platform/storage/KeyValueStorage.hpp"
#include "player/Encryption.hpp"
#include "player/PlayerEvents.hpp"
#include "player/ProfileJsonReader.hpp"
#include "player/ProfileJsonWriter.hpp"
#include "player/ProfileMigrator.hpp"

namespace Velto::Player {

namespace {

std::string PlainWords(Engine::StoreProblem problem) {
    switch (problem) {
    case Engine::StoreProblem::DiskFull:
        return "the disk is full";
    case Engine::StoreProblem::ReadOnly:
        return "the save file is read-only";
    case Engine::StoreProblem::InUse:
        return "the save file is in use by another program";
    case Engine::StoreProblem::CannotOpen:
        return "the save file could not be opened";
    case Engine::StoreProblem::Damaged:
        return "the save file is damaged";
    // Both fall through to the general wording below. With no default label, a compiler can warn
    // when a new problem is not handled.
    case Engine::StoreProblem::None:
    case Engine::StoreProblem::Other:
        break;
    }
    return "the save file could not be written";
}

} // namespace

// Members are initialised in the order the class declares them, not the order written here.
// _initialState has to be declared before _state, or it would copy from a setup already moved out.
Profile::Profile(Setup setup)
    : _verbose(setup.Verbose), _initialState(setup.InitialState), _state(std::move(setup.InitialState)) {}

void Profile::OnSingletonAwake() {
    LoadLocal();
}

void Profile::OnSingletonDestroy() {
    ProfileMigrator::Release(_state);
}

void Profile::Init() {
    LoadLocal();
}

void Profile::LoadLocal() {
    _isNew = true;
    Engine::IKeyValueStore& store = Engine::KeyValueStorage::Current();
    if (!store.IsLoaded()) {
        Engine::Log::Error(std::string(DebugTag) +
                           "The device store could not be read; a new profile is used and the stored one is "
                           "left untouched until the store can be read.");
        Tell("Saved progress could not be read: " + PlainWords(store.Problem()) +
             ". Playing on without saving over it.");
    }
    const std::string text = store.GetString(DataKey);
    const std::string hash = store.GetString(HashKey);
    // Text and hash count only as a pair; with either one missing, nothing is checked or adopted.
    if (!text.empty() && !hash.empty()) {
        if (!Encryption::IsKeyAvailable()) {
            // Without the key a good save cannot be told from a forged one, and deleting it would lose
            // real progress; it stays as it is until the key setting is fixed.
            Engine::Log::Error(
                std::string(DebugTag) +
                "The profile hash key is unavailable; the stored profile is left untouched and "
                "a new profile is used.");
        } else if (Encryption::VerifyHash(text, hash)) {
            // Adopt also returns false for the text "null", which holds no profile and so is no
            // loss to tell the player about.
            if (Adopt(text, "stored", "Init existing local save."))
                PlayerEvents::TriggerOnLoadProfile(text);
            else if (text != "null")
                Tell(RejectedNotice);
        } else {
            Warn("Profile Hash key is invalid! Data will be cleared.");
            Tell(RejectedNotice);
            store.Delete(DataKey);
            store.Delete(HashKey);
        }
    }
    if (!text.empty())
        ProfileMigrator::UpdateSave(_state, text);
    // Still set when nothing was adopted. Subscribers then get the text of the state in use, so
    // they hear of a load in this case too.
    if (_isNew) {
        Say("Init new game save");
        PlayerEvents::TriggerOnLoadProfile(ProfileJsonWriter::Write(_state));
        _isInit = true;
    }
}

void Profile::ResetProgress() {
    // The player's own switches and outfit are not progress: they stay as they are.
    ProfileState fresh = _initialState;
    fresh.Audio = _state.Audio;
    fresh.Outfit = _state.Outfit;
    // The outgoing state is released before the assignment below overwrites it; the switches and
    // outfit were copied out above.
    ProfileMigrator::Release(_state);
    _state = std::move(fresh);
    _isNew = true;
    _isInit = true;
    Say("Progress reset to a new game save");
    SaveLocal();
}

void Profile::SaveLocal() {
    if (_savingHeld)
        return;
    // Has to come before the state is written out, because it may replace the state with a stored
    // profile and return false to drop this save.
    if (!StoreReadyForSave())
        return;
    const std::string text = ProfileJsonWriter::Write(_state);
    const std::string hash = Encryption::GenerateHashString(text);
    if (hash.empty()) {
        // A save without a valid hash would be thrown away on the next start, and would overwrite one that
        // a build with the key can still read.
        Engine::Log::Error(std::string(DebugTag) +
                           "The profile hash key is unavailable; the profile was not saved.");
        return;
    }
    Engine::IKeyValueStore& store = Engine::KeyValueStorage::Current();
    // Both entries are set before the single Save, so that the stored hash belongs to the stored
    // text.
    store.Set(DataKey, text);
    store.Set(HashKey, hash);
    if (!store.Save().Ok()) {
        Engine::Log::Error(
            std::string(DebugTag) +
            "The profile could not be written to the device store; it goes out with the next save.");
        _lastSaveOk = false;
        Tell("Progress could not be saved: " + PlainWords(store.Problem()));
        return;
    }
    _lastSaveOk = true;
    // A successful save lets Tell speak again, so a later failure is reported anew.
    _failureTold = false;
    Say(" Save local data.");
    PlayerEvents::TriggerOnSaveProfile(text);
    PlayerEvents::TriggerOnProfileDataChange();
}

// True when the store is loaded, or was reopened and holds no profile. False when it still cannot
// be read, or when its profile has just been adopted and must not be overwritten.
bool Profile::StoreReadyForSave() {
    Engine::IKeyValueStore& store = Engine::KeyValueStorage::Current();
    if (store.IsLoaded())
        return true;
    if (!store.Reopen()) {
        _lastSaveOk = false;
        Tell("Progress could not be saved: " + PlainWords(store.Problem()));
        return false;
    }
    if (store.GetString(DataKey).empty())
        return true;
    // The store holds a profile this run never saw: it is the player's real progress, so it is taken and
    // the progress of this run, made on a new profile, gives way to it.
    Engine::Log::Warning(std::string(DebugTag) +
                         "The device store can be read again; its stored profile is used from now on.");
    LoadLocal();
    // The earlier read failure may have left this set, and Tell would then drop the notice below.
    _failureTold = false;
    Tell("Saved progress could be read again and is used from the next level.");
    return false;
}

// Keeps the first notice of a series and ignores the rest until the flag is cleared: a disk that
// stays full over ten saves gives one notice, not ten.
void Profile::Tell(std::string notice) {
    if (_failureTold)
        return;
    _failureTold = true;
    _notice = std::move(notice);
}

// Empties the slot while reading it, so a notice is handed out once; an empty string means there
// is none.
std::string Profile::TakeNotice() {
    return std::exchange(_notice, std::string());
}

// An empty text skips the adoption and just saves the state in use, with _isNew left set.
void Profile::LoadRemote(const std::string& jsonProfile) {
    _isNew = true;
    if (!jsonProfile.empty()) {
        Adopt(jsonProfile, "remote", "Remote Data Mapped Correctly.");
        ProfileMigrator::UpdateSave(_state, jsonProfile);
    }
    SaveLocal();
}

// A text can fail in two ways: the read itself fails, or it succeeds without a profile. State and
// flags change only after both checks, so a refused text leaves them as they were.
bool Profile::Adopt(const std::string& text, const char* origin, const char* adoptedLine) {
    Engine::Result<std::optional<ProfileState>> read = ProfileJsonReader::Read(text);
    if (!read.Ok() || !read.Value()) {
        // The literal null is a valid text without a profile; anything else that does not read is reported.
        if (!read.Ok())
            Engine::Log::Error(std::string(DebugTag) + "The " + origin + " profile could not be read (" +
                               read.Error() + "); the profile in use is kept.");
        return false;
    }
    _state = std::move(*read.Value());
    _isNew = false;
    _isInit = true;
    Say(adoptedLine);
    return true;
}

void Profile::OnApplicationPause(bool paused) {
    // A paused app may be ended by the system without a quit notice, so progress is saved now.
    // Resuming needs nothing.
    if (paused)
        SaveLocal();
}

void Profile::OnApplicationQuit() {
    SaveLocal();
}

// Silent unless the setup asked for verbose output; errors go straight to the log instead and
// appear either way.
void Profile::Say(const std::string& text) const {
    if (_verbose)
        Engine::Log::Info(DebugTag + text);
}

void Profile::Warn(const std::string& text) const {
    if (_verbose)
        Engine::Log::Warning(DebugTag + text);
}

} // namespace Velto::Player
