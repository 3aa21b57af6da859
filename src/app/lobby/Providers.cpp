#include "app/lobby/Providers.h"

#include <cctype>

#include "app/account/BackendCall.h"
#include "app/lobby/Clicker.h"
#include "app/lobby/TileParts.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/ScrollViewGrid.h"
#include "net/json/JsonMapper.h"

namespace {

// productName stays the last field because the encoded name is appended directly to this text.
constexpr const char* productsPath = "api/v1/user/operators/products?page=0&gameTypeId=&productName=";

// The typed name goes into the query as data: everything but the unreserved characters is
// percent-encoded, so no "&" or "#" of a name can add or cut query fields.
std::string QueryValue(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps bytes above 127 from turning negative, which isalnum and the index
    // into hex could not take. A space, 0x20, becomes "%20" and "&" becomes "%26".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
            continue;
        }
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

void SetShown(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void Providers::Awake() { LoadCacheData(); }

void Providers::OnEnable() {
    SetShown(LoadingPanel, true);
    StartRoutine(GetAllCasino());
}

// Passes the scene references through the clone map, so that a cloned list works with its own
// tiles and panels. A new reference of this kind needs a line here too.
void Providers::OnCloned(const engine::CloneMap& map) {
    LiveCasinoTransform = map.Map(LiveCasinoTransform);
    LiveCasinoTemplate = map.Map(LiveCasinoTemplate);
    LoadingPanel = map.Map(LoadingPanel);
    ErrorPanel = map.Map(ErrorPanel);
    ErrorText = map.Map(ErrorText);
}

void Providers::LoadCacheData() { pictures.LoadCacheData(*this, cacheFilePath, imageCache.urlCache); }

engine::WorkJob<bool> Providers::SaveCacheData() {
    return pictures.SaveCacheData(gameObject()->engine(), cacheFilePath);
}

engine::Task Providers::LoadImage(std::string url, engine::Image* imageComponent, std::string product_title,
                                  PictureCache::StillWanted stillWanted) {
    return pictures.LoadImage(*this, cacheFilePath, imageCache.urlCache, std::move(url), imageComponent,
                              std::move(product_title), std::move(stillWanted));
}

engine::Task Providers::GetAllCasino() {
    if (LiveCasinoTransform)
        for (auto& tile : LiveCasinoTransform->children()) tile->SetActive(false);
    auto call = BackendCall::Fetch(productsPath + QueryValue(productName), net::ApiLogStyles::ProviderList);
    int fetch = ++latestFetch;
    co_await call.Send(gameObject()->engine());
    // A newer fetch of this list (the next search) has replaced this one: its tiles are the
    // ones to show, and they take the same tiles.
    if (fetch != latestFetch) co_return;
    if (!call.Succeeded()) {
        SetShown(LoadingPanel, false);
        ShowError(std::to_string(call.Status()));
        co_return;
    }
    net::ProductRes res;
    std::string reason;
    if (!net::json::JsonMapper::Read(call.Body(), res, reason) || !res.data) {
        if (reason.empty()) reason = "missing data";
        call.LogParseFailure(reason);
        SetShown(LoadingPanel, false);
        ShowError(reason);
        co_return;
    }
    std::size_t index = 0;
    for (const auto& item : res.data->content) AddTile(item, index++);
    if (LiveCasinoTransform)
        if (auto* grid = LiveCasinoTransform->GetComponent<engine::ScrollViewGrid>()) grid->Arrange();
    engine::Log::Info("Loaded " + std::to_string(res.data->size) + " providers for " + productName);
    SetShown(LoadingPanel, false);
}

// The tiles of an earlier showing are taken again in their order (tile N stays child N, as
// scripts address it); only a longer list makes new ones, so reopening the list adds nothing.
void Providers::AddTile(const net::ProductDataContent& item, std::size_t index) {
    if (!LiveCasinoTemplate || !LiveCasinoTransform) return;
    const auto& kids = LiveCasinoTransform->children();
    engine::GameObject* tile = index < kids.size() ? kids[index].get() : nullptr;
    if (!tile) tile = gameObject()->engine().Instantiate(*LiveCasinoTemplate, LiveCasinoTransform);
    tile->SetActive(true);
    TileParts parts = TileParts::Of(*tile);
    if (parts.text) parts.text->text = item.productName;
    if (parts.picture) parts.picture->picture = nullptr;  // the placeholder until this product's picture is in
    if (tileLoads.size() <= index) tileLoads.resize(index + 1);
    const std::uint64_t load = tileLoads[index] = ++loadSerial;
    StartRoutine(LoadImage(item.imageUrl, parts.picture, item.productName,
                           [this, index, load] { return tileLoads[index] == load; }));
    auto* clicker = tile->GetComponent<Clicker>();
    if (!clicker) clicker = tile->AddComponent<Clicker>();
    clicker->button = parts.button;
    clicker->product_id = std::to_string(item.productCode);
    clicker->gameType = item.gameTypeId;
}

void Providers::ShowError(const std::string& text) {
    SetShown(ErrorPanel, true);
    if (ErrorText) ErrorText->text = text;
}
