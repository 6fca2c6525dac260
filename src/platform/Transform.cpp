/*
 * Stores only the local position, rotation and scale, and works out world values on demand by
 * recursing up the parent chain, so a moved ancestor leaves no stale cached pose behind. World
 * setters run the other way, turning a world value into the parent's space before storing it. The
 * hierarchy belongs to the GameObjects: parent, children and sibling order are read from them and
 * changed through Reparent. A transform without a parent treats local and world values as the
 * same.
 */
#include "platform/Transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.hpp"

namespace Engine {

Vector3 Transform::GetLocalEulerAngles() const {
    return MathOps::ToEuler(_localRotation);
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    _localRotation = MathOps::FromEuler(degrees);
}

// Scale applies to a point first, then rotation, then translation. With scale 2, no rotation and
// position (10, 0, 0), the point (1, 0, 0) lands at (12, 0, 0).
Matrix4 Transform::GetLocalMatrix() const {
    Matrix4 m = glm::translate(Matrix4(1.0f), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

Matrix4 Transform::GetLocalToWorldMatrix() const {
    Transform* parent = GetParent();
    return parent != nullptr ? parent->GetLocalToWorldMatrix() * GetLocalMatrix() : GetLocalMatrix();
}

Vector3 Transform::GetPosition() const {
    Transform* parent = GetParent();
    return parent != nullptr ? parent->TransformPoint(_localPosition) : _localPosition;
}

// Goes through the parent's inverse matrix, so the parent chain must not have a scale of zero on
// any axis.
void Transform::SetPosition(const Vector3& position) {
    Transform* parent = GetParent();
    _localPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

Quaternion Transform::GetRotation() const {
    Transform* parent = GetParent();
    return parent != nullptr ? parent->GetRotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    Transform* parent = GetParent();
    // World rotation is parent * local, so the parent's inverse has to multiply from the left;
    // quaternion products do not commute.
    _localRotation = parent != nullptr ? glm::inverse(parent->GetRotation()) * rotation : rotation;
}

Vector3 Transform::GetEulerAngles() const {
    return MathOps::ToEuler(GetRotation());
}
void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(MathOps::FromEuler(degrees));
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate when a rotated
// child sits under an unevenly scaled parent.
Vector3 Transform::GetLossyScale() const {
    Transform* parent = GetParent();
    return parent != nullptr ? parent->GetLossyScale() * _localScale : _localScale;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(GetLocalToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(glm::inverse(GetLocalToWorldMatrix()) * Vector4(world, 1.0f));
}

Transform* Transform::GetParent() const {
    GameObject* parent = GetGameObject().GetParent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject& self = GetGameObject();
    GameObject* newParent = parent != nullptr ? &parent->GetGameObject() : nullptr;
    if (newParent == self.GetParent())
        return;
    // The world pose must be read before Reparent, since afterwards the getters would answer
    // through the new parent.
    Vector3 position = GetPosition();
    Quaternion rotation = GetRotation();
    Vector3 scale = GetLossyScale();
    self.Reparent(newParent, -1);
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        Vector3 parentScale = parent != nullptr ? parent->GetLossyScale() : Vector3(1);
        // The floor avoids dividing by zero when the new parent is scaled to 0 on an axis.
        // Normally, world scale 6 under a parent of scale 2 gives local scale 3.
        _localScale = scale / glm::max(parentScale, Vector3(1e-6f));
    }
}

int Transform::GetChildCount() const {
    return static_cast<int>(GetGameObject().Children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& children = GetGameObject().Children();
    if (index < 0 || index >= static_cast<int>(children.size()))
        return nullptr;
    return &children[static_cast<size_t>(index)]->GetTransform();
}

// Sorting the interface asks this of every graphic's branch many times a frame; the hint makes it constant
// time while the hierarchy stands still, and a search puts it right after a change.
int Transform::GetSiblingIndex() const {
    const auto& siblings = GetGameObject().OwnerList();
    // The bounds check comes first because the list may have shrunk since the hint was stored.
    if (_siblingHint < siblings.size() && siblings[_siblingHint].get() == &GetGameObject())
        return static_cast<int>(_siblingHint);
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &GetGameObject()) {
            _siblingHint = i;
            return static_cast<int>(i);
        }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GetGameObject().Reparent(GetGameObject().GetParent(), index);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(-1);
}

Transform* Transform::Find(std::string_view name) const {
    GameObject* found = GetGameObject().FindChild(name);
    return found != nullptr ? &found->GetTransform() : nullptr;
}

} // namespace Engine
