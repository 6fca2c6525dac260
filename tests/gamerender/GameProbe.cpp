/*
 * Looks up the running game's objects by name and answers questions about the hand, the buckets
 * and the progress of the level. Most lookups go through FindInGame, and the hand's position feeds
 * both distance checks. Lookups that a test depends on record a failure and still return null, so
 * callers must check the pointer before using it.
 */
#include "GameProbe.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <optional>

#include "autoplay/AutoplayBot.hpp"
#include "data/DataManager.hpp"
#include "game/GameManager.hpp"
#include "paint/Hand.hpp"
#include "paint/PaintBucket.hpp"
#include "paint/PaintManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Objects.hpp"
#include "platform/Runtime.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Transform.hpp"
#include "platform/paint/PaintableTexture.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Camera.hpp"
#include "scenes/GameScene.hpp"

namespace GameProbe {

bool GameBegan() {
    // Each manager's existence is tested before its instance is asked for. The hand and camera are
    // required too, because without them HandPosition falls back to the origin and no world point
    // can be projected.
    return GameManager::Exists() && GameManager::Instance().GetGameBeganStatus() && PaintManager::Exists() &&
           Engine::FindFirstObjectOfType<Hand>() != nullptr && Engine::Camera::Main() != nullptr;
}

bool Lifted() {
    return PaintManager::Exists() && PaintManager::Instance().GetLiftStatus();
}

bool OnScreen(const char* control) {
    return AutoplayBot::ControlPoint(control).has_value();
}

Engine::GameObject* FindInGame(const std::vector<std::string>& path) {
    Engine::Scene* scene = Engine::Runtime::Current().Scenes().GetSceneByName(Pello::GameScene::Name);
    // An empty path gives null here, before front() could be called on it; after that, the first
    // name not found ends the loop with null.
    Engine::GameObject* object = scene != nullptr && !path.empty() ? scene->Find(path.front()) : nullptr;
    for (size_t i = 1; i < path.size() && object != nullptr; ++i)
        object = object->FindChild(path[i]);
    return object;
}

Engine::PaintableTexture* HandPaint() {
    Engine::GameObject* model = FindInGame({"Hand", "HandModel"});
    Engine::PaintableTexture* paint =
        model != nullptr ? model->GetComponent<Engine::PaintableTexture>() : nullptr;
    // A non-fatal check, since GoogleTest's fatal ones need a function that returns void.
    EXPECT_NE(paint, nullptr) << "the hand has no paint layer";
    return paint;
}

PaintBucket* FirstBucket() {
    const Velto::Data::GameData& data = Velto::Data::DataManager::Instance().Data();
    const Velto::Data::Level* level = data.GetLevelData(GameManager::Instance().GetCurrentGameLevel());
    EXPECT_TRUE(level != nullptr && !level->PaintColors.empty());
    const std::optional<Engine::Color> first = data.GetPaintColor(level->PaintColors.front());
    EXPECT_TRUE(first.has_value());
    PaintBucket* found = nullptr;
    // Tries PaintBucket1, PaintBucket2 and so on until a number is missing, so a gap in the
    // numbering ends the search. An object without the component is passed over.
    for (int i = 1; found == nullptr && FindInGame({"PaintBucket" + std::to_string(i)}) != nullptr; ++i) {
        PaintBucket* bucket = FindInGame({"PaintBucket" + std::to_string(i)})->GetComponent<PaintBucket>();
        // Colours are compared exactly, with no tolerance, and the lowest-numbered match wins.
        if (bucket != nullptr && first.has_value() && bucket->GetActiveColor() == *first)
            found = bucket;
    }
    EXPECT_NE(found, nullptr) << "no bucket holds the level's first colour";
    return found;
}

Engine::Collider* BucketPaint(PaintBucket& bucket) {
    Engine::GameObject* paint = bucket.GetGameObject().FindChild("PaintTrigger");
    Engine::Collider* trigger = paint != nullptr ? paint->GetComponent<Engine::Collider>() : nullptr;
    EXPECT_NE(trigger, nullptr) << bucket.GetGameObject().GetName() << " has no paint volume";
    return trigger;
}

Engine::Vector3 HandPosition() {
    const Hand* hand = Engine::FindFirstObjectOfType<Hand>();
    return hand != nullptr ? hand->GetTransform().GetPosition() : Engine::Vector3(0.0f);
}

bool HandOver(const Engine::Collider& area) {
    const Engine::Vector3 point = HandPosition();
    const Engine::Bounds bounds = area.GetBounds();
    // Height is ignored and the edges count as inside. The bounds are an axis-aligned box, so a
    // turned collider has a wider footprint here than its real shape.
    return point.x >= bounds.Min().x && point.x <= bounds.Max().x && point.z >= bounds.Min().z &&
           point.z <= bounds.Max().z;
}

bool HandNear(const Engine::Vector3& point, float distance) {
    const Engine::Vector3 hand = HandPosition();
    // The second component holds z, so height is left out: a hand at (3, 5, 4) is 5 units from the
    // origin.
    return glm::length(Engine::Vector2(hand.x - point.x, hand.z - point.z)) <= distance;
}

Engine::Vector2 StepToward(Engine::Vector2 from, Engine::Vector2 goal, float speed) {
    const Engine::Vector2 toGoal = goal - from;
    const float distance = glm::length(toGoal);
    // Landing on the goal once it is within one step prevents overshoot, and avoids dividing by
    // zero when already there. From (0, 0) to (30, 40) at speed 10 the distance is 50, so the step
    // is (6, 8).
    return distance <= speed ? goal : from + toGoal * (speed / distance);
}

} // namespace GameProbe
