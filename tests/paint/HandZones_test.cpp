#include <gtest/gtest.h>

#include "PaintRig.hpp"
#include "platform/physics/BoxCollider.hpp"

namespace {

// The hand's zones that reach the other managers: paint gives a haptic pulse, the step-two zone asks the
// HUD for the step-two button.
class HandZonesTest : public PaintRig {
protected:
    Engine::BoxCollider& Zone(int layer) {
        Engine::GameObject& zone = Runtime->Scenes().GetActiveScene()->CreateObject("Zone");
        zone.Layer = layer;
        zone.GetTransform().SetPosition(Engine::Vector3(30.0f));
        return zone.AddComponent<Engine::BoxCollider>(Engine::Vector3(1.0f), true);
    }
};

TEST_F(HandZonesTest, PaintPulsesAndTheStepTwoZoneShowsTheButtonTwoSecondsLater) {
    Build();
    const int before = Pulses();
    TheHand->OnTriggerEnter(Zone(PaintLayers::Paint));
    EXPECT_EQ(Pulses(), before + 1);
    // Leaving paint is no contact moment.
    TheHand->OnTriggerExit(Zone(PaintLayers::Paint));
    EXPECT_EQ(Pulses(), before + 1);

    TheHand->OnTriggerEnter(Zone(PaintLayers::StepTwoTrigger));
    Runner->RunSeconds(1.9);
    EXPECT_FALSE(StepTwoButton->IsActiveSelf());
    Runner->RunSeconds(0.2);
    EXPECT_TRUE(StepTwoButton->IsActiveSelf());
}

TEST_F(HandZonesTest, ThePrintHandAndTheHoldBarRunAtTheConfiguredRate) {
    SpeedMultiplier = 2.0f;
    Build();
    EXPECT_FLOAT_EQ(HandAnimator->GetFloat("SpeedMultiplier"), 2.0f);
    EXPECT_FLOAT_EQ(BarAnimator->GetFloat("SpeedMultiplier"), 2.0f);
    Painting->StepTwo();
    Hold(0.3);
    EXPECT_NEAR(HandAnimator->GetStateTime(), 0.6f, 0.05f);
    EXPECT_NEAR(BarAnimator->GetStateTime(), 0.6f, 0.05f);

    // The reset keeps the rate.
    Painting->ResetPaintManager();
    EXPECT_FLOAT_EQ(HandAnimator->GetFloat("SpeedMultiplier"), 2.0f);
    EXPECT_FLOAT_EQ(BarAnimator->GetFloat("SpeedMultiplier"), 2.0f);
}

TEST_F(HandZonesTest, AnAnimalWithNoTemplateObjectIsReportedAndLeavesNone) {
    Build();
    Velto::Data::Level level = *Velto::Data::DataManager::Instance().Data().GetLevelData(0);
    level.AnimalSprite =
        Runtime->Service<Engine::AssetRegistry>().Find<Engine::ObjectTemplateAsset>("animal_owl");
    Painting->SetAnimalSprite(level);
    EXPECT_EQ(Painting->GetAnimalObject(), nullptr);
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, "\"animal_owl\""), 1);
    // The reveal then fades nothing and still moves on to step three.
    Painting->StepTwo();
    Hold(1.1);
    Runner->RunSeconds(4.0);
    EXPECT_TRUE(CameraSetUps[2].Get()->IsActiveSelf());
}

} // namespace
