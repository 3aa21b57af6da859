#pragma once
// Tells the game server's messages apart by the keys they carry, in this order: "status"
// (error report), "error" (error report), "grid" (spin result), "data" (balance update).
// Only a key's presence counts, with its exact letter case, never its value.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/records/SpinMessages.h"

namespace net {

enum class ServerMessageKind { ErrorReport, SpinResult, BalanceUpdate, Unknown };

class IncomingMessage {
public:
    // Throws json::ReadError when the text is not one JSON object.
    static IncomingMessage Classify(std::string_view text);

    ServerMessageKind Kind() const { return kind; }

    // For an error report: the text of "message" ("Unknown error" without one) when
    // "status" is present, else the text of "error". A string is its own text; other values
    // are their compact JSON; null counts as no text.
    const std::string& ErrorText() const { return errorText; }

    // The message read as a whole into the record of its kind; both throw json::ReadError
    // when it does not fit. Every top-level value of a balance update must be an object.
    // A spin result that read in one pass is handed over, so a second call throws
    // std::logic_error, and it has no document left to read as a balance update.
    SpinResponse ReadSpinResponse();
    UserDataRes ReadBalanceUpdate() const;

private:
    explicit IncomingMessage(nlohmann::json document);
    explicit IncomingMessage(SpinResponse spin);

    // A spin result that read in one pass keeps only its record; any other message keeps
    // the document.
    nlohmann::json document;
    std::optional<SpinResponse> spin;
    bool readInOnePass = false;
    ServerMessageKind kind = ServerMessageKind::Unknown;
    std::string errorText;
};

}  // namespace net
