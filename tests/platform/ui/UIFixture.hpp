// A test scene with canvases and elements placed by their rectangle inside the parent, touches injected
// through the input device, and a recorder of the events elements receive.
#pragma once

#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/RectTransform.hpp"
#include "platform/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventHandlers.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"

// Writes "<object>:<event>" for every event it gets into a shared list.
class EventRecorder : public Engine::MonoBehaviour,
                      public Engine::IPointerDownHandler,
                      public Engine::IPointerUpHandler,
                      public Engine::IPointerClickHandler,
                      public Engine::IUpdateSelectedHandler {
public:
    explicit EventRecorder(std::vector<std::string>& events) : _events(events) {}
    void OnPointerDown(Engine::PointerEventData& data) override {
        Record("down");
        LastData = data;
    }
    void OnPointerUp(Engine::PointerEventData& data) override {
        Record("up");
        LastData = data;
    }
    void OnPointerClick(Engine::PointerEventData& data) override {
        Record("click");
        LastData = data;
    }
    void OnUpdateSelected(Engine::BaseEventData&) override { ++SelectedFrames; }

    Engine::PointerEventData LastData;
    int SelectedFrames = 0;

private:
    void Record(const char* what) { _events.push_back(GetGameObject().GetName() + ":" + what); }
    std::vector<std::string>& _events;
};

class UITest : public EngineTest {
protected:
    Engine::Scene& UIScene() {
        if (_scene == nullptr)
            _scene = &LoadTestScene("ui", [](Engine::Scene&) {});
        return *_scene;
    }

    // A root canvas that fills the screen.
    Engine::GameObject& AddCanvas(const std::string& name, int sortOrder = 0) {
        Engine::GameObject& object = UIScene().CreateObject(name, Engine::TransformKind::Rect);
        object.AddComponent<Engine::Canvas>().SortOrder = sortOrder;
        return object;
    }

    // An object whose rectangle is (x, y, width, height) from its parent's bottom-left corner.
    static Engine::GameObject& AddRect(Engine::GameObject& parent, const std::string& name,
                                       Engine::Rect rect) {
        Engine::GameObject& object = parent.CreateChild(name, Engine::TransformKind::Rect);
        Engine::RectTransform& transform = *object.GetRectTransform();
        transform.AnchorMin = {0.0f, 0.0f};
        transform.AnchorMax = {0.0f, 0.0f};
        transform.Pivot = {0.0f, 0.0f};
        transform.AnchoredPosition = {rect.X, rect.Y};
        transform.SizeDelta = {rect.Width, rect.Height};
        return object;
    }

    // The same with an image that takes hits and a recorder of its events.
    Engine::GameObject& AddTarget(Engine::GameObject& parent, const std::string& name, Engine::Rect rect) {
        Engine::GameObject& object = AddRect(parent, name, rect);
        object.AddComponent<Engine::Image>();
        object.AddComponent<EventRecorder>(Events);
        return object;
    }

    static EventRecorder& RecorderOf(Engine::GameObject& object) {
        return *object.GetComponent<EventRecorder>();
    }

    Engine::InputDevice& Device() { return Engine::Input::Device(); }
    void Press(Engine::Vector2 point, int finger = 0) {
        Device().Press(finger, point);
        Runner->StepFrame();
    }
    void MoveTo(Engine::Vector2 point, int finger = 0) {
        Device().MoveTo(finger, point);
        Runner->StepFrame();
    }
    void Release(int finger = 0) {
        Device().Release(finger);
        Runner->StepFrame();
    }
    void Tap(Engine::Vector2 point, int finger = 0) {
        Press(point, finger);
        Release(finger);
    }

    std::vector<std::string> Events;

private:
    Engine::Scene* _scene = nullptr;
};
