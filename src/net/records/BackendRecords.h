#pragma once
// The backend's answer envelopes, the page record and the account bootstrap records. Member
// names are the JSON keys.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/json/Any.h"
#include "net/json/DateTime.h"
#include "net/json/JsonRecord.h"

namespace net {

// Every backend answer. `data` is empty when the answer has none (or null); the screens
// then take their parse-failure branch.
template <class T>
struct ApiResponse {
    std::string timestamp;
    std::string errorCode;
    std::optional<T> data;
    std::string message;
    NET_JSON_FIELDS(timestamp, errorCode, data, message)
};

// The signed slot launch answers with `success` in place of `errorCode`.
template <class T>
struct SignedApiResponse {
    bool success = false;
    std::optional<T> data;
    std::string message;
    std::string timestamp;
    NET_JSON_FIELDS(success, data, message, timestamp)
};

template <class T>
struct PageRecord {
    std::vector<T> content;
    std::int32_t page = 0;
    std::int32_t size = 0;
    std::int32_t totalElements = 0;
    NET_JSON_FIELDS(content, page, size, totalElements)
};

struct GeneratedUserData {
    std::string token;
    json::Any tokenExpiredAt;
    json::Any refreshToken;
    json::Any refreshTokenExpiredAt;
    NET_JSON_FIELDS(token, tokenExpiredAt, refreshToken, refreshTokenExpiredAt)
};
using GeneratedUserRes = ApiResponse<GeneratedUserData>;

struct UserData {
    std::string id;
    std::string username;
    json::Any phoneNumber;
    std::string status;
    std::string role;
    double amount = 0;
    double totalBetAmount = 0;
    double totalPrizeAmount = 0;
    std::string longLiveToken;
    NET_JSON_FIELDS(id, username, phoneNumber, status, role, amount, totalBetAmount, totalPrizeAmount, longLiveToken)
};
using UserRes = ApiResponse<UserData>;

struct Contact {
    std::string name;
    std::string content;
    std::string imgUrl;
    NET_JSON_FIELDS(name, content, imgUrl)
};

struct VersionSetting {
    std::int32_t version = 0;
    json::DateTime createdAt;
    json::DateTime updatedAt;
    json::Any createdBy;
    std::string updatedBy;
    std::int32_t id = 0;
    std::string title;
    std::string description;
    std::string versionCode;
    std::string versionName;
    bool forceUpdate = false;
    NET_JSON_FIELDS(version, createdAt, updatedAt, createdBy, updatedBy, id, title, description, versionCode,
                    versionName, forceUpdate)
};

// `contacts` and `versionSetting` are optional because the infos step fails when either is
// missing, which an empty list or a default notice would hide.
struct AllInfoData {
    std::vector<json::Any> bannerImages;
    std::string announcement;
    json::Any termsAndConditions;
    std::vector<json::Any> promotionImages;
    std::optional<std::vector<Contact>> contacts;
    std::optional<VersionSetting> versionSetting;
    NET_JSON_FIELDS(bannerImages, announcement, termsAndConditions, promotionImages, contacts, versionSetting)
};
using AllinfoRes = ApiResponse<AllInfoData>;

}  // namespace net
