// The run's store of drawn pictures: each registry picture is drawn on first use and kept until the
// runtime ends, so sprites and materials can point at one texture. Goal-hand cards are kept per set of
// level colours, since the same card name is drawn in each level's colours.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/Runtime.hpp"
#include "platform/assets/AssetDefinitions.hpp"
#include "platform/assets/MadeOnce.hpp"
#include "platform/render/Texture.hpp"

namespace Velto::Art {

class PictureLibrary final : public Engine::RuntimeService {
public:
    explicit PictureLibrary(Engine::Runtime& runtime);
    ~PictureLibrary() override;

    // The picture of a registry entry; nullptr for a none handle, and nullptr with one error line (at the
    // first request) when the entry's generator does not draw it.
    Engine::Texture* Get(Engine::PictureHandle handle);
    // The same for a registry name; nullptr with an error line when there is none.
    Engine::Texture* Find(std::string_view name);
    // A goal-hand card in these colours (in bucket order).
    Engine::Texture* GetGoalHand(Engine::PictureHandle handle, std::span<const Engine::Color> colors);

private:
    using Entry = Engine::MadeOnce<Engine::Texture>;
    using ColorKey = std::vector<std::tuple<float, float, float, float>>;
    Engine::Runtime& _runtime;
    // Indexed by registry handle.
    std::vector<Entry> _entries;
    std::map<std::pair<uint32_t, ColorKey>, Entry> _goalHands;
};

} // namespace Velto::Art
