/*
 * Fills a panel with game tiles, one page of the backend's list at a time. OnEnable starts at page
 * 0 and LoadMoreGames asks for the next one; both run GetGames, which takes its address from
 * QueryFor and hands each game to AddTile. Page 0 replaces the tiles on show, later pages add to
 * them. The loading panel goes up when a fetch starts, and GetGames takes it down on each way out.
 */
#include "app/lobby/SlotGenerator.h"

#include "app/account/BackendCall.h"
#include "app/lobby/GameClicker.h"
#include "app/lobby/TileParts.h"
#include "app/shell/GlobalValueManager.h"
#include "engine/ScrollView.h"
#include "engine/ScrollViewGrid.h"
#include "net/json/JsonMapper.h"

namespace {

// A null object is skipped, so a list may go without a loading panel or game panel.
void SetShown(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void SlotGenerator::Awake() { LoadCacheData(); }

void SlotGenerator::OnEnable() {
    currentPage = 0;
    StartRoutine(GetGames(0));
    SetShown(LoadingPanel, true);
}

void SlotGenerator::OnCloned(const engine::CloneMap& map) {
    SlotTemplate = map.Map(SlotTemplate);
    SlotCreationPoint = map.Map(SlotCreationPoint);
    gamepanel = map.Map(gamepanel);
    LoadingPanel = map.Map(LoadingPanel);
}

void SlotGenerator::LoadMoreGames() {
    // The page number is kept in the component, so each call asks for one page further until
    // OnEnable sets it back to 0.
    currentPage = currentPage + 1;
    SetShown(LoadingPanel, true);
    StartRoutine(GetGames(currentPage));
}

void SlotGenerator::back() { SetShown(gamepanel, false); }

void SlotGenerator::LoadCacheData() { pictures.LoadCacheData(*this, cacheFilePath, imageCache.urlCache); }

engine::WorkJob<bool> SlotGenerator::SaveCacheData() {
    return pictures.SaveCacheData(gameObject()->engine(), cacheFilePath);
}

engine::Task SlotGenerator::LoadImage(std::string url, engine::Image* imageComponent, std::string gameCode) {
    return pictures.LoadImage(*this, cacheFilePath, imageCache.urlCache, std::move(url), imageComponent,
                              std::move(gameCode));
}

// The page size is text and goes in as it stands: items "20", page 2 and SlotCode "X1" give
// "size=20&page=2&productCode=X1&gameTypeId=1" after the question mark.
std::string SlotGenerator::QueryFor(std::int32_t page, const GlobalValueManager& shared) const {
    std::string head = "api/v1/user/operators/games?size=" + items + "&page=" + std::to_string(page);
    // The fishing list ignores the product, even with Others also set.
    if (IsFishing) return head + "&gameTypeId=8";
    // Product and game type both come from the shared values here; SlotCode is not used.
    if (Others) return head + "&productCode=" + shared.product_id + "&gameTypeId=" + shared.gameType;
    return head + "&productCode=" + SlotCode + "&gameTypeId=1";
}

engine::Task SlotGenerator::GetGames(std::int32_t page) {
    // The shared values are read while the query is built, before the wait, so a product chosen
    // during the fetch does not change this request.
    auto call = BackendCall::Fetch(QueryFor(page, gameObject()->engine().Get<GlobalValueManager>()), net::ApiLogStyles::GamePage);
    co_await call.Send(gameObject()->engine());
    if (!call.Succeeded()) {
        SetShown(LoadingPanel, false);
        co_return;
    }
    net::SlotitemRes res;
    std::string reason;
    // An answer can be read without error and still carry no data; reason is then empty and the
    // log gets "missing data".
    if (!net::json::JsonMapper::Read(call.Body(), res, reason) || !res.data) {
        call.LogParseFailure(reason.empty() ? "missing data" : reason);
        SetShown(LoadingPanel, false);
        co_return;
    }
    // The old tiles stay until the new first page has been read, so a failed fetch leaves the
    // earlier list in place.
    if (page == 0) ClearTiles();
    call.LogBodyRead();
    for (const auto& item : res.data->content) AddTile(item);
    // Arranged once after the whole page is added, not per tile.
    if (SlotCreationPoint)
        if (auto* grid = SlotCreationPoint->GetComponent<engine::ScrollViewGrid>()) grid->Arrange();
    SetShown(LoadingPanel, false);
}

void SlotGenerator::ClearTiles() {
    if (!SlotCreationPoint) return;
    auto& engine = gameObject()->engine();
    for (auto& tile : SlotCreationPoint->children()) engine.Destroy(tile.get());
    // A fresh first page starts at the top of the list.
    if (auto* parent = SlotCreationPoint->parent())
        if (auto* view = parent->GetComponent<engine::ScrollView>()) view->SetOffset({0, 0});
}

// Makes a new tile from the template each time, so the GameClicker is added without looking for an
// existing one.
void SlotGenerator::AddTile(const net::SlotItemContent& item) {
    if (!SlotTemplate || !SlotCreationPoint) return;
    engine::GameObject* tile = gameObject()->engine().Instantiate(*SlotTemplate, SlotCreationPoint);
    tile->SetActive(true);
    TileParts parts = TileParts::Of(*tile);
    if (parts.text) parts.text->text = item.gameName;
    // The picture loads in a routine of its own, so the remaining tiles are not held up by it.
    StartRoutine(LoadImage(item.imageUrl, parts.picture, item.gameCode));
    auto* clicker = tile->AddComponent<GameClicker>();
    clicker->button = parts.button;
    clicker->game_code = item.gameCode;
    clicker->gameType = item.gameType;
    clicker->productCode = item.productCode;
    clicker->WebView = item.isWebView;
    // The tile's button is bound to the clicker's operation: it answers to it first.
    auto& ids = tile->automationIds;
    ids.insert(ids.begin(), "GameClicker.OnButtonClick");
}
