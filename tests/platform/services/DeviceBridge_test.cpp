#include <gtest/gtest.h>

#include "platform/services/RecentRecords.hpp"

#include "ServicesFixture.hpp"
#include "platform/services/LocalHapticPlugin.hpp"
#include "platform/services/LocalJavaBridge.hpp"

using namespace Engine;

namespace {

// The calls the game's Android haptics make: the activity and its vibrator once, then one vibrate each.
JavaObject LookUpVibrator(IJavaBridge& bridge) {
    JavaClass player = bridge.FindClass(Android::PlayerClass);
    JavaObject activity = bridge.GetStaticObjectField(player, Android::CurrentActivityField);
    return bridge.CallObjectMethod(activity, "getSystemService", {std::string("vibrator")});
}

} // namespace

class DeviceBridgeTest : public ServicesTest {};

// A running game vibrates at every level; the stand-ins keep the latest calls only, so memory stays flat.
TEST_F(DeviceBridgeTest, TheStandInsKeepTheLatestRecordsOnly) {
    auto& bridge = static_cast<LocalJavaBridge&>(Services().JavaBridge());
    LocalHapticPlugin plugin;
    constexpr int64_t asked = 20000;
    // Each round makes four bridge calls, three for the lookup and one to vibrate, so the call
    // list is pushed to its bound much sooner than the vibration list.
    for (int64_t i = 0; i < asked; ++i) {
        JavaObject vibrator = LookUpVibrator(bridge);
        bridge.CallVoidMethod(vibrator, "vibrate", {JavaLong{i}});
        plugin.Trigger(static_cast<HapticKind>(i % 3));
    }
    // The size is checked as a range, which leaves a list free to drop old records in batches
    // instead of one per call.
    EXPECT_GE(bridge.Vibrations().size(), KeptRecords);
    EXPECT_LE(bridge.Vibrations().size(), 2 * KeptRecords);
    EXPECT_EQ(bridge.Vibrations().back(), asked - 1);
    // The lengths are the loop counter, so this shows that the kept records are the unbroken tail:
    // with 5000 kept, the first must be 15000 and the last 19999.
    EXPECT_EQ(bridge.Vibrations().front(), asked - static_cast<int64_t>(bridge.Vibrations().size()));
    EXPECT_LE(bridge.Calls().size(), 2 * KeptRecords);
    EXPECT_EQ(bridge.Calls().back().Args, std::vector<JavaValue>{JavaLong{asked - 1}});
    EXPECT_LE(plugin.Triggered().size(), 2 * KeptRecords);
    EXPECT_EQ(plugin.Triggered().back(), static_cast<HapticKind>((asked - 1) % 3));
    EXPECT_EQ(LookUpVibrator(bridge).Id, LookUpVibrator(bridge).Id) << "the one vibrator, not a new object";
}

TEST_F(DeviceBridgeTest, TheLocalBridgeRecordsTheVibratePath) {
    auto& bridge = static_cast<LocalJavaBridge&>(Services().JavaBridge());
    JavaObject vibrator = LookUpVibrator(bridge);
    ASSERT_FALSE(vibrator.IsNull());
    EXPECT_TRUE(bridge.CallVoidMethod(vibrator, "vibrate", {JavaLong{50}}));
    // A length of zero is still a valid call and must be recorded like the other.
    EXPECT_TRUE(bridge.CallVoidMethod(vibrator, "vibrate", {JavaLong{0}}));

    EXPECT_EQ(bridge.Vibrations(), (std::vector<int64_t>{50, 0}));
    const auto& calls = bridge.Calls();
    // Three lookup calls and two vibrates make five; the indexes below rely on that order.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].Kind, "FindClass");
    EXPECT_EQ(calls[0].Target, Android::PlayerClass);
    EXPECT_EQ(calls[1].Member, "currentActivity");
    EXPECT_EQ(calls[2].Target, "activity");
    EXPECT_EQ(calls[2].Member, "getSystemService");
    EXPECT_EQ(calls[2].Args, std::vector<JavaValue>{std::string("vibrator")});
    EXPECT_EQ(calls[3].Target, "vibrator");
    EXPECT_EQ(calls[3].Args, std::vector<JavaValue>{JavaLong{50}});
    for (const auto& call : calls)
        EXPECT_TRUE(call.Succeeded) << call.Kind;
}

