// Base of everything drawn in the world: material slots (shared assets with per-renderer copies made on
// first change), the enabled switch and a forced-off switch.
#pragma once

#include <memory>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/Ref.hpp"
#include "platform/render/Material.hpp"

namespace Engine {

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    // Slot 0's material as this renderer's own copy, made from the shared material on first use, so that
    // changing it never changes the asset or other renderers. Absent when the slot has no material.
    Material* GetMaterial() { return GetMaterial(0); }
    Material* GetMaterial(int index);
    // Every slot as its own copy (made where needed).
    std::vector<Material*> GetMaterials();
    // The asset of the slot, ignoring any copy.
    Material* GetSharedMaterial(int index = 0) const;
    // What is drawn: the copy if one was made, else the shared asset.
    Material* GetRenderMaterial(int index = 0) const;
    int GetMaterialCount() const { return static_cast<int>(_slots.size()); }

    // Puts an asset into a slot (growing the slot list) and drops any copy of the slot.
    void SetSharedMaterial(Material* material, int index = 0);
    void SetSharedMaterials(const std::vector<Material*>& materials);
    // Gives the slot a copy of the material as the renderer's own, leaving the asset untouched; the asset
    // stays the slot's shared material.
    void SetMaterial(Material* material, int index = 0);

    // Enabled, active in the hierarchy and not forced off.
    bool IsVisible() const { return IsActiveAndEnabled() && !ForceRenderingOff; }

    void OnEnable() override;
    void OnDisable() override;

    // Kept out of the picture while set, whatever the enabled switch says.
    bool ForceRenderingOff = false;

protected:
    Renderer() = default;
    Renderer(const Renderer& other);

private:
    struct Slot {
        Ref<Material> Shared;
        std::unique_ptr<Material> Own;
    };
    Slot* FindSlot(int index, const char* operation);
    std::vector<Slot> _slots;
};

} // namespace Engine
