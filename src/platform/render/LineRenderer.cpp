/*
 * Keeps a line's points in a resizable list. Access to single points goes through CheckIndex,
 * which logs a bad index with the object's name, and GetWorldPosition builds on GetPosition.
 */
#include "platform/render/LineRenderer.hpp"

#include <string>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Transform.hpp"

namespace Engine {

void LineRenderer::SetPositionCount(int count) {
    // The sign is tested before the cast, because a negative count would become a huge size_t.
    _positions.resize(count > 0 ? static_cast<size_t>(count) : 0, Vector3(0, 0, 0));
}

bool LineRenderer::CheckIndex(int index, const char* operation) const {
    if (index >= 0 && index < GetPositionCount())
        return true;
    Log::Error(std::string("[RENDER] LineRenderer.") + operation + ": index " + std::to_string(index) +
               " is out of range on '" + GetGameObject().GetName() + "' (" +
               std::to_string(GetPositionCount()) + " points)");
    return false;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return CheckIndex(index, "GetPosition") ? _positions[index] : Vector3(0, 0, 0);
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (CheckIndex(index, "SetPosition"))
        _positions[index] = position;
}

Vector3 LineRenderer::GetWorldPosition(int index) const {
    const Vector3 point = GetPosition(index);
    // For a local-space line, even the (0, 0, 0) of a bad index is transformed.
    return UseWorldSpace ? point : GetTransform().TransformPoint(point);
}

} // namespace Engine
