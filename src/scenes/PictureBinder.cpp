/*
 * Keeps the sprites of a scene's images in step with their picture names. Start gathers the images
 * once, and LateUpdate passes each of them to Bind with the profile's current level. Bind filters
 * twice: first on the name and level last looked at, then on the name and colours last drawn, so a
 * sprite is looked up only when its result could differ.
 */
#include "scenes/PictureBinder.hpp"

#include <utility>

#include "art/PictureLibrary.hpp"
#include "data/DataManager.hpp"
#include "game/LevelPictures.hpp"
#include "platform/GameObject.hpp"
#include "platform/Runtime.hpp"
#include "platform/Scene.hpp"
#include "platform/assets/AssetRegistry.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Image.hpp"
#include "player/Profile.hpp"
#include "scenes/SceneAssets.hpp"

namespace Pello {

void PictureBinder::Start() {
    Engine::Scene* scene = GetGameObject().GetScene();
    if (scene == nullptr)
        return;
    std::vector<Engine::Image*> found;
    for (const auto& root : scene->GetRootObjects())
        root->GetComponentsInChildren<Engine::Image>(found, true);
    for (Engine::Image* image : found) {
        Bound bound;
        bound.Image = Engine::Ref<Engine::Image>(*image);
        _images.push_back(std::move(bound));
    }
    // Binds at once, so the images do not wait for the next late update to get their sprites.
    LateUpdate();
}

void PictureBinder::LateUpdate() {
    const int32_t level = Velto::Player::Profile::Instance().State().Stats.CurrentGameLevel;
    for (Bound& bound : _images)
        Bind(bound, level);
}

void PictureBinder::Bind(Bound& bound, int32_t level) {
    Engine::Image* image = bound.Image.Get();
    if (image == nullptr || (image->SpriteName == bound.SeenName && bound.SeenLevel == level))
        return;
    // Noted before the checks below, so an image that returns early is looked at again only after
    // its name or the level changes.
    bound.SeenName = image->SpriteName;
    bound.SeenLevel = level;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    auto& registry = runtime.Service<Engine::AssetRegistry>();
    const Engine::PictureHandle handle = registry.TryFind<Engine::PictureAsset>(image->SpriteName);
    const Engine::PictureAsset* picture = registry.Get(handle);
    const bool goalHand = picture != nullptr && picture->Generator == GoalHandGenerator;
    // Stays empty for other pictures, so a level change from 4 to 5 passes the first check but
    // stops at the drawn one.
    std::vector<Engine::Color> colours;
    if (goalHand) {
        // At a victory the level moves on a second before the HUD names the next card; until then the
        // finished level's card keeps the colours it was drawn in.
        const Velto::Data::Level* levelData = Velto::Data::DataManager::Instance().Data().GetLevelData(level);
        // With level 5 current and level 4's card still named, the handles differ and the old
        // sprite stays; naming level 5's card changes the name and brings the image back here.
        if (levelData == nullptr || levelData->ColouredGoalHand != handle)
            return;
        colours = LevelPictures::GoalHandColours(*levelData);
    }
    // Other pictures are bound once per name, a goal-hand card again only for other colours.
    if (bound.Drawn && image->SpriteName == bound.DrawnName && colours == bound.DrawnColours)
        return;
    // Recorded before the sprite is made, so a picture that yields none is not tried again every
    // frame.
    bound.Drawn = true;
    bound.DrawnName = image->SpriteName;
    bound.DrawnColours = colours;
    if (picture == nullptr) {
        // No name draws the image's plain colour.
        image->Sprite = Engine::Ref<Engine::Sprite>();
        return;
    }
    Engine::Sprite* sprite = nullptr;
    if (goalHand) {
        Engine::Texture* texture = runtime.Service<Velto::Art::PictureLibrary>().GetGoalHand(handle, colours);
        sprite = texture != nullptr ? &SceneAssets::Current().TextureSprite(*texture) : nullptr;
    } else {
        sprite = SceneAssets::Current().PictureSprite(picture->Name);
    }
    image->Sprite = sprite != nullptr ? Engine::Ref<Engine::Sprite>(*sprite) : Engine::Ref<Engine::Sprite>();
}

} // namespace Pello
