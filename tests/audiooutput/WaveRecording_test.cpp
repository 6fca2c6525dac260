// A short scripted run heard on the real output path: OpenAL's wave-file driver records what the device
// played while the game boots, changes scene, stalls for a second (as a slow scene load would), pauses and
// resumes (two snapshot changes), dips the hand and goes on to step two. The recording is read back for its
// content: the music never breaks into digital silence and never jumps from one sample to the next by more
// than its own sounds do. The driver plays in real time, so the run is paced by the wall clock; nothing here
// measures time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.hpp"
#include "audio/ClipLibrary.hpp"
#include "audio/SFXPlayer.hpp"
#include "game/GameManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeadlessRunner.hpp"
#include "platform/Runtime.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Transform.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputDevice.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/UILayout.hpp"
#include "scenes/PelloGame.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct Recording {
    int Rate = 0;
    int Channels = 0;
    // Left channel as read, in [-1, 1].
    std::vector<float> Left;
};

// The 16-bit PCM wave file the driver wrote.
Recording ReadWave(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Recording recording;
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
    };
    auto u16 = [&](size_t at) {
        return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1])
                                                                           << 8);
    };
    size_t at = 12;
    int bits = 0;
    while (at + 8 <= bytes.size()) {
        const std::string id(bytes.data() + at, 4);
        uint32_t size = u32(at + 4);
        if (id == "fmt ") {
            recording.Channels = u16(at + 10);
            recording.Rate = static_cast<int>(u32(at + 12));
            bits = u16(at + 22);
        } else if (id == "data") {
            // A file the driver has not closed yet still says 0; take what is there.
            const size_t end = std::min(bytes.size(), size == 0 ? bytes.size() : at + 8 + size);
            const int stride = recording.Channels * 2;
            if (bits != 16 || recording.Channels < 1)
                return recording;
            for (size_t frame = at + 8; frame + stride <= end; frame += stride)
                recording.Left.push_back(static_cast<int16_t>(u16(frame)) / 32768.0f);
            return recording;
        }
        at += 8 + size + (size & 1);
    }
    return recording;
}

Engine::GameObject* FindObject(const std::string& name) {
    Engine::GameObject* found = nullptr;
    Engine::Runtime::Current().Scenes().ForEachScene([&](Engine::Scene& scene) {
        if (found == nullptr)
            found = scene.Find(name);
    });
    return found;
}

Engine::Vector2 ScreenOfWorld(const Engine::Vector3& world) {
    const Engine::Runtime& runtime = Engine::Runtime::Current();
    const Engine::Vector2 screen(static_cast<float>(runtime.ScreenWidth()),
                                 static_cast<float>(runtime.ScreenHeight()));
    const Engine::Vector3 pixel = Engine::Camera::Main()->WorldToScreenPoint(world, screen);
    return {pixel.x, pixel.y};
}

Engine::Vector2 ScreenOfControl(const std::vector<std::string>& path) {
    Engine::GameObject* object = FindObject(path.front());
    for (size_t i = 1; i < path.size() && object != nullptr; ++i)
        object = object->FindChild(path[i]);
    EXPECT_NE(object, nullptr) << path.back();
    const auto rect = object != nullptr ? Engine::UILayout::ScreenRect(*object) : std::nullopt;
    return rect ? rect->Center() : Engine::Vector2(0, 0);
}

// The largest step between neighbouring samples of the clip, at full level.
float LargestStep(const Engine::AudioClip& clip) {
    float largest = 0.0f;
    for (int64_t frame = 1; frame < clip.GetFrameCount(); ++frame)
        for (int channel = 0; channel < clip.GetChannels(); ++channel)
            largest = std::max(largest,
                               std::abs(clip.GetSample(frame, channel) - clip.GetSample(frame - 1, channel)));
    return largest;
}

class WaveRecording : public ::testing::Test {
protected:
    void SetUp() override {
        WavePath = Folder.Path() + "/heard.wav";
        const std::string conf = Folder.Path() + "/alsoft.conf";
        std::ofstream(conf)
            << "[general]\nfrequency = 44100\nchannels = stereo\nsample-type = int16\ndither = false\n"
               "[wave]\nfile = "
            << WavePath << "\n";
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        Engine::Runtime::Settings settings;
        settings.Seed = 9;
        settings.PersistentDataPath = Folder.Path();
        // As the window plays: the sound is mixed on its own thread, on the device's clock.
        settings.MixSoundOnItsOwnThread = true;
        Game = std::make_unique<Engine::Runtime>(settings);
        Runner = std::make_unique<Engine::HeadlessRunner>(*Game);
        _next = Clock::now();
    }
    void TearDown() override {
        Runner.reset();
        Game.reset();
    }

