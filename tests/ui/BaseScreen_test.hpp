// Screens for tests: each on its own object with the canvas and group every screen needs, plus what a
// screen looks like to the player at one moment.
#pragma once

#include <string>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "ui/MenuScreen.hpp"
#include "ui/PopupScreen.hpp"
#include "ui/UIManager.hpp"

namespace ScreenTest {

// Inside a scene builder the screen's creation step waits until the build ends, so the caller can set
// its type, status and timings first.
template <class T> T& AddScreen(Engine::Scene& scene, const std::string& name) {
    Engine::GameObject& object = scene.CreateObject(name, Engine::TransformKind::Rect);
    object.AddComponent<Engine::Canvas>();
    object.AddComponent<Engine::CanvasGroup>();
    return object.AddComponent<T>();
}

inline void AddManager(Engine::Scene& scene) {
    scene.CreateObject("UIManager").AddComponent<Velto::UI::UIManager>();
}

struct Look {
    float Alpha;
    bool CanvasOn;
    bool Interactable;
    bool Blocks;
    bool operator==(const Look&) const = default;
};

// A screen missing its canvas or group (a scene error) looks like nothing at all: alpha -1, all off.
inline Look LookOf(const Velto::UI::BaseScreen& screen) {
    const auto* group = screen.GetGameObject().GetComponent<Engine::CanvasGroup>();
    const auto* canvas = screen.GetGameObject().GetComponent<Engine::Canvas>();
    if (group == nullptr || canvas == nullptr)
        return {-1.0f, false, false, false};
    return {group->GetAlpha(), canvas->IsEnabled(), group->Interactable, group->BlocksRaycasts};
}

inline const Look Shown{1.0f, true, true, true};
inline const Look Hidden{0.0f, false, false, false};

// Records each hook with the look the screen had when it ran.
template <class Base> class Recording : public Base {
public:
    struct Call {
        std::string Hook;
        ScreenTest::Look Look;
    };
    std::vector<Call> Calls;

    std::vector<std::string> Hooks() const {
        std::vector<std::string> names;
        for (const Call& call : Calls)
            names.push_back(call.Hook);
        return names;
    }
    void OnWillShow() override { Record("OnWillShow"); }

protected:
    void OnScreenAwake() override { Record("OnScreenAwake"); }
    void OnShown() override { Record("OnShown"); }
    void OnWillHide() override { Record("OnWillHide"); }
    void OnHidden() override { Record("OnHidden"); }

private:
    void Record(std::string hook) { Calls.push_back({std::move(hook), LookOf(*this)}); }
};

using RecordingMenu = Recording<Velto::UI::MenuScreen>;
using RecordingPopup = Recording<Velto::UI::PopupScreen>;

} // namespace ScreenTest
