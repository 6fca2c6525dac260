// Runs the painting of each level through its three steps: colours the buckets, hands the painted texture
// to the print, lays the hand on the canvas, reveals the animal and moves on to step three.
#pragma once

#include <vector>

#include "core/SingletonBehaviour.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"

namespace Engine {
class Animator;
class GameObject;
class PaintableTexture;
class Renderer;
class Transform;
class TweenAnimation;
} // namespace Engine

namespace Velto::Data {
class Level;
}

class Hand;
class PaintBucket;
class ProgressBarPopup;

class PaintManager : public Velto::Core::SingletonBehaviour<PaintManager> {
public:
    // Scene data; every reference is required.
    struct Setup {
        // In the order the level's colours are dealt to them.
        std::vector<Engine::Ref<PaintBucket>> PaintBuckets;
        bool RotateArm = false;
        Engine::Ref<Engine::Transform> ArmTransform;
        // The flat hand surfaces that carry the painted texture in step one.
        std::vector<Engine::Ref<Engine::Renderer>> FlatHandRenderer;
        // The printed hand on the canvas, parallel to FlatHandRenderer and no longer than it.
        std::vector<Engine::Ref<Engine::Renderer>> EndFlatHandRenderer;
        // Material 1 of each carries the painted texture.
        Engine::Ref<Engine::Renderer> HandStepOne;
        Engine::Ref<Engine::Renderer> HandStepTwo;
        // States "LayHandOnCanvas" and "LiftHandAwayFromCanvas", float parameter "SpeedMultiplier".
        Engine::Ref<Engine::Animator> HandAnimator;
        float HapticFrequency = 0.5f; // seconds between heavy pulses while the tap area is held
        std::vector<Engine::Ref<Engine::PaintableTexture>> PaintableTextures;
        float DelayBetweenStepsTwoAndThree = 1.5f; // seconds of game time
        Engine::Ref<Engine::GameObject> HandRotator;
        Engine::Ref<Engine::GameObject> HandCanvasRotator;
        float HandMaxDragStepOne = 45.0f;
        float DragIncrement = 6.0f;
        Engine::Ref<Hand> HandScript;
        float AnimationSpeedMultiplier = 1.0f;
        Engine::Ref<Engine::GameObject> AnimalSpriteParent;
        Engine::Ref<Engine::GameObject> SparksVfx;
        Engine::Ref<Engine::GameObject> SidewaysConfetti;
        Engine::Ref<Engine::TweenAnimation> FlatHandEntryAnim;
        Engine::Ref<Engine::GameObject> ExplosionAnimation;
    };

    PaintManager() = default;
    explicit PaintManager(Setup setup);

    // Colours the buckets with the current level's paint colours, in bucket order.
    void SetPaintColors();
    // Degrees, added to the rotators' current rotations until the next reset.
    void SetCanvasHandRotation(float angle);
    void SetIdleAnimation(bool active);
    // A copy of the level's animal picture under the animal parent, kept until the next reset.
    void SetAnimalSprite(const Velto::Data::Level& levelData);
    void JumpToSpringPoint();
    void ToggleSpringMovement(bool active);
    // The step-two button: the painted texture goes to the print objects and the camera flies over.
    void StepTwo();
    void HandDownAnimation();
    void SetDownAnimation(bool active);
    // Freezes (true) or runs (false) the print hand and the progress bar together.
    void StopResumeDownAnimation(bool pause);
    // The print event of the lay-down animation.
    void ShowPrintedHand();
    // The lift event of the lay-down animation; ends step two.
    void LiftHand();
    // A press after the print: sparks and another fade-in of the animal.
    void ToggleAnimalSprite();
    // Returns every object of the painting to its start state.
    void ResetPaintManager();
    void SwitchToStepThree();

    bool GetStepTwoStatus() const { return _stepTwoIsDone; }
    bool GetLiftStatus() const { return _liftingHand; }
    float GetHandHaptic() const { return _hapticFrequency; }
    float GetHandMaxDrag() const { return _handMaxDragStepOne; }
    float GetHandDragIncrement() const { return _dragIncrement; }
    void ToggleStepTwoStatus(bool active) { _stepTwoIsDone = active; }
    bool GetDownAnimationStatus() const { return _downAnimationStarted; }
    Engine::GameObject* GetAnimalObject() const;

    void Start() override;

protected:
    void OnSingletonAwake() override;

private:
    Engine::Routine FadeAnimalIn();
    Engine::Routine WaitAndSwitch();
    ProgressBarPopup* GetProgressBarPopup() const;

    std::vector<Engine::Ref<PaintBucket>> _paintBuckets;
    bool _rotateArm = false;
    Engine::Ref<Engine::Transform> _armTransform;
    std::vector<Engine::Ref<Engine::Renderer>> _flatHandRenderer;
    std::vector<Engine::Ref<Engine::Renderer>> _endFlatHandRenderer;
    Engine::Ref<Engine::Renderer> _handStepOne;
    Engine::Ref<Engine::Renderer> _handStepTwo;
    Engine::Ref<Engine::Animator> _handAnimator;
    float _hapticFrequency = 0.5f; // seconds
    std::vector<Engine::Ref<Engine::PaintableTexture>> _paintableTextures;
    float _delayBetweenStepsTwoAndThree = 1.5f; // seconds of game time
    Engine::Ref<Engine::GameObject> _handRotator;
    Engine::Ref<Engine::GameObject> _handCanvasRotator;
    float _handMaxDragStepOne = 45.0f;
    float _dragIncrement = 6.0f;
    Engine::Ref<Hand> _handScript;
    float _animationSpeedMultiplier = 1.0f;
    Engine::Ref<Engine::GameObject> _animalSpriteParent;
    Engine::Ref<Engine::GameObject> _sparksVfx;
    Engine::Ref<Engine::GameObject> _sidewaysConfetti;
    Engine::Ref<Engine::TweenAnimation> _flatHandEntryAnim;
    Engine::Ref<Engine::GameObject> _explosionAnimation;
    bool _downAnimationStarted = false;
    bool _liftingHand = false;
    Engine::Vector3 _armInitialTransform{0.0f, 0.0f, 0.0f}; // local position of the hand object
    Engine::Ref<Engine::GameObject> _instantiatedAnimalObject;
    bool _stepTwoIsDone = false;
};
