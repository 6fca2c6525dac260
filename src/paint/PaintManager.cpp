/*
 * Drives a level's painting from the bucket colours to the switch to step three, and puts it back
 * for another go. SetPaintColors and SetAnimalSprite prepare the level, StepTwo copies the painted
 * textures to the print, and HandDownAnimation starts the lay-down. LiftHand then marks step two
 * done and starts FadeAnimalIn, which leads on to WaitAndSwitch, the last stage. The flags for
 * lay-down, lift and step two tell callers which stage is reached, and ResetPaintManager clears
 * them.
 */
#include "paint/PaintManager.hpp"

#include <string>

#include "audio/ClipLibrary.hpp"
#include "audio/SFXPlayer.hpp"
#include "camera/CameraAndLightManager.hpp"
#include "camera/ConfettiManager.hpp"
#include "core/LevelAttempt.hpp"
#include "data/DataManager.hpp"
#include "game/GameManager.hpp"
#include "paint/Hand.hpp"
#include "paint/MaterialLibrary.hpp"
#include "paint/ObjectTemplates.hpp"
#include "paint/PaintBucket.hpp"
#include "paint/PaintDripVFX.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Objects.hpp"
#include "platform/Routine.hpp"
#include "platform/Transform.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/paint/PaintableTexture.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/TweenAnimation.hpp"
#include "platform/tween/Tweens.hpp"
#include "player/Profile.hpp"
#include "ui/ProgressBarPopup.hpp"
#include "ui/UIManager.hpp"

namespace {

constexpr const char* SpeedMultiplier = "SpeedMultiplier";
// Used both as the length of the fade and as the wait before the chime, so the sound comes as the
// sprites reach full alpha.
constexpr float AnimalFadeDuration = 2.0f; // seconds of game time
constexpr float CameraSwitchDelay = 0.15f; // seconds of game time

void EnableAll(const std::vector<Engine::Ref<Engine::Renderer>>& renderers, bool enabled) {
    for (const auto& renderer : renderers)
        if (Engine::Renderer* live = renderer.Get())
            live->SetEnabled(enabled);
}

// Copies the main texture of one material slot to another renderer's own copy of its slot.
void CopyMainTexture(Engine::Renderer& from, Engine::Renderer& to, int index) {
    Engine::Material* source = from.GetMaterial(index);
    Engine::Material* target = to.GetMaterial(index);
    if (source != nullptr && target != nullptr)
        target->SetMainTexture(source->GetMainTexture());
}

} // namespace

PaintManager::PaintManager(Setup setup)
    : _paintBuckets(std::move(setup.PaintBuckets)), _rotateArm(setup.RotateArm),
      _armTransform(setup.ArmTransform), _flatHandRenderer(std::move(setup.FlatHandRenderer)),
      _endFlatHandRenderer(std::move(setup.EndFlatHandRenderer)), _handStepOne(setup.HandStepOne),
      _handStepTwo(setup.HandStepTwo), _handAnimator(setup.HandAnimator),
      _hapticFrequency(setup.HapticFrequency), _paintableTextures(std::move(setup.PaintableTextures)),
      _delayBetweenStepsTwoAndThree(setup.DelayBetweenStepsTwoAndThree), _handRotator(setup.HandRotator),
      _handCanvasRotator(setup.HandCanvasRotator), _handMaxDragStepOne(setup.HandMaxDragStepOne),
      _dragIncrement(setup.DragIncrement), _handScript(setup.HandScript),
      _animationSpeedMultiplier(setup.AnimationSpeedMultiplier),
      _animalSpriteParent(setup.AnimalSpriteParent), _sparksVfx(setup.SparksVfx),
      _sidewaysConfetti(setup.SidewaysConfetti), _flatHandEntryAnim(setup.FlatHandEntryAnim),
      _explosionAnimation(setup.ExplosionAnimation) {}

