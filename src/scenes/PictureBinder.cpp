#include "scenes/PictureBinder.hpp"

#include "art/PictureLibrary.hpp"
#include "data/DataManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Runtime.hpp"
#include "platform/Scene.hpp"
#include "platform/assets/AssetRegistry.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Image.hpp"
#include "player/Profile.hpp"
#include "scenes/SceneAssets.hpp"

namespace Pello {

namespace {

std::vector<Engine::Color> LevelColours(int32_t level) {
    std::vector<Engine::Color> colours;
    const Velto::Data::GameData& data = Velto::Data::DataManager::Instance().Data();
    if (const Velto::Data::Level* levelData = data.GetLevelData(level))
        for (PaintColorType type : levelData->PaintColors)
            if (std::optional<Engine::Color> colour = data.GetPaintColor(type))
                colours.push_back(*colour);
    return colours;
}

} // namespace

void PictureBinder::Start() {
    Engine::Scene* scene = GetGameObject().GetScene();
    if (scene == nullptr)
        return;
    std::vector<Engine::Image*> found;
    for (const auto& root : scene->GetRootObjects())
        root->GetComponentsInChildren<Engine::Image>(found, true);
    for (Engine::Image* image : found)
        _images.push_back({Engine::Ref<Engine::Image>(*image), std::string(), -1});
    LateUpdate();
}

void PictureBinder::LateUpdate() {
    const int32_t level = Velto::Player::Profile::Instance().State().Stats.CurrentGameLevel;
    for (Bound& bound : _images)
        Bind(bound, level);
}

void PictureBinder::Bind(Bound& bound, int32_t level) {
    Engine::Image* image = bound.Image.Get();
    if (image == nullptr || (image->SpriteName == bound.Name && bound.Level == level))
        return;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    auto& registry = runtime.Service<Engine::AssetRegistry>();
    const Engine::PictureHandle handle = registry.TryFind<Engine::PictureAsset>(image->SpriteName);
    const Engine::PictureAsset* picture = registry.Get(handle);
    const bool goalHand = picture != nullptr && picture->Generator == GoalHandGenerator;
    // Only a goal-hand card changes with the level; other pictures are bound once per name.
    if (image->SpriteName == bound.Name && !goalHand) {
        bound.Level = level;
        return;
    }
    bound.Name = image->SpriteName;
    bound.Level = level;
    if (picture == nullptr) {
        // No name draws the image's plain colour.
        image->Sprite = Engine::Ref<Engine::Sprite>();
        return;
    }
    Engine::Sprite* sprite = nullptr;
    if (goalHand) {
        std::vector<Engine::Color> colours = LevelColours(level);
        Engine::Texture* texture = runtime.Service<Velto::Art::PictureLibrary>().GetGoalHand(handle, colours);
        sprite = texture != nullptr ? &SceneAssets::Current().TextureSprite(*texture) : nullptr;
    } else {
        sprite = SceneAssets::Current().PictureSprite(picture->Name);
    }
    image->Sprite = sprite != nullptr ? Engine::Ref<Engine::Sprite>(*sprite) : Engine::Ref<Engine::Sprite>();
}

} // namespace Pello
