// What the player is told on the HUD's banner about saved progress: a save that fails shows once per run
// of failures (not at every retry, and again after a save that worked), and a stored profile the game
// refuses (its hash does not match, or its text does not read) is told once instead of a silent day 1.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeadlessRunner.hpp"
#include "platform/Runtime.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/storage/KeyValueStorage.hpp"
#include "platform/storage/MemoryKeyValueStore.hpp"
#include "platform/ui/Text.hpp"
#include "player/Encryption.hpp"
#include "player/Profile.hpp"
#include "player/ProfileJsonWriter.hpp"
#include "scenes/PelloGame.hpp"

namespace {

// The memory store, with saves that fail as on a full disk while Failing is set.
class FlakyStore final : public Engine::IKeyValueStore {
public:
    std::optional<std::string> Get(const std::string& key) const override { return _inner.Get(key); }
    void Set(const std::string& key, const std::string& value) override { _inner.Set(key, value); }
    bool Has(const std::string& key) const override { return _inner.Has(key); }
    void Delete(const std::string& key) override { _inner.Delete(key); }
    Engine::Status Save() override {
        if (Failing)
            return Engine::Status::Failure("no room left on the device");
        return _inner.Save();
    }
    Engine::StoreProblem Problem() const override {
        return Failing ? Engine::StoreProblem::DiskFull : Engine::StoreProblem::None;
    }

    bool Failing = false;

private:
    Engine::MemoryKeyValueStore _inner;
};

Engine::GameObject* FindNamed(const std::string& name) {
    Engine::GameObject* found = nullptr;
    Engine::Runtime::Current().Scenes().ForEachScene([&](Engine::Scene& scene) {
        if (found == nullptr)
            found = scene.Find(name);
    });
    return found;
}

class SaveNotices : public ::testing::Test {
protected:
    // The game on the flaky store, with what the store held before the run.
    void Start(const std::string& storedText = "", const std::string& storedHash = "") {
        Engine::Runtime::Settings settings;
        settings.Seed = 3;
        Game = std::make_unique<Engine::Runtime>(settings);
        Runner = std::make_unique<Engine::HeadlessRunner>(*Game);
        Store = &Game->Service<Engine::KeyValueStorage>().Install(std::make_unique<FlakyStore>());
        if (!storedText.empty()) {
            Store->Set(Velto::Player::Profile::DataKey, storedText);
            Store->Set(Velto::Player::Profile::HashKey, storedHash);
        }
        Pello::PelloGame::Install(*Game);
        Pello::PelloGame::Boot(*Game);
        _wasUp = false;
        LastText.clear();
    }
    ~SaveNotices() override {
        Runner.reset();
        Game.reset();
    }

    // Runs the seconds and counts the times the banner came up, with the last text it showed.
    int BannersOver(double seconds) {
        int shown = 0;
        const int frames = static_cast<int>(seconds / Engine::HeadlessRunner::FrameSeconds);
        for (int frame = 0; frame < frames; ++frame) {
            Runner->StepFrame();
            const Engine::GameObject* banner = FindNamed("SaveNotice");
            const std::string text =
                banner != nullptr && banner->IsActiveInHierarchy()
                    ? banner->FindChild("Message")->GetComponent<Engine::Text>()->GetText()
                    : std::string();
            const bool up = !text.empty();
            if (up && !_wasUp) {
                ++shown;
                LastText = text;
            }
            _wasUp = up;
        }
        return shown;
    }
    bool RunUntilGameBegins() {
        return Runner->RunUntil(
            [] { return GameManager::Exists() && GameManager::Instance().GetGameBeganStatus(); }, 60 * 30);
    }
    // A save as the game makes them: the application's pause notice, and back.
    void PauseAndResume() {
        Game->SendApplicationPause(true);
        Game->SendApplicationPause(false);
    }

    std::unique_ptr<Engine::Runtime> Game;
    std::unique_ptr<Engine::HeadlessRunner> Runner;
    FlakyStore* Store = nullptr;
    std::string LastText;

private:
    bool _wasUp = false;
};

TEST_F(SaveNotices, AFailedSaveShowsOnTheHudOncePerRunOfFailures) {
    Start();
    ASSERT_TRUE(RunUntilGameBegins());
    EXPECT_EQ(BannersOver(1.0), 0) << "a new player with a working disk is told nothing";

    Store->Failing = true;
    PauseAndResume();
    EXPECT_EQ(BannersOver(1.0), 1);
    EXPECT_EQ(LastText, "Progress could not be saved: the disk is full");
    // Still failing: retried at every pause, told no more, while the banner is up and after it went.
    PauseAndResume();
    PauseAndResume();
    EXPECT_EQ(BannersOver(8.0), 0);
    PauseAndResume();
    EXPECT_EQ(BannersOver(1.0), 0);

    // A save that works ends the run; the next failure is a new one and is told again.
    Store->Failing = false;
    PauseAndResume();
    EXPECT_EQ(BannersOver(1.0), 0);
    Store->Failing = true;
    PauseAndResume();
    EXPECT_EQ(BannersOver(1.0), 1);
}

TEST_F(SaveNotices, ARefusedStoredProfileIsToldOnceInsteadOfASilentDayOne) {
    Velto::Player::ProfileState played;
    played.Stats.AdditiveGameLevel = 7;
    played.Version = 1;
    const std::string text = Velto::Player::ProfileJsonWriter::Write(played);
    const std::string hash = Velto::Player::Encryption::GenerateHashString(text);
    ASSERT_FALSE(hash.empty());
    std::string tampered = text;
    tampered[tampered.find("7")] = '9';
    std::string badHash = hash;
    badHash.back() = badHash.back() == '0' ? '1' : '0';
    const std::string unreadable = "{\"Stats\":";
    struct Row {
        const char* Case;
        std::string Text;
        std::string Hash;
    };
    const Row rows[] = {
        {"the text was changed", tampered, hash},
        {"the hash was changed", text, badHash},
        {"the text does not read, though its hash matches", unreadable,
         Velto::Player::Encryption::GenerateHashString(unreadable)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Case);
        Start(row.Text, row.Hash);
        EXPECT_EQ(BannersOver(8.0), 1);
        EXPECT_EQ(LastText, Velto::Player::Profile::RejectedNotice);
        EXPECT_EQ(Velto::Player::Profile::Instance().State().Stats.AdditiveGameLevel, 0);
        EXPECT_EQ(BannersOver(4.0), 0) << "once";
        Runner.reset();
        Game.reset();
    }

    // The good save is taken, and nothing is said.
    Start(text, hash);
    EXPECT_EQ(BannersOver(8.0), 0) << LastText;
    EXPECT_EQ(Velto::Player::Profile::Instance().State().Stats.AdditiveGameLevel, 7);
}

} // namespace
