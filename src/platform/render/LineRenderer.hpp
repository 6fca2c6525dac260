// A polyline drawn as a ribbon through its points, in world space or in the object's local space, with a
// width that a multiplier scales and a colour that runs from the start colour to the end colour.
#pragma once

#include <vector>

#include "platform/Math.hpp"
#include "platform/render/Renderer.hpp"

namespace Engine {

class LineRenderer : public Renderer {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer& other) = default;
    PELLO_CLONEABLE(LineRenderer)

    int GetPositionCount() const { return static_cast<int>(_positions.size()); }
    // Grows with points at (0, 0, 0) or drops points from the end; negative counts become 0.
    void SetPositionCount(int count);
    // Out-of-range indices log an error; reads then give (0, 0, 0) and writes change nothing.
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& position);
    void SetPositions(const std::vector<Vector3>& positions) { _positions = positions; }
    const std::vector<Vector3>& GetPositions() const { return _positions; }
    // Point i in world space, whichever space the points are kept in.
    Vector3 GetWorldPosition(int index) const;

    // Width at the start and end in world units, both scaled by WidthMultiplier.
    float StartWidth = 0.1f;
    float EndWidth = 0.1f;
    float WidthMultiplier = 1.0f;
    Color StartColor;
    Color EndColor;
    // False: the points are in the object's local space and move with it.
    bool UseWorldSpace = true;

private:
    bool CheckIndex(int index, const char* operation) const;
    std::vector<Vector3> _positions{Vector3(0, 0, 0), Vector3(0, 0, 1)};
};

} // namespace Engine
