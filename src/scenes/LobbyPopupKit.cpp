/*
 * Supplies the parts the lobby's pop-ups are put together from. AddPopup comes first and returns a
 * backdrop with its dialog; titles, captions, inputs and pills are then added to that dialog,
 * while the loading and prompt plates go on whatever parent is given. Pop-ups and plates start
 * hidden, so the caller has to activate them.
 */
#include "scenes/LobbyPopupKit.h"

#include "app/wallet/LoadingSpinner.h"
#include "text/BurmeseText.h"

namespace scenes {

PopupPair AddPopup(GameObject* parent, const std::string& name, Vec2 size, const std::string& sprite) {
    GameObject* backdrop = FillNode(parent, name);
    // A plain dark veil: the lobby stays visible but clearly behind.
    AddImage(backdrop, "", {0, 0, 0, 0.55f}, true);
    // A child of the backdrop, so hiding the backdrop hides both. The suffix gives it a name to
    // search by: QuitPanel gets QuitPanelDialog.
    GameObject* dialog = Node(backdrop, name + "Dialog", {0.5f, 0.5f}, {0, 20}, size);
    AddImage(dialog, sprite, {1, 1, 1, 1}, true);
    backdrop->SetActive(false);
    return {backdrop, dialog};
}

engine::Text* AddTitle(GameObject* dialog, const std::string& text) {
    // 100 units stay free on each side, which clears the close button: it reaches 68 units in from
    // the right edge.
    GameObject* title = Node(dialog, "Title", {0.5f, 0}, {0, 36}, {dialog->rect.size.x - 200, 56});
    return AddText(title, text, 30, popupGold);
}

engine::Button* AddCloseButton(GameObject* dialog) {
    return AddButton(Node(dialog, "CloseButton", {1, 0}, {-36, 36}, {64, 64}), "btn_close");
}

engine::Text* AddCaption(GameObject* dialog, const std::string& name, Vec2 position, Vec2 size, int fontSize,
                         Color color, engine::TextAlign align) {
    // Callers give the top-left corner, Node takes the centre: {80, 24} with size {900, 56}
    // becomes {530, 52}.
    GameObject* o = Node(dialog, name, {0, 0}, {position.x + size.x / 2, position.y + size.y / 2}, size);
    return AddText(o, "", fontSize, color, align);
}

engine::InputField* AddInput(GameObject* dialog, const std::string& name, Vec2 position, Vec2 size,
                             const std::string& placeholder, int fontSize) {
    GameObject* o = Node(dialog, name, {0, 0}, {position.x + size.x / 2, position.y + size.y / 2}, size);
    AddImage(o, "panel_input", {1, 1, 1, 1}, true);
    // The label sits on the same node as the input field, so callers can fetch the Text component
    // from the field's own object.
    AddText(o, "", fontSize, popupCream, engine::TextAlign::Left);
    auto* field = o->AddComponent<engine::InputField>();
    field->placeholder = placeholder;
    // Typed Burmese arrives in Unicode; the labels' font draws Zawgyi.
    field->displayForm = [](const std::string& typed) { return BurmeseText::DisplayForm(typed); };
    return field;
}

engine::Button* AddPill(GameObject* dialog, const std::string& name, Vec2 position, Vec2 size,
                        const std::string& sprite, const std::string& caption, int fontSize) {
    GameObject* o = Node(dialog, name, {0, 0}, {position.x + size.x / 2, position.y + size.y / 2}, size);
    return AddButton(o, sprite, caption, fontSize);
}

GameObject* AddLoading(GameObject* parent, const std::string& name) {
    GameObject* plate = Node(parent, name, {0.5f, 0.5f}, {0, 20}, {160, 160});
    AddImage(plate, "panel_prompt", {1, 1, 1, 0.9f}, true);
    GameObject* spinner = Node(plate, "Spinner", {0.5f, 0.5f}, {0, 0}, {96, 96});
    AddImage(spinner, "icon_loading");
    spinner->AddComponent<LoadingSpinner>();
    plate->SetActive(false);
    return plate;
}

GameObject* AddPrompt(GameObject* parent, const std::string& name, engine::Text*& message) {
    GameObject* plate = Node(parent, name, {0.5f, 0.5f}, {0, 20}, {620, 240});
    AddImage(plate, "panel_prompt", {1, 1, 1, 1}, true);
    // Below the plate's title band.
    GameObject* text = Node(plate, "PromptPanelText", {0.5f, 0.5f}, {0, 30}, {560, 150});
    message = AddText(text, "", 26, popupCream);
    plate->SetActive(false);
    return plate;
}

engine::Text* CaptionOf(engine::Button* button) {
    // Gives null when the button has no child called "Text" or that child holds no text; the
    // button itself must not be null.
    GameObject* caption = button->gameObject()->FindDescendant("Text");
    return caption ? caption->GetComponent<engine::Text>() : nullptr;
}

}  // namespace scenes
