/*
 * Looks pictures up in the asset registry and draws each through ArtLibrary on first request,
 * keeping the result in a slot. Find resolves a name and continues through Get, so both share one
 * slot per handle, while goal-hand cards have a map of their own.
 */
#include "art/PictureLibrary.hpp"

#include "art/ArtLibrary.hpp"
#include "platform/assets/AssetRegistry.hpp"

namespace Velto::Art {

PictureLibrary::PictureLibrary(Engine::Runtime& runtime) : _runtime(runtime) {}

PictureLibrary::~PictureLibrary() = default;

Engine::Texture* PictureLibrary::Get(Engine::PictureHandle handle) {
    const Engine::PictureAsset* picture = _runtime.Service<Engine::AssetRegistry>().Get(handle);
    if (picture == nullptr)
        return nullptr;
    return Engine::SlotAt(_entries, handle.GetIndex()).Get([picture] { return ArtLibrary::Draw(*picture); });
}

Engine::Texture* PictureLibrary::Find(std::string_view name) {
    return Get(_runtime.Service<Engine::AssetRegistry>().Find<Engine::PictureAsset>(name));
}

Engine::Texture* PictureLibrary::GetGoalHand(Engine::PictureHandle handle,
                                             std::span<const Engine::Color> colors) {
    const Engine::PictureAsset* picture = _runtime.Service<Engine::AssetRegistry>().Get(handle);
    if (picture == nullptr)
        return nullptr;
    ColorKey key;
    for (const Engine::Color& color : colors)
        key.emplace_back(color.R, color.G, color.B, color.A);
    // The key holds the exact channel values in the order given, so the same colours in another
    // order, or slightly different ones, make a separate card.
    return _goalHands[{handle.GetIndex(), std::move(key)}].Get(
        [picture, colors] { return ArtLibrary::Draw(*picture, colors); });
}

} // namespace Velto::Art
