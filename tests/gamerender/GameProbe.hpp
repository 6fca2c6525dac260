// What the tests read of the running game: its objects by name, the hand, its paint layer and the
// buckets, and whether a step has been reached; all of the current runtime.
#pragma once

#include <string>
#include <vector>

#include "platform/Math.hpp"

namespace Engine {
class Collider;
class GameObject;
class PaintableTexture;
} // namespace Engine

class PaintBucket;

namespace GameProbe {

// An object of the game scene: the first name anywhere in it, each further name below the last.
Engine::GameObject* FindInGame(const std::vector<std::string>& path);
// The paint layer the hand shows; nullptr (and a test failure) when the scene has none.
Engine::PaintableTexture* HandPaint();
// The bucket the level deals its first colour to; nullptr (and a test failure) when none holds it.
PaintBucket* FirstBucket();
// The trigger volume of the bucket's paint; nullptr (and a test failure) when it has none.
Engine::Collider* BucketPaint(PaintBucket& bucket);
// World position of the hand (the origin when there is none).
Engine::Vector3 HandPosition();
// The hand is over the volume's footprint on the table.
bool HandOver(const Engine::Collider& area);
// Within `distance` world units of the point, on the table plane.
bool HandNear(const Engine::Vector3& point, float distance);

// The first level is set up and playable: the game began, the hand and the main camera are there.
bool GameBegan();
// The print hand has been lifted off the canvas: the print is done.
bool Lifted();
// The named control is active on a canvas.
bool OnScreen(const char* control);

// A finger's next point on its way to a goal, moving at most `speed` (any unit) per step.
Engine::Vector2 StepToward(Engine::Vector2 from, Engine::Vector2 goal, float speed);

} // namespace GameProbe
