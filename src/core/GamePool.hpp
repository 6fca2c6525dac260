// The scene-wide pool of scene objects: one pool of inactive copies per template, keyed by the template's
// name, kept under the pool's own object out of the playing area.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "core/ManagedPool.hpp"
#include "core/SingletonBehaviour.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"

namespace Velto::Pool {

class GamePool : public Core::SingletonBehaviour<GamePool> {
public:
    // Copies made when a template's pool is created by its first request.
    static constexpr int DefaultPoolSize = 3;

    explicit GamePool(Engine::Vector3 outOfWorldVector = Engine::Vector3(-1000, -1000, -1000));

    // An active copy of the template at the root of the scene (at the world origin until the caller
    // moves it), or none for an absent template. Templates that share a name share one pool, so the
    // first template requested under a name makes the copies for all of them.
    Engine::GameObject* Get(const Engine::Ref<Engine::GameObject>& go, int poolSize = DefaultPoolSize);
    // Returns a copy this pool handed out; destroys anything else (an absent object, a name with no pool,
    // an object the pool did not hand out).
    void Free(const Engine::Ref<Engine::GameObject>& go);

protected:
    void OnSingletonAwake() override;

private:
    using ObjectPool = ManagedPool<Engine::Ref<Engine::GameObject>>;

    Engine::Ref<Engine::GameObject> MakeCopy(const Engine::Ref<Engine::GameObject>& original);
    void Stow(Engine::GameObject& object);

    std::unordered_map<std::string, std::unique_ptr<ObjectPool>> _pools;
    // World position of the pool's object, away from the playing area (world units). Scene data.
    Engine::Vector3 _outOfWorldVector;
};

} // namespace Velto::Pool
