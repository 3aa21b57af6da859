#pragma once
// The Telegram and Viber buttons: open the contact the backend named last.
#include <string>

#include "engine/Engine.h"

class UserContact : public engine::ComponentOf<UserContact> {
public:
    void OpenTelegram();
    void OpenViber();

    // The Telegram app link for a stored value: a short link's user name, or the bare name.
    static std::string TelegramAppLink(const std::string& stored);
};
