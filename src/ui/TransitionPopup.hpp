// Flashes a short word rated by how well the player did, drawn from the configuration's word lists, never
// the same word twice in a row.
#pragma once

#include <optional>
#include <string>

#include "data/TransitionType.hpp"
#include "platform/Ref.hpp"
#include "ui/PopupScreen.hpp"

namespace Engine {
class Text;
class TweenAnimation;
} // namespace Engine

class TransitionPopup : public Velto::UI::PopupScreen {
public:
    // Draws a new word, fades the popup in, keeps it on screen for the on-screen time of game time and
    // fades it out. A request while a word is showing is dropped. Callers start it on an object of their
    // own; it still ends if this popup goes away.
    Engine::Routine SetTransition(TransitionType transitionType);

    // How many redraws the routine makes while the word drawn equals the one on screen before it gives
    // up: far beyond what a list of two words needs, and it keeps a one-word list from spinning forever.
    static constexpr int MaxRedraws = 32;

    // Scene data.
    void SetWordLabel(Engine::Text* label);
    void SetOnScreenTime(float seconds) { _onScreenTime = seconds; }
    bool IsTransitioning() const { return _ableToTransition; }
    // Takes a word that is on screen away at once and frees the popup for the next request.
    void CancelTransition();

protected:
    void OnScreenAwake() override;

private:
    static std::optional<std::string> DrawWord(TransitionType transitionType);
    std::string ShownWord() const;
    void EndTransition();

    // Seconds of scaled game time the word stays before fading out.
    float _onScreenTime = 0.5f;
    Engine::Ref<Engine::Text> _transition;
    // A transition is under way; further requests are ignored.
    bool _ableToTransition = false;
    Engine::Ref<Engine::TweenAnimation> _wordTweenAnimation;
};
