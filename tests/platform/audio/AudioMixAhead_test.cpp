// The audio thread feeding a device: a stand-in device plays only when the test says so, so what the mix
// holds is decided by the device's clock the test moves, never by how fast the machine runs. Waits are
// for the thread to have topped the device up, bounded only so a fault fails instead of hanging.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "NeedsThreads.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeadlessRunner.hpp"
#include "platform/Log.hpp"
#include "platform/Objects.hpp"
#include "platform/Runtime.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixThread.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"

using namespace Engine;

namespace {

constexpr int Rate = 44100;
const int LeadFrames = static_cast<int>(AudioMixThread::LeadSeconds * Rate);

// What a stand-in device was given; outlives the device, which the audio system owns and may replace.
struct DeviceLog {
    std::mutex Mutex;
    std::condition_variable Changed;
    std::vector<float> Heard;
    int Submitted = 0;
    int Played = 0;
    // Plays as fast as it is fed, to keep the audio thread mixing all the time.
    bool FreeRunning = false;
    float Peak = 0.0f;
    bool Connected = true;
    bool AskedSinceGone = false;
};

class SteppedDevice final : public IAudioOutput {
public:
    explicit SteppedDevice(std::shared_ptr<DeviceLog> log) : _log(std::move(log)) {}
    bool IsOpen() const override { return true; }
    int GetSampleRate() const override { return Rate; }
    std::string Describe() const override { return "stepped device"; }
    bool BeginMixingAhead() override { return true; }
    void Submit(const float* stereo, int frames) override {
        std::lock_guard lock(_log->Mutex);
        if (!_log->FreeRunning)
            _log->Heard.insert(_log->Heard.end(), stereo, stereo + frames * 2);
        for (int i = 0; i < frames * 2; ++i)
            _log->Peak = std::isfinite(stereo[i]) ? std::max(_log->Peak, std::abs(stereo[i])) : 1e9f;
        _log->Submitted += frames;
        _log->Changed.notify_all();
    }
    int QueuedFrames() override {
        std::lock_guard lock(_log->Mutex);
        if (_log->FreeRunning)
            _log->Played = _log->Submitted;
        return _log->Submitted - _log->Played;
    }
    bool IsConnected() override {
        std::lock_guard lock(_log->Mutex);
        _log->AskedSinceGone = !_log->Connected;
        _log->Changed.notify_all();
        return _log->Connected;
    }

private:
    std::shared_ptr<DeviceLog> _log;
};

class AudioMixAheadTest : public ::testing::Test {
protected:
    void SetUp() override {
        PELLO_NEEDS_THREADS();
        Settings settings;
        settings.OpenSoundDevice = false;
        settings.MixSoundOnItsOwnThread = true;
        Game = std::make_unique<Runtime>(settings);
        Runner = std::make_unique<HeadlessRunner>(*Game);
        Audio = &Game->Service<AudioSystem>();
        Audio->SetOutput(std::make_unique<SteppedDevice>(Device));
    }
    void TearDown() override {
        Runner.reset();
        Game.reset();
    }
    using Settings = Runtime::Settings;

    // The device plays frames of its queue; returns once the audio thread has topped it up again.
    void Play(int frames) {
        std::unique_lock lock(Device->Mutex);
        Device->Played = std::min(Device->Played + frames, Device->Submitted);
        ASSERT_TRUE(Device->Changed.wait_for(lock, std::chrono::seconds(20), [&] {
            return Device->Submitted - Device->Played >= LeadFrames;
        })) << "the audio thread stopped feeding the device";
    }
    // Returns once the audio thread has mixed more since the call.
    void WaitForMix() {
        std::unique_lock lock(Device->Mutex);
        const int before = Device->Submitted;
        ASSERT_TRUE(Device->Changed.wait_for(lock, std::chrono::seconds(20), [&] {
            return Device->Submitted > before;
        })) << "the audio thread stopped mixing";
    }
    void PlaySeconds(double seconds) {
        for (int played = 0; played < static_cast<int>(seconds * Rate); played += Rate / 100)
            Play(Rate / 100);
    }
    std::vector<float> Heard() {
        std::lock_guard lock(Device->Mutex);
        return Device->Heard;
    }
    AudioSource& MakeSource(const AudioClip& clip) {
        auto& source = GameObject::Create("source").AddComponent<AudioSource>();
        source.SetClip(const_cast<AudioClip*>(&clip));
        return source;
    }
    // A looping source handed to the mix and heard for a moment.
    AudioSource& PlayLooping(const AudioClip& clip) {
        AudioSource& source = MakeSource(clip);
        source.Loop = true;
        source.Play();
        Runner->StepFrame();
        PlaySeconds(0.2);
        return source;
    }
    static std::unique_ptr<AudioClip> Constant(double seconds, float level) {
        return AudioClip::Create("constant", 1, Rate,
                                 std::vector<float>(static_cast<size_t>(seconds * Rate), level));
    }

