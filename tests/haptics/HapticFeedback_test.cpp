/*
 * Checks that haptic requests reach the platform in the right form, by reading back what the local
 * device services recorded. HapticFeedbackManager goes through the Java bridge: Init fetches the
 * vibrator service and Trigger then sends it a duration, so Init has to come first. The iOS
 * implementation is driven directly and hands a kind to the haptic plugin instead. The bridge
 * keeps a running list of calls, which the tests compare by position, by count or after clearing
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "haptics/AndroidHapticFeedbackImp.hpp"
#include "haptics/HapticFeedbackManager.hpp"
#include "haptics/IOSHapticFeedbackImpl.hpp"
#include "platform/services/DeviceServices.hpp"
#include "platform/services/LocalHapticPlugin.hpp"
#include "platform/services/LocalJavaBridge.hpp"

using Engine::HapticKind;
using Engine::JavaLong;
using Engine::JavaValue;
using Engine::LocalJavaBridge;
using Engine::LogLevel;

class HapticFeedbackTest : public EngineTest {
protected:
    // The cast is unchecked, so it holds only while the current device services carry a
    // LocalJavaBridge.
    LocalJavaBridge& Bridge() {
        return static_cast<LocalJavaBridge&>(Engine::DeviceServices::Current().JavaBridge());
    }
};

TEST_F(HapticFeedbackTest, InitLooksUpTheVibratorAndEachTriggerSendsOneBoxedLong) {
    HapticFeedbackManager manager;
    manager.Init();
    manager.Trigger(HapticFeedbackType::ImpactMedium);
    manager.Trigger(HapticFeedbackType::ImpactMedium);

    const auto& calls = Bridge().Calls();
    // Three lookups from Init plus one call per Trigger make 3 + 2 = 5, so the second Trigger
    // reuses the vibrator instead of looking it up again.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].Kind, "FindClass");
    EXPECT_EQ(calls[0].Target, Engine::Android::PlayerClass);
    EXPECT_EQ(calls[1].Kind, "GetStaticObjectField");
    EXPECT_EQ(calls[1].Member, "currentActivity");
    EXPECT_EQ(calls[2].Kind, "CallObjectMethod");
    EXPECT_EQ(calls[2].Target, "activity");
    EXPECT_EQ(calls[2].Member, "getSystemService");
    EXPECT_EQ(calls[2].Args, std::vector<JavaValue>{std::string("vibrator")});
    for (size_t i = 3; i < 5; ++i) {
        EXPECT_EQ(calls[i].Kind, "CallVoidMethod");
        EXPECT_EQ(calls[i].Target, "vibrator");
        EXPECT_EQ(calls[i].Member, "vibrate");
        EXPECT_EQ(calls[i].Args, std::vector<JavaValue>{JavaLong{50}});
    }
    for (const auto& call : calls)
        EXPECT_TRUE(call.Succeeded) << call.Kind << " " << call.Member;
    EXPECT_EQ(Logs.Count(LogLevel::Error), 0);
}

TEST_F(HapticFeedbackTest, EachTypeVibratesForItsLength) {
    struct Case {
        HapticFeedbackType Type;
        std::vector<int64_t> Sent;
    };
    const std::vector<Case> cases = {
        {HapticFeedbackType::SelectionChange, {10}},
        {HapticFeedbackType::ImpactLight, {30}},
        {HapticFeedbackType::ImpactMedium, {50}},
        {HapticFeedbackType::ImpactHeavy, {80}},
        {HapticFeedbackType::Success, {100}},
        {HapticFeedbackType::Warning, {120}},
        {HapticFeedbackType::Failure, {150}},
        // Nothing reaches the device at all.
        {HapticFeedbackType::None, {}},
        // Outside the enumeration: the request still goes out, for no time.
        {static_cast<HapticFeedbackType>(8), {0}},
        {static_cast<HapticFeedbackType>(-1), {0}},
    };
    HapticFeedbackManager manager;
    manager.Init();
    for (const Case& c : cases) {
        // Drops the lookups made by Init and the previous case's call, so both checks below belong
        // to this type alone.
        Bridge().ClearCalls();
        manager.Trigger(c.Type);
        EXPECT_EQ(Bridge().Vibrations(), c.Sent) << static_cast<int>(c.Type);
        // Counts calls of every kind: a type that sends one duration makes exactly one call, and
        // None makes none, not even a lookup.
        EXPECT_EQ(Bridge().Calls().size(), c.Sent.size()) << static_cast<int>(c.Type);
    }
}

TEST_F(HapticFeedbackTest, TriggerBeforeInitIsDroppedWithAnError) {
    HapticFeedbackManager manager;
    manager.Trigger(HapticFeedbackType::Success);
    // Neither the constructor nor the dropped request touches the bridge; the lookup is left to
    // Init.
    EXPECT_TRUE(Bridge().Calls().empty());
    EXPECT_EQ(Logs.Count(LogLevel::Error, "Trigger before Init"), 1);
}

TEST_F(HapticFeedbackTest, ADeviceWithoutAVibratorLogsInsteadOfVibrating) {
    // Set before Init, because that is where the vibrator is fetched.
    Bridge().SetVibratorAvailable(false);
    HapticFeedbackManager manager;
    manager.Init();
    manager.Trigger(HapticFeedbackType::Failure);
    EXPECT_TRUE(Bridge().Vibrations().empty());
    EXPECT_GE(Logs.Count(LogLevel::Error, "vibrate"), 1);
}

TEST_F(HapticFeedbackTest, TheIosPathHandsThePluginTheKindOfTheSameName) {
    auto& plugin = static_cast<Engine::LocalHapticPlugin&>(Engine::DeviceServices::Current().HapticPlugin());
    IOSHapticFeedbackImpl ios;
    ios.Init();
    ios.Trigger(HapticFeedbackType::SelectionChange);
    ios.Trigger(HapticFeedbackType::Warning);
    ios.Trigger(HapticFeedbackType::None);
    EXPECT_EQ(plugin.Triggered(),
              (std::vector<HapticKind>{HapticKind::SelectionChange, HapticKind::Warning, HapticKind::None}));

    // A value with no name has nothing to convert to.
    ios.Trigger(static_cast<HapticFeedbackType>(12));
    // Still the three from before: None was passed on as a kind here, while 12 was logged and held
    // back.
    EXPECT_EQ(plugin.Triggered().size(), 3u);
    EXPECT_EQ(Logs.Count(LogLevel::Error, "12"), 1);
    // The Android path is not touched.
    EXPECT_TRUE(Bridge().Calls().empty());
}
