// Position, rotation and scale of a scene object relative to its parent.
#pragma once

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace Engine {

class Transform : public Component {
public:
    Transform() = default;

    Vector3 GetLocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position) { _localPosition = position; }
    Quaternion GetLocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation) { _localRotation = rotation; }
    Vector3 GetLocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale) { _localScale = scale; }
    Vector3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 GetPosition() const;
    void SetPosition(const Vector3& position);
    Quaternion GetRotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 GetEulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    Vector3 GetLossyScale() const;

    Vector3 Forward() const { return GetRotation() * Vector3(0, 0, 1); }
    Vector3 Up() const { return GetRotation() * Vector3(0, 1, 0); }
    Vector3 Right() const { return GetRotation() * Vector3(1, 0, 0); }

    Matrix4 GetLocalMatrix() const;
    Matrix4 GetLocalToWorldMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;

    Transform* GetParent() const;
    // Moves the object under a new parent (nullptr: the root of its scene). With worldPositionStays the
    // world pose is kept by adjusting the local one; otherwise the local values are kept as they are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetChildCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // Depth-first search of the descendants by object name.
    Transform* Find(std::string_view name) const;

    virtual bool IsRectTransform() const { return false; }

protected:
    Transform(const Transform& other) = default;

private:
    friend class GameObject;
    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};
    // Where the object stood among its siblings when last asked; checked before it is trusted.
    mutable size_t _siblingHint = 0;
};

} // namespace Engine
