// A paint brush placed in the scene (in each bucket's paint): every physics step it paints the paintable
// objects it touches, a soft round mark of its colour where their surface comes within its radius. With a
// collider on its object, "touches" means the colliders in contact with it, marked at their point nearest
// the decal; without one, the decal is a sphere of its radius at its own position.
#pragma once

#include "platform/Behaviour.hpp"
#include "platform/Math.hpp"
#include "platform/paint/Brush.hpp"

namespace Engine {

class Paintable;

class PaintDecal : public Behaviour {
public:
    PaintDecal() = default;
    explicit PaintDecal(Color color, float radius = 0.1f, float softEdge = 0.5f);
    PaintDecal(const PaintDecal& other) = default;
    PELLO_CLONEABLE(PaintDecal)

    Color GetColor() const { return _brush.PaintColor; }
    void SetColor(const Color& color) { _brush.PaintColor = color; }
    // World units, and the fraction of the radius that fades out.
    float GetRadius() const { return _brush.Radius; }
    void SetRadius(float radius) { _brush.Radius = radius; }
    float GetSoftEdge() const { return _brush.SoftEdge; }
    void SetSoftEdge(float softEdge) { _brush.SoftEdge = softEdge; }
    const Brush& GetBrush() const { return _brush; }

    // Paints one mark centred at a world point into every enabled paintable object within reach;
    // returns the number of texels changed.
    int StampAt(const Vector3& worldPoint);
    // Paints one mark into one object only.
    int StampAt(Paintable& target, const Vector3& worldPoint);
    // The per-physics-step paint: a mark on each touching paintable object.
    int PaintContacts();

    void OnEnable() override;
    void OnDisable() override;

private:
    Brush _brush;
};

} // namespace Engine
