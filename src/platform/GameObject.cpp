/*
 * Builds, copies, moves and switches scene objects that form a tree: a scene owns its roots, and
 * an object owns its children and components. The _parent, _scene and _transform pointers own
 * nothing and must be kept in step with that tree. _activeSelf is an object's own switch, while
 * _activeInHierarchy caches the combined result, which RefreshActiveInHierarchy works out again
 * down the tree after a switch or a move.
 */
#include "platform/GameObject.hpp"

#include <algorithm>

#include "platform/CloneMap.hpp"
#include "platform/Log.hpp"
#include "platform/RectTransform.hpp"
#include "platform/Runtime.hpp"
#include "platform/Scene.hpp"

namespace Engine {

GameObject& GameObject::Create(std::string name, TransformKind kind) {
    return Runtime::Current().Scenes().ActiveOrNew().CreateObject(std::move(name), kind);
}

GameObject::GameObject(std::string name, Scene& scene, TransformKind kind) : _scene(&scene) {
    SetName(std::move(name));
    std::unique_ptr<Transform> transform;
    if (kind == TransformKind::Rect)
        transform = std::make_unique<RectTransform>();
    else
        transform = std::make_unique<Transform>();
    // The transform is linked by hand instead of through Attach, so it becomes the first component
    // and no ComponentAttached call is made for it.
    transform->_gameObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

// Copies the subtree depth first and fills the map on the way. References still point into the
// template afterwards, since they can be remapped only when the map holds every copy.
GameObject::GameObject(const GameObject& other, Scene& scene, CloneMap& map)
    : Object(other), Tag(other.Tag), Layer(other.Layer), _scene(&scene), _activeSelf(other._activeSelf),
      _activeInHierarchy(other._activeSelf) {
    map.Add(other, *this);
    for (const auto& component : other._components) {
        std::unique_ptr<Component> copy;
        // The rect case has to come first: a RectTransform is also its object's _transform, and
        // the next branch would copy it as a plain Transform.
        if (auto* rect = dynamic_cast<const RectTransform*>(component.get()))
            copy.reset(new RectTransform(*rect));
        else if (component.get() == other._transform)
            copy.reset(new Transform(*other._transform));
        else
            copy = component->Clone();
        // Clone returns null unless a component type overrides it, so such a component is dropped
        // while the rest of the object is still copied.
        if (copy == nullptr) {
            Log::Error("A component of '" + other.GetName() +
                       "' cannot be copied; the copy goes without it.");
            continue;
        }
        copy->_gameObject = this;
        map.Add(*component, *copy);
        if (component.get() == other._transform)
            _transform = static_cast<Transform*>(copy.get());
        _components.push_back(std::move(copy));
    }
    for (const auto& child : other._children) {
        auto childCopy = std::unique_ptr<GameObject>(new GameObject(*child, scene, map));
        childCopy->_parent = this;
        childCopy->_activeInHierarchy = _activeInHierarchy && childCopy->_activeSelf;
        _children.push_back(std::move(childCopy));
    }
}

GameObject::~GameObject() {
    // Children go before the components, so a child's destructor never sees a half-destroyed parent.
    _children.clear();
    _components.clear();
}

GameObject& GameObject::CreateChild(std::string name, TransformKind kind) {
    auto child = std::unique_ptr<GameObject>(new GameObject(std::move(name), *_scene, kind));
    child->_parent = this;
    child->_activeInHierarchy = _activeInHierarchy;
    _children.push_back(std::move(child));
    return *_children.back();
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    component->_gameObject = this;
    component->_markedForDestroy = _markedForDestroy;
    // Taken before the move empties the pointer; the component keeps its address even when the
    // list grows.
    Component& attached = *component;
    _components.push_back(std::move(component));
    Runtime::Current().ComponentAttached(attached);
    return attached;
}

RectTransform* GameObject::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(_transform);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    bool now = _activeSelf && (_parent == nullptr || _parent->_activeInHierarchy);
    // An unchanged result ends the walk here. With the parent inactive, switching a child on gives
    // true && false, so neither the runtime nor the grandchildren hear of it.
    if (now == _activeInHierarchy)
        return;
    _activeInHierarchy = now;
    if (_tearingDown)
        return;
    // The object may be gone when ActivationChanged returns, so the reference is checked before
    // _children is touched.
    Ref<GameObject> self(this);
    Runtime::Current().ActivationChanged(*this, now);
    if (self.IsAbsent())
        return;
    for (size_t i = 0; i < _children.size(); ++i)
        _children[i]->RefreshActiveInHierarchy();
}

// Searches depth first and leaves out this object itself: a match deep under the first child wins
// over a direct second child of the same name.
GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->GetName() == name)
            return child.get();
        if (GameObject* found = child->FindChild(name))
            return found;
    }
    return nullptr;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::OwnerList() const {
    return _parent != nullptr ? _parent->_children : _scene->_roots;
}

// A null parent makes the object a root of its present scene. The index counts after removal from
// the old list: moving A to 1 in A, B, C gives B, A, C. A negative or too large index appends.
void GameObject::Reparent(GameObject* newParent, int siblingIndex) {
    for (GameObject* up = newParent; up != nullptr; up = up->_parent) {
        if (up == this) {
            Log::Error("Can't make '" + GetName() + "' a child of its own descendant.");
            return;
        }
    }
    // OwnerList depends on _parent, so the old list must be fetched before _parent changes and the
    // new one after it.
    auto& from = OwnerList();
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& entry) { return entry.get() == this; });
    // Holding the object here keeps it alive while its emptied entry is erased.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    _parent = newParent;
    auto& to = OwnerList();
    if (newParent != nullptr && newParent->_scene != _scene)
        SetSceneRecursive(*newParent->_scene);
    auto& target = newParent != nullptr ? newParent->_children : to;
    if (siblingIndex < 0 || siblingIndex > static_cast<int>(target.size()))
        target.push_back(std::move(self));
    else
        target.insert(target.begin() + siblingIndex, std::move(self));
    RefreshActiveInHierarchy();
}

void GameObject::SetSceneRecursive(Scene& scene) {
    _scene = &scene;
    for (const auto& child : _children)
        child->SetSceneRecursive(scene);
}

// Only sets flags through the whole subtree; nothing is freed or unlinked here.
void GameObject::MarkRecursive() {
    _markedForDestroy = true;
    for (const auto& component : _components)
        component->_markedForDestroy = true;
    for (const auto& child : _children)
        child->MarkRecursive();
}

} // namespace Engine
