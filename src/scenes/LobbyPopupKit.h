#pragma once
// Building blocks of the lobby's pop-ups: a backdrop with its dialog, captions, input
// fields, the loading spinner and the prompt.
#include <string>

#include "scenes/SceneKit.h"

namespace scenes {

inline const Color popupGold{1.0f, 0.84f, 0.3f, 1};
inline const Color popupCream{1.0f, 0.96f, 0.86f, 1};
inline const Color popupInk{0.12f, 0.1f, 0.16f, 1};

struct PopupPair {
    GameObject* backdrop;  // full screen, dims and blocks the lobby; hidden until opened
    GameObject* dialog;    // centred, scaled by the open and close animations
};

// A hidden backdrop over the whole parent with a dialog of this size and picture.
PopupPair AddPopup(GameObject* parent, const std::string& name, Vec2 size, const std::string& sprite);
// The dialog's title in its top band.
engine::Text* AddTitle(GameObject* dialog, const std::string& text);
// A round close button in the dialog's top-right corner.
engine::Button* AddCloseButton(GameObject* dialog);
// A caption at a point anchored to the dialog's top-left corner.
engine::Text* AddCaption(GameObject* dialog, const std::string& name, Vec2 position, Vec2 size, int fontSize,
                         Color color = popupCream, engine::TextAlign align = engine::TextAlign::Left);
// A sunken input field that takes typed text.
engine::InputField* AddInput(GameObject* dialog, const std::string& name, Vec2 position, Vec2 size,
                             const std::string& placeholder, int fontSize = 26);
// A captioned pill button; the caption is its child "Text".
engine::Button* AddPill(GameObject* dialog, const std::string& name, Vec2 position, Vec2 size,
                        const std::string& sprite, const std::string& caption, int fontSize = 26);
// A hidden spinner plate in the middle of the parent.
GameObject* AddLoading(GameObject* parent, const std::string& name);
// A hidden prompt plate with its message label; returns the plate.
GameObject* AddPrompt(GameObject* parent, const std::string& name, engine::Text*& message);

// The text of a button's caption child.
engine::Text* CaptionOf(engine::Button* button);

}  // namespace scenes
