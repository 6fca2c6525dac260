/*
 * Drives buttons, toggles and sliders through simulated touches and direct calls, then checks
 * their values, their looks and the notices they send. The fixture builds controls on one shared
 * canvas. Listeners append to local lists captured by reference, so a test can compare the number
 * and order of notices as well as their content. Steps build on one another: later expectations
 * include the notices left by earlier steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UIFixture.hpp"
#include "platform/Objects.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UILayout.hpp"

using Engine::Button;
using Engine::Slider;
using Engine::Toggle;
using Engine::Vector2;

namespace {

class ControlsTest : public UITest {
protected:
    // The image gives touches something to hit: raycasts find graphics, and the press then reaches
    // the control on the same object. The rect is x, y, width, height.
    template <class Control> Control& AddControl(const std::string& name, Engine::Rect rect) {
        if (_canvas == nullptr)
            _canvas = &AddCanvas("canvas");
        Engine::GameObject& object = AddRect(*_canvas, name, rect);
        object.AddComponent<Engine::Image>();
        return object.AddComponent<Control>();
    }

private:
    // Made by the first AddControl call and reused by later ones. GoogleTest builds a new fixture
    // for each test, so it starts null again.
    Engine::GameObject* _canvas = nullptr;
};

TEST_F(ControlsTest, ButtonRunsItsActionsOnlyWhileInteractable) {
    Button& button = AddControl<Button>("button", {100, 100, 200, 80});
    std::vector<std::string> calls;
    button.OnClick.AddListener([&] { calls.push_back("first"); });
    int second = button.OnClick.AddListener([&] { calls.push_back("second"); });

    Tap({150, 120});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    button.OnClick.RemoveListener(second);
    // Blocks the button in two ways in turn: by its own flag, then, with that flag back on, by a
    // group on the same object. Neither tap may add a call, so the count stays at 2.
    button.SetInteractable(false);
    Tap({150, 120});
    button.SetInteractable(true);
    button.GetGameObject().AddComponent<Engine::CanvasGroup>().Interactable = false;
    Tap({150, 120});
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(button.CurrentState(), Engine::Selectable::SelectionState::Disabled);

    button.GetGameObject().GetComponent<Engine::CanvasGroup>()->Interactable = true;
    Press({150, 120});
    EXPECT_EQ(button.CurrentState(), Engine::Selectable::SelectionState::Pressed);
    Release();
    EXPECT_EQ(button.CurrentState(), Engine::Selectable::SelectionState::Normal);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
}

TEST_F(ControlsTest, ActionsBoundToAGoneObjectAreSkipped) {
    Button& button = AddControl<Button>("button", {0, 0, 100, 100});
    Engine::GameObject& screen = UIScene().CreateObject("screen");
    int screenCalls = 0;
    int otherCalls = 0;
    button.OnClick.AddListener(screen, [&] { ++screenCalls; });
    button.OnClick.AddListener([&] { ++otherCalls; });
    button.OnClick.Invoke();
    Engine::Destroy(&screen);
    // The frame lets the destruction take effect before the next Invoke, so the bound listener
    // ends with one call and the unbound one with two.
    Runner->StepFrame();
    button.OnClick.Invoke();
    EXPECT_EQ(screenCalls, 1);
    EXPECT_EQ(otherCalls, 2);

    // A listener that removes itself and adds another while running: the new one waits for next time.
    int laterCalls = 0;
    // Declared ahead of the listener and captured by reference, because AddListener returns the id
    // after the lambda is built; a copy would still hold 0.
    int self = 0;
    self = button.OnClick.AddListener([&] {
        button.OnClick.RemoveListener(self);
        button.OnClick.AddListener([&] { ++laterCalls; });
    });
    button.OnClick.Invoke();
    EXPECT_EQ(laterCalls, 0);
    button.OnClick.Invoke();
    EXPECT_EQ(laterCalls, 1);
}

TEST_F(ControlsTest, ToggleFlipsOnClickAndReportsTheNewState) {
    Toggle& toggle = AddControl<Toggle>("hat", {0, 0, 100, 100});
    Engine::Image& checkmark =
        AddRect(toggle.GetGameObject(), "check", {10, 10, 80, 80}).AddComponent<Engine::Image>();
    toggle.Checkmark = &checkmark;
    // Silent towards listeners but not towards the looks: the checkmark image is switched off to
    // match.
    toggle.SetIsOnWithoutNotify(false);
    std::vector<bool> reported;
    toggle.OnValueChanged.AddListener([&](bool isOn) { reported.push_back(isOn); });
    EXPECT_FALSE(checkmark.IsEnabled());

    Tap({50, 50}); // lands on the checkmark's area too, which belongs to the toggle
    EXPECT_TRUE(toggle.GetIsOn());
    EXPECT_TRUE(checkmark.IsEnabled());
    Tap({50, 50});
    EXPECT_FALSE(toggle.GetIsOn());
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));

    toggle.SetIsOn(false); // unchanged: no notice
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_TRUE(checkmark.IsEnabled());
    toggle.SetInteractable(false);
    // The toggle is on at this point, so a tap that got through would turn it off.
    Tap({50, 50});
    EXPECT_TRUE(toggle.GetIsOn());
}

TEST_F(ControlsTest, SliderClampsRoundsAndReportsChanges) {
    Slider& slider = AddControl<Slider>("slider", {0, 0, 400, 40});
    std::vector<float> reported;
    slider.OnValueChanged.AddListener([&](float value) { reported.push_back(value); });
    slider.SetMaxValue(10.0f);
    slider.SetWholeNumbers(true);

    struct Case {
        float Given;
        float Kept;
    };
    // The cases run in this order on one slider, each starting from the value the last one left.
    // Clamping to 0..10 turns -2 into 0 and 12 into 10; rounding turns 3.4 into 3 and 3.6 into 4.
    const Case cases[] = {{3.4f, 3.0f}, {3.6f, 4.0f}, {-2.0f, 0.0f}, {12.0f, 10.0f}, {9.5f, 10.0f}};
    for (const Case& c : cases) {
        slider.SetValue(c.Given);
        EXPECT_FLOAT_EQ(slider.GetValue(), c.Kept) << c.Given;
    }
    // 9.5 rounds to the 10 it already had: no notice for it.
    EXPECT_EQ(reported, (std::vector<float>{3, 4, 0, 10}));
    EXPECT_FLOAT_EQ(slider.GetNormalizedValue(), 1.0f);

    // Narrowing the range moves the value into it and says so; silent sets stay silent.
    slider.SetMaxValue(6.0f);
    EXPECT_FLOAT_EQ(slider.GetValue(), 6.0f);
    slider.SetValueWithoutNotify(2.0f);
    EXPECT_EQ(reported, (std::vector<float>{3, 4, 0, 10, 6}));

    // Rounding has to be off first: a quarter of the 0..6 range is 1.5, which is not a whole
    // number.
    slider.SetWholeNumbers(false);
    slider.SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(slider.GetValue(), 1.5f);
}

TEST_F(ControlsTest, SliderFollowsTheFingerAndStretchesItsFill) {
    Slider& slider = AddControl<Slider>("slider", {100, 100, 400, 40});
    Engine::GameObject& area = slider.GetGameObject().CreateChild("fill area", Engine::TransformKind::Rect);
    Engine::RectTransform& areaRect = *area.GetRectTransform();
    // Anchors at the corners and no extra size make the area cover the slider exactly, so the
    // fill's share of it equals its share of the track.
    areaRect.AnchorMin = {0, 0};
    areaRect.AnchorMax = {1, 1};
    areaRect.SizeDelta = {0, 0};
    Engine::GameObject& fill = area.CreateChild("fill", Engine::TransformKind::Rect);
    fill.GetRectTransform()->SizeDelta = {0, 0};
    slider.FillRect = fill.GetRectTransform();
    slider.SetMaxValue(100.0f);
    slider.SetWholeNumbers(true);
    std::vector<float> reported;
    slider.OnValueChanged.AddListener([&](float value) { reported.push_back(value); });

    Press({200, 120}); // a quarter along the track
    EXPECT_FLOAT_EQ(slider.GetValue(), 25.0f);
    // The track runs from 100 to 500, so x 400 is (400 - 100) / 400 = 0.75, or 75 of 100. The fill
    // then covers 0.75 * 400 = 300 units.
    MoveTo({400, 110});
    EXPECT_FLOAT_EQ(slider.GetValue(), 75.0f);
    std::optional<Engine::Rect> filled = Engine::UILayout::CanvasRect(fill);
    ASSERT_TRUE(filled.has_value());
    EXPECT_FLOAT_EQ(filled->X, 100.0f);
    EXPECT_FLOAT_EQ(filled->Width, 300.0f);
    // The slider keeps following the held finger outside its rect, with the value held at 100. The
    // release adds no notice.
    MoveTo({900, 110}); // past the end
    Release();
    EXPECT_EQ(reported, (std::vector<float>{25, 75, 100}));

    // Counted from the right, x 200 is 1 - 0.25 = 0.75 of the way. The disabled slider must keep
    // 100; once enabled it takes 75, and the fill starts at anchor 0.25.
    slider.Direction = Slider::SliderDirection::RightToLeft;
    slider.SetInteractable(false);
    Tap({200, 120});
    EXPECT_FLOAT_EQ(slider.GetValue(), 100.0f);
    slider.SetInteractable(true);
    Tap({200, 120});
    EXPECT_FLOAT_EQ(slider.GetValue(), 75.0f);
    EXPECT_FLOAT_EQ(fill.GetRectTransform()->AnchorMin.x, 0.25f);
}

TEST_F(ControlsTest, CopiesOfAControlPointAtTheirOwnParts) {
    Toggle& toggle = AddControl<Toggle>("toggle", {0, 0, 100, 100});
    Engine::Image& checkmark =
        AddRect(toggle.GetGameObject(), "check", {10, 10, 80, 80}).AddComponent<Engine::Image>();
    toggle.Checkmark = &checkmark;
    toggle.TargetGraphic = toggle.GetGameObject().GetComponent<Engine::Image>();
    toggle.SetIsOnWithoutNotify(false);

    Engine::GameObject& original = toggle.GetGameObject();
    // Copies the toggle together with its child. References within the copied tree must lead to
    // the copy's own images, or switching one toggle would change the other's checkmark.
    Engine::GameObject& copy = Engine::Instantiate(original, &original.GetParent()->GetTransform());
    Toggle& copied = *copy.GetComponent<Toggle>();
    Engine::Image* copiedCheck = copy.Children()[0]->GetComponent<Engine::Image>();
    EXPECT_EQ(copied.Checkmark.Get(), copiedCheck);
    EXPECT_EQ(copied.TargetGraphic.Get(), copy.GetComponent<Engine::Image>());
    EXPECT_FALSE(copied.GetIsOn());
    copied.SetIsOn(true);
    EXPECT_TRUE(copiedCheck->IsEnabled());
    EXPECT_FALSE(checkmark.IsEnabled());
}

} // namespace