    // One frame each 1/60 s of wall time, as a window's frames come. A late frame is not made up for by a
    // burst of frames: the game's time falls behind, as a window's clamped steps make it, while the sound
    // plays on on the device's clock (a burst would squeeze a fade the game moves frame by frame).
    void Frames(double seconds) {
        const int frames = static_cast<int>(seconds / Engine::HeadlessRunner::FrameSeconds);
        for (int frame = 0; frame < frames; ++frame) {
            const Clock::time_point before = Clock::now();
            Runner->StepFrame();
            if (!MusicFrom.has_value() && AnySourcePlays())
                MusicFrom = MixerTime();
            // The first frames build the boot screen and make its theme before any sound is queued.
            if (GameSeconds > 0.5)
                LongestFrame =
                    std::max(LongestFrame, std::chrono::duration<double>(Clock::now() - before).count());
            GameSeconds += Engine::HeadlessRunner::FrameSeconds;
            _next = std::max(_next + std::chrono::microseconds(
                                         static_cast<int64_t>(Engine::HeadlessRunner::FrameSeconds * 1e6)),
                             Clock::now());
            std::this_thread::sleep_until(_next);
        }
    }
    // The game thread does nothing for that long, as in a scene load far slower than any the game makes.
    void Stall(double seconds) {
        StallFrom = MixerTime();
        const Clock::time_point before = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        StallSeconds = std::chrono::duration<double>(Clock::now() - before).count();
        _next = Clock::now();
    }
    double MixerTime() { return Game->Service<Engine::AudioSystem>().GetMixerTime(); }
    bool AnySourcePlays() {
        const auto sources = Game->Service<Engine::AudioSystem>().GetSources();
        return std::any_of(sources.begin(), sources.end(),
                           [](const Engine::AudioSource* source) { return source->IsPlaying(); });
    }
    void Tap(const std::vector<std::string>& path) {
        Engine::Input::Device().Press(0, ScreenOfControl(path));
        Frames(0.05);
        Engine::Input::Device().Release(0);
        Frames(0.3);
    }
    void DragTo(Engine::Vector2& finger, const Engine::Vector3& target) {
        const Engine::Vector2 from = finger;
        const Engine::Vector2 to = ScreenOfWorld(target);
        for (int step = 1; step <= 30; ++step) {
            finger = from + (to - from) * (static_cast<float>(step) / 30);
            Engine::Input::Device().MoveTo(0, finger);
            Frames(Engine::HeadlessRunner::FrameSeconds);
        }
        Frames(0.3);
    }

    TempFolder Folder;
    std::string WavePath;
    double GameSeconds = 0.0;
    // Wall seconds of the slowest frame once the music plays (the scene change's load), and of the stall.
    double LongestFrame = 0.0;
    double StallSeconds = 0.0;
    double StallFrom = 0.0;
    // The mixer clock when the first sound was handed to the mix: where the recording's first sound is.
    std::optional<double> MusicFrom;
    std::unique_ptr<Engine::Runtime> Game;
    std::unique_ptr<Engine::HeadlessRunner> Runner;

private:
    Clock::time_point _next;
};

