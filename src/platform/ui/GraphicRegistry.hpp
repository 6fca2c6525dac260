// Every enabled graphic of the runtime, so the event system can hit-test and the renderer can draw the
// canvases back to front without walking the scenes.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Ref.hpp"
#include "platform/Runtime.hpp"
#include "platform/ui/DrawOrderSort.hpp"

namespace Engine {

class GameObject;
class Graphic;

class GraphicRegistry : public RuntimeService {
public:
    explicit GraphicRegistry(Runtime& runtime) : _runtime(runtime) {}
    static GraphicRegistry& Current();

    void Register(Graphic& graphic);
    void Unregister(Graphic& graphic);
    // Enabled graphics in the order they were enabled; some may have gone since (absent references).
    const std::vector<Ref<Graphic>>& All() const { return _graphics; }

    // Visible graphics back to front: by their canvas's sort order, then in hierarchy order.
    std::vector<Graphic*> InDrawOrder() const;
    // The same into a list the caller keeps, so drawing every frame allocates nothing once it has grown.
    void InDrawOrder(std::vector<Graphic*>& visible) const;
    // Whether a is drawn over b.
    bool DrawsOver(const Graphic& a, const Graphic& b) const;

private:
    // Scene load order, then sibling indices from the root down: a longer key that starts with a shorter
    // one is a descendant, drawn after its ancestor.
    std::vector<int> HierarchyKey(const Graphic& graphic) const;
    // The hierarchy keys of two graphics of one scene compared below the scene: negative, zero or
    // positive as a's key is less than, equal to or greater than b's.
    int CompareBranches(const Graphic& a, const Graphic& b) const;
    int SceneIndex(const GameObject& object) const;
    static int SortOrderOf(const Graphic& graphic);

    Runtime& _runtime;
    std::vector<Ref<Graphic>> _graphics;
    // Reused by every sort.
    mutable DrawOrderSort _sort;
};

} // namespace Engine
