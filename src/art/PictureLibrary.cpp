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
    if (_entries.size() <= handle.GetIndex())
        _entries.resize(handle.GetIndex() + 1);
    Entry& entry = _entries[handle.GetIndex()];
    if (!entry.Tried) {
        entry.Tried = true;
        entry.Texture = ArtLibrary::Draw(*picture);
    }
    return entry.Texture.get();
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
    Entry& entry = _goalHands[{handle.GetIndex(), std::move(key)}];
    if (!entry.Tried) {
        entry.Tried = true;
        entry.Texture = ArtLibrary::Draw(*picture, colors);
    }
    return entry.Texture.get();
}

} // namespace Velto::Art
