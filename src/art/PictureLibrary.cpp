/*
 * Hands out textures for registry pictures, drawing each through an entry that remembers the
 * outcome. On first use the entry calls Draw, which takes the pixels prepared under the same key
 * or renders them on the spot, then makes the texture. The DrawAhead calls only queue rendering,
 * so textures are made when a picture is first requested.
 */
#include "art/PictureLibrary.hpp"

#include "art/ArtLibrary.hpp"
#include "platform/assets/AssetRegistry.hpp"

namespace Velto::Art {

PictureLibrary::PictureLibrary(Engine::Runtime& runtime) : _runtime(runtime) {}

PictureLibrary::~PictureLibrary() = default;

// Asking ahead and first use must build the same key, or the prepared picture is not found.
// Colours count by exact value and in order, so the same set in another order is another card.
PictureLibrary::Key PictureLibrary::KeyOf(Engine::PictureHandle handle,
                                          std::span<const Engine::Color> colors) {
    Key key{handle.GetIndex(), {}};
    for (const Engine::Color& color : colors)
        key.second.emplace_back(color.R, color.G, color.B, color.A);
    return key;
}

std::unique_ptr<Engine::Texture> PictureLibrary::Draw(const Engine::PictureAsset& picture, const Key& key,
                                                      std::span<const Engine::Color> colors) {
    return ArtLibrary::ToTexture(
        picture, _ahead.Take(key, [&picture, colors] { return ArtLibrary::Render(picture, colors); }));
}

Engine::Texture* PictureLibrary::Get(Engine::PictureHandle handle) {
    const Engine::PictureAsset* picture = _runtime.Service<Engine::AssetRegistry>().Get(handle);
    if (picture == nullptr)
        return nullptr;
    return Engine::SlotAt(_entries, handle.GetIndex()).Get([&] {
        return Draw(*picture, KeyOf(handle, {}), {});
    });
}

Engine::Texture* PictureLibrary::Find(std::string_view name) {
    return Get(_runtime.Service<Engine::AssetRegistry>().Find<Engine::PictureAsset>(name));
}

Engine::Texture* PictureLibrary::GetGoalHand(Engine::PictureHandle handle,
                                             std::span<const Engine::Color> colors) {
    const Engine::PictureAsset* picture = _runtime.Service<Engine::AssetRegistry>().Get(handle);
    if (picture == nullptr)
        return nullptr;
    Key key = KeyOf(handle, colors);
    // Creates an empty entry for new colours. Map references survive later insertions, so the
    // entry stays put.
    Entry& entry = _goalHands[key];
    return entry.Get([&] { return Draw(*picture, key, colors); });
}

void PictureLibrary::Ask(const Engine::PictureAsset& picture, Key key,
                         std::span<const Engine::Color> colors) {
    // Copies: the worker must not read the registry, which the main thread may grow meanwhile.
    _ahead.Ask(std::move(key), [picture, colors = std::vector<Engine::Color>(colors.begin(), colors.end())] {
        return ArtLibrary::Render(picture, colors);
    });
}

void PictureLibrary::DrawAhead(Engine::PictureHandle handle) {
    const Engine::PictureAsset* picture = _runtime.Service<Engine::AssetRegistry>().Get(handle);
    // The size test comes first, since `_entries` may not yet reach this handle's index.
    if (picture == nullptr || (handle.GetIndex() < _entries.size() && _entries[handle.GetIndex()].Tried()))
        return;
    Ask(*picture, KeyOf(handle, {}), {});
}

void PictureLibrary::DrawAhead(std::string_view name) {
    const auto& registry = _runtime.Service<Engine::AssetRegistry>();
    DrawAhead(registry.TryFind<Engine::PictureAsset>(name));
}

void PictureLibrary::DrawGoalHandAhead(Engine::PictureHandle handle, std::span<const Engine::Color> colors) {
    const Engine::PictureAsset* picture = _runtime.Service<Engine::AssetRegistry>().Get(handle);
    if (picture == nullptr)
        return;
    Key key = KeyOf(handle, colors);
    // Looks up with find, so that asking ahead adds no entry. The key is moved away only after
    // this check.
    const auto drawn = _goalHands.find(key);
    if (drawn != _goalHands.end() && drawn->second.Tried())
        return;
    Ask(*picture, std::move(key), colors);
}

bool PictureLibrary::DrawNext() {
    return _ahead.DrawNext();
}

} // namespace Velto::Art
