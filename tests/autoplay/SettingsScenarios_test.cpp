// The settings, the pause card and the wardrobe played as a player plays them, with touches on the screen:
// the switches change what the mixer plays and are there again after a restart, pause stops the game and
// saves it, resume goes on, reset progress asks first and leaves a new verified profile, and the outfit is
// there again after a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../platform/audio/AudioTestSupport.hpp"
#include "GameStart.hpp"
#include "TempFolder.hpp"
#include "audio/AudioManager.hpp"
#include "audio/MusicPlayer.hpp"
#include "game/GameManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeadlessRunner.hpp"
#include "platform/Runtime.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Time.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputDevice.hpp"
#include "platform/storage/KeyValueStorage.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UILayout.hpp"
#include "player/Encryption.hpp"
#include "player/Profile.hpp"
#include "player/ProfileJsonReader.hpp"
#include "ui/GamePause.hpp"
#include "ui/MenuScreen.hpp"
#include "ui/MenuScreenType.hpp"
#include "ui/UIManager.hpp"

namespace {

using Path = std::vector<std::string>;

// The first name is looked up in each loaded scene and the rest from parent to child. The result
// is null as soon as one step finds nothing. The path needs at least one name, since front() of an
// empty vector is undefined.
Engine::GameObject* Find(const Path& path) {
    Engine::GameObject* found = nullptr;
    Engine::Runtime::Current().Scenes().ForEachScene([&](Engine::Scene& scene) {
        // The walk over the scenes is not cut short, so this check keeps the first match from
        // being replaced by a later scene.
        if (found == nullptr)
            found = scene.Find(path.front());
    });
    // A name missing halfway leaves found null, which ends the loop before it is dereferenced
    // again.
    for (size_t i = 1; i < path.size() && found != nullptr; ++i)
        found = found->FindChild(path[i]);
    return found;
}

// An object that does not exist counts as not shown, just like one that is inactive itself or
// under an inactive parent.
bool Shown(const Path& path) {
    const Engine::GameObject* object = Find(path);
    return object != nullptr && object->IsActiveInHierarchy();
}

// A finger down and up on the middle of the object, as the screen shows it.
void Tap(Engine::HeadlessRunner& runner, const Path& path) {
    Engine::GameObject* object = Find(path);
    // A failed ASSERT leaves only Tap, not the test that called it; the last name of the path in
    // the message tells which tap went wrong.
    ASSERT_NE(object, nullptr) << path.back();
    const std::optional<Engine::Rect> rect = Engine::UILayout::ScreenRect(*object);
    ASSERT_TRUE(rect) << path.back();
    Engine::Input::Device().Press(0, rect->Center());
    // The press gets a frame of its own, so that the game sees the finger down before the next
    // frame sees it lifted.
    runner.StepFrame();
    Engine::Input::Device().Release(0);
    runner.StepFrame();
    // Past the cards' fades.
    runner.RunSeconds(0.3);
}

// With no menu open this is false for every type, so a false answer means closed or replaced by
// another menu.
bool MenuIs(Velto::UI::MenuScreenType type) {
    const Velto::UI::MenuScreen* menu = Velto::UI::UIManager::Instance().GetCurrentMenu();
    return menu != nullptr && menu->MenuScreenType == type;
}

// Neither lookup is checked for null, so the path has to lead to an object that carries a Toggle.
bool ToggleOn(const Path& path) {
    return Find(path)->GetComponent<Engine::Toggle>()->GetIsOn();
}

// Root mean square of the samples from index from to the end. For {0.3, 0.4} and from 0 the sum is
// 0.25, the mean 0.125 and the result about 0.354.
double Rms(const std::vector<float>& samples, size_t from) {
    double sum = 0.0;
    for (size_t i = from; i < samples.size(); ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    // With nothing after from the sum is 0 and the count becomes 1, so the result is 0 instead of
    // a division by zero.
    const size_t count = samples.size() > from ? samples.size() - from : 1;
    return std::sqrt(sum / static_cast<double>(count));
}

// The saved profile as the next start reads it, or none when its hash does not verify.
std::optional<Velto::Player::ProfileState> StoredProfile() {
    Engine::IKeyValueStore& store = Engine::KeyValueStorage::Current();
    const std::string text = store.GetString(Velto::Player::Profile::DataKey);
    // The hash is checked against the exact stored text before any parsing, so a text that does
    // not match never reaches the reader.
    if (!Velto::Player::Encryption::VerifyHash(text, store.GetString(Velto::Player::Profile::HashKey)))
        return std::nullopt;
    auto read = Velto::Player::ProfileJsonReader::Read(text);
    // A read can succeed and still hold no profile, so the value is tested as well before it is
    // dereferenced.
    if (!read.Ok() || !read.Value())
        return std::nullopt;
    return *read.Value();
}

// These paths follow the object names in the scenes, first the root and then its descendants.
// Renaming an object there means changing its path here.
const Path Settings{"HUD", "SettingsButton"};
const Path MusicSwitch{"SettingsScreen", "Card", "MusicRow", "MusicToggle"};
const Path SoundSwitch{"SettingsScreen", "Card", "SoundRow", "SoundToggle"};
const Path VibrationSwitch{"SettingsScreen", "Card", "VibrationRow", "VibrationToggle"};
const Path CloseSettings{"SettingsScreen", "Card", "SettingsCloseButton"};

// Each test calls Start, plays, and calls Quit; a second Start in the same test is the restart.
// What carries over between the runs is the folder, because the game, the runner and the recording
// are made anew or emptied.
class SettingsScenarios : public ::testing::Test {
protected:
    // OpenAL Soft's null driver needs no sound device. The last argument 0 keeps a value already
    // set in the environment, and the constructor runs before any Start creates a game.
    SettingsScenarios() { setenv("ALSOFT_DRIVERS", "null", 0); }

    void Start(uint64_t seed) {
        // The runner was built on the game, so it goes first, and the previous game is gone before
        // the next one is started.
        Runner.reset();
        Game.reset();
        Game = StartGame(seed, Folder.Path());
        Runner = std::make_unique<Engine::HeadlessRunner>(*Game);
        // Emptied before the new output is attached, so the recording holds samples of this run
        // only.
        Mixed.clear();
        Game->Service<Engine::AudioSystem>().SetOutput(std::make_unique<RecordingOutput>(Mixed));
        // GameManager does not exist in the first frames, hence the check before Instance(). The
        // limit of 1800 frames turns a game that never begins into a failure instead of an endless
        // loop.
        ASSERT_TRUE(Runner->RunUntil(
            [] { return GameManager::Exists() && GameManager::Instance().GetGameBeganStatus(); }, 60 * 30));
        // Past the music's fade-in.
        Runner->RunSeconds(1.5);
    }
    // The game handles its quit while the runtime and the runner still exist; only then are they
    // destroyed, the runner before the game it steps.
    void Quit() {
        Game->Quit();
        Runner.reset();
        Game.reset();
    }
    // The loudness of what the mixer played over the next seconds.
    double LoudnessOver(double seconds) {
        // The size before running marks where the new samples begin, so sound recorded earlier
        // does not count.
        const size_t from = Mixed.size();
        Runner->RunSeconds(seconds);
        return Rms(Mixed, from);
    }

    // One folder for the whole test: the second Start reads the profile that the first run stored
    // here.
    TempFolder Folder;
    std::unique_ptr<Engine::Runtime> Game;
    std::unique_ptr<Engine::HeadlessRunner> Runner;
    std::vector<float> Mixed;
};

TEST_F(SettingsScenarios, TheSwitchesChangeWhatTheMixerPlaysAndSurviveARestart) {
    Start(11);
    // This shows that the recording does pick up the music; without it the silence expected
    // further down would prove nothing.
    EXPECT_GT(LoudnessOver(1.0), 0.005) << "the game theme plays";
    Tap(*Runner, Settings);
    ASSERT_TRUE(MenuIs(Velto::UI::MenuScreenType::Settings));
    EXPECT_TRUE(ToggleOn(MusicSwitch));
    EXPECT_TRUE(ToggleOn(SoundSwitch));
    EXPECT_TRUE(ToggleOn(VibrationSwitch));
    Tap(*Runner, MusicSwitch);
    Tap(*Runner, SoundSwitch);
    Tap(*Runner, VibrationSwitch);
    EXPECT_FALSE(ToggleOn(MusicSwitch));
    Tap(*Runner, CloseSettings);
    EXPECT_FALSE(MenuIs(Velto::UI::MenuScreenType::Settings));
    // Exactly zero is a fair demand, because the root mean square of samples that are all zero is
    // 0.0 without rounding.
    EXPECT_EQ(LoudnessOver(1.0), 0.0) << "music and effects are off, the close click too";

    std::optional<Velto::Player::ProfileState> saved = StoredProfile();
    // The audio settings are optional in a profile, so their presence is asserted before they are
    // dereferenced.
    ASSERT_TRUE(saved && saved->Audio);
    EXPECT_FALSE(saved->Audio->UseMusic);
    EXPECT_FALSE(saved->Audio->UseSfx);
    EXPECT_FALSE(saved->Audio->UseVibration) << "saved at once, not only at the next level end";
    Quit();

    Start(12);
    // The mute flag is checked besides the loudness, so the silence comes from the restored switch
    // and not from music that failed to start.
    EXPECT_TRUE(Velto::Audio::AudioManager::Instance().MusicPlayer()->GetSource()->Mute);
    EXPECT_EQ(LoudnessOver(1.0), 0.0) << "the next run starts silent";
    Tap(*Runner, Settings);
    EXPECT_FALSE(ToggleOn(MusicSwitch));
    EXPECT_FALSE(ToggleOn(SoundSwitch));
    EXPECT_FALSE(ToggleOn(VibrationSwitch));
    // Only the music is switched on again. The effects stay off, so the loudness measured next
    // must come from the music.
    Tap(*Runner, MusicSwitch);
    Tap(*Runner, CloseSettings);
    EXPECT_GT(LoudnessOver(1.0), 0.005) << "music back on at once";
    Quit();
}

TEST_F(SettingsScenarios, PauseStopsGameTimeAndSavesAndResumeGoesOnWherePlayStopped) {
    Start(21);
    // Changed in memory only; finding it in the stored profile later shows that the pause wrote
    // it.
    Velto::Player::Profile::Instance().State().Stats.ClaimedFreeCoins = true;
    const float before = Engine::Time::GetTime();
    Tap(*Runner, {"HUD", "PauseButton"});
    ASSERT_TRUE(Shown({"PauseCard", "Card", "ResumeButton"}));
    const float paused = Engine::Time::GetTime();
    EXPECT_GT(paused, before);
    Runner->RunSeconds(2.0);
    // Compared for equality, since a stopped clock must not move by even one frame during the two
    // seconds.
    EXPECT_EQ(Engine::Time::GetTime(), paused) << "game time stands still under the card";
    std::optional<Velto::Player::ProfileState> saved = StoredProfile();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->Stats.ClaimedFreeCoins) << "the pause saved the profile";

    Tap(*Runner, {"PauseCard", "Card", "ResumeButton"});
    EXPECT_FALSE(Shown({"PauseCard"}));
    const float resumed = Engine::Time::GetTime();
    Runner->RunSeconds(1.0);
    EXPECT_NEAR(Engine::Time::GetTime() - resumed, 1.0, 0.05) << "time runs again";

    // Away from the window: unfocused, then minimised as well; back only once both have ended.
    Game->SendApplicationFocus(false);
    // Read straight after the focus is lost with no frame in between, so any later advance would
    // show.
    const float away = Engine::Time::GetTime();
    Game->SendApplicationPause(true);
    Runner->RunSeconds(1.0);
    EXPECT_EQ(Engine::Time::GetTime(), away);
    // One of the two reasons to stand still has ended, and the clock must go on waiting for the
    // other.
    Game->SendApplicationPause(false);
    Runner->RunSeconds(0.5);
    EXPECT_EQ(Engine::Time::GetTime(), away) << "still unfocused";
    Game->SendApplicationFocus(true);
    Runner->RunSeconds(1.0);
    // One second was run; the bound of 0.9 leaves room for a frame lost while the clock starts
    // again.
    EXPECT_GT(Engine::Time::GetTime(), away + 0.9f);

    // The card's settings keep the game stopped until the settings close.
    Tap(*Runner, {"HUD", "PauseButton"});
    Tap(*Runner, {"PauseCard", "Card", "SettingsButton"});
    EXPECT_TRUE(MenuIs(Velto::UI::MenuScreenType::Settings));
    EXPECT_FALSE(Shown({"PauseCard"}));
    const float inSettings = Engine::Time::GetTime();
    Runner->RunSeconds(1.0);
    EXPECT_EQ(Engine::Time::GetTime(), inSettings);
    Tap(*Runner, CloseSettings);
    Runner->RunSeconds(1.0);
    // Only a lower bound is used, because the frames Tap runs after the close may add to the one
    // second that follows.
    EXPECT_GT(Engine::Time::GetTime(), inSettings + 0.5f);
    Quit();
}

TEST_F(SettingsScenarios, ResetProgressAsksFirstAndLeavesANewVerifiedProfile) {
    Start(31);
    // A reference into the live profile, so the check after the cancel reads the current value and
    // not an old copy.
    Velto::Player::ProfileState& state = Velto::Player::Profile::Instance().State();
    // All three values differ from those of a new profile, so the 0, 0 and 100 expected at the end
    // can only come from the reset.
    state.Stats.AdditiveGameLevel = 6;
    state.Stats.CurrentGameLevel = 3;
    state.WalletState.SyncBalance(Velto::Currency::CurrencyType::Soft, 900);
    const Path reset{"SettingsScreen", "Card", "ResetProgressButton"};
    const Path question{"SettingsScreen", "ResetConfirm"};
    Tap(*Runner, Settings);
    EXPECT_FALSE(Shown(question));
    Tap(*Runner, reset);
    ASSERT_TRUE(Shown(question));
    EXPECT_EQ(Find({"SettingsScreen", "ResetConfirm", "Question"})->GetComponent<Engine::Text>()->GetText(),
              "Start again from day 1?");
    Tap(*Runner, {"SettingsScreen", "ResetConfirm", "CancelButton"});
    EXPECT_FALSE(Shown(question));
    EXPECT_EQ(state.Stats.AdditiveGameLevel, 6) << "cancel keeps the progress";

    Tap(*Runner, reset);
    Tap(*Runner, {"SettingsScreen", "ResetConfirm", "ResetButton"});
    // Time for the reset to finish before the menu, the stored profile and the day label are
    // looked at.
    Runner->RunSeconds(1.0);
    EXPECT_FALSE(MenuIs(Velto::UI::MenuScreenType::Settings));
    std::optional<Velto::Player::ProfileState> saved = StoredProfile();
    ASSERT_TRUE(saved) << "the stored profile verifies against its hash";
    EXPECT_EQ(saved->Stats.AdditiveGameLevel, 0);
    EXPECT_EQ(saved->Stats.CurrentGameLevel, 0);
    // front() of an empty list is undefined, so the list is checked first.
    ASSERT_FALSE(saved->WalletState.Currencies.empty());
    EXPECT_EQ(saved->WalletState.Currencies.front().Amount, 100) << "the configured starting coins";
    EXPECT_EQ(Find({"LevelCanvas", "DayNumber"})->GetComponent<Engine::Text>()->GetText(), "DAY 1");
    EXPECT_EQ(Engine::Time::GetTimeScale(), 1.0f) << "the game runs again";
    Quit();
}

TEST_F(SettingsScenarios, TheOutfitIsThereAgainAfterARestart) {
    Start(41);
    Tap(*Runner, {"HUD", "WardrobeButton"});
    ASSERT_TRUE(MenuIs(Velto::UI::MenuScreenType::Wardrobe));
    const Path dressRight{"WardrobeScreen", "Controls", "DressPanel", "DressRightBtn"};
    // Each tap moves the choice by one, so three steps right are expected back as dress 3, and the
    // two shirt steps as shirt 2.
    for (int step = 0; step < 3; ++step)
        Tap(*Runner, dressRight);
    Tap(*Runner, {"WardrobeScreen", "Controls", "ShirtPanel", "ShirtRightBtn"});
    Tap(*Runner, {"WardrobeScreen", "Controls", "ShirtPanel", "ShirtRightBtn"});
    Tap(*Runner, {"WardrobeScreen", "Controls", "Toggles", "HatToggle"});
    Tap(*Runner, {"WardrobeScreen", "CloseButton"});
    Quit();

    Start(42);
    // The restored profile is checked before the wardrobe is opened, so the values cannot have
    // been set by opening the screen.
    const Velto::Player::OutfitState& outfit = Velto::Player::Profile::Instance().State().Outfit;
    EXPECT_EQ(outfit.Dress, 3);
    EXPECT_EQ(outfit.Shirt, 2);
    EXPECT_TRUE(outfit.Hat);
    Tap(*Runner, {"HUD", "WardrobeButton"});
    // The screen must agree with the profile too: dress 3 is shown as Custom and shirt 2 as Shirt
    // B.
    EXPECT_EQ(Find({"WardrobeScreen", "Controls", "DressPanel", "DressText"})
                  ->GetComponent<Engine::Text>()
                  ->GetText(),
              "Custom");
    EXPECT_EQ(Find({"WardrobeScreen", "Controls", "ShirtPanel", "ShirtText"})
                  ->GetComponent<Engine::Text>()
                  ->GetText(),
              "Shirt B");
    EXPECT_TRUE(Find({"WardrobeScreen", "Controls", "Toggles", "HatToggle"})
                    ->GetComponent<Engine::Toggle>()
                    ->GetIsOn());
    Quit();
}

} // namespace
