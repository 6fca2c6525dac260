/*
 * Turns a list of graphics into the drawable ones, back to front, by giving each graphic it keeps
 * a sort order and a hierarchy rank before comparing. Sort starts a new stamp, which empties the
 * object table, and has NodeOf record each graphic's object and its ancestors, with AddNode
 * passing canvas state down from parent to child. RankNodes runs only once all objects are
 * recorded, since a late one could shift the ranks after it. These steps share the member lists,
 * so one sort must finish before the same instance starts another.
 */
#include "platform/ui/DrawOrderSort.hpp"

#include <algorithm>
#include <functional>

#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"

namespace Engine {

namespace {

// An object whose scene is not in the list gets 0, the same index as the first scene.
int SceneIndexOf(const SceneManager& scenes, const GameObject& object) {
    int sceneIndex = 0;
    for (int i = 0; i < scenes.SceneCount(); ++i)
        if (&scenes.GetSceneAt(i) == object.GetScene())
            sceneIndex = i;
    return sceneIndex;
}

// Aligned addresses end in the same zero bits, and multiplying keeps them zero. The shift brings
// mixed higher bits down to where SlotOf's mask reads.
size_t HashOf(const GameObject& object) {
    return std::hash<const GameObject*>{}(&object) * 0x9E3779B97F4A7C15ULL >> 16;
}

} // namespace

// Returns the object's own slot, or the free one where it belongs; the caller tells them apart by
// the stamp. Slots with an old stamp count as free. The mask needs a power-of-two table size, and
// the loop ends only because NodeOf keeps at least half the slots free.
DrawOrderSort::Slot& DrawOrderSort::SlotOf(const GameObject& object) {
    const size_t mask = _slots.size() - 1;
    for (size_t i = HashOf(object) & mask;; i = (i + 1) & mask) {
        Slot& slot = _slots[i];
        if (slot.Stamp != _stamp || slot.Object == &object)
            return slot;
    }
}

// Sizes go 64, 128, 256 and so on, which keeps SlotOf's mask valid. Entries are placed afresh
// because their position depends on the mask, so any Slot reference taken earlier is invalid
// afterwards.
void DrawOrderSort::Grow() {
    std::vector<Slot> old = std::move(_slots);
    _slots.assign(std::max<size_t>(64, old.size() * 2), Slot{});
    for (const Slot& slot : old)
        if (slot.Stamp == _stamp) {
            Slot& moved = SlotOf(*slot.Object);
            moved = slot;
        }
}

// The parent must already be in _nodes, with its own canvas state settled, because the child's
// state is derived from it. Under a canvas drawing at 5, a nested canvas with order 9 draws at 9
// if it overrides sorting and at 5 if not.
uint32_t DrawOrderSort::AddNode(const SceneManager& scenes, const GameObject& object, const Node* parent) {
    Node node{};
    object.ForEachComponent<Canvas>([&](const Canvas& canvas) {
        node.CanvasOff = node.CanvasOff || !canvas.IsEnabled();
        if (node.Nearest == nullptr)
            node.Nearest = &canvas;
    });
    if (parent != nullptr) {
        node.CanvasOff = node.CanvasOff || parent->CanvasOff;
        // A nested canvas draws with its parent canvas's order unless it overrides it.
        if (node.Nearest == nullptr)
            node.SortOrder = parent->SortOrder;
        else
            node.SortOrder = parent->Nearest == nullptr || node.Nearest->OverrideSorting
                                 ? node.Nearest->SortOrder
                                 : parent->SortOrder;
        if (node.Nearest == nullptr)
            node.Nearest = parent->Nearest;
    } else {
        node.SortOrder = node.Nearest != nullptr ? node.Nearest->SortOrder : 0;
    }
    // The index comes from the parent's position in _nodes, so it must be taken before push_back,
    // which may move the list and leave the pointer dangling.
    node.Parent = parent != nullptr ? static_cast<uint32_t>(parent - _nodes.data()) : NoParent;
    node.Scene = parent != nullptr ? parent->Scene : SceneIndexOf(scenes, object);
    node.Sibling = object.GetTransform().GetSiblingIndex();
    _nodes.push_back(node);
    return static_cast<uint32_t>(_nodes.size() - 1);
}

uint32_t DrawOrderSort::NodeOf(const SceneManager& scenes, const GameObject& object) {
    // Up to the first object already known (or past the root), then back down adding each.
    _climb.clear();
    const Node* known = nullptr;
    // Ancestors are always added before their descendants, so the first known object means that
    // everything above it is known too. For a second label under the same button, the climb stops
    // at the button and adds one node.
    for (const GameObject* at = &object; at != nullptr; at = at->GetParent()) {
        const Slot& slot = SlotOf(*at);
        if (slot.Stamp == _stamp) {
            known = &_nodes[slot.Node];
            break;
        }
        _climb.push_back(at);
    }
    uint32_t node = known != nullptr ? static_cast<uint32_t>(known - _nodes.data()) : 0;
    for (size_t i = _climb.size(); i-- > 0;) {
        // Growing at half full keeps probes short: with 64 slots, the 33rd object doubles the
        // table. It has to happen before SlotOf below, whose reference would not survive it.
        if ((_used + 1) * 2 > _slots.size())
            Grow();
        node = AddNode(scenes, *_climb[i], known != nullptr ? &_nodes[node] : nullptr);
        known = &_nodes[node];
        Slot& slot = SlotOf(*_climb[i]);
        slot = {_climb[i], _stamp, node};
        ++_used;
    }
    return node;
}

void DrawOrderSort::RankNodes() {
    const auto count = static_cast<uint32_t>(_nodes.size());
    _byParent.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        _byParent[i] = i;
    // Scene roots first (NoParent is the largest index, so it is turned into the smallest), in load order;
    // equal places keep the order the sort met the objects in.
    std::sort(_byParent.begin(), _byParent.end(), [this](uint32_t a, uint32_t b) {
        const Node& nodeA = _nodes[a];
        const Node& nodeB = _nodes[b];
        // Adding 1 wraps NoParent round to 0, while parent 0 becomes 1.
        const uint32_t parentA = nodeA.Parent + 1, parentB = nodeB.Parent + 1;
        if (parentA != parentB)
            return parentA < parentB;
        if (nodeA.Scene != nodeB.Scene)
            return nodeA.Scene < nodeB.Scene;
        if (nodeA.Sibling != nodeB.Sibling)
            return nodeA.Sibling < nodeB.Sibling;
        return a < b;
    });
    // Because _byParent is sorted by parent, the first position and a count describe all the
    // children of a node.
    _firstChild.assign(count, 0);
    _childCount.assign(count, 0);
    uint32_t roots = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t parent = _nodes[_byParent[i]].Parent;
        if (parent == NoParent) {
            ++roots;
        } else if (_childCount[parent]++ == 0) {
            _firstChild[parent] = i;
        }
    }
    // Depth first, each node before its children.
    uint32_t rank = 0;
    _stack.clear();
    // Pushed in reverse so that the first root is popped first; children below likewise. A root
    // with children A and B, where A has child C, is numbered root 0, A 1, C 2, B 3.
    for (uint32_t i = roots; i-- > 0;)
        _stack.push_back(_byParent[i]);
    while (!_stack.empty()) {
        const uint32_t node = _stack.back();
        _stack.pop_back();
        _nodes[node].Rank = rank++;
        for (uint32_t child = _childCount[node]; child-- > 0;)
            _stack.push_back(_byParent[_firstChild[node] + child]);
    }
}

