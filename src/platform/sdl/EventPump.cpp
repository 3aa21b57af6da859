/*
 * Drains the SDL event queue once per call and turns each event into engine input, text edits or
 * pause changes. A press is offered to the open drop-down lists first, then ends the editing of
 * fields it falls outside of, and only then is queued for the scene. The lists come from the
 * renderer's OpenLists, so hits are tested against the rows it last reported. Two flags outlive a
 * call: whether the app is paused, and whether the next release must be dropped.
 */
#include "platform/sdl/EventPump.h"

#include <string>

#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlContext.h"

namespace platform {
namespace {

// Strips trailing UTF-8 continuation bytes (10xxxxxx) and then the lead byte, so one call removes
// a whole character: for C3 A9 first A9 goes, then C3. An empty string stays empty.
void PopCodepoint(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    if (!s.empty()) s.pop_back();
}

std::string Filter(const engine::InputField& field, const std::string& typed) {
    if (field.contentType != engine::ContentType::IntegerNumber) return typed;
    std::string out;
    for (char c : typed) {
        // A minus counts only as the very first character of the field: "-1-2" typed into an empty
        // integer field gives "-12", and typed after "5" it gives "512".
        bool leadingMinus = c == '-' && field.text().empty() && out.empty();
        if ((c >= '0' && c <= '9') || leadingMinus) out += c;
    }
    return out;
}

}  // namespace

bool EventPump::Pump(engine::Engine& engine) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: return false;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.button == SDL_BUTTON_LEFT) MouseDown(engine, ctx.MouseToCanvas(ev.button.x, ev.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button == SDL_BUTTON_LEFT) MouseUp(engine, ctx.MouseToCanvas(ev.button.x, ev.button.y));
                break;
            case SDL_MOUSEMOTION:
                // Drags only: a scroll view follows the held pointer.
                if (ev.motion.state & SDL_BUTTON_LMASK)
                    engine.input().QueuePointerMove(ctx.MouseToCanvas(ev.motion.x, ev.motion.y));
                break;
            case SDL_KEYDOWN: Key(engine, ev.key); break;
            case SDL_TEXTINPUT:
                if (auto* field = Focused(engine)) Type(*field, ev.text.text);
                break;
            case SDL_WINDOWEVENT: Window(engine, ev.window); break;
            case SDL_APP_WILLENTERBACKGROUND: SetPaused(engine, true); break;
            case SDL_APP_DIDENTERFOREGROUND: SetPaused(engine, false); break;
            default: break;
        }
    }
    return !engine.QuitRequested();
}

void EventPump::MouseDown(engine::Engine& engine, engine::Vec2 at) {
    if (PickOption(at)) {
        // The release that belongs to this press must not reach the scene, which never saw the
        // press.
        swallowUp = true;
        return;
    }
    // Pressing outside a field ends its editing.
    for (auto* field : engine.FindComponents<engine::InputField>()) {
        if (!field->Focused() || field->gameObject()->WorldRect().Contains(at)) continue;
        field->SetFocused(false);
        field->onEndEdit.Invoke(field->text());
    }
    engine.input().QueuePointerDown(at);
}

void EventPump::MouseUp(engine::Engine& engine, engine::Vec2 at) {
    if (swallowUp) {
        swallowUp = false;
        return;
    }
    engine.input().QueuePointerUp(at);
}

bool EventPump::PickOption(engine::Vec2 at) {
    bool any = false;
    for (const auto& list : scene.OpenLists()) {
        engine::GameObject* owner = list.owner.get();
        auto* dropdown = owner ? owner->GetComponent<engine::Dropdown>() : nullptr;
        // Entries without a living owner, without a drop-down or already closed are passed over
        // and do not count as open, so they cannot hold back a press.
        if (!dropdown || !dropdown->Expanded()) continue;
        any = true;
        if (list.rows.Contains(at) && list.count > 0) {
            // The row height is the list height over the option count: with rows from y 100,
            // height 120 and 4 options, a press at y 175 gives 75 / 30 = 2.5, so row 2.
            int row = static_cast<int>((at.y - list.rows.y) / (list.rows.h / static_cast<float>(list.count)));
            dropdown->SetValue(row);
            dropdown->SetExpanded(false);
            return true;
        }
        // A press on the box itself reaches the drop-down, which closes its list.
        if (owner->WorldRect().Contains(at)) return false;
        dropdown->SetExpanded(false);
    }
    // A press beside an open list only closes it.
    return any;
}

void EventPump::Key(engine::Engine& engine, const SDL_KeyboardEvent& key) {
    engine::InputField* field = Focused(engine);
    SDL_Scancode code = key.keysym.scancode;
    // The editing keys come before the repeat check below, so holding Backspace keeps deleting.
    // Returning here also keeps Backspace from acting as the back key while a field has focus.
    if (field && code == SDL_SCANCODE_BACKSPACE) {
        std::string text = field->text();
        PopCodepoint(text);
        field->SetText(text);
        return;
    }
    if (field && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER)) {
        field->SetFocused(false);
        field->onEndEdit.Invoke(field->text());
        return;
    }
    if (field && code == SDL_SCANCODE_V && (key.keysym.mod & KMOD_CTRL)) {
        if (char* pasted = SDL_GetClipboardText()) {
            Type(*field, pasted);
            SDL_free(pasted);
        }
        return;
    }
    // A held key must not queue one back step after another.
    if (key.repeat) return;
    if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK || code == SDL_SCANCODE_BACKSPACE)
        engine.input().QueueBack();
}

void EventPump::Type(engine::InputField& field, const std::string& text) {
    std::string typed = Filter(field, text);
    if (!typed.empty()) field.SetText(field.text() + typed);
}

void EventPump::Window(engine::Engine& engine, const SDL_WindowEvent& window) {
    if (window.event == SDL_WINDOWEVENT_MINIMIZED) SetPaused(engine, true);
    if (window.event == SDL_WINDOWEVENT_RESTORED) SetPaused(engine, false);
}

void EventPump::SetPaused(engine::Engine& engine, bool on) {
    // Minimising and backgrounding can both report the same pause; listeners hear only real
    // changes.
    if (paused == on) return;
    paused = on;
    engine.applicationPaused.Invoke(on);
}

engine::InputField* EventPump::Focused(engine::Engine& engine) {
    for (auto* field : engine.FindComponents<engine::InputField>())
        if (field->Focused() && field->IsActiveAndEnabled()) return field;
    return nullptr;
}

}  // namespace platform
