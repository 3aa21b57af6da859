#pragma once
// The provider list: one tile per product the backend offers, each with its picture from
// the picture cache (keyed by product name) and a Clicker that opens the product's games.
// Fetched again each time the list is shown.
#include <cstdint>
#include <string>
#include <vector>

#include "app/lobby/ImageCacheData.h"
#include "app/lobby/PictureCache.h"
#include "engine/Engine.h"
#include "engine/Ui.h"
#include "net/records/CatalogueRecords.h"

class Providers : public engine::ComponentOf<Providers> {
public:
    engine::GameObject* LiveCasinoTransform = nullptr;
    engine::GameObject* LiveCasinoTemplate = nullptr;
    engine::GameObject* LoadingPanel = nullptr;
    engine::GameObject* ErrorPanel = nullptr;
    engine::Text* ErrorText = nullptr;
    // The name the list is narrowed to (the lobby's game search); empty: every product.
    std::string productName;
    std::string cacheFilePath;
    ImageCacheDatas imageCache;

    void Awake() override;
    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override;

    engine::Task GetAllCasino();
    void LoadCacheData();
    engine::WorkJob<bool> SaveCacheData();
    engine::Task LoadImage(std::string url, engine::Image* imageComponent, std::string product_title,
                           PictureCache::StillWanted stillWanted = {});

private:
    void AddTile(const net::ProductDataContent& item, std::size_t index);

    int latestFetch = 0;  // the fetch whose answer the list shows
    // Per tile position, the picture load the tile waits for: a load for the product an
    // earlier list put there does not set the tile's picture when it comes in late.
    std::vector<std::uint64_t> tileLoads;
    std::uint64_t loadSerial = 0;
    void ShowError(const std::string& text);

    PictureCache pictures{true};
};
