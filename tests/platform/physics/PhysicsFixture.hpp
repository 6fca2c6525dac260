// Test scenes for physics: named layers, a notice recorder and quick ways to place bodies and zones.
#pragma once

#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/Objects.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/LayerMask.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

// Writes every notice as "enter A", "exit A", "hit A", "unhit A" (A: the other object's name).
class NoticeRecorder : public Engine::MonoBehaviour {
public:
    void OnTriggerEnter(Engine::Collider& other) override {
        Write("enter " + other.GetGameObject().GetName());
    }
    void OnTriggerExit(Engine::Collider& other) override { Write("exit " + other.GetGameObject().GetName()); }
    void OnCollisionEnter(const Engine::Collision& collision) override {
        Write("hit " + collision.GetGameObject().GetName());
        LastHit = collision;
    }
    void OnCollisionExit(const Engine::Collision& collision) override {
        Write("unhit " + collision.GetGameObject().GetName());
    }
    std::vector<std::string> Log;
    // Also receives every line, for recorders on objects that a test destroys.
    std::vector<std::string>* Outliving = nullptr;
    Engine::Collision LastHit;

private:
    void Write(const std::string& line) {
        Log.push_back(line);
        if (Outliving != nullptr)
            Outliving->push_back(line);
    }
};

class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() {
        Engine::LayerMask::SetLayerName(8, "Paint");
        Engine::LayerMask::SetLayerName(9, "Limit");
        Engine::LayerMask::SetLayerName(10, "SpeedReduction");
        World = &Runtime->Service<Engine::PhysicsWorld>();
    }

    // A free body without gravity carrying a small trigger ball, like the dragged hand.
    Engine::Rigidbody& MakeHand(const Engine::Vector3& at, float radius = 0.1f) {
        Engine::GameObject& hand = Engine::GameObject::Create("Hand");
        hand.GetTransform().SetPosition(at);
        auto& body = hand.AddComponent<Engine::Rigidbody>();
        body.UseGravity = false;
        body.AngularDrag = 0;
        hand.AddComponent<Engine::SphereCollider>(radius, true);
        HandNotices = &hand.AddComponent<NoticeRecorder>();
        return body;
    }

    Engine::GameObject& MakeZone(const std::string& name, const Engine::Vector3& center,
                                 const Engine::Vector3& size, bool trigger = true,
                                 const char* layer = "Default") {
        Engine::GameObject& zone = Engine::GameObject::Create(name);
        zone.GetTransform().SetPosition(center);
        zone.Layer = Engine::LayerMask::NameToLayer(layer);
        zone.AddComponent<Engine::BoxCollider>(size, trigger);
        return zone;
    }

    Engine::PhysicsWorld* World = nullptr;
    NoticeRecorder* HandNotices = nullptr;
};
