#pragma once
// One game list of the catalogue (a provider's panel, the fishing list, or the list of the
// product last chosen in the provider list), fetched page by page. Each tile gets its
// picture from the picture cache (keyed by game code) and a GameClicker that launches it.
#include <cstdint>
#include <string>

#include "app/lobby/ImageCacheData.h"
#include "app/lobby/PictureCache.h"
#include "engine/Engine.h"
#include "engine/Ui.h"
#include "net/records/CatalogueRecords.h"

struct GlobalValueManager;

class SlotGenerator : public engine::ComponentOf<SlotGenerator> {
public:
    std::string SlotCode;  // product code of this list
    std::string items;     // page size
    engine::GameObject* SlotTemplate = nullptr;
    engine::GameObject* SlotCreationPoint = nullptr;
    engine::GameObject* gamepanel = nullptr;
    engine::GameObject* LoadingPanel = nullptr;
    bool IsFishing = false;
    bool Others = false;
    std::string cacheFilePath;
    ImageCacheData imageCache;
    std::int32_t currentPage = 0;

    void Awake() override;
    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override;

    engine::Task GetGames(std::int32_t page);
    void LoadMoreGames();
    void back();
    void LoadCacheData();
    engine::WorkJob<bool> SaveCacheData();
    engine::Task LoadImage(std::string url, engine::Image* imageComponent, std::string gameCode);

    // The path and query of a page of this list; the Others list reads the provider tile
    // tapped last from the shared values.
    std::string QueryFor(std::int32_t page, const GlobalValueManager& shared) const;

private:
    void AddTile(const net::SlotItemContent& item);
    void ClearTiles();

    PictureCache pictures{false};
};
