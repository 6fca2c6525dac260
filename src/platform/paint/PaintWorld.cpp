/*
 * Keeps the lists of paintables and decals and, in the physics phase, has the live decals paint
 * what they touch. The constructor hooks the object into the runtime's frame phases and the
 * destructor unhooks it, so the runtime must outlive it.
 */
#include "platform/paint/PaintWorld.hpp"

#include "platform/paint/PaintDecal.hpp"
#include "platform/paint/Paintable.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace Engine {

PaintWorld::PaintWorld(Runtime& runtime) : _runtime(runtime) {
    // Physics first, so that within each step the decals paint the contacts of that very step.
    _runtime.Service<PhysicsWorld>();
    _runtime.AddSystem(FramePhase::Physics, *this);
}

PaintWorld::~PaintWorld() {
    _runtime.RemoveSystem(FramePhase::Physics, *this);
}

void PaintWorld::Add(Paintable& paintable) {
    _paintables.Add(paintable);
}
void PaintWorld::Remove(Paintable& paintable) {
    _paintables.Remove(paintable);
}
void PaintWorld::Add(PaintDecal& decal) {
    _decals.Add(decal);
}
void PaintWorld::Remove(PaintDecal& decal) {
    _decals.Remove(decal);
}

void PaintWorld::RunPhase(FramePhase phase) {
    // Registration covers the physics phase alone; this test keeps a call for another phase from
    // painting.
    if (phase != FramePhase::Physics)
        return;
    _decals.ForEachLive([](PaintDecal& decal) { decal.PaintContacts(); });
}

} // namespace Engine