    LogCapture Logs;
    std::shared_ptr<DeviceLog> Device = std::make_shared<DeviceLog>();
    std::unique_ptr<Runtime> Game;
    std::unique_ptr<HeadlessRunner> Runner;
    AudioSystem* Audio = nullptr;
};

// The left channel from the first frame that sounds.
std::vector<float> FromFirstSound(const std::vector<float>& stereo) {
    std::vector<float> left;
    for (size_t i = 0; i < stereo.size(); i += 2)
        if (!left.empty() || stereo[i] != 0.0f)
            left.push_back(stereo[i]);
    return left;
}

TEST_F(AudioMixAheadTest, TheDevicePlaysOnThroughAStallOfTheFramesOnItsOwnClock) {
    ASSERT_TRUE(Audio->IsMixingAhead());
    auto clip = Constant(3.0, 0.5f);
    AudioSource& source = MakeSource(*clip);
    source.Play();
    Runner->StepFrame();

    // Two seconds of the device playing and not one frame of the game: the sound goes on.
    PlaySeconds(2.0);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.GetTime(), 2.0, 0.1) << "the source follows the device's clock";
    EXPECT_NEAR(Audio->GetMixerTime(), 2.0, 0.1);
    const std::vector<float> stalled = FromFirstSound(Heard());
    ASSERT_GT(stalled.size(), static_cast<size_t>(Rate * 19 / 10));
    EXPECT_TRUE(std::all_of(stalled.begin(), stalled.end(), [](float s) { return s == 0.5f; }))
        << "every frame mixed during the stall holds the clip";

    // Frames without the device playing do not move the sound on: the frames' time is not its time.
    const double before = source.GetTime();
    Runner->RunSeconds(0.5);
    EXPECT_NEAR(source.GetTime(), before, 0.01);

    // Past the clip's end, on the device's clock alone, the voice ends and the mix falls silent.
    PlaySeconds(1.2);
    EXPECT_FALSE(source.IsPlaying());
    const std::vector<float> all = FromFirstSound(Heard());
    const size_t clipEnd = static_cast<size_t>(3.0 * Rate);
    ASSERT_GT(all.size(), clipEnd + Rate / 10);
    EXPECT_EQ(all[clipEnd - 1], 0.5f);
    EXPECT_EQ(all[clipEnd + 1], 0.0f);
}

TEST_F(AudioMixAheadTest, VolumeChangesAndStopsReachTheMixAsGlidesFromTheNextFrame) {
    auto clip = Constant(5.0, 0.5f);
    AudioSource& source = PlayLooping(*clip);

    source.SetVolume(0.5f);
    Runner->StepFrame();
    PlaySeconds(0.2);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying()) << "stopped at once for the game";
    PlaySeconds(0.2);

    const std::vector<float> heard = FromFirstSound(Heard());
    float largestStep = 0.0f;
    for (size_t i = 1; i < heard.size(); ++i)
        largestStep = std::max(largestStep, std::abs(heard[i] - heard[i - 1]));
    // Half the level over a block of about 5 ms, then to silence over the 5 ms of a cut's fade.
    EXPECT_LT(largestStep, 0.5f / 100);
    EXPECT_TRUE(std::find(heard.begin(), heard.end(), 0.25f) != heard.end()) << "the half volume was heard";
    EXPECT_EQ(heard.back(), 0.0f) << "the stop was heard";
}

