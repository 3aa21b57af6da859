#include "app/wallet/PromptPopup.h"

#include "app/ui/PopupAnimation.h"
#include "text/BurmeseText.h"

namespace PromptPopup {

void Prepare(engine::GameObject* prompt, engine::Text* text, const char* message) {
    if (text) text->text = BurmeseText::DisplayForm(message);
    if (prompt) prompt->rect.SetUniformScale(0);
}

engine::Task Open(engine::GameObject* obj, engine::GameObject* openobj, float duration, std::function<void()> startClose) {
    engine::Ref prompt(obj);
    if (openobj) openobj->SetActive(true);
    co_await PopupAnimation::ScaleIn(prompt, duration);
    co_await engine::WaitForSeconds(HoldSeconds);
    if (startClose) startClose();
}

engine::Task Close(engine::GameObject* animateobj, engine::GameObject* closeobject, engine::Text* text, float duration) {
    engine::Ref prompt(animateobj);
    engine::Ref closed(closeobject);
    co_await PopupAnimation::ScaleOut(prompt, duration);
    if (engine::GameObject* o = closed.get()) o->SetActive(false);
    if (text) text->text.clear();
}

}  // namespace PromptPopup
