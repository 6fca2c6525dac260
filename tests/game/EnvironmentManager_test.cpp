/*
 * Loads a scene with an environment manager, four tagged scenery objects and a canvas, then
 * switches environments and canvas materials through the manager's instance. A small probe
 * component on each scenery object counts enable and disable steps, which shows redundant
 * switching that the final state would hide. The canvas test follows a material from the asset
 * registry to the renderer and checks that a failed lookup changes nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.hpp"
#include "game/EnvironmentManager.hpp"
#include "game/EnvironmentObject.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/assets/AssetRegistry.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace {

// Counts the enable and disable steps of the scenery object it sits on.
class Switches : public Engine::MonoBehaviour {
public:
    void OnEnable() override { ++Enabled; }
    void OnDisable() override { ++Disabled; }
    // Joining an active object counts as the first enable, so a probe reads 1 enabled and 0
    // disabled before any environment is set.
    int Enabled = 0;
    int Disabled = 0;
};

class EnvironmentManagerTest : public EngineTest {
protected:
    void SetUp() override {
        LoadTestScene("scn_game", [this](Engine::Scene& scene) {
            auto& manager = scene.CreateObject("EnvironmentManager").AddComponent<EnvironmentManager>();
            // Creates the scenery in the order of Tags, so the probe at an index belongs to the
            // tag at the same index. The expected lists in the tests rely on that.
            for (::EnvironmentType type : Tags) {
                Engine::GameObject& object = scene.CreateObject("Scenery");
                manager.AddEnvironment(object.AddComponent<EnvironmentObject>(type));
                Probes.emplace_back(&object.AddComponent<Switches>());
            }
            Canvas = &scene.CreateObject("Canvas").AddComponent<Engine::MeshRenderer>(nullptr);
            manager.SetMeshRenderer(Canvas.Get());
        });
    }

    // Reads the object's own active switch, in the order in which the scenery was created.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const Engine::Ref<Switches>& probe : Probes)
            shown.push_back(probe->GetGameObject().IsActiveSelf());
        return shown;
    }

    // Two objects share a tag to show that a whole group is switched, and the unassigned one shows
    // that it is treated as a tag like any other and not as always visible.
    const std::vector<::EnvironmentType> Tags{
        ::EnvironmentType::Environment01, ::EnvironmentType::Environment02, ::EnvironmentType::Environment02,
        ::EnvironmentType::Unassigned};
    std::vector<Engine::Ref<Switches>> Probes;
    Engine::Ref<Engine::MeshRenderer> Canvas;
};

TEST_F(EnvironmentManagerTest, ShowsExactlyTheObjectsOfTheEnvironment) {
    struct Case {
        ::EnvironmentType Environment;
        std::vector<bool> Shown;
    };
    // The cases share one scene, so each starts from the state the previous one left.
    // Environment03 has no object and must hide everything, after which Environment01 has to bring
    // its object back.
    for (const Case& c : {Case{::EnvironmentType::Environment02, {false, true, true, false}},
                          Case{::EnvironmentType::Unassigned, {false, false, false, true}},
                          Case{::EnvironmentType::Environment03, {false, false, false, false}},
                          Case{::EnvironmentType::Environment01, {true, false, false, false}}}) {
        EnvironmentManager::Instance().SetEnvironment(c.Environment);
        EXPECT_EQ(Shown(), c.Shown) << static_cast<int>(c.Environment);
    }
}

TEST_F(EnvironmentManagerTest, ObjectsAlreadyInTheRightStateAreNotSwitchedAgain) {
    EnvironmentManager::Instance().SetEnvironment(::EnvironmentType::Environment01);
    // Repeats the same environment, so a manager that switched without comparing would raise the
    // counts checked below.
    EnvironmentManager::Instance().SetEnvironment(::EnvironmentType::Environment01);
    // Created active: only the three hidden objects were switched, once each.
    EXPECT_EQ(Probes[0]->Enabled, 1);
    EXPECT_EQ(Probes[0]->Disabled, 0);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(Probes[i]->Enabled, 1) << i;
        EXPECT_EQ(Probes[i]->Disabled, 1) << i;
    }
    // Object 0 is hidden and objects 1 and 2 come back, which is their second enable after the one
    // at creation. Object 3 was hidden and stays so.
    EnvironmentManager::Instance().SetEnvironment(::EnvironmentType::Environment02);
    EXPECT_EQ(Probes[0]->Disabled, 1);
    EXPECT_EQ(Probes[1]->Enabled, 2);
    EXPECT_EQ(Probes[3]->Enabled, 1) << "staying hidden is not a switch";
}

TEST_F(EnvironmentManagerTest, TheCanvasTakesTheRegistryMaterialAndAnUnknownOneIsAnError) {
    Engine::AssetRegistry& registry = Runtime->Service<Engine::AssetRegistry>();
    Engine::MaterialHandle meadow =
        registry.Add(Engine::MaterialAsset{"meadow", Engine::Color::FromHex("#7fbf5f"), ""});
    EnvironmentManager::Instance().SetCanvasMaterial(meadow);
    Engine::Material* first = Canvas->GetSharedMaterial();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "meadow");
    EXPECT_EQ(first->GetColor(), Engine::Color::FromHex("#7fbf5f"));
    EnvironmentManager::Instance().SetCanvasMaterial(meadow);
    // Compares pointers: the second request has to return the material already made for this
    // asset, not an equal copy.
    EXPECT_EQ(Canvas->GetSharedMaterial(), first) << "one engine material per asset";

    // A default handle refers to no asset, so the lookup fails, logs one error and must leave the
    // canvas as it was.
    EnvironmentManager::Instance().SetCanvasMaterial(Engine::MaterialHandle{});
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, "canvas material"), 1);
    EXPECT_EQ(Canvas->GetSharedMaterial(), first) << "a failed lookup keeps the material";
}

} // namespace
