/*
 * Walks the object tree from the engine's roots on each Draw and paints it through the painter.
 * DrawObject recurses, handing the content of a scroll view to DrawContent, and both call
 * DrawComponents for the object itself before its children. Expanded dropdowns met on the way are
 * only queued in lists, which DrawLists paints after the last root. The scale passed down is for
 * text and controls; rectangles come from WorldRect already placed.
 */
#include "platform/sdl/SceneRenderer.h"

#include "platform/sdl/ControlPainter.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SpriteCache.h"

namespace platform {
namespace {

template <class T>
T* Shown(engine::GameObject& object) {
    T* c = object.GetComponent<T>();
    return c && c->IsActiveAndEnabled() ? c : nullptr;
}

}  // namespace

SceneRenderer::SceneRenderer(SdlContext& context) : ctx(context), painter(context), pictures(context.renderer()) {}

void SceneRenderer::Draw(engine::Engine& engine, const CanvasTransform& transform, int outputW, int outputH) {
    // DrawComponents reaches the assets through this pointer, so it is set before the walk.
    eng = &engine;
    lists.clear();
    painter.Begin(transform, outputW, outputH);
    for (auto* root : engine.Roots()) DrawObject(painter, *root, 1);
    DrawLists(painter);
    painter.End();
    pictures.EndFrame();
}

void SceneRenderer::DrawObject(Painter& p, engine::GameObject& object, float parentScale) {
    if (!object.activeInHierarchy() || object.IsDestroyed()) return;
    // Only the vertical scale is carried: a parent scale of 2 and an own y scale of 0.5 give 1.
    float scale = parentScale * object.rect.scale.y;
    Placement at{object.WorldRect(), object.rect.rotation, object.rect.pivot};
    DrawComponents(p, object, at, scale);
    if (object.children().empty()) return;
    // On false nothing was pushed, so returning without PopClip keeps the clip stack balanced. The
    // whole subtree is skipped, and dropdowns in it are not queued.
    if (object.clipChildren && !p.PushClip(at.rect)) return;
    // The view is looked up only for an object that clips its children; without it the content is
    // drawn like any other child.
    auto* view = object.clipChildren ? Shown<engine::ScrollView>(object) : nullptr;
    const auto& kids = object.children();
    for (std::size_t i = 0; i < kids.size(); ++i) {
        if (view && kids[i].get() == view->content) {
            DrawContent(p, *kids[i], *view, scale);
            continue;
        }
        DrawObject(p, *kids[i], scale);
    }
    if (object.clipChildren) p.PopClip();
}

void SceneRenderer::DrawContent(Painter& p, engine::GameObject& content, const engine::ScrollView& view,
                                float parentScale) {
    if (!content.activeInHierarchy() || content.IsDestroyed()) return;
    float scale = parentScale * content.rect.scale.y;
    Placement at{content.WorldRect(), content.rect.rotation, content.rect.pivot};
    DrawComponents(p, content, at, scale);
    for (const auto& kid : content.children()) {
        // Only direct children are tested against the view; what lies below a shown child is drawn
        // by DrawObject without this test.
        if (!kid->activeInHierarchy() || !view.Shows(kid->WorldRect())) continue;
        DrawObject(p, *kid, scale);
    }
}

// Paints back to front: image, slider, toggle, then input field, dropdown or plain label. An input
// field or dropdown receives the text component and returns early, so that its text is not drawn a
// second time as a label.
void SceneRenderer::DrawComponents(Painter& p, engine::GameObject& object, const Placement& at, float scale) {
    auto* image = Shown<engine::Image>(object);
    if (image) {
        float fill = image->fill == engine::ImageFill::Horizontal ? image->fillAmount : 1;
        SpriteTexture sprite;
        // A run-time picture takes precedence over a sprite name.
        if (image->picture) {
            sprite.texture = pictures.Get(image->picture, &sprite.opaque);
        } else if (!image->sprite.empty()) {
            sprite = ctx.sprites().Get(eng->assets(), image->sprite);
        }
        p.Sprite(sprite.texture, at, image->color, fill, sprite.opaque);
    }
    bool hasImage = image != nullptr;
    auto* text = Shown<engine::Text>(object);
    if (auto* slider = Shown<engine::Slider>(object)) ControlPainter::Slider(p, *slider, at, hasImage);
    if (auto* toggle = Shown<engine::ToggleSwitch>(object)) ControlPainter::Toggle(p, *toggle, at, hasImage);
    if (auto* field = Shown<engine::InputField>(object)) {
        // The field shows its own content in the label's style.
        ControlPainter::Input(p, *field, text, at, hasImage, scale);
        return;
    }
    if (auto* dropdown = Shown<engine::Dropdown>(object)) {
        ControlPainter::DropdownBox(p, *dropdown, text, at, hasImage, scale);
        // An expanded dropdown with no options queues no list.
        if (dropdown->Expanded() && !dropdown->options.empty())
            lists.push_back({engine::Ref(&object), ControlPainter::ListRect(at.rect, dropdown->options.size()),
                             dropdown->options.size()});
        return;
    }
    if (!text) return;
    LabelSpec drawSpec;
    drawSpec.text = text->text;  // drawn before the text can change
    drawSpec.fontSize = text->fontSize;
    drawSpec.scale = scale;
    drawSpec.color = text->color;
    drawSpec.align = text->align;
    drawSpec.overflow = text->overflow;
    drawSpec.bold = text->bold;
    p.Label(drawSpec, at);
}

// Runs when the walk has popped its clips, so a list may extend beyond the clip region its owner
// sits in.
void SceneRenderer::DrawLists(Painter& p) {
    for (const auto& list : lists) {
        engine::GameObject* owner = list.owner.get();
        if (!owner) continue;
        auto* dropdown = owner->GetComponent<engine::Dropdown>();
        if (!dropdown) continue;
        // The scale of the walk was not stored with the list, so it is rebuilt by multiplying the
        // y scales from the owner up to its root.
        float scale = owner->rect.scale.y;
        for (auto* a = owner->parent(); a; a = a->parent()) scale *= a->rect.scale.y;
        ControlPainter::DropdownList(p, *dropdown, Shown<engine::Text>(*owner), list.rows, scale);
    }
}

}  // namespace platform
