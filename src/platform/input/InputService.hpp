// The engine's input layer: turns what the device queued into the frame's touch list and mouse state at
// the input step of every frame.
#pragma once

#include <array>
#include <vector>

#include "platform/Runtime.hpp"
#include "platform/input/IScreenHitTester.hpp"
#include "platform/input/InputDevice.hpp"
#include "platform/input/Touch.hpp"

namespace Engine {

class InputService : public RuntimeService, public IFrameSystem {
public:
    explicit InputService(Runtime& runtime);
    ~InputService() override;

    InputDevice& Device() { return _device; }
    const std::vector<Touch>& Touches() const { return _touches; }
    // nullptr when no finger with that id is in this frame's list.
    const Touch* FindTouch(int fingerId) const;

    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Screen pixels, origin bottom-left.
    Vector2 MousePosition() const { return _mousePosition; }

    // Pixels of the screen touches arrive in; its frontend owns the size.
    int ScreenWidth() const { return _runtime.ScreenWidth(); }
    int ScreenHeight() const { return _runtime.ScreenHeight(); }

    // The UI registers itself so touches know whether they went down on the interface.
    void SetUIHitTester(IScreenHitTester* hitTester) { _hitTester = hitTester; }
    IScreenHitTester* GetUIHitTester() const { return _hitTester; }

    void RunPhase(FramePhase phase) override;

    static constexpr int MouseButtonCount = 3;

    // What game code asked of the system pointer; the window backend applies it every frame.
    bool CursorVisible = true;
    bool CursorLocked = false;

private:
    struct Finger {
        Touch State;
        Vector2 PreviousPosition{0.0f, 0.0f};
        bool ChangedThisFrame = false;
    };
    void BeginFrame();
    // False when the event needs a phase of its own and must wait for the next frame.
    bool Apply(const InputDevice::Event& event);
    Finger* Find(int fingerId);
    // The frame's events into _expanded, with a cancel for every finger that is down where the device
    // queued CancelAll.
    void ExpandCancelAll();
    // The fingers that are down once the first `count` of the frame's events have taken effect, in
    // _fingersDown.
    void FingersDownAfter(size_t count);
    void BuildTouchList();

    Runtime& _runtime;
    InputDevice _device;
    std::vector<Finger> _fingers;
    std::vector<Touch> _touches;
    // Events that could not take effect in their frame (a release queued with its press).
    std::vector<InputDevice::Event> _deferred;
    // The input step's working lists, kept so that a frame with a finger down allocates nothing: the
    // frame's events as queued, then with CancelAll expanded, the pointers whose events wait, and the
    // fingers down at a point of the queue.
    std::vector<InputDevice::Event> _events;
    std::vector<InputDevice::Event> _expanded;
    std::vector<int> _blocked;
    std::vector<int> _fingersDown;
    std::array<bool, MouseButtonCount> _buttonHeld{};
    std::array<bool, MouseButtonCount> _buttonWasHeld{};
    Vector2 _mousePosition{0.0f, 0.0f};
    IScreenHitTester* _hitTester = nullptr;
};

} // namespace Engine
