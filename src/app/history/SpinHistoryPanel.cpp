/*
 * Shows the spin ledger one page at a time. Open, Older and Newer only change the stack of page
 * keys and start Load, which asks for the page whose key is on top, reads the whole answer and
 * then fills rows, message and paging. Once Open has run the stack is never empty, which Load and
 * ShowPaging rely on, and its depth is the page number. Only one load runs at a time: Older and
 * Newer do nothing during one, while Open and Close stop it.
 */
#include "app/history/SpinHistoryPanel.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/account/BackendCall.h"
#include "app/wallet/LocalTime.h"
#include "net/json/DateTime.h"
#include "text/BurmeseText.h"

const std::array<i18n::TextEntry, 8> SpinHistoryPanel::Texts{{
    {"Title", "ကစားမှတ်တမ်း", "History"},
    {"TimeHead", "အချိန်", "Time"},
    {"BetHead", "လောင်းကြေး", "Bet"},
    {"WinHead", "အနိုင်", "Win"},
    {"FreeGamesHead", "အခမဲ့ဂိမ်း", "Free games"},
    {"BalanceHead", "လက်ကျန်ငွေ", "Balance after"},
    {"OlderCaption", "ယခင်", "Older"},
    {"NewerCaption", "နောက်", "Newer"},
}};

