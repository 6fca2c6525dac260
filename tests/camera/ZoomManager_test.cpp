/*
 * Runs the zoom manager's camera effects and the copying of camera settings. A zoom narrows the
 * field of view and widens it again, while a shake displaces the camera and returns it; UseZoom
 * chooses between them. Both keep the chromatic aberration of the volume switched on while they
 * run. Build makes the scene and then calls SetCamera, which looks up the camera and the
 * aberration that the routines work on. The copy tests check that settings move from one camera to
 * another on creation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.hpp"
#include "camera/CopyCamera.hpp"
#include "camera/ZoomManager.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/PostProcessVolume.hpp"

using Engine::GameObject;
using Engine::Vector3;

namespace {

// The main camera, and the zoom manager with a post-processing volume that has a chromatic aberration.
class ZoomManagerTest : public EngineTest {
protected:
    // Leaving out the aberration still adds a volume, but with an empty profile, so SetCamera
    // finds no aberration there.
    void Build(ZoomManager::Setup setup, bool withAberration = true) {
        LoadTestScene("zoom", [&](Engine::Scene& scene) {
            GameObject& camera = scene.CreateObject("Main Camera");
            // The tag makes this the main camera, which is how SetCamera finds it.
            camera.Tag = Engine::Camera::MainCameraTag;
            camera.GetTransform().SetLocalPosition(CameraStart);
            MainCamera = &camera.AddComponent<Engine::Camera>();
            GameObject& zoom = scene.CreateObject("Zoom");
            Engine::PostProcessProfile profile;
            if (withAberration)
                profile.AddSettings<Engine::ChromaticAberration>().Intensity = 0.6f;
            zoom.AddComponent<Engine::PostProcessVolume>(profile);
            Zoom = &zoom.AddComponent<ZoomManager>(setup);
        });
        Zoom->SetCamera();
    }

    // Requires a Build with aberration; without one GetChromaticAberration returns null.
    bool AberrationOn() const { return Zoom->GetChromaticAberration()->Enabled; }

    const Vector3 CameraStart{1.0f, 2.0f, 3.0f};
    Engine::Camera* MainCamera = nullptr;
    ZoomManager* Zoom = nullptr;
};

TEST_F(ZoomManagerTest, SetCameraFindsTheMainCameraAndTheVolumeAberration) {
    Build({});
    EXPECT_EQ(Zoom->GetCamera(), MainCamera);
    ASSERT_NE(Zoom->GetChromaticAberration(), nullptr);
    EXPECT_FLOAT_EQ(Zoom->GetChromaticAberration()->Intensity, 0.6f);
}

TEST_F(ZoomManagerTest, ZoomNarrowsTheViewThenWidensItBackWithTheAberrationOnMeanwhile) {
    // 0.105 s holds exactly seven frames of each phase, so the two phases cancel.
    Build({.UseZoom = true, .ZoomAmount = 0.5f, .ZoomDuration = 0.105f});
    // The routine runs up to its first wait at once, so the aberration is already on at the first
    // check, before any frame is stepped.
    Zoom->StartRoutine(Zoom->StartZoom(false));
    std::vector<float> views{MainCamera->FieldOfView};
    for (int frame = 0; frame < 20; ++frame) {
        // Two phases of seven frames make fourteen, so the aberration must be on before each of
        // the first thirteen steps. The remaining steps let the routine finish.
        if (frame < 13) {
            EXPECT_TRUE(AberrationOn()) << frame;
        }
        Runner->StepFrame();
        views.push_back(MainCamera->FieldOfView);
    }
    EXPECT_FALSE(AberrationOn());
    float lowest = *std::min_element(views.begin(), views.end());
    // Six frames are 0.1 s, still below 0.105 s, so a seventh step is taken. Seven steps of 0.5
    // degrees lead from 60 to 56.5.
    EXPECT_NEAR(lowest, 60.0f - 7 * 0.5f, 1e-4f);
    EXPECT_NEAR(views.back(), 60.0f, 1e-4f);
}

TEST_F(ZoomManagerTest, ShakeMovesTheCameraAndLeavesItWhereItWas) {
    for (bool big : {true, false}) {
        SCOPED_TRACE(big ? "big" : "small");
        // With UseZoom off, StartZoom shakes the camera and its argument selects the big or the
        // small shake.
        Build({.UseZoom = false});
        Zoom->StartRoutine(Zoom->StartZoom(big));
        float furthest = 0.0f;
        // Six frames are 0.1 s: the small shake is over by then, while the big one still has about
        // as long to run.
        for (int frame = 0; frame < 6; ++frame) {
            Runner->StepFrame();
            // The peak is kept because the camera comes back to its start, so the final position
            // alone would not show a shake.
            furthest =
                std::max(furthest, glm::distance(MainCamera->GetTransform().GetLocalPosition(), CameraStart));
        }
        EXPECT_GT(furthest, 0.0f);
        // The big shake lasts 0.2 s, the small one 0.1 s; the aberration follows the shake's length.
        EXPECT_EQ(AberrationOn(), big);
        Runner->RunSeconds(0.25);
        EXPECT_FALSE(AberrationOn());
        EXPECT_NEAR(glm::distance(MainCamera->GetTransform().GetLocalPosition(), CameraStart), 0.0f, 1e-5f);
        // Removes the old camera and manager before the next pass builds its own; the two frames
        // let the asynchronous unload finish.
        Runtime->Scenes().UnloadSceneAsync("zoom");
        Runner->RunFrames(2);
    }
}

TEST_F(ZoomManagerTest, WithoutAberrationSettingsTheZoomStillRuns) {
    Build({.UseZoom = true, .ZoomAmount = 1.0f, .ZoomDuration = 0.105f}, false);
    EXPECT_EQ(Zoom->GetChromaticAberration(), nullptr);
    Zoom->StartRoutine(Zoom->StartZoom(true));
    // Three frames fall inside the seven of the narrowing phase, so the view must be below 60.
    // Another 0.3 s goes past both phases, about 0.23 s in all.
    Runner->RunFrames(3);
    EXPECT_LT(MainCamera->FieldOfView, 60.0f);
    Runner->RunSeconds(0.3);
    EXPECT_NEAR(MainCamera->FieldOfView, 60.0f, 1e-4f);
}

// Adds nothing to the base fixture; it gives the copy tests a suite name of their own.
class CopyCameraTest : public EngineTest {};

// The copy happens when CopyCamera is created, so both cameras are configured before it is added.
// The target gets a position of its own to show that the transform is left out.
TEST_F(CopyCameraTest, TargetTakesTheSourceSettingsOnCreation) {
    Engine::Camera* target = nullptr;
    LoadTestScene("copy", [&](Engine::Scene& scene) {
        auto& source = scene.CreateObject("Source").AddComponent<Engine::Camera>();
        source.FieldOfView = 35.0f;
        source.Orthographic = true;
        source.OrthographicSize = 7.5f;
        source.BackgroundColor = Engine::Color::FromHex("#B5EAD7");
        GameObject& targetObject = scene.CreateObject("Target");
        targetObject.GetTransform().SetLocalPosition({4.0f, 0.0f, 0.0f});
        target = &targetObject.AddComponent<Engine::Camera>();
        scene.CreateObject("Copy").AddComponent<CopyCamera>(CopyCamera::Setup{source, *target});
    });
    EXPECT_FLOAT_EQ(target->FieldOfView, 35.0f);
    EXPECT_TRUE(target->Orthographic);
    EXPECT_FLOAT_EQ(target->OrthographicSize, 7.5f);
    EXPECT_FLOAT_EQ(target->BackgroundColor.G, Engine::Color::FromHex("#B5EAD7").G);
    // Settings only: the target keeps its own place.
    EXPECT_FLOAT_EQ(target->GetTransform().GetLocalPosition().x, 4.0f);
}

TEST_F(CopyCameraTest, MissingCameraIsReported) {
    LoadTestScene("copy", [&](Engine::Scene& scene) {
        auto& target = scene.CreateObject("Target").AddComponent<Engine::Camera>();
        // The source is null while the target is valid, so the single error must name the source
        // camera.
        scene.CreateObject("Copy").AddComponent<CopyCamera>(CopyCamera::Setup{nullptr, target});
    });
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, "needs a source camera"), 1);
}

} // namespace
