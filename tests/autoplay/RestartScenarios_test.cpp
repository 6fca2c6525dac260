// Restart pressed at every moment of a level, then the restarted attempt played to its end through the
// touch path: the new attempt begins in step one and nothing of the abandoned one runs, pays, reports or
// shows afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "GameStart.hpp"
#include "TempFolder.hpp"
#include "audio/ClipLibrary.hpp"
#include "audio/SFXPlayer.hpp"
#include "autoplay/AutoplayBot.hpp"
#include "core/LevelAttempt.hpp"
#include "data/DataManager.hpp"
#include "game/GameManager.hpp"
#include "paint/PaintManager.hpp"
#include "paint/TapAndHold.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeadlessRunner.hpp"
#include "platform/Runtime.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/services/SdkEventLog.hpp"
#include "platform/ui/Text.hpp"
#include "player/Profile.hpp"
#include "ui/Step3UI.hpp"
#include "ui/UIManager.hpp"

namespace {

using Step = AutoplayBot::Step;

// One row of the table below. A moment is taken the first time Holds answers true, and the two
// flags change how the restart is made and what the bot is expected to report in that frame.
struct RestartMoment {
    const char* Name;
    std::function<bool(const AutoplayBot&)> Holds;
    // The retry button is hidden or covered then: the press comes from the control's operation.
    bool ByOperation = false;
    // The level has been won already (Victory): the restart sets up the next level.
    bool AfterWin = false;
};

// Looks only in the active scene and gives null when the name is not there. Active() accepts that
// null, while the direct uses in the test need the object to exist.
Engine::GameObject* FindNamed(const char* name) {
    return Engine::Runtime::Current().Scenes().GetActiveScene()->Find(name);
}
bool Active(const char* name) {
    Engine::GameObject* object = FindNamed(name);
    return object != nullptr && object->IsActiveInHierarchy();
}
bool PrintShown() {
    Engine::GameObject* printed = FindNamed("PrintedHand");
    // The renderer's switch is what counts as shown, not whether the object is active. A
    // PrintedHand that is found must carry a Renderer, since it is used unchecked.
    return printed != nullptr && printed->GetComponent<Engine::Renderer>()->IsEnabled();
}
bool Lifted() {
    return PaintManager::Instance().GetLiftStatus();
}
const Step3UI* Panel() {
    return Engine::FindFirstObjectOfType<Step3UI>();
}
// One-shot sources ringing the reveal's success chime.
int ChimesPlaying() {
    int playing = 0;
    const Velto::Data::GameData& data = Velto::Data::DataManager::Instance().Data();
    auto& clips = Engine::Runtime::Current().Service<Velto::Audio::ClipLibrary>();
    // A source counts when it is playing the very clip object the library holds for PuzzleSuccess;
    // the pointers are compared. Empty slots and sources without a clip are skipped.
    for (const Engine::AudioSource* source : Velto::Audio::SFXPlayer::Instance().GetOneShotSources())
        if (source != nullptr && source->IsPlaying() && source->GetClip() != nullptr &&
            clips.Get(data.GetAudioClip(SoundType::PuzzleSuccess)) == source->GetClip())
            ++playing;
    return playing;
}
// A profile with no soft entry reads as 0, so a first payment still shows as a plain difference.
int32_t Soft() {
    for (const auto& state : Velto::Player::Profile::Instance().State().WalletState.Currencies)
        if (state.Type == Velto::Currency::CurrencyType::Soft)
            return state.Amount;
    return 0;
}

// Listed in the order a level passes through them. Each condition must come true while the bot
// plays the first level, or its row fails with "never came".
const RestartMoment RestartMoments[] = {
    {"step one, dipping",
     [](const AutoplayBot& bot) {
         return bot.CurrentStep() == Step::StepOne && bot.CurrentReport().Dipped > 0;
     }},
    {"step one, NEXT shown", [](const AutoplayBot&) { return Active("StepTwoButton"); }},
    {"camera flight",
     [](const AutoplayBot& bot) {
         // The bot stays in this step after the button has gone, so the flight is told by three
         // more signs: no button, no hold area yet, and more than 40 frames in the step.
         return bot.CurrentStep() == Step::StepTwoButton && !Active("StepTwoButton") &&
                Engine::FindFirstObjectOfType<TapAndHold>() == nullptr && bot.FramesInStep() > 40;
     }},
    {"lay-down",
     [](const AutoplayBot& bot) {
         return bot.CurrentStep() == Step::StepTwo && bot.FramesInStep() > 10 && !PrintShown();
     }},
    {"print", [](const AutoplayBot&) { return PrintShown() && !Lifted(); }},
    {"lift", [](const AutoplayBot& bot) { return bot.CurrentStep() == Step::StepThree && Lifted(); }},
    {"reveal and confetti",
     [](const AutoplayBot& bot) {
         // More than 150 frames is over 2.5 seconds into step three, and the missing panel keeps
         // the moment ahead of the likes count.
         return bot.CurrentStep() == Step::StepThree && bot.FramesInStep() > 150 && Panel() == nullptr;
     }},
    {"likes count",
     [](const AutoplayBot&) { return Panel() != nullptr && Panel()->GetLikeCurrentValue() > 0; }},
    {"payout",
     [](const AutoplayBot&) {
         // Money has begun to count but the button that ends the step is not up, so the restart
         // falls in the middle of the payout.
         return Panel() != nullptr && Panel()->GetMoneyCurrentValue() > 0 && !Active("NextDayButton");
     }},
    {"win screen counting", [](const AutoplayBot& bot) { return bot.CurrentStep() == Step::WinScreen; },
     true},
    {"win screen shown", [](const AutoplayBot&) { return Active("ContinueButton"); }, true},
    {"level-end delay",
     [](const AutoplayBot& bot) { return bot.CurrentStep() == Step::NextLevel && bot.FramesInStep() > 5; },
     true, true},
};

// Lets gtest print the row's name instead of its raw bytes. It has to stay in the namespace of
// RestartMoment to be found.
void PrintTo(const RestartMoment& moment, std::ostream* out) {
    *out << moment.Name;
}

class RestartScenarios : public ::testing::TestWithParam<RestartMoment> {
protected:
    // Reads the log file anew at each call and counts the social SDK's events of that name. A line
    // lacking either field simply does not match. A log that cannot be read fails the test but
    // returns 0, so the later checks still run.
    int Count(const char* name) const {
        auto read = Engine::Sdk::SdkEventLog::Read(_folder / Engine::Sdk::SdkEventLog::FileName);
        EXPECT_TRUE(read.Ok()) << read.Error();
        if (!read.HasValue())
            return 0;
        const auto& lines = read.Value();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
            return line.value("sdk", "") == "social" && line.value("name", "") == name;
        }));
    }
    // gtest builds a new fixture for each row, so no moment sees another's save or event log. The
    // game is local to the test body and is gone before this folder is.
    TempFolder _folder;
};

