/*
 * Walks the object tree depth first from the roots and issues each shown object's own draws before
 * those of its children, so children land on top. Draw brackets the walk with the painter's and
 * the picture cache's begin and end calls. On the way down the vertical scales are multiplied for
 * text and controls, while rectangles come from WorldRect. Expanded drop-downs are only collected
 * during the walk, and their lists are drawn after it, when the clips pushed on the way have been
 * popped.
 */
#include "platform/sdl/SceneRenderer.h"

#include <algorithm>

#include "platform/sdl/ControlPainter.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SpriteCache.h"

namespace platform {
namespace {

// Null stands for both a missing component and a disabled one, so callers treat the two alike.
template <class T>
T* Shown(engine::GameObject& object) {
    T* c = object.GetComponent<T>();
    return c && c->IsActiveAndEnabled() ? c : nullptr;
}

// The rectangle a picture of w x h is drawn in for its fit: centred in the object's rectangle,
// the whole picture inside it (fit) or the rectangle covered by it (fill).
engine::Rect Fitted(const engine::Rect& r, int w, int h, engine::ImageFit fit) {
    // Empty sizes leave early, which also keeps the divisions below away from zero.
    if (fit == engine::ImageFit::Stretch || w <= 0 || h <= 0 || r.w <= 0 || r.h <= 0) return r;
    float sx = r.w / static_cast<float>(w), sy = r.h / static_cast<float>(h);
    // A 200 x 100 picture in a 100 x 100 rectangle has ratios 0.5 and 1. Fit takes 0.5 and gives
    // 100 x 50, set 25 down; Fill takes 1 and gives 200 x 100, starting 50 left of the rectangle.
    float s = fit == engine::ImageFit::Fit ? std::min(sx, sy) : std::max(sx, sy);
    float dw = w * s, dh = h * s;
    return {r.x + (r.w - dw) / 2, r.y + (r.h - dh) / 2, dw, dh};
}

}  // namespace

SceneRenderer::SceneRenderer(SdlContext& context) : ctx(context), painter(context), pictures(context.renderer()) {}

void SceneRenderer::Draw(engine::Engine& engine, const CanvasTransform& transform, int outputW, int outputH,
                         DrawOps* record, const SDL_Rect* region) {
    eng = &engine;
    lists.clear();
    // One upload budget a frame: the drawing pass after a noting pass uses what it made.
    if (!recorded || record) pictures.BeginFrame();
    // Set only after the test above, which needs to know what the previous pass was.
    recorded = record != nullptr;
    painter.Begin(transform, outputW, outputH, record, region);
    for (auto* root : engine.Roots()) DrawObject(painter, *root, 1);
    DrawLists(painter);
    painter.End();
    pictures.EndFrame();
}

void SceneRenderer::DrawObject(Painter& p, engine::GameObject& object, float parentScale) {
    if (!object.activeInHierarchy() || object.IsDestroyed()) return;
    // Only the vertical scale is carried down: a parent at 2 and a child at 0.5 give the child's
    // text a scale of 1.
    float scale = parentScale * object.rect.scale.y;
    Placement at{object.WorldRect(), object.rect.rotation, object.rect.pivot};
    DrawComponents(p, object, at, scale);
    if (object.children().empty()) return;
    // A failed PushClip has pushed nothing, so this return must not pop. The object itself is
    // already drawn by then, outside its own clip; only its children are skipped.
    if (object.clipChildren && !p.PushClip(at.rect)) return;
    // A scroll view is looked for only on an object that clips its children; without clipping, its
    // content is drawn like any other child.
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
        // The test uses the child's own rectangle and is made for direct children only; what lies
        // deeper is drawn through DrawObject without asking the view again.
        if (!kid->activeInHierarchy() || !view.Shows(kid->WorldRect())) continue;
        DrawObject(p, *kid, scale);
    }
}

void SceneRenderer::DrawComponents(Painter& p, engine::GameObject& object, const Placement& at, float scale) {
    auto* image = Shown<engine::Image>(object);
    if (image) {
        float fill = image->fill == engine::ImageFill::Horizontal ? image->fillAmount : 1;
        SpriteTexture sprite;
        if (image->picture) sprite.texture = pictures.Get(image->picture, &sprite.opaque);
        if (sprite.texture) {
            DrawPicture(p, *image, sprite, at, fill);
        } else {
            // A picture waiting for its texture (the frame's upload budget is spent) shows
            // the sprite it replaces until then.
            if (!image->sprite.empty()) sprite = ctx.sprites().Get(eng->assets(), image->sprite);
            p.Sprite(sprite.texture, at, image->color, fill, sprite.opaque);
        }
    }
    bool hasImage = image != nullptr;
    auto* text = Shown<engine::Text>(object);
    if (auto* slider = Shown<engine::Slider>(object)) ControlPainter::Slider(p, *slider, at, hasImage);
    if (auto* toggle = Shown<engine::ToggleSwitch>(object)) ControlPainter::Toggle(p, *toggle, at, hasImage);
    if (auto* field = Shown<engine::InputField>(object)) {
        // The field shows its own content in the label's style.
        ControlPainter::Input(p, *field, text, at, hasImage, scale);
        // The text component went to the control as its style, so going on would draw the label a
        // second time over the field.
        return;
    }
    if (auto* dropdown = Shown<engine::Dropdown>(object)) {
        ControlPainter::DropdownBox(p, *dropdown, text, at, hasImage, scale);
        // The list's rectangle is fixed here from the owner's current one, and the owner is held
        // as a Ref because it is looked up again in DrawLists.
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

void SceneRenderer::DrawPicture(Painter& p, const engine::Image& image, const SpriteTexture& sprite,
                                const Placement& at, float fill) {
    Placement drawn = at;
    drawn.rect = Fitted(at.rect, image.picture->width, image.picture->height, image.fit);
    // Only a Fill picture that really spills over needs a clip. The 200 x 100 result in a 100 x
    // 100 rectangle does; one with the rectangle's own proportions does not.
    bool cut = image.fit == engine::ImageFit::Fill && (drawn.rect.w > at.rect.w || drawn.rect.h > at.rect.h);
    if (cut && !p.PushClip(at.rect)) return;
    p.Sprite(sprite.texture, drawn, image.color, fill, sprite.opaque);
    if (cut) p.PopClip();
}

void SceneRenderer::DrawLists(Painter& p) {
    for (const auto& list : lists) {
        engine::GameObject* owner = list.owner.get();
        if (!owner) continue;
        auto* dropdown = owner->GetComponent<engine::Dropdown>();
        if (!dropdown) continue;
        // The scale of the walk is no longer at hand, so it is rebuilt from the owner up through
        // its parents, giving the same product that DrawObject passed down from 1 at the root.
        float scale = owner->rect.scale.y;
        for (auto* a = owner->parent(); a; a = a->parent()) scale *= a->rect.scale.y;
        ControlPainter::DropdownList(p, *dropdown, Shown<engine::Text>(*owner), list.rows, scale);
    }
}

}  // namespace platform
