// The UI pass's sort of the visible graphics, back to front, run every frame. Each object at or above a
// graphic is looked at once per sort, not once per graphic under it: its canvas, whether a canvas above it
// is switched off, its canvas's sort order, its parent and sibling index. Those objects are then numbered
// in hierarchy order (scene, then depth first in sibling order) and the graphics sorted on two numbers,
// so no comparison walks the tree. The lists it keeps are reused: a frame allocates nothing once they
// have grown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Ref.hpp"

namespace Engine {

class Canvas;
class GameObject;
class Graphic;
class SceneManager;

class DrawOrderSort {
public:
    // The visible graphics among these (absent ones are skipped), by their canvas's sort order, then by
    // scene load order and hierarchy order (an ancestor before its descendants), then in list order.
    void Sort(const SceneManager& scenes, const std::vector<Ref<Graphic>>& graphics,
              std::vector<Graphic*>& visible);

private:
    // What the sort knows of one object.
    struct Node {
        const Engine::Canvas* Nearest; // nearest canvas at or above the object; none outside every canvas
        bool CanvasOff;                // a switched-off canvas at or above the object
        int SortOrder;                 // of Nearest, as it draws
        uint32_t Parent;               // NoParent for a scene root
        int Scene;                     // load-order index of the object's scene
        int Sibling;
        uint32_t Rank; // in hierarchy order among the sort's objects
    };
    static constexpr uint32_t NoParent = UINT32_MAX;
    struct Entry {
        Graphic* Item;
        int SortOrder;
        uint32_t Node;
        uint32_t Rank;
        size_t Place;
    };
    // Open addressing from object to node, emptied between sorts by a new stamp.
    struct Slot {
        const GameObject* Object = nullptr;
        uint32_t Stamp = 0;
        uint32_t Node = 0;
    };

    uint32_t NodeOf(const SceneManager& scenes, const GameObject& object);
    uint32_t AddNode(const SceneManager& scenes, const GameObject& object, const Node* parent);
    Slot& SlotOf(const GameObject& object);
    void Grow();
    // Numbers every node in hierarchy order.
    void RankNodes();

    std::vector<Node> _nodes;
    // Node indices ordered by parent, then place among the siblings; the children of one parent are
    // one run of it, starting at _firstChild of the parent.
    std::vector<uint32_t> _byParent;
    std::vector<uint32_t> _firstChild;
    std::vector<uint32_t> _childCount;
    std::vector<Entry> _entries;
    std::vector<const GameObject*> _climb;
    std::vector<uint32_t> _stack;
    std::vector<Slot> _slots;
    uint32_t _stamp = 0;
    size_t _used = 0;
};

} // namespace Engine
