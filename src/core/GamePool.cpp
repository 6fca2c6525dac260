#include "core/GamePool.hpp"

#include "platform/GameObject.hpp"
#include "platform/Objects.hpp"

namespace Velto::Pool {

using Engine::GameObject;
using Engine::Ref;

GamePool::GamePool(Engine::Vector3 outOfWorldVector) : _outOfWorldVector(outOfWorldVector) {}

void GamePool::OnSingletonAwake() {
    _pools.clear();
    GetTransform().SetPosition(_outOfWorldVector);
    GetGameObject().SetName("[GAME POOL]");
}

GameObject* GamePool::Get(const Ref<GameObject>& go, int poolSize) {
    GameObject* original = go.Get();
    if (original == nullptr)
        return nullptr;
    std::unique_ptr<ObjectPool>& pool = _pools[original->GetName()];
    if (pool == nullptr)
        pool = std::make_unique<ObjectPool>(poolSize, [this, go] { return MakeCopy(go); });
    // A free copy may have been destroyed behind the pool's back: it is dropped and the next one taken.
    // Once the free list is used up the factory's answer is final, so a template whose copies destroy
    // themselves cannot keep this loop going.
    for (int attempts = pool->FreeCount() + 1; attempts > 0; --attempts) {
        Ref<GameObject> item = pool->Get();
        GameObject* object = item.Get();
        if (object != nullptr && !object->IsMarkedForDestroy()) {
            object->GetTransform().SetParent(nullptr, false);
            object->SetActive(true);
            return object;
        }
        if (item.WasSet())
            pool->Forget(item);
    }
    return nullptr;
}

void GamePool::Free(const Ref<GameObject>& go) {
    GameObject* object = go.Get();
    if (object == nullptr)
        return;
    auto found = _pools.find(object->GetName());
    if (found != _pools.end()) {
        bool wasUsed = found->second->Free(go);
        Stow(*object);
        if (wasUsed)
            return;
    }
    Engine::Destroy(object);
}

Ref<GameObject> GamePool::MakeCopy(const Ref<GameObject>& original) {
    GameObject* source = original.Get();
    if (source == nullptr)
        return nullptr;
    GameObject& copy = Engine::Instantiate(*source);
    copy.SetName(source->GetName());
    Stow(copy);
    return copy;
}

// Free copies wait inactive under the pool's object, at its position.
void GamePool::Stow(GameObject& object) {
    object.SetActive(false);
    object.GetTransform().SetParent(&GetTransform(), false);
    object.GetTransform().SetLocalPosition(Engine::Vector3(0));
}

} // namespace Velto::Pool
