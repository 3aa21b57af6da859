#pragma once
// The player's last spins, read from the backend's spin ledger: time (the player's own
// clock), bet, win, free games and the balance after, newest first, 50 to a page. Older and
// Newer move between pages by key: each page asks for the spins below the last id of the page
// before it. Opened from the slot screen; fetched afresh at each opening.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/i18n/TextTable.h"
#include "engine/Engine.h"
#include "engine/Ui.h"

class SpinHistoryPanel : public engine::ComponentOf<SpinHistoryPanel> {
public:
    static constexpr int kPageSize = 50;
    static constexpr const char* kPath = "api/v1/user/spins";

    engine::GameObject* Panel = nullptr;         // the whole overlay
    engine::GameObject* RowTemplate = nullptr;   // a hidden row with cells Time, Bet, Win, FreeGames, Balance
    engine::GameObject* RowContainer = nullptr;  // the scrolled content the rows go under
    engine::GameObject* LoadingPanel = nullptr;
    engine::Text* Message = nullptr;             // "no spins yet" or the failure, over the list
    engine::Text* PageText = nullptr;            // "1 - 50"
    engine::GameObject* OlderButton = nullptr;
    engine::GameObject* NewerButton = nullptr;
    float rowPitch = 40;
    // The title, the column heads and the two buttons' captions, in the chosen language.
    engine::Text* Title = nullptr;
    engine::Text* TimeHead = nullptr;
    engine::Text* BetHead = nullptr;
    engine::Text* WinHead = nullptr;
    engine::Text* FreeGamesHead = nullptr;
    engine::Text* BalanceHead = nullptr;
    engine::Text* OlderCaption = nullptr;
    engine::Text* NewerCaption = nullptr;
    static const std::array<i18n::TextEntry, 8> Texts;

    void Open();
    void Close();
    void Older();
    void Newer();

    // The page's spins as the screen shows them.
    struct Row {
        std::string time, bet, win, freeGames, balance;
    };
    // Reads an answer's data: the rows and the key of the next page; throws on a malformed one.
    static std::vector<Row> ReadPage(const std::string& body, std::optional<std::int64_t>& nextBefore);

private:
    engine::Task Load();
    void ShowRows(const std::vector<Row>& rows);
    void ClearRows();
    void ShowMessage(const std::string& text);
    void ShowPaging();

    // The key each shown page was asked with, oldest last; none for the first page.
    std::vector<std::optional<std::int64_t>> keys;
    std::optional<std::int64_t> nextBefore;
    std::size_t shownRows = 0;
    engine::RoutineHandle loading;
};
