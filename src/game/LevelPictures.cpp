/*
 * Turns a level into requests to the picture library: the goal-hand card with its resolved paint
 * colours first, then the canvas texture found through the level's material.
 */
#include "game/LevelPictures.hpp"

#include "art/PictureLibrary.hpp"
#include "data/DataManager.hpp"
#include "platform/Runtime.hpp"
#include "platform/assets/AssetRegistry.hpp"

std::vector<Engine::Color> LevelPictures::GoalHandColours(const Velto::Data::Level& level) {
    // A paint type the game data has no colour for is skipped, so the list can be shorter than
    // level.PaintColors.
    std::vector<Engine::Color> colours;
    const Velto::Data::GameData& data = Velto::Data::DataManager::Instance().Data();
    for (PaintColorType type : level.PaintColors)
        if (std::optional<Engine::Color> colour = data.GetPaintColor(type))
            colours.push_back(*colour);
    return colours;
}

void LevelPictures::DrawAhead(const Velto::Data::Level& level) {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    auto& pictures = runtime.Service<Velto::Art::PictureLibrary>();
    pictures.DrawGoalHandAhead(level.ColouredGoalHand, GoalHandColours(level));
    // A level whose material is not registered, or names no texture, gets only the goal-hand
    // request.
    if (const Engine::MaterialAsset* canvas =
            runtime.Service<Engine::AssetRegistry>().Get(level.CanvasMaterial))
        if (!canvas->TextureName.empty())
            pictures.DrawAhead(canvas->TextureName);
}

bool LevelPictures::DrawNext() {
    return Engine::Runtime::Current().Service<Velto::Art::PictureLibrary>().DrawNext();
}
