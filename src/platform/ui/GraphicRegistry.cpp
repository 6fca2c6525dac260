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
    int sceneIndex = 0;
    const SceneManager& scenes = _runtime.Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i)
        if (&scenes.GetSceneAt(i) == object.GetScene())
            sceneIndex = i;
    key.push_back(sceneIndex);
    std::reverse(key.begin(), key.end());
    return key;
}

bool GraphicRegistry::DrawsOver(const Graphic& a, const Graphic& b) const {
    Canvas* canvasA = a.GetCanvas();
    Canvas* canvasB = b.GetCanvas();
    int orderA = canvasA != nullptr ? canvasA->EffectiveSortOrder() : 0;
    int orderB = canvasB != nullptr ? canvasB->EffectiveSortOrder() : 0;
    if (orderA != orderB)
        return orderA > orderB;
    return HierarchyKey(a) > HierarchyKey(b);
}

std::vector<Graphic*> GraphicRegistry::InDrawOrder() const {
    std::vector<Graphic*> visible;
    for (const Ref<Graphic>& ref : _graphics)
        if (Graphic* graphic = ref.Get();
            graphic != nullptr && !graphic->IsGoingAway() && graphic->IsVisible())
            visible.push_back(graphic);
    std::stable_sort(visible.begin(), visible.end(),
                     [this](const Graphic* a, const Graphic* b) { return DrawsOver(*b, *a); });
    return visible;
}

} // namespace Engine
