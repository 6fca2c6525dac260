/*
 * Flies the step-one camera to a destination and checks the hand-over to step two, in both the
 * scene and the interface. The director shows one set-up per step and starts the flight component
 * on the camera inside the first set-up. When the flight ends, the camera returns to its start
 * pose, the second set-up replaces the first, and the HUD shows its second panel, the tap hint and
 * the bar. Tests select a step first and then ask for the flight, because the flight runs only
 * while its set-up is active and the component is enabled. The \"Reset\" log entry serves as the
 * marker that a flight has finished.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "EngineFixture.hpp"
#include "camera/CameraAndLightManager.hpp"
#include "camera/DoMoveCamera.hpp"
#include "data/TutorialType.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "ui/PopupScreen.hpp"
#include "ui/Tutorial.hpp"
#include "ui/UIManager.hpp"

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// Three camera-and-light set-ups under the director, the flying camera inside the first; a HUD with
// three step panels, a tap hint and the press-and-hold popup, which the end of the flight brings up.
class CameraDirectorTest : public EngineTest {
protected:
    // The start pose is tilted on two axes, so a turn about the camera's own x axis differs from
    // one about the parent's x axis.
    const Vector3 CameraStart{0.0f, 5.0f, -6.0f};
    const Vector3 CameraStartDegrees{40.0f, 25.0f, 0.0f};
    const Vector3 Destination{0.0f, 9.0f, 1.5f};

    // The order inside the builder matters: the camera is placed before the director is added,
    // because the director records the step-one pose on creation.
    void SetUp() override {
        LoadTestScene("camera", [&](Engine::Scene& scene) {
            GameObject& director = scene.CreateObject("Director");
            std::vector<Engine::Ref<GameObject>> setUps;
            for (const char* name : {"StepOne", "StepTwo", "StepThree"})
                setUps.emplace_back(director.CreateChild(name));
            GameObject& destination = director.CreateChild("Destination");
            // The destination hangs under the director and the camera under StepOne. Both parents
            // keep their default pose, so the two local positions can be compared directly.
            destination.GetTransform().SetLocalPosition(Destination);

            GameObject& camera = setUps[0]->CreateChild("Camera");
            camera.GetTransform().SetLocalPosition(CameraStart);
            camera.GetTransform().SetLocalEulerAngles(CameraStartDegrees);
            camera.AddComponent<Engine::Camera>();
            // The flight sits on the camera inside StepOne, so hiding that set-up also makes the
            // flight inactive.
            Flight = &camera.AddComponent<DoMoveCamera>(DoMoveCamera::Setup{destination.GetTransform()});
            CameraObject = &camera;
            Director = &director.AddComponent<CameraAndLightManager>(CameraAndLightManager::Setup{setUps});
            SetUps = setUps;

            GameObject& hud = scene.CreateObject("HUD", Engine::TransformKind::Rect);
            Velto::UI::UIManager::HudSetup setup;
            for (int step = 0; step < 3; ++step)
                setup.Steps.emplace_back(hud.CreateChild("Step" + std::to_string(step + 1)));
            GameObject& tap = hud.CreateChild("TapHint");
            tap.AddComponent<Tutorial>(TutorialType::Tap);
            // Starts hidden, so finding it active later proves that the hand-over to step two
            // reached the interface.
            tap.SetActive(false);
            TapHint = &tap;
            hud.AddComponent<Velto::UI::UIManager>(setup);
            Steps = setup.Steps;

            GameObject& bar = scene.CreateObject("Bar", Engine::TransformKind::Rect);
            bar.AddComponent<Engine::Canvas>();
            // The tests read the popup's fade from this group's alpha, where 1 means fully shown.
            Bar = &bar.AddComponent<Engine::CanvasGroup>();
            bar.AddComponent<Velto::UI::PopupScreen>().PopupScreenType =
                Velto::UI::PopupScreenType::ProgressBar;
        });
    }

    // Reads each set-up's own active flag, in step order, so {false, true, false} means step two
    // is showing.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const auto& setUp : SetUps)
            shown.push_back(setUp->IsActiveSelf());
        return shown;
    }

    // The rotation the camera has turned through since the start, in its own frame.
    Quaternion TurnSinceStart() const {
        // The current rotation equals start * turn, so multiplying by the inverse of start from
        // the left leaves the turn in the camera's own axes. The reverse order would express it in
        // the parent's axes.
        Quaternion start = Engine::MathOps::FromEuler(CameraStartDegrees);
        return glm::inverse(start) * CameraObject->GetTransform().GetLocalRotation();
    }

    CameraAndLightManager* Director = nullptr;
    DoMoveCamera* Flight = nullptr;
    GameObject* CameraObject = nullptr;
    GameObject* TapHint = nullptr;
    Engine::CanvasGroup* Bar = nullptr;
    std::vector<Engine::Ref<GameObject>> SetUps;
    std::vector<Engine::Ref<GameObject>> Steps;
};

TEST_F(CameraDirectorTest, ShowsOnlyTheRequestedSetUpAndIgnoresStepsOutsideTheList) {
    // Steps count from one, so 3 selects the last entry of the list.
    Director->SetCameraAndLight(3);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));

    // Covers one past the end, zero and a negative number. The log is cleared in each pass so that
    // the count of one belongs to that call alone, and the third set-up must stay shown
    // throughout.
    for (int outside : {4, 0, -1}) {
        Logs.Clear();
        Director->SetCameraAndLight(outside);
        EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true})) << outside;
        EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, "Attempting to set a step number"), 1) << outside;
    }
    Director->SetCameraAndLight(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(CameraDirectorTest, TakesTheStepOneCameraPoseOnCreation) {
    EXPECT_NEAR(glm::distance(Director->GetCameraStepOnePosition(), CameraStart), 0.0f, 1e-5f);
    // For unit quaternions a dot product of 1 means the same orientation.
    EXPECT_NEAR(
        glm::dot(Director->GetCameraStepOneRotation(), Engine::MathOps::FromEuler(CameraStartDegrees)), 1.0f,
        1e-5f);
}

TEST_F(CameraDirectorTest, FlightTiltsSixtyTwoDegreesAboutTheCameraOwnXAxisOnTheWayToTheDestination) {
    Director->SetCameraAndLight(1);
    Director->StepOneCameraAnimation(false);
    // The last frame before the two-second flight ends: the default ease is all but at its end.
    Runner->RunFrames(119);
    Quaternion turn = TurnSinceStart();
    // The angle has no sign of its own; the direction of the tilt is checked by the axis below,
    // which must point along +x.
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 62.0f, 0.05f);
    Vector3 axis = glm::axis(turn);
    EXPECT_NEAR(axis.x, 1.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(CameraObject->GetTransform().GetLocalPosition(), Destination), 0.0f, 0.01f);
    // The hand-over belongs to the end of the flight, so one frame earlier the first set-up is
    // still showing.
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(CameraDirectorTest, FlightEndRestoresTheCameraAndHandsOverToStepTwo) {
    Director->SetCameraAndLight(1);
    Director->StepOneCameraAnimation(false);
    // Two seconds of flight and the bar's fade-in.
    Runner->RunSeconds(2.3);

    EXPECT_EQ(Logs.Count(Engine::LogLevel::Info, "Reset"), 1);
    EXPECT_NEAR(glm::distance(CameraObject->GetTransform().GetLocalPosition(), CameraStart), 0.0f, 1e-5f);
    // A quaternion and its negative describe the same rotation, so the absolute value is compared.
    // Quaternion(1, 0, 0, 0) has w first and is the identity, meaning no turn is left.
    EXPECT_NEAR(std::abs(glm::dot(TurnSinceStart(), Quaternion(1, 0, 0, 0))), 1.0f, 1e-5f);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    // The interface moved to step two: its panel, the tap hint and the press-and-hold bar.
    EXPECT_FALSE(Steps[0]->IsActiveSelf());
    EXPECT_TRUE(Steps[1]->IsActiveSelf());
    EXPECT_TRUE(TapHint->IsActiveSelf());
    EXPECT_FLOAT_EQ(Bar->GetAlpha(), 1.0f);

    // The next level: step one again, with the camera at its start pose, ready to fly once more.
    Director->SetCameraAndLight(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    Director->StepOneCameraAnimation(false);
    // Halfway through the second flight the camera must have turned again; the 1.1 s that follow
    // bring the total to 2.1 s, past the two-second end. The log is not cleared in between, so the
    // expected count rises to 2.
    Runner->RunSeconds(1.0);
    EXPECT_GT(glm::degrees(glm::angle(TurnSinceStart())), 10.0f);
    Runner->RunSeconds(1.1);
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Info, "Reset"), 2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
}

TEST_F(CameraDirectorTest, FlightDependsOnTheStartOrientation) {
    // Replaces the pose set by the fixture, so the result is read from the forward axis;
    // TurnSinceStart would still measure from CameraStartDegrees.
    CameraObject->GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    Director->SetCameraAndLight(1);
    Director->StepOneCameraAnimation(false);
    Runner->RunFrames(119);
    // Pitching about the camera's own x axis after a quarter turn about y moves its forward axis
    // downwards towards world -y, not sideways.
    Vector3 forward = CameraObject->GetTransform().GetLocalRotation() * Vector3(0, 0, 1);
    // The quarter turn points forward along +x. Pitching by 62 degrees then gives about (0.469,
    // -0.883, 0).
    EXPECT_NEAR(forward.y, -std::sin(glm::radians(62.0f)), 1e-2f);
    EXPECT_NEAR(forward.x, std::cos(glm::radians(62.0f)), 1e-2f);
}

TEST_F(CameraDirectorTest, NoFlightStartsWhileTheStepOneSetUpIsHidden) {
    Director->SetCameraAndLight(2);
    Director->StepOneCameraAnimation(false);
    // Longer than the two-second flight, so one that had started would have logged its end by now.
    Runner->RunSeconds(2.5);
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Info, "Reset"), 0);
    EXPECT_NEAR(glm::distance(CameraObject->GetTransform().GetLocalPosition(), CameraStart), 0.0f, 1e-5f);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(TapHint->IsActiveSelf());
}

// The set-up is visible here, so the disabled component is the one thing that prevents the flight.
// Step one stays up because the hand-over comes with the flight's end.
TEST_F(CameraDirectorTest, DisabledFlightComponentIsNotStarted) {
    Director->SetCameraAndLight(1);
    Flight->SetEnabled(false);
    Director->StepOneCameraAnimation(false);
    Runner->RunSeconds(2.5);
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Info, "Reset"), 0);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

} // namespace
