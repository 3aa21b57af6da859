/*
 * Writes the slot screen's table to its labels and completes one Burmese text with a number.
 */
#include "app/i18n/TorvanBurmese.h"

#include "text/BurmeseText.h"

// Row order must match Labels(), since texts and labels are paired by index.
const std::array<i18n::TextEntry, 9> TorvanBurmese::Texts{{
    {"totalbet", "စုစုပေါင်းလောင်းကြေး", "Total Bet"},
    {"betMultiplyer", "လောင်ကြေးကို 88 ဖြင့်မြောက်သည်", "80 X Bet Multiplyer"},
    {"TotalWin", "စုစုပေါင်းအနိုင်ရရှိခြင်း", "Total Win"},
    {"Bet1024", "လောင်းကြေး", "Bet 1024"},
    {"HighestBetTop", "အမြင့်ဆုံး", "Highest"},
    {"HighestBetBot", "လောင်းကြေး", "Bet"},
    {"Spin", "လှည့်ပါ", "Spin"},
    {"StopSpin", "ရပ်ပါ", "Stop"},
    {"StopnormalSpin", "ရပ်ပါ", nullptr},
}};

std::array<engine::Text*, 9> TorvanBurmese::Labels() const {
    return {totalbet, betMultiplyer, TotalWin, Bet1024, HighestBetTop, HighestBetBot, Spin, StopSpin, StopnormalSpin};
}

void TorvanBurmese::Start() { Apply(); }

void TorvanBurmese::Apply() {
    bool burmese = i18n::IsBurmese(gameObject()->engine().settings());
    auto labels = Labels();
    // Replaces the Burmese Bet1024 text in full, so repeated calls do not pile up the number
    // appended below.
    i18n::Apply(labels, Texts, burmese);
    // The number is joined after the conversion, in plain digits.
    if (burmese && Bet1024) Bet1024->text += " 1024";
}
