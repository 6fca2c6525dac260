#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UILayout.hpp"
#include "ui/WardrobeBuilder.hpp"

namespace {

const std::vector<std::string> PieceNames = {"PelloHat",    "PelloWatch",  "PelloShoes",  "PelloDressA",
                                             "PelloDressB", "PelloShirtA", "PelloShirtB", "PelloShirtC",
                                             "PelloPantA",  "PelloPantB",  "PelloPantC",  "PelloPantD"};

class WardrobeBuilderTest : public EngineTest {
protected:
    Engine::GameObject& Canvas() {
        Engine::GameObject* canvas = nullptr;
        LoadTestScene("wardrobe", [&](Engine::Scene& scene) {
            canvas = &scene.CreateObject("Screens", Engine::TransformKind::Rect);
            canvas->AddComponent<Engine::Canvas>();
        });
        return *canvas;
    }
    static bool IsUnder(const Engine::GameObject* object, const Engine::GameObject& ancestor) {
        for (; object != nullptr; object = object->GetParent())
            if (object == &ancestor)
                return true;
        return false;
    }
};

TEST_F(WardrobeBuilderTest, MakesEveryOutfitPieceHiddenUnderTheMascot) {
    Engine::GameObject& canvas = Canvas();
    Engine::GameObject& stage = canvas.GetScene()->CreateObject("Stage");
    PelloUIManager& manager = WardrobeBuilder::Build(canvas, stage);
    Engine::GameObject* mascot = stage.FindChild(WardrobeBuilder::MascotName);
    ASSERT_NE(mascot, nullptr);
    std::vector<std::string> names;
    for (const auto& piece : mascot->Children()) {
        names.push_back(piece->GetName());
        EXPECT_FALSE(piece->IsActiveSelf()) << piece->GetName();
    }
    EXPECT_EQ(names, PieceNames);

    // The manager's fields point at those pieces, each at the one of its name.
    const std::vector<const Engine::Ref<Engine::GameObject>*> fields = {
        &manager.PelloHatGO,  &manager.PelloWatchGO, &manager.PelloShoesGO, &manager.PelloDressA,
        &manager.PelloDressB, &manager.PelloShirtA,  &manager.PelloShirtB,  &manager.PelloShirtC,
        &manager.PelloPantA,  &manager.PelloPantB,   &manager.PelloPantC,   &manager.PelloPantD};
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i]->Get(), mascot->FindChild(PieceNames[i])) << PieceNames[i];
    EXPECT_EQ(manager.GetGameObject().GetName(), WardrobeBuilder::ScreenName);
}

TEST_F(WardrobeBuilderTest, EveryControlTakesThePressesAtItsOwnCentre) {
    Engine::GameObject& canvas = Canvas();
    PelloUIManager& manager = WardrobeBuilder::Build(canvas);
    EXPECT_NE(canvas.FindChild(WardrobeBuilder::ScreenName)->FindChild(WardrobeBuilder::MascotName), nullptr);
    // The choosers start hidden; show them to look at their controls too.
    manager.ShirtPanelGO->SetActive(true);
    manager.PantPanelGO->SetActive(true);

    struct Control {
        const char* Name;
        Engine::Component* Part;
    };
    const Control controls[] = {
        {"DressLeftBtn", manager.DressLeftBtn.Get()}, {"DressRightBtn", manager.DressRightBtn.Get()},
        {"ShirtLeftBtn", manager.ShirtLeftBtn.Get()}, {"ShirtRightBtn", manager.ShirtRightBtn.Get()},
        {"PantLeftBtn", manager.PantLeftBtn.Get()},   {"PantRightBtn", manager.PantRightBtn.Get()},
        {"HatToggle", manager.HatToggle.Get()},       {"WatchToggle", manager.WatchToggle.Get()},
        {"ShoesToggle", manager.ShoesToggle.Get()},
    };
    std::vector<Engine::Rect> seen;
    for (const Control& control : controls) {
        ASSERT_NE(control.Part, nullptr) << control.Name;
        Engine::GameObject& object = control.Part->GetGameObject();
        EXPECT_EQ(object.GetName(), control.Name);
        const std::optional<Engine::Rect> rect = Engine::UILayout::ScreenRect(object);
        ASSERT_TRUE(rect) << control.Name;
        Engine::Graphic* hit = Engine::EventSystem::Current().Raycast(rect->Center());
        ASSERT_NE(hit, nullptr) << control.Name;
        EXPECT_TRUE(IsUnder(&hit->GetGameObject(), object))
            << control.Name << " hit " << hit->GetGameObject().GetName();
        for (const Engine::Rect& other : seen)
            EXPECT_FALSE(other.Contains(rect->Center())) << control.Name << " overlaps another control";
        seen.push_back(*rect);
    }
}

} // namespace
