/*
 * Runs one word at a time: claim the popup, draw until the word differs from the label's text,
 * show it, wait, fade out and release. Both exits after the claim go through EndTransition, which
 * must stay so or later requests would be dropped.
 */
#include "ui/TransitionPopup.hpp"

#include <optional>
#include <string>

#include "core/EnumMembers.hpp"
#include "data/DataManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/tween/TweenAnimation.hpp"
#include "platform/ui/Text.hpp"
#include "ui/UIManager.hpp"

void TransitionPopup::OnScreenAwake() {
    PopupScreen::OnScreenAwake();
    _wordTweenAnimation = GetGameObject().GetComponentInChildren<Engine::TweenAnimation>();
}

void TransitionPopup::SetWordLabel(Engine::Text* label) {
    _transition = label;
}

Engine::Routine TransitionPopup::SetTransition(TransitionType transitionType) {
    if (_ableToTransition)
        co_return;
    // Claimed before any wait, so a second request in the same frame already finds it set.
    _ableToTransition = true;
    if (Engine::TweenAnimation* tween = _wordTweenAnimation.Get())
        tween->PlayForward();

    std::optional<std::string> word = DrawWord(transitionType);
    int redraws = 0;
    // Nothing here clears the label when the popup fades, so this compares with the last word even
    // while the popup is hidden.
    while (word.has_value() && *word == ShownWord()) {
        // The first draw is not counted, so up to 33 words are compared before giving up, with a
        // frame between redraws.
        if (redraws == MaxRedraws) {
            Engine::Log::Warning("[TRANSITION POPUP] Every word drawn for " +
                                 std::string(Velto::Core::EnumName(transitionType).value_or("?")) +
                                 " equals the one on screen; no new word after " +
                                 std::to_string(MaxRedraws) + " draws.");
            word.reset();
            break;
        }
        ++redraws;
        word = DrawWord(transitionType);
        co_await Engine::WaitForNextFrame{};
    }
    // No list for the type (already reported by the lookup) or nothing new to show: the popup stays
    // hidden and is free for the next request.
    if (!word.has_value()) {
        EndTransition();
        co_return;
    }

    // Set before the popup shows, so the fade-in does not carry the previous word.
    if (Engine::Text* label = _transition.Get())
        label->SetText(*word);
    if (Velto::UI::UIManager* manager = _uiManager.Get())
        manager->ShowPopup(Velto::UI::PopupScreenType::Transition);
    co_await Engine::WaitForSeconds{_onScreenTime};
    TransitionOut();
    EndTransition();
}

std::optional<std::string> TransitionPopup::DrawWord(TransitionType transitionType) {
    // The configuration is asked on every draw rather than held across frames.
    return Velto::Data::DataManager::Instance().Data().GetTransitionWord(transitionType);
}

std::string TransitionPopup::ShownWord() const {
    const Engine::Text* label = _transition.Get();
    return label != nullptr ? label->GetText() : std::string();
}

void TransitionPopup::CancelTransition() {
    if (!_ableToTransition)
        return;
    TransitionOut();
    EndTransition();
}

void TransitionPopup::EndTransition() {
    // Back to the start, so that the next PlayForward has something to play; a tween already at
    // its end would not move.
    if (Engine::TweenAnimation* tween = _wordTweenAnimation.Get())
        tween->Rewind();
    _ableToTransition = false;
}
