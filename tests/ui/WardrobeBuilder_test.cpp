/*
 * Builds the wardrobe screen and inspects the result: the mascot with its outfit pieces, the
 * meshes and materials they draw with, and the controls that choose them. The pieces exist from
 * the start but hidden, and the manager holds references to them, so choosing an outfit comes down
 * to switching visibility. Tests act through the manager's buttons and toggles and read the
 * outcome from the renderers. Build can take a separate stage object for the mascot; without one
 * the mascot goes under the screen itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "art/MascotMeshes.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UILayout.hpp"
#include "ui/WardrobeBuilder.hpp"

namespace {

// The order matters. Pieces below returns the manager's fields in the same order, the two are
// matched by index, and the first test also expects the outfit's children in it. A new piece needs
// an entry at the same position in both lists.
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
    // The manager's outfit fields, in the order of PieceNames.
    static std::vector<const Engine::Ref<Engine::GameObject>*> Pieces(const PelloUIManager& manager) {
        // These pointers lead into the manager's own fields, so they show later changes and are
        // usable only while the manager lives.
        return {&manager.PelloHatGO,  &manager.PelloWatchGO, &manager.PelloShoesGO, &manager.PelloDressA,
                &manager.PelloDressB, &manager.PelloShirtA,  &manager.PelloShirtB,  &manager.PelloShirtC,
                &manager.PelloPantA,  &manager.PelloPantB,   &manager.PelloPantC,   &manager.PelloPantD};
    }
    static const Engine::MeshRenderer* Renderer(const Engine::Ref<Engine::GameObject>& piece) {
        // Null stands both for an unset reference and for a piece without a renderer.
        return piece.Get() != nullptr ? piece->GetComponent<Engine::MeshRenderer>() : nullptr;
    }
    static bool IsUnder(const Engine::GameObject* object, const Engine::GameObject& ancestor) {
        // Walks up the parents starting with the object itself, so an object counts as being under
        // itself. A null object gives false.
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
    Engine::GameObject* outfit = mascot->FindChild(WardrobeBuilder::OutfitName);
    ASSERT_NE(outfit, nullptr);
    std::vector<std::string> names;
    for (const auto& piece : outfit->Children()) {
        names.push_back(piece->GetName());
        EXPECT_FALSE(piece->IsActiveSelf()) << piece->GetName();
    }
    // Comparing vectors covers order and number too: an extra, missing or misplaced piece fails
    // here.
    EXPECT_EQ(names, PieceNames);

    // The manager's fields point at those pieces, each at the one of its name.
    for (size_t i = 0; i < PieceNames.size(); ++i)
        EXPECT_EQ(Pieces(manager)[i]->Get(), outfit->FindChild(PieceNames[i])) << PieceNames[i];
    EXPECT_EQ(manager.GetGameObject().GetName(), WardrobeBuilder::ScreenName);
}

TEST_F(WardrobeBuilderTest, EveryPartDrawsTheArtsMeshAndAPieceIsDrawnOnlyWhileWorn) {
    Engine::GameObject& canvas = Canvas();
    Engine::GameObject& stage = canvas.GetScene()->CreateObject("Stage");
    PelloUIManager& manager = WardrobeBuilder::Build(canvas, stage);
    Runner->StepFrame();

    // The body is always drawn: every part the art has, each with a mesh and an opaque material.
    Engine::GameObject* body =
        stage.FindChild(WardrobeBuilder::MascotName)->FindChild(WardrobeBuilder::BodyName);
    ASSERT_NE(body, nullptr);
    std::vector<std::string> bodyNames;
    for (const auto& part : body->Children()) {
        bodyNames.push_back(part->GetName());
        const Engine::MeshRenderer* renderer = part->GetComponent<Engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr) << part->GetName();
        ASSERT_NE(renderer->GetMesh(), nullptr) << part->GetName();
        EXPECT_GT(renderer->GetMesh()->GetTriangleCount(), 0) << part->GetName();
        EXPECT_TRUE(renderer->IsVisible()) << part->GetName();
    }
    // The names are taken from the art, so a part added there must also turn up, at the same
    // position, in the body that Build makes.
    std::vector<std::string> artNames;
    for (const Velto::Art::MeshPart& part : Velto::Art::MascotMeshes::Body())
        artNames.push_back(part.Name);
    EXPECT_EQ(bodyNames, artNames);

    // Each piece draws a mesh of its own in an opaque material of its own.
    std::set<const Engine::Mesh*> meshes;
    std::set<const Engine::Material*> materials;
    for (size_t i = 0; i < PieceNames.size(); ++i) {
        const Engine::MeshRenderer* renderer = Renderer(*Pieces(manager)[i]);
        // Ends the test on a missing renderer, which the loop over the steps relies on when it
        // dereferences the same results without a check.
        ASSERT_NE(renderer, nullptr) << PieceNames[i];
        const Engine::Mesh* mesh = renderer->GetMesh();
        ASSERT_NE(mesh, nullptr) << PieceNames[i];
        EXPECT_GT(mesh->GetTriangleCount(), 0) << PieceNames[i];
        EXPECT_TRUE(mesh->IsValid()) << PieceNames[i];
        const Engine::Material* material = renderer->GetSharedMaterial();
        ASSERT_NE(material, nullptr) << PieceNames[i];
        EXPECT_EQ(material->GetColor().A, 1.0f) << PieceNames[i];
        meshes.insert(mesh);
        materials.insert(material);
    }
    // Sets drop repeats, so two pieces sharing a mesh or a material would leave fewer than 12
    // entries.
    EXPECT_EQ(meshes.size(), PieceNames.size());
    EXPECT_EQ(materials.size(), PieceNames.size());

    // What is drawn follows the controls: the steppers choose one dress or one shirt and pants, the
    // toggles add the accessories.
    struct Step {
        const char* Action;
        std::function<void()> Do;
        // The full set of pieces visible after the step, not just what the step changed.
        std::set<std::string> Drawn;
    };
    auto click = [](const Engine::Ref<Engine::Button>& button) {
        // The returned function refers to the manager's field itself, so the argument must outlive
        // the steps. In toggle the bool is captured by value, because that parameter is gone by
        // the time the step runs.
        return [&button] { button->OnClick.Invoke(); };
    };
    auto toggle = [](const Engine::Ref<Engine::Toggle>& control, bool on) {
        return [&control, on] { control->SetIsOn(on); };
    };
    // The steps run in order and build on each other. The dress stepper goes from nothing to A, to
    // B, then to custom, where shirt and pants are picked. One step left returns to B, which hides
    // shirt A and pants B but leaves the hat, watch and shoes on.
    const Step steps[] = {
        {"nothing chosen", [] {}, {}},
        {"dress A", click(manager.DressRightBtn), {"PelloDressA"}},
        {"dress B", click(manager.DressRightBtn), {"PelloDressB"}},
        {"custom, nothing picked", click(manager.DressRightBtn), {}},
        {"shirt A", click(manager.ShirtRightBtn), {"PelloShirtA"}},
        {"pants A", click(manager.PantRightBtn), {"PelloShirtA", "PelloPantA"}},
        {"pants B", click(manager.PantRightBtn), {"PelloShirtA", "PelloPantB"}},
        {"hat on", toggle(manager.HatToggle, true), {"PelloShirtA", "PelloPantB", "PelloHat"}},
        {"watch and shoes on",
         [&] {
             manager.WatchToggle->SetIsOn(true);
             manager.ShoesToggle->SetIsOn(true);
         },
         {"PelloShirtA", "PelloPantB", "PelloHat", "PelloWatch", "PelloShoes"}},
        {"back to dress B",
         click(manager.DressLeftBtn),
         {"PelloDressB", "PelloHat", "PelloWatch", "PelloShoes"}},
        {"hat off", toggle(manager.HatToggle, false), {"PelloDressB", "PelloWatch", "PelloShoes"}},
    };
    for (const Step& step : steps) {
        // No frame is stepped between the action and the check, so a control must change
        // visibility at once.
        step.Do();
        std::set<std::string> drawn;
        for (size_t i = 0; i < PieceNames.size(); ++i)
            if (Renderer(*Pieces(manager)[i])->IsVisible())
                drawn.insert(PieceNames[i]);
        EXPECT_EQ(drawn, step.Drawn) << step.Action;
    }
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
        // The rectangle is optional: an object without one ends the test here, before its centre
        // is used for the ray.
        const std::optional<Engine::Rect> rect = Engine::UILayout::ScreenRect(object);
        ASSERT_TRUE(rect) << control.Name;
        // The graphic hit may be a child of the control, so the check accepts whatever lies below
        // the control in the hierarchy. A graphic from elsewhere lying on top would fail it.
        Engine::Graphic* hit = Engine::EventSystem::Current().Raycast(rect->Center());
        ASSERT_NE(hit, nullptr) << control.Name;
        EXPECT_TRUE(IsUnder(&hit->GetGameObject(), object))
            << control.Name << " hit " << hit->GetGameObject().GetName();
        // Compares with the rectangles collected so far. Its own is added afterwards, or a control
        // would count as overlapping itself.
        for (const Engine::Rect& other : seen)
            EXPECT_FALSE(other.Contains(rect->Center())) << control.Name << " overlaps another control";
        seen.push_back(*rect);
    }
}

} // namespace
