#pragma once
// Small helpers for scene builders: create controls, wire automation ids, bind buttons.
// An object wired to a component field answers to "Class.field" (an array element to
// "Class.field[i]"); a button bound to an operation answers to "Class.Operation" or
// "Class.Operation(arg)".
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/Ui.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// A child object with a point anchor at the parent's anchor (0..1) offset by position.
GameObject* Node(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size);
// A child that fills its parent.
GameObject* FillNode(GameObject* parent, const std::string& name);
// A root object of the scene being built, filling the screen.
GameObject* Root(engine::Engine& e, const std::string& name);

engine::Image* AddImage(GameObject* o, const std::string& sprite, Color color = {1, 1, 1, 1}, bool raycast = false);
engine::Text* AddText(GameObject* o, const std::string& text, int fontSize = 28, Color color = {1, 1, 1, 1},
                      engine::TextAlign align = engine::TextAlign::Center);
// A button with a picture and an optional caption child named "Text".
engine::Button* AddButton(GameObject* o, const std::string& sprite, const std::string& caption = "", int fontSize = 28);

// The object answers to this automation id.
GameObject* Wire(GameObject* o, const std::string& id);
// A click handler of the screen's own (no operation, so no automation id), ended with the button.
engine::Button* OnClick(engine::Button* button, std::function<void()> handler);
// Binds the button's click to the operation and gives it the operation's automation id.
engine::Button* Bind(engine::Button* button, const std::string& id, std::function<void()> operation);

}  // namespace scenes