TEST_F(DeviceBridgeTest, CallsThatTheAndroidRuntimeWouldRefuseFailWithoutVibrating) {
    struct Case {
        const char* Label;
        std::function<void(LocalJavaBridge&)> Setup;
        std::vector<JavaValue> VibrateArgs;
        // Text the error log must contain: the member at which the chain of calls breaks.
        const char* Logged;
    };
    const std::vector<Case> cases = {
        {"no running activity",
         [](LocalJavaBridge& b) { b.SetActivityRunning(false); },
         {JavaLong{30}},
         "currentActivity"},
        {"no vibrator service",
         [](LocalJavaBridge& b) { b.SetVibratorAvailable(false); },
         {JavaLong{30}},
         "getSystemService"},
        // vibrate takes a boxed long; an int is a different method signature.
        {"length not boxed as a long", [](LocalJavaBridge&) {}, {JavaInt{30}}, "vibrate"},
        {"no argument", [](LocalJavaBridge&) {}, {}, "vibrate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        // A new bridge for each case keeps a switched-off activity or vibrator from reaching the
        // next one.
        LocalJavaBridge bridge;
        c.Setup(bridge);
        // Without this, an error logged by an earlier case could satisfy the check below.
        Logs.Clear();
        JavaObject vibrator = LookUpVibrator(bridge);
        // In the first two cases the lookup has already failed, and its result is passed on
        // unchecked, so vibrate has to refuse it as well.
        EXPECT_FALSE(bridge.CallVoidMethod(vibrator, "vibrate", c.VibrateArgs));
        EXPECT_TRUE(bridge.Vibrations().empty());
        EXPECT_TRUE(Logs.Contains(LogLevel::Error, c.Logged));
    }
    LocalJavaBridge bridge;
    EXPECT_TRUE(bridge.FindClass("org.example.Missing").IsNull());
}

TEST_F(DeviceBridgeTest, TheHapticsPluginInstanceIsTheRuntimesAndRecordsEachTrigger) {
    IHapticPlugin::Instance().Trigger(HapticKind::ImpactHeavy);
    IHapticPlugin::Instance().Trigger(HapticKind::ImpactHeavy);
    // A number with no named kind is still recorded as it came, along with a warning that holds
    // the number.
    IHapticPlugin::Instance().Trigger(static_cast<HapticKind>(42));
    auto& plugin = static_cast<LocalHapticPlugin&>(IHapticPlugin::Instance());
    EXPECT_EQ(plugin.Triggered(), (std::vector<HapticKind>{HapticKind::ImpactHeavy, HapticKind::ImpactHeavy,
                                                           static_cast<HapticKind>(42)}));
    EXPECT_TRUE(Logs.Contains(LogLevel::Warning, "42"));

    // A test's own plugin takes the slot.
    auto& mine = Services().Install(std::make_unique<LocalHapticPlugin>());
    IHapticPlugin::Instance().Trigger(HapticKind::Success);
    // One record alone shows that the new plugin did not take over the three earlier triggers.
    EXPECT_EQ(mine.Triggered(), std::vector<HapticKind>{HapticKind::Success});
}

TEST(HapticKindNames, MatchTheKindsOneToOne) {
    for (size_t i = 0; i < HapticKindNames.size(); ++i) {
        // A kind's number is also its index in the table, so a kind inserted in the middle of one
        // must go in the same place in the other.
        EXPECT_EQ(static_cast<size_t>(HapticKindNames[i].Kind), i);
        EXPECT_EQ(NameOf(HapticKindNames[i].Kind), HapticKindNames[i].Name);
    }
    EXPECT_FALSE(NameOf(static_cast<HapticKind>(8)).has_value());
}
