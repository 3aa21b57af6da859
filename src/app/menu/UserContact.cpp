/*
 * Reads the contact from the settings store at each press and hands it to LinkPolicy, trying
 * Telegram's app link before the stored value itself.
 */
#include "app/menu/UserContact.h"

#include "app/account/LinkPolicy.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {
constexpr std::string_view shortLinkHost = "t.me/";
}

std::string UserContact::TelegramAppLink(const std::string& stored) {
    std::string user = stored;
    // The name is the text after the last slash, so a short link ending in /abc gives abc; a value
    // without the host is used whole.
    if (stored.find(shortLinkHost) != std::string::npos) user = stored.substr(stored.rfind('/') + 1);
    return "tg://resolve?domain=" + user;
}

void UserContact::OpenTelegram() {
    auto& eng = gameObject()->engine();
    std::string v = eng.settings().GetString("Telegram", "");
    if (v.empty()) return;
    // Stays false when Open throws, so a refusal and an exception reach the same fallback.
    bool opened = false;
    try {
        opened = LinkPolicy::Open(eng.links(), TelegramAppLink(v));
    } catch (const std::exception& e) {
        engine::Log::Error("Telegram link failed: " + engine::Log::Outside(e.what()));
    }
    // Without the app the system cannot take the tg: link; the stored address may still open.
    if (!opened) LinkPolicy::Open(eng.links(), v);
}

void UserContact::OpenViber() {
    auto& eng = gameObject()->engine();
    std::string v = eng.settings().GetString("Viber", "");
    engine::Log::Info(v);
    LinkPolicy::Open(eng.links(), v);
}
