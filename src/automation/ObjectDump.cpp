/*
 * Describes one game object for automation, either as a line of JSON or as the text a user would
 * read on it. DumpObject fills the JSON from whichever components the object has and uses null
 * where none applies; a web view then replaces some of those entries with its own. TextOf is a
 * separate lookup with a different order of preference, so the two can give different text for the
 * same object.
 */
#include "automation/ObjectDump.h"

#include <nlohmann/json.hpp>

#include "engine/Ui.h"
#include "engine/WebView.h"
#include "net/api/CredentialRedactor.h"

namespace automation {

using nlohmann::ordered_json;

// The object's own content comes first, then its children in order until one yields a label.
// Without any label the result is an empty string, never null.
std::string TextOf(const engine::GameObject& o) {
    // An input field's own Text is only its style; its content is the field's.
    if (auto* f = o.GetComponent<engine::InputField>()) return f->text();
    if (auto* t = o.GetComponent<engine::Text>()) return t->text;
    for (auto& k : o.children())
        if (auto* t = k->GetComponentInChildren<engine::Text>(false)) return t->text;
    return "";
}

static ordered_json ColourJson(engine::Color c) { return ordered_json::array({c.r, c.g, c.b, c.a}); }

// A web view shows its address as its text (its launch credential masked), its frame as
// its value, and whether the page is shown.
static void AddWebView(ordered_json& j, const engine::WebView& web) {
    // Narrows the value DumpObject has already stored, so "shown" must be set before this runs: a
    // page shown inside an inactive object is still reported as not shown.
    j["shown"] = j["shown"].get<bool>() && web.Shown();
    j["text"] = net::RedactCredentials(web.Url());
    const engine::Rect& f = web.Frame();
    j["value"] = ordered_json::array({f.x, f.y, f.w, f.h});
}

std::string DumpObject(const engine::GameObject& o) {
    ordered_json j;
    // Only the first automation id is reported, even if the object answers to several; without one
    // its name stands in.
    j["id"] = o.automationIds.empty() ? o.name : o.automationIds.front();
    j["shown"] = o.activeInHierarchy();
    auto* text = o.GetComponent<engine::Text>();
    auto* field = o.GetComponent<engine::InputField>();
    // Unlike TextOf, the object's own Text is preferred to the field's content and children are
    // not searched. Neither component gives null, which differs from an empty text.
    j["text"] = text ? ordered_json(text->text) : field ? ordered_json(field->text()) : ordered_json(nullptr);
    ordered_json value = nullptr;
    // The first component found decides the type: the slider's, drop-down's or toggle's own value,
    // or an image's fill amount. An image with a Simple fill leaves the value null.
    if (auto* s = o.GetComponent<engine::Slider>()) value = s->value();
    else if (auto* d = o.GetComponent<engine::Dropdown>()) value = d->value();
    else if (auto* t = o.GetComponent<engine::ToggleSwitch>()) value = t->isOn();
    else if (auto* img = o.GetComponent<engine::Image>(); img && img->fill != engine::ImageFill::Simple) value = img->fillAmount;
    j["value"] = value;
    j["scale"] = ordered_json::array({o.rect.scale.x, o.rect.scale.y, o.rect.scale.z});
    auto* img = o.GetComponent<engine::Image>();
    j["sprite"] = img ? ordered_json(img->sprite) : ordered_json(nullptr);
    // The image's colour wins over the text's when an object has both.
    j["colour"] = img ? ColourJson(img->color) : text ? ColourJson(text->color) : ordered_json(nullptr);
    ordered_json kids = ordered_json::array();
    for (auto& k : o.children()) kids.push_back(k->name);
    j["children"] = kids;
    // Kept last because it overwrites "shown", "text" and "value" set above. ordered_json keeps a
    // key's place when it is reassigned, so the key order is the same for web views.
    if (auto* web = o.GetComponent<engine::WebView>()) AddWebView(j, *web);
    return j.dump();
}

}  // namespace automation