namespace {

// English first, Burmese second, the reverse of the Texts table; Load picks by index, with 1 for
// Burmese.
const char* const kNoSpins[2] = {"No spins yet", "လှည့်ထားခြင်း မရှိသေးပါ"};
const char* const kFailed[2] = {"The history could not be loaded", "မှတ်တမ်း ရယူ၍ မရပါ"};

// Money as the slot shows it: whole units, a fraction only when there is one.
std::string Amount(const nlohmann::json& value) {
    if (!value.is_number()) throw std::runtime_error("amount is not a number");
    const double amount = value.get<double>();
    // 250.0 equals its whole part and gives "250"; 12.5 does not and goes on to "12.50".
    if (amount == static_cast<double>(static_cast<long long>(amount))) return std::to_string(static_cast<long long>(amount));
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

void SetCell(engine::GameObject& row, const char* name, const std::string& text) {
    engine::GameObject* cell = row.FindDescendant(name);
    // A row template that lacks this cell, or whose cell has no text component, is passed over
    // without failing the page.
    auto* label = cell ? cell->GetComponent<engine::Text>() : nullptr;
    if (label) label->text = text;
}

}  // namespace

std::vector<SpinHistoryPanel::Row> SpinHistoryPanel::ReadPage(const std::string& body,
                                                              std::optional<std::int64_t>& next) {
    // A missing member makes at() throw, as does a value of the wrong type in get(). One bad spin
    // therefore rejects the whole page, and `next` is set only after all rows were read.
    const nlohmann::json answer = nlohmann::json::parse(body);
    const nlohmann::json& data = answer.at("data");
    std::vector<Row> rows;
    for (const nlohmann::json& spin : data.at("content")) {
        std::optional<net::json::DateTime> time = net::json::DateTime::Parse(spin.at("createdAt").get<std::string>());
        if (!time) throw std::runtime_error("createdAt is not a time");
        rows.push_back({LocalTimeText(*time), Amount(spin.at("bet")), Amount(spin.at("win")),
                        std::to_string(spin.at("freeGames").get<int>()), Amount(spin.at("balanceAfter"))});
    }
    // The member must be present even on the last page, where null says that nothing older
    // follows.
    const nlohmann::json& key = data.at("nextBefore");
    next = key.is_null() ? std::nullopt : std::optional<std::int64_t>(key.get<std::int64_t>());
    return rows;
}

void SpinHistoryPanel::Open() {
    const bool burmese = i18n::IsBurmese(gameObject()->engine().settings());
    std::array<engine::Text*, 8> labels{Title, TimeHead, BetHead, WinHead, FreeGamesHead, BalanceHead, OlderCaption, NewerCaption};
    i18n::Apply(labels, Texts, burmese);
    if (Panel) Panel->SetActive(true);
    // One empty key stands for the first page, which is asked for without a "before".
    keys.assign(1, std::nullopt);
    nextBefore.reset();
    // An earlier load must end here, or its late answer could fill the newly opened panel.
    StopRoutine(loading);
    loading = StartRoutine(Load());
}

void SpinHistoryPanel::Close() {
    StopRoutine(loading);
    ClearRows();
    if (Panel) Panel->SetActive(false);
}

void SpinHistoryPanel::Older() {
    if (!nextBefore || loading.Running()) return;
    // With keys {none, 951} and nextBefore 901, the stack becomes {none, 951, 901} and Load asks
    // for the spins before 901.
    keys.push_back(nextBefore);
    loading = StartRoutine(Load());
}

void SpinHistoryPanel::Newer() {
    if (keys.size() <= 1 || loading.Running()) return;
    // Dropping the top key leaves the key of the page before it, which is fetched again rather
    // than kept in memory.
    keys.pop_back();
    loading = StartRoutine(Load());
}

engine::Task SpinHistoryPanel::Load() {
    if (LoadingPanel) LoadingPanel->SetActive(true);
    ShowMessage("");
    std::string path = std::string(kPath) + "?size=" + std::to_string(kPageSize);
    if (keys.back()) path += "&before=" + std::to_string(*keys.back());
    auto call = BackendCall::Fetch(path, net::ApiLogStyles::SpinHistory);
    co_await call.Send(gameObject()->engine());
    // The answer is gathered in locals, so the panel's rows and paging key change only once it is
    // known whether the read succeeded.
    std::vector<Row> rows;
    std::optional<std::int64_t> next;
    const bool read = call.Succeeded() && call.Read([&](const std::string& body) { rows = ReadPage(body, next); });
    if (LoadingPanel) LoadingPanel->SetActive(false);
    const int language = i18n::IsBurmese(gameObject()->engine().settings()) ? 1 : 0;
    auto words = [language](const char* const (&texts)[2]) {
        return language ? BurmeseText::DisplayForm(texts[1]) : std::string(texts[0]);
    };
    if (!read) {
        // The page asked for stays the one to ask for again.
        ClearRows();
        // Without an answer there is no key to go on from, so ShowPaging hides Older. The key
        // stack is untouched, and Newer still leads back from a failed later page.
        nextBefore.reset();
        ShowMessage(words(kFailed));
        ShowPaging();
        co_return;
    }
    nextBefore = next;
    ShowRows(rows);
    if (rows.empty()) ShowMessage(words(kNoSpins));
    ShowPaging();
}

void SpinHistoryPanel::ShowRows(const std::vector<Row>& rows) {
    ClearRows();
    if (!RowTemplate || !RowContainer) return;
    auto& eng = gameObject()->engine();
    // The running offset becomes the content height: three rows at a pitch of 40 sit at 0, 40 and
    // 80, and the content is 120 tall.
    float y = 0;
    for (const Row& r : rows) {
        engine::GameObject* row = eng.Instantiate(*RowTemplate, RowContainer);
        row->SetActive(true);
        row->rect.position.y = y;
        SetCell(*row, "Time", r.time);
        SetCell(*row, "Bet", r.bet);
        SetCell(*row, "Win", r.win);
        SetCell(*row, "FreeGames", r.freeGames);
        SetCell(*row, "Balance", r.balance);
        y += rowPitch;
    }
    shownRows = rows.size();
    // The content is as tall as its rows, so the scroll view knows how far it goes.
    RowContainer->rect.size.y = y;
    RowContainer->rect.position.y = 0;
}

void SpinHistoryPanel::ClearRows() {
    shownRows = 0;
    if (!RowContainer) return;
    // Destroyed at the frame's end: the count of rows shown is kept apart.
    for (const auto& row : RowContainer->children()) gameObject()->engine().Destroy(row.get());
    RowContainer->rect.size.y = 0;
}

void SpinHistoryPanel::ShowMessage(const std::string& text) {
    if (Message) Message->text = text;
}

void SpinHistoryPanel::ShowPaging() {
    // Counts the earlier pages as full: with three keys and 12 rows, first is 2 * 50 + 1 = 101 and
    // the text reads "101 - 112". An empty page gets no text, which avoids "1 - 0".
    const std::size_t first = (keys.size() - 1) * kPageSize + 1;
    const std::size_t shown = shownRows;
    if (PageText) PageText->text = shown ? std::to_string(first) + " - " + std::to_string(first + shown - 1) : "";
    if (OlderButton) OlderButton->SetActive(nextBefore.has_value());
    if (NewerButton) NewerButton->SetActive(keys.size() > 1);
}
