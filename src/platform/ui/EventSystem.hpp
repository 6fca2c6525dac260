// The UI event system: each frame, after the start step, it hit-tests the canvases top-most first for
// every touch, sends pointer down, up, drag and click to the elements hit, selects the element pressed
// and sends the selected element its per-frame notice.
#pragma once

#include <optional>
#include <vector>

#include "platform/Ref.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/IScreenHitTester.hpp"
#include "platform/input/Touch.hpp"
#include "platform/ui/EventHandlers.hpp"

namespace Engine {

class Graphic;
class InputService;

class EventSystem : public RuntimeService, public IFrameSystem, public IScreenHitTester {
public:
    explicit EventSystem(Runtime& runtime);
    ~EventSystem() override;
    static EventSystem& Current();

    // The top-most element under a screen point that takes hits: a visible raycast target whose canvas
    // groups block raycasts, on the canvas with the highest sort order, drawn last. nullptr over nothing.
    Graphic* Raycast(Vector2 screenPoint);
    // Whether that finger is over a UI element this frame.
    bool IsPointerOverUI(int fingerId) const;
    bool IsOverUI(Vector2 screenPoint) override;

    GameObject* GetSelected() const { return _selected.Get(); }
    // Scene set-up can select an element directly (it then gets the per-frame notice).
    void SetSelected(GameObject* selected) { _selected = Ref<GameObject>(selected); }

    // Gives a finger that is down, and pressed nothing when it came down, to the element now under it as
    // if it had just come down there (pointer down, then selected; its lift is the element's pointer up).
    // A control that appears under a held finger takes the hold without a second press. False when no
    // such finger is over the element.
    bool PressHeldPointerOn(GameObject& element);

    void RunPhase(FramePhase phase) override;

private:
    struct Pointer {
        int FingerId = 0;
        Vector2 PressPosition{0.0f, 0.0f};
        // Where the finger was at the last UI event step.
        Vector2 Position{0.0f, 0.0f};
        Ref<GameObject> Press;
        Ref<GameObject> ClickTarget;
        Ref<GameObject> DragTarget;
        bool OverUI = false;
    };
    Pointer& PointerFor(int fingerId);
    void HandleTouch(const Touch& touch);
    void Press(Pointer& pointer, const Touch& touch, GameObject* hit);
    void Release(Pointer& pointer, const Touch& touch, GameObject* hit);
    PointerEventData MakeData(const Pointer& pointer, const Touch& touch, GameObject* hit) const;
    void SendUpdateSelected();
    // The event to every receiving component of the object, in its order.
    template <class Handler, class Call> void SendTo(GameObject& object, Call&& call);

    Runtime& _runtime;
    InputService& _input;
    std::vector<Pointer> _pointers;
    Ref<GameObject> _selected;
    // Buffers reused every frame: this frame's touches, and the receivers of the last event sent.
    std::vector<Touch> _frameTouches;
    std::vector<Ref<Component>> _spareReceivers;
};

} // namespace Engine
