// A sound device that fails while the game plays: OpenAL's wave-file driver writing to a file that takes
// nothing (the full device) loses its device on its first write, as an unplugged card or an ended sound
// server would. The audio thread stops feeding it, and the game plays on silently on its frames; nothing
// hangs. The driver plays in real time, so the frames are paced by the wall clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeadlessRunner.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"

namespace {

TEST(DeviceLoss, ADeviceThatFailsMidRunLeavesTheGamePlayingSilently) {
    TempFolder folder;
    const std::string conf = folder.Path() + "/alsoft.conf";
    std::ofstream(conf) << "[general]\nfrequency = 44100\nchannels = stereo\nsample-type = int16\n"
                           "[wave]\nfile = /dev/full\n";
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    Engine::LogCapture logs;
    Engine::Runtime::Settings settings;
    settings.PersistentDataPath = folder.Path();
    settings.MixSoundOnItsOwnThread = true;
    Engine::Runtime game(settings);
    Engine::HeadlessRunner runner(game);
    auto& audio = game.Service<Engine::AudioSystem>();
    if (!audio.GetOutput().IsOpen())
        GTEST_SKIP() << "OpenAL's wave driver is not available here";
    ASSERT_TRUE(audio.IsMixingAhead());

    auto clip = Engine::AudioClip::Create("tone", 1, 44100, std::vector<float>(44100 * 30, 0.25f));
    auto& source = Engine::GameObject::Create("music").AddComponent<Engine::AudioSource>();
    source.SetClip(clip.get());
    source.Play();
    // Ten seconds of frames at most: the first write fails within the driver's first period.
    int frames = 0;
    for (; frames < 600 && audio.IsMixingAhead(); ++frames) {
        runner.StepFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    ASSERT_FALSE(audio.IsMixingAhead()) << "the device never failed";
    EXPECT_FALSE(audio.GetOutput().IsOpen());
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "has gone; playing silently"));
    EXPECT_TRUE(source.IsPlaying());
    const double before = source.GetTime();
    runner.RunSeconds(1.0);
    EXPECT_NEAR(source.GetTime(), before + 1.0, 1.0 / 60) << "the frames move the sound on";
}

} // namespace
