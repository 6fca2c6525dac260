/*
 * Keeps a list of material slots, each pairing a shared asset with an optional copy owned by this
 * renderer, and enters and leaves the RenderWorld as it is enabled and disabled. GetMaterial makes
 * the copy on first request, while GetRenderMaterial only picks the copy over the asset and never
 * makes one. The setters replace or drop copies, so a pointer from GetMaterial is good only until
 * its slot is set again.
 */
#include "platform/render/Renderer.hpp"

#include <string>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/RefList.hpp"
#include "platform/Runtime.hpp"
#include "platform/render/RenderWorld.hpp"

namespace Engine {

Renderer::~Renderer() = default;

// Own copies are duplicated, not shared, so changing a clone's material leaves the source
// renderer's alone.
Renderer::Renderer(const Renderer& other) : Behaviour(other), ForceRenderingOff(other.ForceRenderingOff) {
    for (const Slot& slot : other._slots)
        _slots.push_back(Slot{slot.Shared, slot.Own ? std::make_unique<Material>(*slot.Own) : nullptr});
}

Renderer::Slot* Renderer::FindSlot(int index, const char* operation) {
    if (index >= 0 && index < static_cast<int>(_slots.size()))
        return &_slots[index];
    Log::Error(std::string("[RENDER] ") + operation + ": material slot " + std::to_string(index) +
               " is out of range on '" + GetGameObject().GetName() + "' (" + std::to_string(_slots.size()) +
               " slots)");
    // Callers must test for null; a found slot's pointer lasts only until the slot list grows or
    // is cleared.
    return nullptr;
}

Material* Renderer::GetMaterial(int index) {
    Slot* slot = FindSlot(index, "GetMaterial");
    if (slot == nullptr)
        return nullptr;
    if (!slot->Own) {
        Material* shared = slot->Shared.Get();
        if (shared == nullptr)
            return nullptr;
        // Later calls return this same copy, so changes made through it accumulate.
        slot->Own = std::make_unique<Material>(*shared);
    }
    return slot->Own.get();
}

std::vector<Material*> Renderer::GetMaterials() {
    std::vector<Material*> materials;
    // Slots without a material add nullptr, which keeps positions equal to slot indices.
    for (int i = 0; i < GetMaterialCount(); ++i)
        materials.push_back(GetMaterial(i));
    return materials;
}

Material* Renderer::GetSharedMaterial(int index) const {
    if (index < 0 || index >= static_cast<int>(_slots.size()))
        return nullptr;
    return _slots[index].Shared.Get();
}

Material* Renderer::GetRenderMaterial(int index) const {
    if (index < 0 || index >= static_cast<int>(_slots.size()))
        return nullptr;
    const Slot& slot = _slots[index];
    return slot.Own ? slot.Own.get() : slot.Shared.Get();
}

void Renderer::SetSharedMaterial(Material* material, int index) {
    if (index < 0)
        return;
    // Setting index 3 on a one-slot renderer makes four slots, with 1 and 2 left empty.
    if (index >= static_cast<int>(_slots.size()))
        _slots.resize(index + 1);
    _slots[index] = Slot{Ref<Material>(material), nullptr};
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    _slots.clear();
    for (Material* material : materials)
        _slots.push_back(Slot{Ref<Material>(material), nullptr});
}

void Renderer::SetMaterial(Material* material, int index) {
    if (index < 0)
        return;
    if (index >= static_cast<int>(_slots.size()))
        _slots.resize(index + 1);
    Slot& slot = _slots[index];
    slot.Shared = Ref<Material>(material);
    // The copy is made at once, so later edits to the asset don't show here.
    slot.Own = material != nullptr ? std::make_unique<Material>(*material) : nullptr;
}

void Renderer::OnEnable() {
    Runtime::Current().Service<RenderWorld>().Add(*this);
}

void Renderer::OnDisable() {
    LeaveRegistry<RenderWorld>(*this);
}

} // namespace Engine
