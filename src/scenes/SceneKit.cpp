/*
 * Creates scene objects and attaches pictures, texts and buttons, handing back the new object or
 * component so that builders can nest calls and set further fields. Node and FillNode add below a
 * parent, Root adds to the engine. AddButton builds on AddImage, and Bind joins OnClick with Wire.
 */
#include "scenes/SceneKit.h"

namespace scenes {

GameObject* Node(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* o = parent->AddChild(name);
    // Equal anchors make a single point, and the pivot is the centre: anchor {0, 0.5} with
    // position {80, -30} centres the object 80 right of the parent's left edge and 30 above its
    // middle.
    o->rect.anchorMin = anchor;
    o->rect.anchorMax = anchor;
    o->rect.pivot = {0.5f, 0.5f};
    o->rect.position = position;
    o->rect.size = size;
    return o;
}

GameObject* FillNode(GameObject* parent, const std::string& name) {
    GameObject* o = parent->AddChild(name);
    o->rect.Fill();
    return o;
}

GameObject* Root(engine::Engine& e, const std::string& name) {
    GameObject* o = e.CreateObject(name);
    o->rect.Fill();
    return o;
}

engine::Image* AddImage(GameObject* o, const std::string& sprite, Color color, bool raycast) {
    auto* img = o->AddComponent<engine::Image>();
    img->sprite = sprite;
    img->color = color;
    img->raycastTarget = raycast;
    return img;
}

engine::Text* AddText(GameObject* o, const std::string& text, int fontSize, Color color, engine::TextAlign align) {
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->align = align;
    return t;
}

engine::Button* AddButton(GameObject* o, const std::string& sprite, const std::string& caption, int fontSize) {
    AddImage(o, sprite, {1, 1, 1, 1}, true);
    auto* b = o->AddComponent<engine::Button>();
    // With no caption there is no "Text" child, which leaves callers free to add their own label.
    if (!caption.empty()) {
        GameObject* label = FillNode(o, "Text");
        AddText(label, caption, fontSize);
    }
    return b;
}

GameObject* Wire(GameObject* o, const std::string& id) {
    o->automationIds.push_back(id);
    return o;
}

engine::Button* OnClick(engine::Button* button, std::function<void()> handler) {
    button->Keep(button->onClick.AddListener(std::move(handler)));
    return button;
}

engine::Button* Bind(engine::Button* button, const std::string& id, std::function<void()> operation) {
    OnClick(button, std::move(operation));
    Wire(button->gameObject(), id);
    return button;
}

}  // namespace scenes
