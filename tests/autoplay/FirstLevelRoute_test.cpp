// The first level shows a new player the way to step two: once the hand has dipped into the last of the
// level's colours, a pointer slides along a lane that passes in front of the unused buckets to the zone,
// and a finger that follows it reaches the zone without touching their paint.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameStart.hpp"
#include "TempFolder.hpp"
#include "data/DataManager.hpp"
#include "game/GameManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeadlessRunner.hpp"
#include "platform/Runtime.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Transform.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputDevice.hpp"
#include "platform/render/Camera.hpp"
#include "player/Profile.hpp"
#include "ui/RouteHint.hpp"

namespace {

Engine::GameObject* FindByName(const std::string& name) {
    Engine::GameObject* found = nullptr;
    Engine::Runtime::Current().Scenes().ForEachScene([&](Engine::Scene& scene) {
        if (found == nullptr)
            found = scene.Find(name);
    });
    return found;
}

Engine::Vector2 ScreenOf(const Engine::Vector3& world) {
    const Engine::Runtime& runtime = Engine::Runtime::Current();
    const Engine::Vector2 screen(static_cast<float>(runtime.ScreenWidth()),
                                 static_cast<float>(runtime.ScreenHeight()));
    const Engine::Vector3 pixel = Engine::Camera::Main()->WorldToScreenPoint(world, screen);
    return {pixel.x, pixel.y};
}

Engine::Vector3 HandAt() {
    return FindByName("Hand")->GetTransform().GetPosition();
}

// The finger slides from the hand's place to the point over the world target, a little each frame.
void DragTo(Engine::HeadlessRunner& runner, Engine::Vector2& finger, const Engine::Vector3& target,
            const std::function<void()>& eachFrame) {
    const Engine::Vector2 to = ScreenOf(target);
    const Engine::Vector2 from = finger;
    constexpr int Steps = 40;
    for (int step = 1; step <= Steps; ++step) {
        finger = from + (to - from) * (static_cast<float>(step) / Steps);
        Engine::Input::Device().MoveTo(0, finger);
        runner.StepFrame();
        eachFrame();
    }
    for (int settle = 0; settle < 20; ++settle) {
        runner.StepFrame();
        eachFrame();
    }
}

TEST(FirstLevelRoute, ThePointerShowsALanePastTheUnusedBucketsThatLeadsIntoTheZone) {
    TempFolder folder;
    std::unique_ptr<Engine::Runtime> game = StartGame(5, folder.Path());
    Engine::HeadlessRunner runner(*game);
    ASSERT_TRUE(runner.RunUntil(
        [] { return GameManager::Exists() && GameManager::Instance().GetGameBeganStatus(); }, 60 * 30));
    runner.RunSeconds(1.0);
    const Velto::Data::Level* level = Velto::Data::DataManager::Instance().Data().GetLevelData(
        Velto::Player::Profile::Instance().State().Stats.CurrentGameLevel);
    ASSERT_NE(level, nullptr);
    const size_t colours = level->PaintColors.size();
    std::vector<Engine::Vector3> buckets;
    for (int index = 1; Engine::GameObject* bucket = FindByName("PaintBucket" + std::to_string(index));
         ++index)
        buckets.push_back(bucket->GetTransform().GetPosition());
    ASSERT_LT(colours, buckets.size()) << "the first level leaves buckets unused";

    auto* hint = FindByName("HUD")->GetComponent<Velto::UI::RouteHint>();
    ASSERT_NE(hint, nullptr);
    Engine::GameObject* pointer = FindByName("RouteHint");
    EXPECT_FALSE(hint->IsShowing()) << "not before the colours are dipped";

    const float height = HandAt().y;
    Engine::Vector2 finger = ScreenOf(HandAt());
    Engine::Input::Device().Press(0, finger);
    runner.StepFrame();
    // Into each of the level's colours in turn, back out in front of the row between them.
    for (size_t index = 0; index < colours; ++index) {
        DragTo(runner, finger, {buckets[index].x, height, buckets[index].z}, [] {});
        if (index + 1 < colours)
            DragTo(runner, finger, {buckets[index].x, height, buckets[index].z - 1.4f}, [] {});
    }
    runner.RunSeconds(0.2);
    ASSERT_TRUE(hint->IsShowing()) << "after the last colour the way is shown";
    ASSERT_TRUE(pointer->IsActiveInHierarchy());
    const auto lane = hint->Lane();
    ASSERT_TRUE(lane);

    // The pointer slides from the lane's start towards its end.
    const Engine::Vector2 laneStart = ScreenOf(lane->first);
    const Engine::Vector2 laneEnd = ScreenOf(lane->second);
    EXPECT_GT(laneEnd.x, laneStart.x) << "the zone lies past the last bucket";

    // Following the lane with the finger never touches an unused bucket's paint (the hand's half-depth
    // and the paint's radius apart at the least), and ends in the zone.
    double closest = 1e9;
    auto watch = [&] {
        const Engine::Vector3 hand = HandAt();
        for (size_t index = colours; index < buckets.size(); ++index)
            closest = std::min(closest, static_cast<double>(std::hypot(hand.x - buckets[index].x,
                                                                       hand.z - buckets[index].z)));
    };
    DragTo(runner, finger, lane->first, watch);
    DragTo(runner, finger, lane->second, watch);
    Engine::Input::Device().Release(0);
    runner.StepFrame();
    EXPECT_GT(closest, 1.0) << "the hand kept clear of the white paint";
    EXPECT_FALSE(hint->IsShowing()) << "gone once the hand is in the zone";
    ASSERT_TRUE(runner.RunUntil([] { return FindByName("StepTwoButton")->IsActiveInHierarchy(); }, 60 * 4))
        << "the zone was reached: NEXT comes";
    game->Quit();
}

} // namespace