TEST_P(RestartScenarios, TheRestartedAttemptStartsCleanAndOnlyWhatItPlaysCounts) {
    const RestartMoment& moment = GetParam();
    std::unique_ptr<Engine::Runtime> game = StartGame(5, _folder.Path());
    Engine::HeadlessRunner runner(*game);
    bool restarted = false;
    uint32_t oldAttempt = 0;
    int started = 0, completed = 0;
    int32_t softAtRestart = 0;
    // What the game showed the moment the restart was pressed.
    const auto note = [&] {
        // Needs a current attempt, as the pointer is not checked. The counts are taken as
        // baselines because the log already holds the events of the abandoned attempt.
        oldAttempt = GameManager::Instance().GetAttempt()->GetNumber();
        started = Count("Level Started");
        completed = Count("Level Completed");
        softAtRestart = Soft();
    };
    AutoplayBot::Options options;
    options.TakeMultiplyOnce = false;
    options.RestartWhen = [&](const AutoplayBot& bot) {
        // Once the restart has been made, this answers false for good, so the new attempt passing
        // through the same moment is not restarted again.
        if (restarted || !moment.Holds(bot))
            return false;
        restarted = true;
        // Must come before the restart on either path: RestartLevel may already change the attempt
        // number and the log, and the baselines would then include the new attempt.
        note();
        if (!moment.ByOperation)
            return true;
        // The operation is called directly and false is returned, so the bot does not press the
        // button as well.
        Velto::UI::UIManager::Instance().RestartLevel();
        return false;
    };
    AutoplayBot bot(*game, options);

    // Up to the moment, then a frame for the press to land. After the win the restart goes straight on
    // to the next level, so the won level is told then; the next one is the attempt played.
    int frames = 0;
    while (!restarted && frames++ < 60 * 120) {
        const bool told = bot.BeforeFrame().has_value();
        // BeforeFrame asks RestartWhen, so restarted can turn true within the call just made. In
        // that frame a report is expected if the level was already won; in each earlier frame none
        // is.
        ASSERT_EQ(told, restarted && moment.AfterWin) << "only the won level is told, at the restart";
        runner.StepFrame();
    }
    ASSERT_TRUE(restarted) << moment.Name << " never came";
    // Here the frame runs first and the bot is asked after it, so the restart made in the loop
    // above gets its frames to land before the screen is examined.
    for (int frame = 0; frame < 2; ++frame) {
        runner.StepFrame();
        EXPECT_FALSE(bot.BeforeFrame().has_value());
    }

    ASSERT_NE(GameManager::Instance().GetAttempt()->GetNumber(), oldAttempt) << "the press landed";
    EXPECT_EQ(ChimesPlaying(), 0) << "the abandoned reveal's chime stopped with it";
    EXPECT_TRUE(Active("Step1Panel") && !Active("Step2Panel") && !Active("Step3Panel")) << "step one";
    EXPECT_TRUE(Active("Step1Circle") &&
                FindNamed("Step1Circle")->FindChild("Selected")->IsActiveInHierarchy());
    for (const char* circle : {"Step1Circle", "Step2Circle", "Step3Circle"}) {
        EXPECT_FALSE(FindNamed(circle)->FindChild("Completed")->IsActiveInHierarchy()) << circle;
        // Made a std::string so that the text is compared; == on two char pointers would compare
        // addresses.
        if (std::string(circle) != "Step1Circle") {
            EXPECT_FALSE(FindNamed(circle)->FindChild("Selected")->IsActiveInHierarchy()) << circle;
        }
    }
    // The days played so far, counted from 1, on the pill and the caption.
    const std::string day =
        std::to_string(Velto::Player::Profile::Instance().State().Stats.AdditiveGameLevel + 1);
    // With 0 days in the profile the pill reads "1" and the caption "DAY 1".
    EXPECT_EQ(FindNamed("LevelNumber")->GetComponent<Engine::Text>()->GetText(), day);
    EXPECT_EQ(FindNamed("DayNumber")->GetComponent<Engine::Text>()->GetText(), "DAY " + day);
    // Exactly one more start than at the press: none would mean the new attempt was not announced,
    // two that it was set up twice.
    EXPECT_EQ(Count("Level Started"), started + 1);

    std::optional<LevelReport> played;
    const auto playFor = [&](double seconds) {
        // Stops as soon as a report arrives, since the next call to BeforeFrame would overwrite it
        // with an empty one.
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !played; ++frame) {
            played = bot.BeforeFrame();
            runner.StepFrame();
        }
    };
    for (double at : {1.0, 5.0}) {
        // playFor takes a length, not a moment: 60 frames bring the test to 1 second, and 240 more
        // to 5 seconds.
        playFor(at == 1.0 ? 1.0 : 4.0);
        SCOPED_TRACE(std::string(moment.Name) + ", " + std::to_string(at) + " s after the restart");
        // These checks count on the new attempt still being short of step three after five
        // seconds. A faster bot would bring up its own panel, coins and completion and fail them.
        EXPECT_FALSE(Active("Step3Panel"));
        EXPECT_FALSE(Active("NextDayButton"));
        EXPECT_FALSE(Active("ContinueButton"));
        EXPECT_FALSE(Active("SideConfetti"));
        EXPECT_FALSE(Active("Sparks"));
        EXPECT_EQ(Velto::UI::UIManager::Instance().GetCurrentMenu(), nullptr) << "no win screen";
        EXPECT_FALSE(FindNamed("TapToReveal")->GetComponent<Engine::Text>()->IsEnabled());
        EXPECT_EQ(Count("Level Completed"), completed) << "no completion of a level not played";
        EXPECT_EQ(Soft(), softAtRestart) << "nothing paid for the abandoned attempt";
        EXPECT_EQ(Count("Level Started"), started + 1);
    }

    // The frame count carries on from the first loop. If the restart came after 1200 frames, 34800
    // of the 36000 are left here; the frames run by playFor are not counted.
    while (!played && frames++ < 60 * 600) {
        played = bot.BeforeFrame();
        runner.StepFrame();
    }
    ASSERT_TRUE(played.has_value()) << "the restarted attempt was played to its end";
    const Velto::Data::GameData& data = Velto::Data::DataManager::Instance().Data();
    // The reward is looked up by the level named in the report, so it does not depend on where the
    // profile stands by now. Both lookups must succeed, as they are dereferenced unchecked.
    const int32_t reward = *data.GetVictoryReward(data.GetLevelData(played->Level)->VictoryRewardType);
    // With, say, 40 coins from step three and a reward of 100, the wallet must have grown by
    // exactly 140; anything more was paid for the abandoned attempt.
    EXPECT_EQ(Soft() - softAtRestart, played->StepThreeCoins + reward)
        << "the wallet moved by what the played attempt paid";
    // The played attempt completed once; the next level has been set up.
    EXPECT_EQ(Count("Level Completed"), completed + 1);
    // One start belongs to the restarted attempt and one to the level after it, set up by the
    // frame that ran after the report.
    EXPECT_EQ(Count("Level Started"), started + 2);
    game->Quit();
}

INSTANTIATE_TEST_SUITE_P(EveryMoment, RestartScenarios, ::testing::ValuesIn(RestartMoments),
                         [](const ::testing::TestParamInfo<RestartMoment>& info) {
                             // gtest takes only letters, digits and underscores in a test name, so
                             // each other character becomes an underscore: "step one, dipping"
                             // turns into "step_one__dipping". Names must still differ after that.
                             std::string name = info.param.Name;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

} // namespace
