/*
 * Keeps references to the scenery objects and the canvas renderer and looks each one up again at
 * every use, since a lookup may yield null. Level set-up calls SetEnvironment and then
 * SetCanvasMaterial with the level's values. The scene data setters only change what is
 * referenced; scenery and canvas change at the next of those two calls.
 */
#include "game/EnvironmentManager.hpp"

#include <utility>

#include "game/EnvironmentObject.hpp"
#include "paint/MaterialLibrary.hpp"
#include "platform/GameObject.hpp"
#include "platform/Runtime.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"

EnvironmentManager::EnvironmentManager(Setup setup)
    : _environments(std::move(setup.Environments)), _meshRenderer(setup.MeshRenderer) {}

void EnvironmentManager::SetEnvironment(::EnvironmentType environmentType) {
    // A copy, so an activation step that edits the list does not disturb this pass.
    const std::vector<Engine::Ref<EnvironmentObject>> environments = _environments;
    for (const Engine::Ref<EnvironmentObject>& environment : environments) {
        // An entry without an object is skipped but stays in the list.
        EnvironmentObject* object = environment.Get();
        if (object == nullptr)
            continue;
        Engine::GameObject& gameObject = object->GetGameObject();
        const bool wanted = object->GetEnvironment() == environmentType;
        if (gameObject.IsActiveSelf() != wanted)
            gameObject.SetActive(wanted);
    }
}

void EnvironmentManager::SetCanvasMaterial(Engine::MaterialHandle canvasMaterial) {
    // When the lookup fails, the canvas keeps the material it had.
    Engine::Material* material = Engine::Runtime::Current().Service<MaterialLibrary>().Get(canvasMaterial);
    if (material == nullptr) {
        Engine::Log::Error(std::string(LogTag) +
                           " The level's canvas material is not in the asset registry.");
        return;
    }
    // The pointer type selects the other overload, which does the assignment.
    SetCanvasMaterial(material);
}

void EnvironmentManager::SetCanvasMaterial(Engine::Material* canvasMaterial) {
    Engine::MeshRenderer* renderer = _meshRenderer.Get();
    if (renderer == nullptr) {
        Engine::Log::Error(std::string(LogTag) + " No canvas renderer to take the material.");
        return;
    }
    renderer->SetSharedMaterial(canvasMaterial);
}

// Replaces the whole list, dropping null pointers and keeping the order of the rest; duplicates
// stay.
void EnvironmentManager::SetEnvironments(const std::vector<EnvironmentObject*>& environments) {
    _environments.clear();
    for (EnvironmentObject* environment : environments)
        if (environment != nullptr)
            _environments.emplace_back(environment);
}

// Appends without looking for a duplicate, and leaves the object's active state alone until the
// next SetEnvironment.
void EnvironmentManager::AddEnvironment(EnvironmentObject& environment) {
    _environments.emplace_back(&environment);
}

// A material set earlier is not carried over to the new renderer.
void EnvironmentManager::SetMeshRenderer(Engine::MeshRenderer* meshRenderer) {
    _meshRenderer = Engine::Ref<Engine::MeshRenderer>(meshRenderer);
}

Engine::MeshRenderer* EnvironmentManager::GetMeshRenderer() const {
    return _meshRenderer.Get();
}
