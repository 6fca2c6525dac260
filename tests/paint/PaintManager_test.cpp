/*
 * Plays the paint manager through a level: colouring the buckets, painting and turning the hand,
 * printing it on the canvas and returning to step one. The rig supplies the built scene, and its
 * press and release helpers drive the step-two hold in simulated time. StepTwo comes before any
 * hold, and a hold that completes the print starts the lift, after which the reveal and the switch
 * to step three run on their own timers. Step panels and camera set-ups are indexed from zero, so
 * index 2 is step three.
 */
#include <gtest/gtest.h>

#include <string>

#include "PaintRig.hpp"
#include "platform/audio/AudioSource.hpp"

namespace {

using Engine::LogLevel;

const Engine::Color Untouched{0.5f, 0.5f, 0.5f, 1.0f};

// The comparison is exact because the tests expect a colour to be handed on unchanged, with no
// rounding to allow for.
bool SameColor(const Engine::Color& a, const Engine::Color& b) {
    return a.R == b.R && a.G == b.G && a.B == b.B && a.A == b.A;
}

class PaintManagerTest : public PaintRig {
protected:
    // Each bucket starts the level in a colour no level uses.
    void MarkBuckets() {
        for (PaintBucket* bucket : Buckets)
            bucket->SetColor(Untouched, nullptr);
    }
    // A type that is not configured falls back to the first colour, so the configured list must
    // not be empty.
    const Engine::Color& ConfiguredColor(PaintColorType type) const {
        const auto& colours = Velto::Data::DataManager::Instance().Data().Colours->Colours;
        for (const auto& colour : colours)
            if (colour.PaintColorType == type)
                return colour.PaintColor;
        return colours.front().PaintColor;
    }
    static int PlayingEffects() {
        int playing = 0;
        for (Engine::AudioSource* source : Velto::Audio::SFXPlayer::Instance().GetOneShotSources())
            playing += source->IsPlaying() ? 1 : 0;
        return playing;
    }
    // Reads the renderer's own material in the given slot, which is where step two puts the
    // painted textures.
    Engine::Texture* MainTexture(Engine::Renderer& renderer, int index) {
        return renderer.GetRenderMaterial(index)->GetMainTexture();
    }
};

// Coloured counts the buckets, from the first on, that take a level colour; those after it must
// keep the marker colour. The level with too many colours expects 0, since it must not be applied
// in part.
struct ColoursCase {
    int32_t Level;
    int Coloured;
    bool Error;
};

TEST_F(PaintManagerTest, BucketsTakeTheLevelsColoursInOrderAndTooManyColoursChangeNone) {
    const PaintColorType order[] = {PaintColorType::Red, PaintColorType::Yellow, PaintColorType::Blue};
    for (const ColoursCase& c :
         {ColoursCase{0, 2, false}, ColoursCase{1, 3, false}, ColoursCase{2, 0, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.Level));
        Build(false, c.Level);
        MarkBuckets();
        // Anything logged while building is dropped, so the count covers SetPaintColors alone.
        Logs.Clear();
        Painting->SetPaintColors();

        EXPECT_EQ(Logs.Count(LogLevel::Error,
                             "Paint data for level exceeds amount of buckets. Verify $.Level.Levels[2]"),
                  c.Error ? 1 : 0);
        for (int i = 0; i < BucketCount; ++i) {
            const Engine::Color expected = i < c.Coloured ? ConfiguredColor(order[i]) : Untouched;
            EXPECT_TRUE(SameColor(Buckets[i]->GetActiveColor(), expected)) << "bucket " << i;
            EXPECT_TRUE(SameColor(Decals[i]->GetColor(), expected)) << "bucket " << i;
            // The paint surface gets its own copy of the colour's material; the others keep theirs.
            const std::string fill = Fills[i]->GetRenderMaterial()->GetName();
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the material's name begins with the prefix.
            EXPECT_EQ(fill.rfind("paint_", 0) == 0, i < c.Coloured) << fill;
        }
        // Each case builds its own scene, so the current one is torn down before the next pass.
        TearDownRun();
    }
}

TEST_F(PaintManagerTest, ADecalPaintsTheHandsTextureInItsBucketsColour) {
    Build();
    Painting->SetPaintColors();
    const Engine::Color red = ConfiguredColor(PaintColorType::Red);
    const Engine::Rgba8 before = HandPaint->GetTexture().GetPixel(32, 32);

    EXPECT_GT(Decals[0]->StampAt(TheHand->GetTransform().GetPosition()), 0);
    const Engine::Rgba8 painted = HandPaint->GetTexture().GetPixel(32, 32);
    EXPECT_NE(painted, before);
    // The configured colour is converted to eight bits per channel first, so it can be compared
    // exactly with the stored pixel.
    EXPECT_EQ(painted, Engine::Rgba8::FromColor(red));

    // The reset of the level takes the paint off again.
    Painting->ResetPaintManager();
    EXPECT_EQ(HandPaint->GetTexture().GetPixel(32, 32), before);
}

TEST_F(PaintManagerTest, HandRotationsAddUpUntilTheResetPutsThemBackToIdentity) {
    Build();
    Painting->SetCanvasHandRotation(30.0f);
    Painting->SetCanvasHandRotation(15.0f);
    // The turns add up to 30 + 15 = 45 degrees about z. The canvas turns the other way about y,
    // and -45 reads back as 315.
    EXPECT_NEAR(Rotator->GetTransform().GetLocalEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_NEAR(CanvasRotator->GetTransform().GetLocalEulerAngles().y, 315.0f, 1e-3f);

    Painting->ResetPaintManager();
    // If the sum survived the reset, this turn would read 65 and 295 instead of 20 and 340.
    Painting->SetCanvasHandRotation(20.0f);
    EXPECT_NEAR(Rotator->GetTransform().GetLocalEulerAngles().z, 20.0f, 1e-3f);
    EXPECT_NEAR(CanvasRotator->GetTransform().GetLocalEulerAngles().y, 340.0f, 1e-3f);
}

TEST_F(PaintManagerTest, StepTwoHandsThePaintedTexturesToThePrintAndTheStepTwoHand) {
    Build();
    // Switched on beforehand so that step two has something to hide.
    Explosion->SetActive(true);
    Painting->StepTwo();
    // Addresses are compared, so the print and the step-two hand must show the painted textures
    // themselves and not copies.
    EXPECT_EQ(MainTexture(*PrintedHand, 0), &FlatPaint->GetTexture());
    EXPECT_EQ(MainTexture(*HandStepTwo, 1), &HandPaint->GetTexture());
    // Only the renderers' own copies changed: the shared material shows no paint.
    EXPECT_EQ(SkinMaterial->GetMainTexture(), nullptr);
    EXPECT_FALSE(Explosion->IsActiveSelf());
}

TEST_F(PaintManagerTest, HoldingPrintsTheHandReleasingFreezesItAndTheLiftLeadsToStepThree) {
    Build();
    Painting->SetAnimalSprite(*Velto::Data::DataManager::Instance().Data().GetLevelData(0));
    Engine::GameObject* animal = Painting->GetAnimalObject();
    ASSERT_NE(animal, nullptr);
    EXPECT_EQ(animal->GetTransform().GetParent(), &AnimalParent->GetTransform());
    EXPECT_EQ(animal->GetTransform().GetLocalPosition(), Engine::Vector3(0.5f, 0.0f, 0.0f));
    Velto::UI::UIManager::Instance().SwitchStepsUI(1);
    CameraAndLightManager::Instance().SetCameraAndLight(1);
    Painting->StepTwo();
    Velto::UI::UIManager::Instance().ShowPopup(Velto::UI::PopupScreenType::ProgressBar);
    // The hand is moved aside so that its return to the lift position can be seen below.
    TheHand->GetTransform().SetLocalPosition(Engine::Vector3(3.0f, 0.0f, 0.0f));

    Hold(0.3);
    EXPECT_TRUE(HandAnimator->IsInState("LayHandOnCanvas"));
    EXPECT_TRUE(BarAnimator->IsInState("ProgressBar"));
    EXPECT_NEAR(HandAnimator->GetStateTime(), 0.3f, 0.03f);

    // Released: both stand still where they are.
    Release(0.4);
    const float frozen = HandAnimator->GetStateTime();
    const float barFrozen = BarAnimator->GetStateTime();
    // Time passes again without a press; both animators must still show the times sampled above.
    Selected(0.4);
    EXPECT_FLOAT_EQ(HandAnimator->GetStateTime(), frozen);
    EXPECT_FLOAT_EQ(BarAnimator->GetStateTime(), barFrozen);
    EXPECT_NEAR(frozen, 0.3f, 0.05f);

    // A second press resumes from there instead of starting again.
    Hold(0.4);
    // The print is now about 0.7 s in, 0.3 from the first hold and 0.4 from this one. The printed
    // hand and the explosion already show, but step two is not finished.
    EXPECT_NEAR(HandAnimator->GetStateTime(), frozen + 0.4f, 0.05f);
    EXPECT_TRUE(PrintedHand->IsEnabled());
    EXPECT_TRUE(Explosion->IsActiveSelf());
    EXPECT_FALSE(Painting->GetStepTwoStatus());

    // This hold takes the total to about 1.1 s, past the end of the one-second print, which
    // completes the step and begins the lift.
    Hold(0.4);
    EXPECT_TRUE(Painting->GetStepTwoStatus());
    EXPECT_TRUE(Painting->GetLiftStatus());
    EXPECT_TRUE(HandAnimator->IsInState("LiftHandAwayFromCanvas"));
    EXPECT_EQ(TheHand->GetTransform().GetLocalPosition(), Engine::Vector3(0.0f, 0.0f, -2.0f));
    // Once the lift has begun, letting go freezes nothing.
    Release(0.2);
    EXPECT_FLOAT_EQ(HandAnimator->Speed, 1.0f);

    // The lift came 0.1 s before the end of the last hold: 2.1 s after it the animal is in and the
    // confetti flies; the step indicator moves 1.5 s after that and the camera 0.15 s later again.
    Runner->RunSeconds(1.8);
    const auto* face = animal->GetComponentInChildren<Engine::SpriteRenderer>();
    EXPECT_FLOAT_EQ(face->GetAlpha(), 1.0f);
    EXPECT_TRUE(SideConfetti->IsActiveSelf());
    EXPECT_TRUE(Confetti->IsActiveSelf());
    // The order is checked from both sides. The panel is still hidden about 3.4 s after the lift
    // and shown at 3.6, when the camera set-up is still waiting; that one is active at 3.7.
    Runner->RunSeconds(1.3);
    EXPECT_FALSE(StepPanels[2].Get()->IsActiveSelf());
    Runner->RunSeconds(0.2);
    EXPECT_TRUE(StepPanels[2].Get()->IsActiveSelf());
    EXPECT_FALSE(CameraSetUps[2].Get()->IsActiveSelf());
    Runner->RunSeconds(0.1);
    EXPECT_TRUE(CameraSetUps[2].Get()->IsActiveSelf());
}

TEST_F(PaintManagerTest, APressAfterThePrintShowsSparksAndRevealsAgain) {
    Build();
    Painting->SetAnimalSprite(*Velto::Data::DataManager::Instance().Data().GetLevelData(0));
    Painting->StepTwo();
    Hold(1.1);
    ASSERT_TRUE(Painting->GetStepTwoStatus());
    // Enabled by the test so that the press has something to switch off.
    TapToReveal->SetEnabled(true);
    Runner->RunSeconds(3.8);
    ASSERT_TRUE(CameraSetUps[2].Get()->IsActiveSelf());
    EXPECT_FALSE(Sparks->IsActiveSelf());
    // The first reveal has already reached step three, so camera and panels go back to step two;
    // otherwise the second switch could not be told from the first.
    CameraAndLightManager::Instance().SetCameraAndLight(1);
    Velto::UI::UIManager::Instance().SwitchStepsUI(1);

    Engine::PointerEventData press;
    Tap->OnPointerDown(press);
    EXPECT_TRUE(Sparks->IsActiveSelf());
    EXPECT_FALSE(TapToReveal->IsEnabled());
    EXPECT_FALSE(HandAnimator->IsInState("LayHandOnCanvas"));
    // Two seconds later the sparks go, the confetti flies and the switch to step three runs once more.
    Runner->RunSeconds(1.9);
    EXPECT_TRUE(Sparks->IsActiveSelf());
    // No effect plays just before the two seconds are up and one plays just after, which ties the
    // sound to the confetti and not to the press.
    EXPECT_EQ(PlayingEffects(), 0);
    Runner->RunSeconds(0.2);
    EXPECT_FALSE(Sparks->IsActiveSelf());
    EXPECT_EQ(PlayingEffects(), 1);
    Runner->RunSeconds(1.7);
    EXPECT_TRUE(StepPanels[2].Get()->IsActiveSelf());
    EXPECT_TRUE(CameraSetUps[2].Get()->IsActiveSelf());
}

TEST_F(PaintManagerTest, TheResetHidesThePrintRemovesTheAnimalAndReturnsToStepOne) {
    Build();
    Painting->SetAnimalSprite(*Velto::Data::DataManager::Instance().Data().GetLevelData(0));
    // The reset destroys the animal, so it is held through a Ref, which can be asked afterwards
    // whether its object is gone.
    Engine::Ref<Engine::GameObject> animal(Painting->GetAnimalObject());
    Painting->SetCanvasHandRotation(30.0f);
    Painting->StepTwo();
    Hold(1.1);
    // About 2.6 s after the lift the confetti is out but the switch to step three has not
    // happened, so the reset arrives in the middle of the reveal.
    Runner->RunSeconds(2.5);
    // Stands for the damping left by slowing zones, which the reset must clear on the hand's body.
    TheHand->GetGameObject().GetComponent<Engine::Rigidbody>()->Drag = 12.0f;
    ASSERT_TRUE(SideConfetti->IsActiveSelf());

    Painting->ResetPaintManager();
    Runner->StepFrame();
    EXPECT_FALSE(PrintedHand->IsEnabled());
    EXPECT_TRUE(animal.IsAbsent());
    EXPECT_EQ(Painting->GetAnimalObject(), nullptr);
    EXPECT_FALSE(Painting->GetStepTwoStatus());
    EXPECT_FALSE(Painting->GetLiftStatus());
    EXPECT_FALSE(Painting->GetDownAnimationStatus());
    EXPECT_FALSE(SideConfetti->IsActiveSelf());
    EXPECT_TRUE(StepPanels[0].Get()->IsActiveSelf());
    EXPECT_FALSE(StepPanels[2].Get()->IsActiveSelf());
    EXPECT_FLOAT_EQ(TheHand->GetGameObject().GetComponent<Engine::Rigidbody>()->Drag, 0.0f);
    EXPECT_TRUE(HandAnimator->IsInState("Idle"));
    // The quaternion's first component is w, so this is the identity: the 30 degree turn is gone.
    EXPECT_EQ(Rotator->GetTransform().GetLocalRotation(), Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    // The next level prints from the start again.
    Hold(0.2);
    EXPECT_TRUE(HandAnimator->IsInState("LayHandOnCanvas"));
    // A time of 0.2 shows that the print starts from zero and does not resume from the finished
    // one.
    EXPECT_NEAR(HandAnimator->GetStateTime(), 0.2f, 0.03f);
}

} // namespace
