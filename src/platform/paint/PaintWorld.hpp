// The mesh-painting layer's registry of paintable objects and paint decals; every physics step each
// enabled decal paints the objects it touches.
#pragma once

#include <utility>

#include "platform/RefList.hpp"
#include "platform/Runtime.hpp"

namespace Engine {

class PaintDecal;
class Paintable;

class PaintWorld final : public RuntimeService, public IFrameSystem {
public:
    explicit PaintWorld(Runtime& runtime);
    ~PaintWorld() override;

    void Add(Paintable& paintable);
    void Remove(Paintable& paintable);
    void Add(PaintDecal& decal);
    void Remove(PaintDecal& decal);
    // The enabled and active paintables in the order they were enabled, visited in place: decals look
    // them up for every stamp of every physics step.
    template <class Visit> void ForEachPaintable(Visit&& visit) const {
        _paintables.ForEachLive(std::forward<Visit>(visit));
    }

    void RunPhase(FramePhase phase) override;

private:
    Runtime& _runtime;
    RefList<Paintable> _paintables;
    RefList<PaintDecal> _decals;
};

} // namespace Engine