void PaintManager::OnSingletonAwake() {
    if (_rotateArm) {
        if (Engine::Transform* arm = _armTransform.Get()) {
            arm->SetPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
            arm->SetRotation(Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        }
    }
    // Taken before play moves the hand; LiftHand and ResetPaintManager put it back to this local
    // position.
    if (Hand* hand = _handScript.Get())
        _armInitialTransform = hand->GetTransform().GetLocalPosition();
    if (Engine::Animator* animator = _handAnimator.Get())
        animator->SetFloat(SpeedMultiplier, _animationSpeedMultiplier);
}

void PaintManager::Start() {
    if (ProgressBarPopup* popup = GetProgressBarPopup())
        popup->SetAnimationSpeedMultiplier(_animationSpeedMultiplier);
}

ProgressBarPopup* PaintManager::GetProgressBarPopup() const {
    Velto::UI::PopupScreen* screen =
        Velto::UI::UIManager::Instance().GetPopupScreen(Velto::UI::PopupScreenType::ProgressBar);
    return dynamic_cast<ProgressBarPopup*>(screen);
}

void PaintManager::SetPaintColors() {
    const int32_t levelIndex = Velto::Player::Profile::Instance().State().Stats.CurrentGameLevel;
    const Velto::Data::GameData& data = Velto::Data::DataManager::Instance().Data();
    const Velto::Data::Level* level = data.GetLevelData(levelIndex);
    if (level == nullptr)
        return;
    // Checked before any bucket is touched: 4 colours for 3 buckets leave all three as they were,
    // and the loop below can index _paintBuckets without going past its end.
    if (level->PaintColors.size() > _paintBuckets.size()) {
        // Levels have no name of their own in the configuration; their place in the list names them.
        Engine::Log::Error("Paint data for level exceeds amount of buckets. Verify $.Level.Levels[" +
                           std::to_string(levelIndex) + "]");
        return;
    }
    auto& materials = Engine::Runtime::Current().Service<MaterialLibrary>();
    for (size_t i = 0; i < level->PaintColors.size(); ++i) {
        const PaintColorType colorType = level->PaintColors[i];
        PaintBucket* bucket = _paintBuckets[i].Get();
        // A missing bucket or colour skips just this pair; the index still moves on, so later
        // colours keep their own buckets.
        std::optional<Engine::Color> color = data.GetPaintColor(colorType);
        if (bucket == nullptr || !color.has_value())
            continue;
        bucket->SetColor(*color, materials.Get(data.GetPaintCylinderMaterial(colorType)));
    }
}

// Turns both rotators by one angle, the hand about its own z axis and the canvas hand about its
// own y axis in the opposite sense. The product adds to the present rotation: calls with 6 and 6
// leave 12 degrees.
void PaintManager::SetCanvasHandRotation(float angle) {
    if (Engine::GameObject* rotator = _handRotator.Get()) {
        Engine::Transform& transform = rotator->GetTransform();
        transform.SetLocalRotation(transform.GetLocalRotation() *
                                   Engine::MathOps::FromEuler(Engine::Vector3(0.0f, 0.0f, angle)));
    }
    if (Engine::GameObject* rotator = _handCanvasRotator.Get()) {
        Engine::Transform& transform = rotator->GetTransform();
        transform.SetLocalRotation(transform.GetLocalRotation() *
                                   Engine::MathOps::FromEuler(Engine::Vector3(0.0f, -angle, 0.0f)));
    }
}

void PaintManager::SetIdleAnimation(bool active) {
    if (Hand* hand = _handScript.Get())
        hand->SetAnimators(active);
}

void PaintManager::SetAnimalSprite(const Velto::Data::Level& levelData) {
    Engine::GameObject* parent = _animalSpriteParent.Get();
    if (parent == nullptr)
        return;
    Engine::GameObject* animal = Engine::Runtime::Current().Service<ObjectTemplates>().Instantiate(
        levelData.AnimalSprite, parent->GetTransform());
    // A failed copy empties the reference, so FadeAnimalIn has nothing to fade but still moves the
    // level on. ResetPaintManager destroys only the copy held here, so it has to run before
    // another is made.
    _instantiatedAnimalObject =
        animal != nullptr ? Engine::Ref<Engine::GameObject>(*animal) : Engine::Ref<Engine::GameObject>();
}

Engine::GameObject* PaintManager::GetAnimalObject() const {
    return _instantiatedAnimalObject.Get();
}

void PaintManager::JumpToSpringPoint() {
    if (Hand* hand = _handScript.Get())
        hand->MoveToSpringPoint();
}

void PaintManager::ToggleSpringMovement(bool active) {
    if (Hand* hand = _handScript.Get())
        hand->ToggleSpringMovement(active);
}

void PaintManager::StepTwo() {
    if (Velto::Data::DataManager::Instance().Data().UseHandSpringMotion)
        ToggleSpringMovement(false);
    // Pairs the two lists by index and stops at the shorter one. The painted texture sits in slot
    // 0 on these renderers and in slot 1 on the step hands below.
    for (size_t i = 0; i < _endFlatHandRenderer.size() && i < _flatHandRenderer.size(); ++i) {
        Engine::Renderer* from = _flatHandRenderer[i].Get();
        Engine::Renderer* to = _endFlatHandRenderer[i].Get();
        if (from != nullptr && to != nullptr)
            CopyMainTexture(*from, *to, 0);
    }
    if (_handStepOne.Get() != nullptr && _handStepTwo.Get() != nullptr)
        CopyMainTexture(*_handStepOne.Get(), *_handStepTwo.Get(), 1);
    Engine::SetActiveIfLive(_explosionAnimation, false);
    CameraAndLightManager::Instance().StepOneCameraAnimation(false);
}

// Starts the lay-down and the progress bar together, unless the flag says they have been started.
// The flag is only read here; SetDownAnimation sets it.
void PaintManager::HandDownAnimation() {
    if (_downAnimationStarted)
        return;
    if (Engine::Animator* animator = _handAnimator.Get())
        animator->Play("LayHandOnCanvas", -1, 0.0f);
    if (ProgressBarPopup* popup = GetProgressBarPopup())
        popup->PlayAnimation();
}

// The flag changes after the call, since HandDownAnimation does nothing once it is set. Calling
// this twice with true therefore plays the animation once; false does not stop it, but lets the
// next call play it from the start.
void PaintManager::SetDownAnimation(bool active) {
    HandDownAnimation();
    _downAnimationStarted = active;
}

// The hand and the bar get the same speed so that they stay in step through pauses; a paused
// animation keeps its place and goes on from there.
void PaintManager::StopResumeDownAnimation(bool pause) {
    const float speed = pause ? 0.0f : 1.0f;
    if (Engine::Animator* animator = _handAnimator.Get())
        animator->Speed = speed;
    if (ProgressBarPopup* popup = GetProgressBarPopup())
        popup->SetAnimationSpeed(speed);
}

void PaintManager::ShowPrintedHand() {
    EnableAll(_endFlatHandRenderer, true);
    LevelAttempt::Show(_explosionAnimation);
    if (Engine::TweenAnimation* entry = _flatHandEntryAnim.Get()) {
        entry->Restart();
        LevelAttempt::Own(entry->GetTween());
    }
}

void PaintManager::LiftHand() {
    // From here on a press on the tap area replays the reveal through ToggleAnimalSprite instead
    // of laying the hand down.
    _stepTwoIsDone = true;
    // TapAndHold reads this before pausing: without it, a released finger would freeze the lift at
    // speed 0.
    _liftingHand = true;
    if (Engine::Animator* animator = _handAnimator.Get())
        animator->Play("LiftHandAwayFromCanvas", -1, 0.0f);
    GameManager::Instance().Progress(1.0f);
    Velto::UI::UIManager::Instance().HidePopup(Velto::UI::PopupScreenType::ProgressBar);
    if (Hand* hand = _handScript.Get())
        hand->GetTransform().SetLocalPosition(_armInitialTransform);
    LevelAttempt::Run(*this, FadeAnimalIn());
}

void PaintManager::ToggleAnimalSprite() {
    LevelAttempt::Show(_sparksVfx);
    LevelAttempt::Run(*this, FadeAnimalIn());
}

// Fades the animal's sprites in, waits, plays the success chime and moves on to step three. The
// wait is separate from the tweens, so the level goes on after 2 seconds even with no animal.
Engine::Routine PaintManager::FadeAnimalIn() {
    if (Engine::GameObject* animal = _instantiatedAnimalObject.Get()) {
        std::vector<Engine::SpriteRenderer*> sprites;
        animal->GetComponentsInChildren<Engine::SpriteRenderer>(sprites);
        for (Engine::SpriteRenderer* sprite : sprites) {
            // The tween outlives this loop, and ResetPaintManager may destroy the animal before it
            // ends; the callbacks therefore hold a Ref and check it on each use rather than keep
            // the raw pointer.
            Engine::Ref<Engine::SpriteRenderer> target(*sprite);
            // Each tween starts from the sprite's present alpha: a second fade begun at 0.4 goes
            // from 0.4 to 1 and does not drop back to 0 first.
            LevelAttempt::Own(
                Engine::Tweens::ToFloat(
                    [target] { return target.Get() != nullptr ? target.Get()->GetAlpha() : 0.0f; },
                    [target](float alpha) {
                        if (Engine::SpriteRenderer* live = target.Get())
                            live->SetAlpha(alpha);
                    },
                    1.0f, AnimalFadeDuration)
                    .SetTarget(*sprite));
        }
    }
    co_await Engine::WaitForSeconds{AnimalFadeDuration};
    const Velto::Data::GameData& data = Velto::Data::DataManager::Instance().Data();
    Engine::AudioClip* clip = Engine::Runtime::Current().Service<Velto::Audio::ClipLibrary>().Get(
        data.GetAudioClip(SoundType::PuzzleSuccess));
    Velto::Audio::SFXPlayer& sfx = Velto::Audio::SFXPlayer::Instance();
    // The chime belongs to this reveal: a restart while it rings takes it away with the attempt.
    if (Engine::AudioSource* chime = sfx.Play(clip, false, true, 1.0f))
        LevelAttempt::AtEnd([source = Engine::Ref<Engine::AudioSource>(chime), clip] {
            // The source may have ended or been given another sound by then, so it is stopped only
            // while it still plays this clip.
            Engine::AudioSource* live = source.Get();
            if (live != nullptr && live->GetClip() == clip && live->IsPlaying() &&
                Velto::Audio::SFXPlayer::Exists())
                Velto::Audio::SFXPlayer::Instance().Stop(live);
        });
    SwitchToStepThree();
}

void PaintManager::SwitchToStepThree() {
    LevelAttempt::Run(*this, WaitAndSwitch());
}

// Ends the sparks, launches the confetti, then switches the interface before the camera. With the
// default delay of 1.5 seconds, the interface changes at about 1.5 and the camera and light at
// about 1.65 seconds after this starts.
Engine::Routine PaintManager::WaitAndSwitch() {
    Engine::SetActiveIfLive(_sparksVfx, false);
    LevelAttempt::Show(_sidewaysConfetti);
    if (ConfettiManager* confetti = ConfettiManager::Instance())
        confetti->LaunchConfetti();
    co_await Engine::WaitForSeconds{_delayBetweenStepsTwoAndThree};
    Velto::UI::UIManager::Instance().SwitchStepsUI(3);
    co_await Engine::WaitForSeconds{CameraSwitchDelay};
    CameraAndLightManager::Instance().SetCameraAndLight(3);
}

void PaintManager::ResetPaintManager() {
    // Out of the bucket first, so the paint is not laid on again at the next physics step.
    if (Hand* hand = _handScript.Get()) {
        hand->ReturnTo(_armInitialTransform);
        if (PaintDripVFX* drip = hand->GetGameObject().GetComponent<PaintDripVFX>())
            drip->Settle();
    }
    for (const auto& texture : _paintableTextures)
        if (Engine::PaintableTexture* live = texture.Get())
            live->Undo();
    EnableAll(_endFlatHandRenderer, false);
    _downAnimationStarted = false;
    _liftingHand = false;
    if (Engine::Animator* animator = _handAnimator.Get()) {
        animator->Rebind();
        animator->Update(0.0f);
        // Undoes a pause left by StopResumeDownAnimation. Speed and multiplier are set after
        // Rebind so that nothing it restores can override them.
        animator->Speed = 1.0f;
        animator->SetFloat(SpeedMultiplier, _animationSpeedMultiplier);
    }
    if (ProgressBarPopup* popup = GetProgressBarPopup())
        popup->ResetAnimation(_animationSpeedMultiplier);
    Velto::UI::UIManager& ui = Velto::UI::UIManager::Instance();
    ui.ToggleTutorial(false, TutorialType::Tap);
    ui.TutorialStepTwo(true);
    ui.SwitchStepsUI(1);
    // Identity in w, x, y, z order; it clears the turns SetCanvasHandRotation has added up.
    const Engine::Quaternion identity(1.0f, 0.0f, 0.0f, 0.0f);
    if (Engine::GameObject* rotator = _handRotator.Get())
        rotator->GetTransform().SetLocalRotation(identity);
    if (Engine::GameObject* rotator = _handCanvasRotator.Get())
        rotator->GetTransform().SetLocalRotation(identity);
    if (Hand* hand = _handScript.Get())
        hand->ResetSinkStatus();
    Engine::Destroy(_instantiatedAnimalObject.Get());
    _instantiatedAnimalObject.Reset();
    _stepTwoIsDone = false;
    Engine::SetActiveIfLive(_sidewaysConfetti, false);
}
