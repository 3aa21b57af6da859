/*
 * Computes the paytable's coin figures from the shared slot rates and writes them into the labels
 * that are set. Refresh takes the bet from the live manager and passes it to ShowFor, which fills
 * the group, step and scatter labels through the static pay functions and Coins, then words the
 * captions in Burmese or English. Label positions come from separate static functions over the
 * page layout's measures, so they depend on neither bet nor language.
 */
#include "app/paytable/PaytableAmounts.h"

#include <cmath>
#include <cstdio>

#include "app/i18n/TextTable.h"
#include "app/slot/WebSocketManager.h"
#include "rules/PaytableLayout.h"
#include "rules/SlotRates.h"
#include "text/BurmeseText.h"

namespace {

// The page lists the groups highest first.
constexpr std::array<rules::SymbolGroup, PaytableAmounts::kGroups> kPageOrder{
    rules::SymbolGroup::Torvan,       rules::SymbolGroup::ElephantAndLion, rules::SymbolGroup::DeerAndZebra,
    rules::SymbolGroup::AAndK,        rules::SymbolGroup::QAndJ,           rules::SymbolGroup::TenAndNine};

void Put(engine::Text* label, const std::string& value) {
    if (label) label->text = value;
}

}  // namespace

// The group is a position on the page, not a rules::SymbolGroup value: 0 is Torvan, and kPageOrder
// translates it.
double PaytableAmounts::GroupPay(int group, int symbols, int bet) {
    if (group < 0 || group >= kGroups) return 0;
    const double rate = rules::GroupRate(kPageOrder[static_cast<std::size_t>(group)], symbols);
    // The symbol count also serves as the reel count. Four symbols take the x2 factor, so a rate
    // of 1.5 at a bet of 10 gives 30.
    return rate * rules::ReelFactor(symbols) * bet;
}

double PaytableAmounts::GroupStep(int group, int bet) {
    if (group < 0 || group >= kGroups) return 0;
    // kGroupRates is indexed by the enum's own value, so the page position is translated first.
    return rules::kGroupRates[static_cast<std::size_t>(kPageOrder[static_cast<std::size_t>(group)])].step * bet;
}

double PaytableAmounts::ScatterPay(int scatters, int bet) { return rules::ScatterAwardFor(scatters).rate * bet; }

std::string PaytableAmounts::Coins(double amount) {
    char buf[32];
    // Whole coins as they are; a fraction to two places without trailing zeros.
    if (std::floor(amount) == amount) std::snprintf(buf, sizeof buf, "%.0f", amount);
    else std::snprintf(buf, sizeof buf, "%.2f", amount);
    std::string text = buf;
    // 7.50 becomes 7.5, and 3.001, printed as 3.00, loses its point too and becomes 3. Without the
    // test for a point, a whole 100 would be cut to 1.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

void PaytableAmounts::Refresh() {
    const WebSocketManager* manager = WebSocketManager::Instance;
    // Without a live manager the figures are those for a bet of 0.
    ShowFor(manager ? manager->BetAmount() : 0);
}

void PaytableAmounts::ShowFor(int bet) {
    for (int g = 0; g < kGroups; ++g) {
        for (int c = 0; c < kCounts; ++c)
            Put(groupPays[static_cast<std::size_t>(g)][static_cast<std::size_t>(c)], Coins(GroupPay(g, 3 + c, bet)));
        Put(groupSteps[static_cast<std::size_t>(g)], "+" + Coins(GroupStep(g, bet)));
    }
    // Read on each fill, so a changed language shows the next time the figures are written.
    const bool burmese = i18n::IsBurmese(gameObject()->engine().settings());
    // Scatters pay wherever they land, beside their free games.
    for (int c = 0; c < kCounts; ++c) {
        const std::string coins = Coins(ScatterPay(3 + c, bet));
        Put(scatterPays[static_cast<std::size_t>(c)],
            burmese ? BurmeseText::DisplayForm("နေရာမရွေး ") + coins + BurmeseText::DisplayForm(" ရ")
                    : "Anywhere: pays " + coins);
    }

    const std::string amount = std::to_string(bet);
    if (burmese) {
        Put(BetCaption, BurmeseText::DisplayForm("လောင်းကြေး ") + amount + BurmeseText::DisplayForm(" ဖြင့် အနိုင်ရငွေ (ဒင်္ဂါး)"));
        Put(StepRule, BurmeseText::DisplayForm("ဘယ်ဘက်မှ ဆက်တိုက်ရီးလ်များပေါ်ရှိ တူညီသင်္ကေတများ ရေတွက်သည်။ "
                                               "ငါးခုထက်ပိုသော တစ်ခုစီ + ပမာဏ ထပ်ရသည် (ရီးလ် ၄ ခု x2၊ ၅ ခု x3)"));
        return;
    }
    Put(BetCaption, "Wins in coins at a bet of " + amount);
    Put(StepRule, "Matching symbols count on adjacent reels from the left; each beyond five adds the + amount "
                  "(x2 over 4 reels, x3 over 5)");
}

engine::Vec2 PaytableAmounts::PayCentre(int group, int count) {
    using namespace paytablelayout;
    // A count of 0 sits at rowY, and each further one lies a rowPitch lower.
    return {CardX(group) + payX, CardY(group) + rowY + rowPitch * static_cast<float>(count)};
}

engine::Vec2 PaytableAmounts::StepCentre(int group) {
    using namespace paytablelayout;
    return {CardX(group) + cardWidth / 2, CardY(group) + stepY};
}

engine::Vec2 PaytableAmounts::RuleCentre() { return {paytablelayout::pageWidth / 2, paytablelayout::ruleY}; }

engine::Vec2 PaytableAmounts::CaptionCentre() { return {paytablelayout::pageWidth - 200, 30}; }

engine::Vec2 PaytableAmounts::ScatterPayCentre(int count) {
    return {paytablelayout::ScatterCardX(count) + 155, paytablelayout::scatterPayY};
}

float PaytableAmounts::PageWidth() { return paytablelayout::pageWidth; }
