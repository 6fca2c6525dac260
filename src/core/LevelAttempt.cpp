#include "core/LevelAttempt.hpp"

#include <string>
#include <utility>

#include "platform/GameObject.hpp"
#include "platform/Objects.hpp"
#include "platform/Runtime.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/tween/Tweens.hpp"

namespace {

// Cleared when the attempt ends or its object goes (with its scene or its runtime), so it never points
// at a destroyed attempt.
LevelAttempt* current = nullptr;

} // namespace

LevelAttempt* LevelAttempt::Current() {
    return current != nullptr && !current->_ended ? current : nullptr;
}

Engine::RoutineHandle LevelAttempt::Run(Engine::MonoBehaviour& fallback, Engine::Routine routine) {
    if (LevelAttempt* attempt = Current())
        return attempt->StartRoutine(std::move(routine));
    return fallback.StartRoutine(std::move(routine));
}

Engine::Tween LevelAttempt::Own(Engine::Tween tween) {
    if (LevelAttempt* attempt = Current())
        tween.SetLink(*attempt);
    return tween;
}

void LevelAttempt::Show(const Engine::Ref<Engine::GameObject>& object) {
    if (object.Get() == nullptr)
        return;
    object.Get()->SetActive(true);
    AtEnd([object] { Engine::SetActiveIfLive(object, false); });
}

void LevelAttempt::AtEnd(std::function<void()> action) {
    if (LevelAttempt* attempt = Current())
        attempt->_atEnd.push_back(std::move(action));
}

LevelAttempt& LevelAttempt::Open(uint32_t number) {
    Engine::Scene* scene = Engine::Runtime::Current().Scenes().GetActiveScene();
    Engine::GameObject& object = scene->CreateObject("LevelAttempt " + std::to_string(number));
    LevelAttempt& attempt = object.AddComponent<LevelAttempt>();
    attempt._number = number;
    current = &attempt;
    return attempt;
}

void LevelAttempt::End() {
    if (_ended)
        return;
    _ended = true;
    if (current == this)
        current = nullptr;
    StopAllRoutines();
    Engine::Tweens::Kill(*this);
    // Last shown, first hidden; an action may not add more, since the attempt no longer counts as current.
    std::vector<std::function<void()>> actions = std::move(_atEnd);
    for (auto action = actions.rbegin(); action != actions.rend(); ++action)
        (*action)();
    Engine::Destroy(&GetGameObject());
}

void LevelAttempt::OnDestroy() {
    if (current == this)
        current = nullptr;
}