void DrawOrderSort::Sort(const SceneManager& scenes, const std::vector<Ref<Graphic>>& graphics,
                         std::vector<Graphic*>& visible) {
    visible.clear();
    _entries.clear();
    _nodes.clear();
    _used = 0;
    // Raising the stamp makes all slots stale without touching them. Zero is the stamp of an empty
    // slot, so it must not become the current one.
    if (++_stamp == 0) {
        // Stamps have wrapped: every slot is emptied for real once.
        std::fill(_slots.begin(), _slots.end(), Slot{});
        _stamp = 1;
    }
    if (_slots.empty())
        Grow();
    for (size_t i = 0; i < graphics.size(); ++i) {
        Graphic* graphic = graphics[i].Get();
        if (graphic == nullptr || graphic->IsGoingAway() || !graphic->IsActiveAndEnabled())
            continue;
        const uint32_t node = NodeOf(scenes, graphic->GetGameObject());
        const Node& known = _nodes[node];
        // Outside every canvas, or under one switched off, a graphic is not drawn.
        if (known.Nearest == nullptr || known.CanvasOff)
            continue;
        // The rank is a placeholder until RankNodes has run. The place in the list is kept for
        // breaking ties.
        _entries.push_back({graphic, known.SortOrder, node, 0, i});
    }
    RankNodes();
    for (Entry& entry : _entries)
        entry.Rank = _nodes[entry.Node].Rank;
    // Ties keep the list's order, as a stable sort would, without its temporary buffer.
    std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
        if (a.SortOrder != b.SortOrder)
            return a.SortOrder < b.SortOrder;
        if (a.Rank != b.Rank)
            return a.Rank < b.Rank;
        return a.Place < b.Place;
    });
    for (const Entry& entry : _entries)
        visible.push_back(entry.Item);
}

} // namespace Engine
