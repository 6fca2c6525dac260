/*
 * Builds a currency display in a small scene of its own and checks the text it writes and whether
 * its label and icon are switched on. MakeDisplay creates the objects, while Part, Shown and
 * Visible read the outcome from the child objects instead of asking the display, so a test sees
 * what the scene really holds. The children are found by the names Amount and Icon, so the builder
 * and the readers have to use the same strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/Objects.hpp"
#include "platform/Scene.hpp"
#include "ui/CurrencyDisplay.hpp"

using Velto::Currency::CurrencyDisplay;
using Velto::Currency::CurrencyState;
using Velto::Currency::CurrencyType;

namespace {

// Records what reaches the first Set, to show the short form goes through the virtual slot.
class RecordingDisplay : public CurrencyDisplay {
public:
    using CurrencyDisplay::CurrencyDisplay;
    using CurrencyDisplay::Set;
    // The using line for Set keeps the short two-argument form callable here; without it this
    // override would hide the base overloads of the same name.
    void Set(const CurrencyState& state, bool forceShow, const std::string& prefix,
             const std::string& sufix) override {
        // Packs the arguments into one string so a whole call compares at once: Hard, 120, not
        // forced and no ends gives 1:120:keep:'':''.
        Calls.push_back(std::to_string(static_cast<int>(state.Type)) + ":" + std::to_string(state.Amount) +
                        ":" + (forceShow ? "show" : "keep") + ":'" + prefix + "':'" + sufix + "'");
        // The qualified name calls the base version directly, so the label is still written; an
        // unqualified call would come back here without end.
        CurrencyDisplay::Set(state, forceShow, prefix, sufix);
    }
    std::vector<std::string> Calls;
};

class CurrencyDisplayTest : public EngineTest {
protected:
    // A display object with the amount label and the icon as children, as the HUD has it.
    template <class Display = CurrencyDisplay> Display& MakeDisplay(const std::string& name = "Coins") {
        Display* display = nullptr;
        // The builder fills in display through the reference capture, so it must have run before
        // the pointer is dereferenced below.
        LoadTestScene("hud-" + name, [&](Engine::Scene& scene) {
            Engine::GameObject& root = scene.CreateObject(name, Engine::TransformKind::Rect);
            Engine::Text& amount =
                root.CreateChild("Amount", Engine::TransformKind::Rect).AddComponent<Engine::Text>();
            Engine::Image& icon =
                root.CreateChild("Icon", Engine::TransformKind::Rect).AddComponent<Engine::Image>();
            // A known starting text, which the copy test relies on to see that the original label
            // was not touched.
            amount.SetText("0");
            // The setup refers to the label and the icon, so both children have to exist before
            // the display is added.
            display = &root.AddComponent<Display>(CurrencyDisplay::Setup{amount, icon});
        });
        return *display;
    }
    static Engine::GameObject& Part(CurrencyDisplay& display, const char* name) {
        // Dereferences the lookup unchecked, so the name must be that of an existing child.
        return *display.GetGameObject().FindChild(name);
    }
    static std::string Shown(CurrencyDisplay& display) {
        return Part(display, "Amount").GetComponent<Engine::Text>()->GetText();
    }
    static bool Visible(CurrencyDisplay& display) {
        const bool amount = Part(display, "Amount").IsActiveSelf();
        // An EXPECT may stand in a function that returns a value, where an ASSERT would not
        // compile.
        EXPECT_EQ(amount, Part(display, "Icon").IsActiveSelf()) << "label and icon go together";
        return amount;
    }
};

TEST_F(CurrencyDisplayTest, WritesPrefixAmountSuffixAndShowsOnlyWhenForced) {
    struct Case {
        const char* Name;
        bool StartVisible;
        int32_t Amount;
        bool ForceShow;
        const char* Prefix;
        const char* Sufix;
        const char* Expected;
        bool EndVisible;
    };
    const Case cases[] = {
        {"forced onto a hidden display", false, 7, true, "+ ", "", "+ 7", true},
        {"not forced, stays hidden", false, 7, false, "+ ", "", "+ 7", false},
        {"not forced, stays shown", true, 42, false, "", " coins", "42 coins", true},
        {"negative with both ends", true, -15, false, "(", ")", "(-15)", true},
    };
    for (const Case& c : cases) {
        CurrencyDisplay& display = MakeDisplay(c.Name);
        // A fresh display starts visible, so only the hidden cases need a step first.
        if (!c.StartVisible)
            display.Hide();
        CurrencyState state;
        state.Amount = c.Amount;
        display.Set(state, c.ForceShow, c.Prefix, c.Sufix);
        EXPECT_EQ(Shown(display), c.Expected) << c.Name;
        EXPECT_EQ(Visible(display), c.EndVisible) << c.Name;
    }
}

TEST_F(CurrencyDisplayTest, ShortFormWritesTheBareAmountAndLeavesVisibilityAndIconAlone) {
    for (bool visible : {true, false}) {
        CurrencyDisplay& display = MakeDisplay(visible ? "shown" : "hidden");
        Engine::Image& icon = *Part(display, "Icon").GetComponent<Engine::Image>();
        icon.SpriteName = "gem";
        if (!visible)
            display.Hide();
        // The icon named gem must survive this call, and a hidden display must stay hidden
        // although its text changes.
        display.Set(CurrencyType::Hard, 120);
        EXPECT_EQ(Shown(display), "120");
        EXPECT_EQ(Visible(display), visible);
        EXPECT_EQ(icon.SpriteName, "gem");
    }
}

TEST_F(CurrencyDisplayTest, ShortFormGoesThroughTheOverridableFullForm) {
    RecordingDisplay& display = MakeDisplay<RecordingDisplay>();
    display.Set(CurrencyType::Hard, 120);
    EXPECT_EQ(display.Calls, std::vector<std::string>{"1:120:keep:'':''"});
    EXPECT_EQ(Shown(display), "120");
}

TEST_F(CurrencyDisplayTest, HideAndShowSwitchLabelAndIcon) {
    CurrencyDisplay& display = MakeDisplay();
    display.Hide();
    EXPECT_FALSE(Visible(display));
    EXPECT_TRUE(display.GetGameObject().IsActiveSelf()) << "the display itself stays on";
    display.Show();
    EXPECT_TRUE(Visible(display));
}

TEST_F(CurrencyDisplayTest, CopyWritesIntoItsOwnLabel) {
    CurrencyDisplay& original = MakeDisplay();
    // The copy has to point at its own children; if it kept the original's references, 99 would
    // appear in the original label and Hide would switch that one off.
    Engine::GameObject& copy = Engine::Instantiate(original.GetGameObject());
    CurrencyDisplay& copied = *copy.GetComponent<CurrencyDisplay>();
    copied.Set(CurrencyType::Soft, 99);
    copied.Hide();
    EXPECT_EQ(Shown(copied), "99");
    EXPECT_FALSE(Visible(copied));
    EXPECT_EQ(Shown(original), "0");
    EXPECT_TRUE(Visible(original));
}

} // namespace
