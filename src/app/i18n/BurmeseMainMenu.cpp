/*
 * Writes the lobby's labels in the stored language. Apply fills the table's own labels first, and
 * ApplyFollowers then passes their texts on to further labels and placeholders. The Also methods
 * only record such a place, so one added after Apply shows its text from the next Apply on.
 */
#include "app/i18n/BurmeseMainMenu.h"

const std::array<i18n::TextEntry, 24> BurmeseMainMenu::Texts{{
    {"SearchGames", "ဂိမ်းများရှာရန်", "Search Games"},
    {"Games", "ဂိမ်းများ", "Games"},
    {"Search", "ရှာရန်", "Search"},
    {"SearchGamesIn", "ဂိမ်းများရှာရန်", "Search Games"},
    {"Wallet", "ကျွန်ုပ်ပိုက်ဆံအိပ်", "Wallet"},
    {"Recent", "လက်တလော", "Recent"},
    {"Filters", "စစ်ထုတ်ရန်", "Filters"},
    {"Alls", "အကုန်", "All"},
    {"Deposit", "ငွေသွင်း", "Deposit"},
    {"Withdrawl", "ငွေထုတ်", "Withdrawl"},
    {"Transactions", "စာရင်းများ", "Transactions"},
    {"Profile", "အကောင့်ပြင်ဆင်", "Edit Profile"},
    {"Password", "လျှို့ဝှက်နံပါတ်", "Password"},
    {"ChangePassword", "လျိုဝှက်နံပါတ်ချိန်းရန်", "Change Passwod"},
    {"AboutApps", "ဆော့ဝဲလ်အကြောင်း", "About Apps"},
    {"TermsAndCondition", "စည်းကမ်းနှင့်သတ်မှတ်ချက်များ", "Terms And Conditions"},
    {"Setting", "ကိရိယာ", "Settings"},
    {"Logout", "ထွက်ရန်", "LogOut"},
    {"ChangePasswordHead", "လျို့ဝှက်နံပါတ်ချိန်းရန်", "Change Password"},
    {"OldPassword", "လျို့ဝှက်နံပါတ်အဟောင်း", "Old Password"},
    {"NewPassword", "လျို့ဝှက်နံပါတ်အသစ်", "New Password"},
    {"ConfirmNewPassword", "လျို့ဝှက်နံပါတ်အသစ် ပြန်၍ရိုက်ထည့်ပေးပါ", "Confirm New Password"},
    {"Confirm", "အတည်ပြုရန်", "Confirm"},
    {"BotText", "အဆင့်မြင့် ကုဒ်ဝှက်စနစ်ဖြင့် လုံခြုံသော ငွေပေးငွေယူ", "Secure transactions with advanced encryption"},
}};

// Labels and Texts are matched by position, so both must keep the same order: an entry moved in
// only one of them puts texts on the wrong labels. Leaving one out here still compiles and makes
// the last pointer null.
std::array<engine::Text*, 24> BurmeseMainMenu::Labels() const {
    return {SearchGames, Games,          Search,         SearchGamesIn,     Wallet,    Recent,
            Filters,     Alls,           Deposit,        Withdrawl,         Transactions, Profile,
            Password,    ChangePassword, AboutApps,      TermsAndCondition, Setting,   Logout,
            ChangePasswordHead, OldPassword, NewPassword, ConfirmNewPassword, Confirm, BotText};
}

void BurmeseMainMenu::Start() { Apply(); }

void BurmeseMainMenu::Apply() {
    auto labels = Labels();
    i18n::Apply(labels, Texts, i18n::IsBurmese(gameObject()->engine().settings()));
    ApplyFollowers();
}

void BurmeseMainMenu::AlsoShow(Field field, engine::Text* label) {
    // Null targets are dropped here, so ApplyFollowers can use the recorded ones unchecked.
    if (label) copies.emplace_back(field, label);
}

void BurmeseMainMenu::AlsoAsPlaceholder(Field field, engine::InputField* input) {
    if (input) placeholders.emplace_back(field, input);
}

void BurmeseMainMenu::AlsoText(engine::Text* label, i18n::TextEntry text) {
    if (label) ownTexts.emplace_back(label, text);
}

void BurmeseMainMenu::ApplyFollowers() {
    bool burmese = i18n::IsBurmese(gameObject()->engine().settings());
    // Spans of length one let a single label go through the same function as the whole table.
    for (auto& [label, text] : ownTexts) i18n::Apply(std::span<engine::Text* const>(&label, 1), std::span(&text, 1), burmese);
    // Copies what the source label shows now, so the table must have been applied before. The
    // field is looked up at each run, and one that is not wired leaves its followers as they are.
    for (auto& [field, label] : copies)
        if (const engine::Text* source = this->*field) label->text = source->text;
    for (auto& [field, input] : placeholders)
        if (const engine::Text* source = this->*field) input->placeholder = source->text;
}
