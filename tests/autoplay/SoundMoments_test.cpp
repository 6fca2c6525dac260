// Two levels played by the bot with the music switched off, the mix recorded frame by frame: every sound
// that answers the player starts at its moment and is heard there (energy in the mix just after it), the
// success chime once per level, a splash for each dip, the like ticks no faster than one per 0.4 s.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../platform/audio/AudioTestSupport.hpp"
#include "GameStart.hpp"
#include "TempFolder.hpp"
#include "audio/AudioManager.hpp"
#include "audio/MusicPlayer.hpp"
#include "audio/SFXPlayer.hpp"
#include "autoplay/AutoplayBot.hpp"
#include "game/GameManager.hpp"
#include "platform/HeadlessRunner.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"

namespace {

struct Heard {
    std::string Clip;
    // Where in the recorded mix it started, in frames.
    size_t At = 0;
};

TEST(SoundMoments, EachAnsweringSoundIsHeardAtItsMoment) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    TempFolder folder;
    std::unique_ptr<Engine::Runtime> game = StartGame(7, folder.Path());
    Engine::HeadlessRunner runner(*game);
    std::vector<float> mixed;
    game->Service<Engine::AudioSystem>().SetOutput(std::make_unique<RecordingOutput>(mixed));
    AutoplayBot bot(*game);

    std::vector<Heard> heard;
    std::map<const Engine::AudioSource*, double> lastTime;
    std::vector<LevelReport> levels;
    bool musicOff = false;
    for (int frame = 0; frame < 60 * 600 && levels.size() < 2; ++frame) {
        if (!musicOff && Velto::Audio::AudioManager::Exists() && Velto::Audio::SFXPlayer::Exists()) {
            Velto::Audio::AudioManager::Instance().MusicPlayer()->SetMute(true);
            musicOff = true;
        }
        if (std::optional<LevelReport> level = bot.BeforeFrame())
            levels.push_back(*level);
        const size_t before = mixed.size() / 2;
        runner.StepFrame();
        if (!Velto::Audio::SFXPlayer::Exists())
            continue;
        // A one-shot source that plays from nearer its start than a frame ago started a sound this frame.
        for (const Engine::AudioSource* source : Velto::Audio::SFXPlayer::Instance().GetOneShotSources()) {
            const double time = source->GetTime();
            const bool started =
                source->IsPlaying() && (!lastTime.contains(source) || time < lastTime[source]);
            lastTime[source] = source->IsPlaying() ? time : 1e9;
            if (started && source->GetClip() != nullptr)
                heard.push_back({source->GetClip()->GetName(), before});
        }
    }
    ASSERT_EQ(levels.size(), 2u);

    std::map<std::string, int> counts;
    for (const Heard& sound : heard) {
        ++counts[sound.Clip];
        // 30 ms of the mix from the start: the music is off, so what is there is the sound.
        double energy = 0.0;
        for (size_t frame = sound.At; frame < sound.At + 1323 && 2 * frame < mixed.size(); ++frame)
            energy += static_cast<double>(mixed[2 * frame]) * mixed[2 * frame];
        EXPECT_GT(energy, 1e-4) << sound.Clip << " at " << sound.At / 44100.0 << " s is heard";
    }
    for (const auto& [clip, count] : counts)
        RecordProperty(clip, count);
    int chimes = 0;
    for (const auto& [clip, count] : counts)
        if (clip.rfind("success_chime", 0) == 0)
            chimes += count;
    EXPECT_EQ(chimes, 2) << "one chime per level";
    EXPECT_EQ(counts["paint_splash"], levels[0].Dipped + levels[1].Dipped) << "a splash for each dip";
    EXPECT_EQ(counts["coins_land"], 2) << "the coins land once per level";
    // Each level: the step-two button, NEXT DAY, the multiply or not, CONTINUE.
    EXPECT_GE(counts["ui_click"], 2 * 3);
    EXPECT_GE(counts["like_tick"], 2 * 2);
    size_t lastTick = 0;
    for (const Heard& sound : heard)
        if (sound.Clip == "like_tick") {
            if (lastTick != 0) {
                EXPECT_GE(sound.At - lastTick, static_cast<size_t>(0.4 * 44100)) << "soft, not a buzz";
            }
            lastTick = sound.At;
        }
    game->Quit();
}

} // namespace
