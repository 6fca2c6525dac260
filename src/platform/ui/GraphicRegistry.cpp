#include "platform/ui/GraphicRegistry.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"

namespace Engine {

GraphicRegistry& GraphicRegistry::Current() {
    return Runtime::Current().Service<GraphicRegistry>();
}

void GraphicRegistry::Register(Graphic& graphic) {
    Ref<Graphic> ref(graphic);
    if (std::find(_graphics.begin(), _graphics.end(), ref) == _graphics.end())
        _graphics.push_back(ref);
}

void GraphicRegistry::Unregister(Graphic& graphic) {
    std::erase_if(_graphics,
                  [&](const Ref<Graphic>& entry) { return entry.Get() == &graphic || entry.IsAbsent(); });
}

std::vector<int> GraphicRegistry::HierarchyKey(const Graphic& graphic) const {
    std::vector<int> key;
    const GameObject& object = graphic.GetGameObject();
    for (const GameObject* current = &object; current != nullptr; current = current->GetParent())
        key.push_back(current->GetTransform().GetSiblingIndex());
    key.push_back(SceneIndex(object));
    std::reverse(key.begin(), key.end());
    return key;
}

int GraphicRegistry::SceneIndex(const GameObject& object) const {
    int sceneIndex = 0;
    const SceneManager& scenes = _runtime.Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i)
        if (&scenes.GetSceneAt(i) == object.GetScene())
            sceneIndex = i;
    return sceneIndex;
}

// Below the scene the keys are compared without building them: up to the nearest common ancestor, where
// the branches' sibling indices decide, or a descendant comes after its ancestor. Sorting the canvases
// compares keys many times a frame, and built keys would allocate at every comparison.
int GraphicRegistry::CompareBranches(const Graphic& a, const Graphic& b) const {
    const GameObject& objectA = a.GetGameObject();
    const GameObject& objectB = b.GetGameObject();
    auto depth = [](const GameObject& object) {
        int levels = 0;
        for (const GameObject* parent = object.GetParent(); parent != nullptr; parent = parent->GetParent())
            ++levels;
        return levels;
    };
    const int depthA = depth(objectA), depthB = depth(objectB);
    const GameObject* branchA = &objectA;
    const GameObject* branchB = &objectB;
    for (int level = depthA; level > depthB; --level)
        branchA = branchA->GetParent();
    for (int level = depthB; level > depthA; --level)
        branchB = branchB->GetParent();
    if (branchA == branchB)
        return depthA - depthB;
    while (branchA->GetParent() != branchB->GetParent()) {
        branchA = branchA->GetParent();
        branchB = branchB->GetParent();
    }
    const int siblingA = branchA->GetTransform().GetSiblingIndex();
    const int siblingB = branchB->GetTransform().GetSiblingIndex();
    if (siblingA != siblingB)
        return siblingA < siblingB ? -1 : 1;
    // Roots of two scenes that share a place in the load order (one is no longer listed) may share an
    // index too; the whole keys then decide, as for any other pair.
    const std::vector<int> keyA = HierarchyKey(a), keyB = HierarchyKey(b);
    return keyA < keyB ? -1 : keyB < keyA ? 1 : 0;
}

int GraphicRegistry::SortOrderOf(const Graphic& graphic) {
    const Canvas* canvas = graphic.GetCanvas();
    return canvas != nullptr ? canvas->EffectiveSortOrder() : 0;
}

bool GraphicRegistry::DrawsOver(const Graphic& a, const Graphic& b) const {
    const int orderA = SortOrderOf(a), orderB = SortOrderOf(b);
    if (orderA != orderB)
        return orderA > orderB;
    const int sceneA = SceneIndex(a.GetGameObject()), sceneB = SceneIndex(b.GetGameObject());
    if (sceneA != sceneB)
        return sceneA > sceneB;
    return CompareBranches(a, b) > 0;
}

std::vector<Graphic*> GraphicRegistry::InDrawOrder() const {
    std::vector<Graphic*> visible;
    InDrawOrder(visible);
    return visible;
}

void GraphicRegistry::InDrawOrder(std::vector<Graphic*>& visible) const {
    // The same order as DrawsOver, back to front; ties keep the order of enabling.
    _sort.Sort(_runtime.Scenes(), _graphics, visible);
}

} // namespace Engine
