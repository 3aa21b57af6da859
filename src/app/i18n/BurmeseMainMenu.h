#pragma once
// The lobby's two-language text table, applied when the lobby starts and again when the
// player switches the language.
#include <array>
#include <utility>
#include <vector>

#include "app/i18n/TextTable.h"
#include "engine/Engine.h"
#include "engine/Ui.h"

class BurmeseMainMenu : public engine::ComponentOf<BurmeseMainMenu> {
public:
    engine::Text* SearchGames = nullptr;
    engine::Text* Games = nullptr;
    engine::Text* Search = nullptr;
    engine::Text* SearchGamesIn = nullptr;
    engine::Text* Wallet = nullptr;
    engine::Text* Recent = nullptr;
    engine::Text* Filters = nullptr;
    engine::Text* Alls = nullptr;
    engine::Text* Deposit = nullptr;
    engine::Text* Withdrawl = nullptr;
    engine::Text* Transactions = nullptr;
    engine::Text* Profile = nullptr;
    engine::Text* Password = nullptr;
    engine::Text* ChangePassword = nullptr;
    engine::Text* AboutApps = nullptr;
    engine::Text* TermsAndCondition = nullptr;
    engine::Text* Setting = nullptr;
    engine::Text* Logout = nullptr;
    engine::Text* ChangePasswordHead = nullptr;
    engine::Text* OldPassword = nullptr;
    engine::Text* NewPassword = nullptr;
    engine::Text* ConfirmNewPassword = nullptr;
    engine::Text* Confirm = nullptr;
    engine::Text* BotText = nullptr;

    static const std::array<i18n::TextEntry, 24> Texts;

    void Start() override;
    // Applies the table for the stored language flag.
    void Apply();
    std::array<engine::Text*, 24> Labels() const;

    using Field = engine::Text* BurmeseMainMenu::*;
    // Further places that show a field's text in the lobby: a second label, or the placeholder
    // of an input field (whose own label shows what was typed).
    void AlsoShow(Field field, engine::Text* label);
    void AlsoAsPlaceholder(Field field, engine::InputField* input);
    // A lobby label outside the table with two-language text of its own, applied with it.
    void AlsoText(engine::Text* label, i18n::TextEntry text);

private:
    void ApplyFollowers();

    std::vector<std::pair<Field, engine::Text*>> copies;
    std::vector<std::pair<Field, engine::InputField*>> placeholders;
    std::vector<std::pair<engine::Text*, i18n::TextEntry>> ownTexts;
};
