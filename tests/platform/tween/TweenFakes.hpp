// Small stand-ins for the things tweens drive in the game: something with an opacity and a rigid body.
#pragma once

#include <vector>

#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/tween/IAlphaTarget.hpp"

class FakeSprite final : public Engine::Component, public Engine::IAlphaTarget {
public:
    float GetAlpha() const override { return Alpha; }
    void SetAlpha(float alpha) override { Alpha = alpha; }
    float Alpha = 0;
};

// Records every kinematic move, the way a body moved by a tween would receive them.
class FakeBody final : public Engine::Component {
public:
    Engine::Vector3 GetPosition() const { return Position; }
    void MovePosition(const Engine::Vector3& position) {
        Position = position;
        Moves.push_back(position);
    }
    Engine::Vector3 Position{0};
    std::vector<Engine::Vector3> Moves;
};