TEST_F(WaveRecording, TheMusicPlaysOnWithoutSilenceOrJumpsAcrossSceneSnapshotAndStepChanges) {
    if (!Game->Service<Engine::AudioSystem>().GetOutput().IsOpen())
        GTEST_SKIP() << "OpenAL's wave driver is not available here";
    ASSERT_TRUE(Game->Service<Engine::AudioSystem>().IsMixingAhead());
    Pello::PelloGame::Install(*Game);
    Pello::PelloGame::Boot(*Game);
    // The boot screen's menu theme, then the scene change to the game and its theme.
    for (int frame = 0;
         frame < 60 * 20 && !(GameManager::Exists() && GameManager::Instance().GetGameBeganStatus()); ++frame)
        Frames(Engine::HeadlessRunner::FrameSeconds);
    ASSERT_TRUE(GameManager::Instance().GetGameBeganStatus());
    const double gameBeganAt = MixerTime();
    // The music alone: effects have steps of their own (the splash is noise), and their presence is
    // checked where the mix is recorded frame by frame.
    Velto::Audio::SFXPlayer::Instance().SetMute(true);
    Frames(1.0);
    // Four times the margin a frame-driven stream starts with.
    Stall(1.0);
    Frames(1.0);
    // Two snapshot changes: to the pause snapshot and back. The pause fades the music out on purpose.
    const double pausedAt = MixerTime();
    Tap({"HUD", "PauseButton"});
    Frames(0.6);
    Tap({"PauseCard", "Card", "ResumeButton"});
    const double resumedAt = MixerTime();
    Frames(0.6);
    // A dip into the first bucket, then out along the lane to the zone and on to step two.
    const Engine::Vector3 hand = FindObject("Hand")->GetTransform().GetPosition();
    const Engine::Vector3 bucket = FindObject("PaintBucket1")->GetTransform().GetPosition();
    const Engine::Vector3 zone = FindObject("StepTwoZone")->GetTransform().GetPosition();
    Engine::Vector2 finger = ScreenOfWorld(hand);
    Engine::Input::Device().Press(0, finger);
    Frames(0.05);
    DragTo(finger, {bucket.x, hand.y, bucket.z});
    DragTo(finger, {bucket.x, hand.y, bucket.z - 1.4f});
    DragTo(finger, {zone.x, hand.y, bucket.z - 1.4f});
    Engine::Input::Device().Release(0);
    Frames(2.5);
    if (FindObject("StepTwoButton")->IsActiveInHierarchy())
        Tap({"HUD", "StepPanels", "Step1Panel", "StepTwoButton"});
    Frames(1.5);

    // What the themes themselves step by between two samples at full level: the mix of one theme at
    // most at full level moves by no more. A cut or a restart of a theme moves by about its amplitude,
    // several times as much; half as much again over the themes' own step leaves room for the
    // 16-bit rounding and the overlap of a theme's fade-out tail with the next one's start.
    auto& clips = Game->Service<Velto::Audio::ClipLibrary>();
    float clipStep = 0.0f;
    for (const char* name : {"music_menu", "music_game"})
        if (const Engine::AudioClip* clip = clips.Find(name))
            clipStep = std::max(clipStep, LargestStep(*clip));
    ASSERT_GT(clipStep, 0.0f);
    const float threshold = 1.5f * clipStep;
    ASSERT_TRUE(MusicFrom.has_value());
    TearDown();
    RecordProperty("longest_frame_s", std::to_string(LongestFrame));
    RecordProperty("stall_s", std::to_string(StallSeconds));

    const Recording heard = ReadWave(WavePath);
    ASSERT_EQ(heard.Rate, 44100);
    ASSERT_GT(heard.Left.size(), static_cast<size_t>(44100 * 8)) << "the run was recorded";
    const auto sounding = [](float sample) { return sample != 0.0f; };
    const auto first = std::find_if(heard.Left.begin(), heard.Left.end(), sounding);
    const auto last = std::find_if(heard.Left.rbegin(), heard.Left.rend(), sounding).base();
    ASSERT_LT(first, last);
    // The stream runs on the mixer clock, which is the device's: the first sound is where the mix took
    // the menu theme in, and every moment lies as much later as the mixer clock moved on. The pause's
    // silence, with the snapshot's fades either side, is by design and not judged.
    const auto sampleAt = [&](double mixerSeconds) {
        return static_cast<size_t>(first - heard.Left.begin()) +
               static_cast<size_t>(std::max(mixerSeconds - *MusicFrom, 0.0) * heard.Rate);
    };
    const size_t pauseFrom = sampleAt(pausedAt - 0.1);
    const size_t pauseTo = sampleAt(resumedAt + 0.6);
    size_t longestSilence = 0;
    size_t run = 0;
    float largestJump = 0.0f;
    double jumpAt = 0.0;
    double silenceAt = 0.0;
    for (auto it = first; it != last; ++it) {
        const auto index = static_cast<size_t>(it - heard.Left.begin());
        const bool judged = index < pauseFrom || index > pauseTo;
        run = *it == 0.0f && judged ? run + 1 : 0;
        if (run > longestSilence) {
            longestSilence = run;
            silenceAt = static_cast<double>(index) / heard.Rate;
        }
        if (it != first && std::abs(*it - *(it - 1)) > largestJump) {
            largestJump = std::abs(*it - *(it - 1));
            jumpAt = static_cast<double>(it - heard.Left.begin()) / heard.Rate;
        }
    }
    const double silenceMs = 1000.0 * static_cast<double>(longestSilence) / heard.Rate;
    RecordProperty("longest_silence_ms", std::to_string(silenceMs));
    RecordProperty("largest_jump", std::to_string(largestJump));
    RecordProperty("jump_threshold", std::to_string(threshold));
    std::printf(
        "heard %.2f s: longest silence inside the music %.2f ms at %.3f s (pause %.2f-%.2f s), largest jump "
        "%.4f at %.3f s (threshold %.4f); game began at %.2f s, stalled %.2f s from %.2f s, slowest frame "
        "%.3f s\n",
        static_cast<double>(last - first) / heard.Rate, silenceMs, silenceAt,
        static_cast<double>(pauseFrom) / heard.Rate, static_cast<double>(pauseTo) / heard.Rate, largestJump,
        jumpAt, threshold, static_cast<double>(sampleAt(gameBeganAt)) / heard.Rate, StallSeconds,
        static_cast<double>(sampleAt(StallFrom)) / heard.Rate, LongestFrame);
    if (const char* keep = std::getenv("PELLO_KEEP_RECORDING"))
        std::filesystem::copy_file(WavePath, keep, std::filesystem::copy_options::overwrite_existing);
    EXPECT_LE(silenceMs, 5.0);
    EXPECT_LE(largestJump, threshold);
}

} // namespace