TEST_F(AudioMixAheadTest, ADeviceThatGoesLeavesTheGamePlayingSilentlyOnItsFrames) {
    auto clip = Constant(3.0, 0.5f);
    AudioSource& source = MakeSource(*clip);
    source.Play();
    Runner->StepFrame();
    PlaySeconds(0.5);
    {
        std::unique_lock lock(Device->Mutex);
        Device->Connected = false;
        ASSERT_TRUE(
            Device->Changed.wait_for(lock, std::chrono::seconds(20), [&] { return Device->AskedSinceGone; }));
    }
    // The thread has seen the device go; the next frames notice it has stopped.
    ASSERT_TRUE(Runner->RunUntil(
        [&] {
            std::this_thread::yield();
            return !Audio->IsMixingAhead();
        },
        60 * 600));
    EXPECT_FALSE(Audio->GetOutput().IsOpen());
    EXPECT_TRUE(Logs.Contains(LogLevel::Warning, "stepped device has gone; playing silently"));
    const double before = source.GetTime();
    Runner->RunSeconds(1.0);
    EXPECT_NEAR(source.GetTime(), before + 1.0, 1.0 / 60) << "the frames move the sound on again";
}

TEST_F(AudioMixAheadTest, AReplacedDeviceIsNoLongerFedOnceTheReplacementIsIn) {
    auto clip = Constant(3.0, 0.5f);
    AudioSource& source = PlayLooping(*clip);

    auto second = std::make_shared<DeviceLog>();
    Audio->SetOutput(std::make_unique<SteppedDevice>(second));
    int fedFirst = 0;
    {
        std::lock_guard lock(Device->Mutex);
        fedFirst = Device->Submitted;
        Device->Played = Device->Submitted;
    }
    std::swap(Device, second);
    Runner->StepFrame();
    PlaySeconds(0.2);
    EXPECT_EQ(second->Submitted, fedFirst) << "the first device's thread had ended";
    const std::vector<float> heard = FromFirstSound(Heard());
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), 0.5f) << "the source plays on through the new device";

    Audio->SetOutput(nullptr);
    EXPECT_FALSE(Audio->IsMixingAhead());
    const double before = source.GetTime();
    Runner->RunSeconds(0.5);
    EXPECT_NEAR(source.GetTime(), std::fmod(before + 0.5, 3.0), 1.0 / 60);
}

// The game changes everything the mix reads while the thread mixes as fast as it can: sources made and
// destroyed, clips destroyed while they sound, every operation on a source. The sanitizer builds watch
// the memory; the mix itself must stay within what its sources can add up to: the steady loop at 0.225 at
// most, a passing sound at 0.25 with a one-shot at 0.125 over it, and the last round's fading tails.
TEST_F(AudioMixAheadTest, TheGameChangesSourcesAndClipsWhileTheThreadMixes) {
    {
        std::lock_guard lock(Device->Mutex);
        Device->FreeRunning = true;
    }
    auto music = Constant(0.3, 0.25f);
    AudioSource& steady = MakeSource(*music);
    steady.Loop = true;
    steady.Play();
    for (int round = 0; round < 120; ++round) {
        auto shortClip = Constant(0.05, 0.25f);
        AudioSource& passing = MakeSource(*shortClip);
        passing.Play();
        passing.PlayOneShot(music.get(), 0.5f);
        steady.SetVolume(static_cast<float>(round % 10) / 10.0f);
        steady.SetTime(0.1);
        if (round % 3 == 0)
            steady.Pause();
        else
            steady.UnPause();
        EXPECT_GE(steady.GetTime(), 0.0);
        Runner->StepFrame();
        WaitForMix();
        shortClip.reset();
        Runner->StepFrame();
        WaitForMix();
        EXPECT_EQ(passing.GetTime(), 0.0) << "a destroyed clip ends the voice that played it";
        if (round % 2 == 0)
            Destroy(&passing.GetGameObject());
        else
            passing.Stop();
    }
    steady.UnPause();
    Runner->StepFrame();
    EXPECT_TRUE(steady.IsPlaying());
    Audio->SetOutput(nullptr);
    EXPECT_GT(Device->Peak, 0.0f);
    EXPECT_LE(Device->Peak, 1.0f);
}

} // namespace
