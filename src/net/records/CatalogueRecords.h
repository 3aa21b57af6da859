/*
 * Plain records for the catalogue's lists, each the element type of a PageRecord that is in turn
 * the data of an ApiResponse. A product answer therefore nests as ProductRes, its optional data,
 * then content with one entry per product.
 */
#pragma once
// The catalogue's answers: product pages (provider list, provider buttons) and game pages.
#include <cstdint>
#include <optional>
#include <string>

#include "net/json/Any.h"
#include "net/json/JsonRecord.h"
#include "net/records/BackendRecords.h"

namespace net {

// The names double as JSON keys, so renaming a member changes what is read and written.
struct ProductDataContent {
    std::int32_t id = 0;
    std::string provider;
    std::string currency;
    std::optional<std::int32_t> providerId;  // the backend sends null for some products
    std::int32_t productCode = 0;
    std::string gameType;
    // Held as Any here and in SlotGameContent, while SlotItemContent takes the same key as plain
    // text.
    json::Any gameName;
    std::string productName;
    std::string status;
    std::string imageUrl;
    std::string gameTypeId;
    NET_JSON_FIELDS(id, provider, currency, providerId, productCode, gameType, gameName, productName, status, imageUrl,
                    gameTypeId)
};
using ProductData = PageRecord<ProductDataContent>;
using ProductRes = ApiResponse<ProductData>;

// Has the members of ProductDataContent except imageUrl and gameTypeId.
struct SlotGameContent {
    std::int32_t id = 0;
    std::string provider;
    std::string currency;
    // Optional so that a null stays distinct from an id of 0.
    std::optional<std::int32_t> providerId;
    std::int32_t productCode = 0;
    std::string gameType;
    json::Any gameName;
    std::string productName;
    std::string status;
    NET_JSON_FIELDS(id, provider, currency, providerId, productCode, gameType, gameName, productName, status)
};
using SlotGameData = PageRecord<SlotGameContent>;
using SlotGameRes = ApiResponse<SlotGameData>;

// One game, tied to its product by both productId and productCode, which are separate keys.
struct SlotItemContent {
    std::int32_t id = 0;
    std::string gameCode;
    std::string gameName;
    std::string gameType;
    json::Any ownGameType;
    json::Any url;
    std::string imageUrl;
    std::int32_t productId = 0;
    std::int32_t productCode = 0;
    std::string supportCurrency;
    std::string status;
    bool isWebView = false;
    NET_JSON_FIELDS(id, gameCode, gameName, gameType, ownGameType, url, imageUrl, productId, productCode,
                    supportCurrency, status, isWebView)
};
using SlotItemData = PageRecord<SlotItemContent>;
using SlotitemRes = ApiResponse<SlotItemData>;

}  // namespace net
