/*
 * Holds plain data for the wallet calls; each struct hands its members to NET_JSON_FIELDS, so
 * their names are the JSON keys. Requests carry int32 amounts, while answers arrive wrapped in
 * ApiResponse, whose optional `data` is empty when the backend sends none.
 */
#pragma once
// Wallet calls: receiving accounts, deposit and withdrawal requests, transaction history.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/json/DateTime.h"
#include "net/json/JsonRecord.h"
#include "net/records/BackendRecords.h"

namespace net {

struct DepositReq {
    // Whole units only: assigning 100.5 stores 100, so a fraction has to be dealt with before it
    // gets here.
    std::int32_t amount = 0;
    std::int32_t paymentMethodDetailId = 0;
    std::string accountNumber;
    std::string accountName;
    std::string transactionCode;
    NET_JSON_FIELDS(amount, paymentMethodDetailId, accountNumber, accountName, transactionCode)
};

// One entry of the list in DepositRes, where an empty list and a missing one differ: the latter
// leaves `data` empty.
struct DepositData {
    std::int32_t id = 0;
    std::string paymentName;
    std::string imgUrl;
    std::string paymentNumber;
    std::string paymentAdminName;
    std::string paymentType;
    std::string status;
    NET_JSON_FIELDS(id, paymentName, imgUrl, paymentNumber, paymentAdminName, paymentType, status)
};
using DepositRes = ApiResponse<std::vector<DepositData>>;

struct WithdrawlReq {
    std::int32_t amount = 0;
    // Not the deposit's paymentMethodDetailId: renaming either member would change the JSON key.
    std::int32_t paymentMethodId = 0;
    std::string accountNumber;
    std::string accountName;
    NET_JSON_FIELDS(amount, paymentMethodId, accountNumber, accountName)
};

struct TransactionContent {
    std::int32_t id = 0;
    std::string userId;
    std::string username;
    std::string phoneNumber;
    // A double, unlike the requests' int32, so 100.5 stays 100.5.
    double amount = 0;
    std::string paymentName;
    std::string paymentNumber;
    std::string paymentAdminName;
    std::string status;
    std::string transactionType;
    std::string transactionCode;
    std::string accountName;
    std::string accountNumber;
    json::DateTime createdAt;
    json::DateTime updatedAt;
    std::string createdBy;
    std::string updatedBy;
    // The macro sees only the names given here, so a new member must be added to this list as
    // well.
    NET_JSON_FIELDS(id, userId, username, phoneNumber, amount, paymentName, paymentNumber, paymentAdminName, status,
                    transactionType, transactionCode, accountName, accountNumber, createdAt, updatedAt, createdBy,
                    updatedBy)
};
// The answer to a deposit report or a withdrawal: the booked transaction.
using BookedTransactionRes = ApiResponse<TransactionContent>;

// A page record whose `content` must be present: an answer without it is unreadable, not empty.
struct TransactionData {
    std::optional<std::vector<TransactionContent>> content;
    std::int32_t page = 0;
    std::int32_t size = 0;
    std::int32_t totalElements = 0;
    NET_JSON_FIELDS(content, page, size, totalElements)
};
using TransactionRes = ApiResponse<TransactionData>;

}  // namespace net
