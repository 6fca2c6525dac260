/*
 * Predicts from the scene which textures the coming frame will send to the GPU, by comparing each
 * drawn texture's version with the one stored when it was last met. BeforeRender gathers textures
 * from scene renderers and canvas images and passes them to Look, which keeps the stored versions
 * and writes the upload lines. It then lists the visible paint layers whose version moved.
 * PaintLeftUnshown reads that list, so the two calls must bracket the render of the same frame.
 */
#include "TextureUploadWatch.hpp"

#include "platform/GameObject.hpp"
#include "platform/Runtime.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/paint/PaintableTexture.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Texture.hpp"
#include "platform/ui/GraphicRegistry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UILayout.hpp"

TextureUploadWatch::FrameView TextureUploadWatch::BeforeRender(Engine::Runtime& runtime) {
    FrameView view;
    if (Engine::RenderWorld* world = runtime.FindService<Engine::RenderWorld>()) {
        for (Engine::Renderer* renderer : world->GetRenderers()) {
            if (!renderer->IsVisible())
                continue;
            if (auto* mesh = dynamic_cast<Engine::MeshRenderer*>(renderer); mesh != nullptr) {
                // Only the first slot is drawn, so only its texture is bound.
                const Engine::Material* look =
                    mesh->GetMesh() != nullptr ? mesh->GetRenderMaterial(0) : nullptr;
                if (look != nullptr)
                    Look(look->GetMainTexture(), *renderer, view);
            } else if (auto* sprite = dynamic_cast<Engine::SpriteRenderer*>(renderer); sprite != nullptr) {
                // A fully transparent sprite is passed over without touching its texture's stored
                // version, so a change made meanwhile is reported when something next draws that
                // texture.
                if (sprite->GetSprite() != nullptr && sprite->GetColor().A > 0.0f)
                    Look(sprite->GetSprite()->GetTexture(), *renderer, view);
            }
        }
    }
    if (Engine::GraphicRegistry* registry = runtime.FindService<Engine::GraphicRegistry>()) {
        for (Engine::Graphic* graphic : registry->InDrawOrder()) {
            const auto* image = dynamic_cast<const Engine::Image*>(graphic);
            if (image == nullptr || image->Sprite.Get() == nullptr || image->EffectiveColor().A <= 0.0f ||
                Engine::UILayout::RootCanvasOf(image->GetGameObject()) == nullptr)
                continue;
            const std::optional<Engine::Rect> rect = Engine::UILayout::ScreenRect(image->GetGameObject());
            if (rect.has_value() && rect->Width > 0.0f && rect->Height > 0.0f)
                Look(image->Sprite.Get()->GetTexture(), *image, view);
        }
    }
    _paintedThisFrame.clear();
    for (Engine::PaintableTexture* layer : VisiblePaintLayers(runtime)) {
        // A layer met for the first time gets a zero entry, which the test below takes as nothing
        // to compare with: stored 0 and current 5 records 5 uncounted, then 6 on the next frame
        // counts as painted. A hidden layer keeps its old entry, so paint applied while hidden
        // counts in the frame it reappears.
        uint64_t& version = _paintVersions[layer];
        if (version != 0 && version != layer->GetTexture().GetVersion()) {
            _paintedThisFrame.push_back(layer);
            ++view.PaintedLayers;
        }
        version = layer->GetTexture().GetVersion();
    }
    return view;
}

std::vector<std::string> TextureUploadWatch::PaintLeftUnshown() const {
    // Drawing changes no object's visibility, so the layers seen painted before it are the ones to ask.
    std::vector<std::string> unshown;
    // The list holds plain pointers, so the layers must still exist when this runs; its contents
    // last until the next BeforeRender clears them.
    for (const Engine::PaintableTexture* layer : _paintedThisFrame)
        if (layer->IsDirty())
            unshown.push_back(layer->GetGameObject().GetName() + " slot " +
                              std::to_string(layer->GetMaterialIndex()));
    return unshown;
}

void TextureUploadWatch::Look(const Engine::Texture* texture, const Engine::Component& owner,
                              FrameView& view) {
    if (texture == nullptr)
        return;
    Seen& seen = _seen[texture];
    // A matching address does not prove it is the same texture, hence the check through the Ref
    // besides the version. A texture shared by several objects is reported once, because the first
    // call stores its version and later ones return here.
    if (seen.Source.Get() == texture && seen.Version == texture->GetVersion())
        return;
    // New, changed, or a new texture where a dead one lived.
    seen.Source = Engine::Ref<Engine::Texture>(const_cast<Engine::Texture*>(texture));
    seen.Version = texture->GetVersion();
    // An unnamed 512 by 512 texture on the object "hand" reads "texture 512x512 of hand".
    view.Uploads.push_back((texture->GetName().empty() ? std::string("texture") : texture->GetName()) + " " +
                           std::to_string(texture->GetWidth()) + "x" + std::to_string(texture->GetHeight()) +
                           " of " + owner.GetGameObject().GetName());
}

std::vector<Engine::PaintableTexture*>
TextureUploadWatch::VisiblePaintLayers(Engine::Runtime& runtime) const {
    std::vector<Engine::PaintableTexture*> layers;
    runtime.Scenes().ForEachScene([&](Engine::Scene& scene) {
        for (const auto& root : scene.GetRootObjects())
            root->GetComponentsInChildren<Engine::PaintableTexture>(layers);
    });
    std::erase_if(layers, [](Engine::PaintableTexture* layer) {
        const auto* renderer = layer->GetGameObject().GetComponent<Engine::Renderer>();
        return !layer->IsActiveAndEnabled() || renderer == nullptr || !renderer->IsVisible();
    });
    return layers;
}
