/*
 * Works out how a graphic appears and keeps it listed while enabled. Groups and canvases are
 * looked up through the parents on each call, so a moved element needs no update here. OnEnable
 * and OnDisable add it to and remove it from the GraphicRegistry, whose list hit-testing and
 * drawing read.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/GameObject.hpp"
#include "platform/Runtime.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/GraphicRegistry.hpp"

namespace Engine {

Color Graphic::EffectiveColor() const {
    Color color = _color;
    color.A *= CanvasGroup::EffectiveAlpha(GetGameObject());
    return color;
}

Canvas* Graphic::GetCanvas() const {
    return GetGameObject().GetComponentInParent<Canvas>();
}

bool Graphic::IsVisible() const {
    if (!IsActiveAndEnabled())
        return false;
    bool underCanvas = false;
    bool canvasOff = false;
    for (const GameObject* object = &GetGameObject(); object != nullptr; object = object->GetParent()) {
        object->ForEachComponent<Canvas>([&](const Canvas& canvas) {
            // One disabled canvas anywhere above hides the graphic, even when the nearest canvas
            // is enabled.
            canvasOff = canvasOff || !canvas.IsEnabled();
            underCanvas = true;
        });
        if (canvasOff)
            return false;
    }
    return underCanvas;
}

void Graphic::OnEnable() {
    Runtime& runtime = Runtime::Current();
    runtime.Service<GraphicRegistry>().Register(*this);
    // Pointer routing exists as soon as there is something to point at.
    runtime.Service<EventSystem>();
}

void Graphic::OnDisable() {
    // The registry may not exist at this point, and then there is no list to leave.
    if (GraphicRegistry* registry = Runtime::Current().FindService<GraphicRegistry>())
        registry->Unregister(*this);
}

} // namespace Engine
