// The run's store of drawn pictures: each registry picture is drawn on first use and kept until the
// runtime ends, so sprites and materials can point at one texture. Goal-hand cards are kept per set of
// level colours, since the same card name is drawn in each level's colours. A picture asked for ahead is
// drawn behind the game (see BackgroundDrawing), and its first use finds it drawn.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "art/BackgroundDrawing.hpp"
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

    // Starts drawing what Get, Find or GetGoalHand will hand out, unless it is drawn already. A none
    // handle or a name not in the registry asks for nothing; their error lines come at the first use.
    void DrawAhead(Engine::PictureHandle handle);
    void DrawAhead(std::string_view name);
    void DrawGoalHandAhead(Engine::PictureHandle handle, std::span<const Engine::Color> colors);
    // Without a worker thread, draws the next picture asked for ahead; false when there was none, and
    // always with a worker.
    bool DrawNext();

private:
    using Entry = Engine::MadeOnce<Engine::Texture>;
    using Key = BackgroundDrawing::Key;
    static Key KeyOf(Engine::PictureHandle handle, std::span<const Engine::Color> colors);
    void Ask(const Engine::PictureAsset& picture, Key key, std::span<const Engine::Color> colors);
    // The picture drawn ahead under the key, else drawn now.
    std::unique_ptr<Engine::Texture> Draw(const Engine::PictureAsset& picture, const Key& key,
                                          std::span<const Engine::Color> colors);

    Engine::Runtime& _runtime;
    // Indexed by registry handle.
    std::vector<Entry> _entries;
    std::map<Key, Entry> _goalHands;
    // Declared last, so its worker stops before anything it may read goes away.
    BackgroundDrawing _ahead;
};

} // namespace Velto::Art
