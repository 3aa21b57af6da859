#pragma once
// The user-interface control model. The window platform draws these; headless runs keep
// them as data the automation runner can read and drive.
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Picture.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextOverflow { Wrap, Overflow, Truncate };

class Text : public ComponentOf<Text> {
public:
    std::string text;
    int fontSize = 28;
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    TextOverflow overflow = TextOverflow::Wrap;
    bool bold = false;
    // Width the text needs on one line at its font size.
    float PreferredWidth() const;
};

enum class ImageFill { Simple, Horizontal };
// How a picture sits in its rectangle when their shapes differ: stretched to it, whole inside
// it (aspect-fit, centred), or covering it with the overflow cut (aspect-fill, centred).
enum class ImageFit { Stretch, Fit, Fill };

class Image : public ComponentOf<Image> {
public:
    std::string sprite;  // asset name; empty draws a plain rectangle in the colour
    // A picture made at run time (a downloaded tile picture); drawn instead of the sprite.
    std::shared_ptr<const Picture> picture;
    ImageFit fit = ImageFit::Stretch;  // of the picture; sprites are drawn stretched
    Color color{1, 1, 1, 1};
    bool raycastTarget = false;
    ImageFill fill = ImageFill::Simple;
    float fillAmount = 1.0f;
};

class Button : public ComponentOf<Button>, public IPointerHandler {
public:
    Event<> onClick;
    Event<> onPress;
    Event<> onRelease;
    bool interactable = true;
    // Taps sound the app's button click; off for buttons that play a sound of their own.
    bool clickSound = true;

    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnPointerClick() override;
    bool Pressed() const { return isPressed; }

private:
    bool isPressed = false;
};

enum class ContentType { Standard, Password, IntegerNumber };

class InputField : public ComponentOf<InputField>, public IPointerHandler {
public:
    std::string placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0 = none
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    // How typed text is shown, when the font needs another encoding than the one typed (the
    // Burmese display form); the content itself stays as typed. Kept for the last content.
    std::function<std::string(const std::string&)> displayForm;

    const std::string& text() const { return value; }
    // Sets the content and raises onValueChanged when it changed.
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t) { value = t; }
    // The shown form: dots for passwords.
    std::string DisplayText() const;
    void ForceLabelUpdate() { ++redraws; }
    int Redraws() const { return redraws; }
    bool Focused() const { return focused; }
    void SetFocused(bool on) { focused = on; }
    void OnPointerClick() override { focused = true; }

private:
    std::string value;
    int redraws = 0;
    bool focused = false;
    mutable std::string shownFor, shown;
};

class Dropdown : public ComponentOf<Dropdown>, public IPointerHandler {
public:
    std::vector<std::string> options;
    Event<int> onValueChanged;

    int value() const { return index; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v) { index = v; }
    bool Expanded() const { return expanded; }
    void SetExpanded(bool on) { expanded = on; }
    void OnPointerClick() override { expanded = !expanded; }

private:
    int index = 0;
    bool expanded = false;
};

class Slider : public ComponentOf<Slider> {
public:
    float minValue = 0, maxValue = 1;
    Event<float> onValueChanged;

    float value() const { return current; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v) { current = v; }
    float Normalized() const { return maxValue > minValue ? (current - minValue) / (maxValue - minValue) : 0; }

private:
    float current = 0;
};

// An on/off switch that remembers its state in the settings store under its own key. The
// state is restored when the switch is created, without raising its events.
class ToggleSwitch : public ComponentOf<ToggleSwitch>, public IPointerHandler {
public:
    std::string settingsKey;
    // Handle pictures by state, put on the object's image; empty keeps the drawn knob.
    std::string onSprite;
    std::string offSprite;
    Event<> onToggleOn;
    Event<> onToggleOff;

    bool isOn() const { return on; }
    void Toggle() { Set(!on); }
    // For a switch without a key, whose state another setting holds: no events, nothing stored.
    void SetIsOnWithoutNotify(bool value) {
        on = value;
        ShowHandle();
    }
    void Set(bool value);
    void Awake() override;
    void OnPointerClick() override { Toggle(); }

private:
    void ShowHandle();
    bool on = false;
};

}  // namespace engine
