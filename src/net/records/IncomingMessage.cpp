#include "net/records/IncomingMessage.h"

#include <map>
#include <utility>

#include "net/json/JsonMapper.h"
#include "net/json/ReadError.h"

namespace net {
namespace {

constexpr const char* unknownError = "Unknown error";

std::string TextOf(const nlohmann::json* value) {
    if (!value || value->is_null()) return unknownError;
    if (value->is_string()) return value->get<std::string>();
    return json::JsonMapper::Dump(nlohmann::ordered_json(*value));
}

const nlohmann::json* Find(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

IncomingMessage::IncomingMessage(nlohmann::json document) : document(std::move(document)) {
    const auto& d = this->document;
    if (d.contains("status")) {
        kind = ServerMessageKind::ErrorReport;
        errorText = TextOf(Find(d, "message"));
    } else if (d.contains("error")) {
        kind = ServerMessageKind::ErrorReport;
        errorText = TextOf(Find(d, "error"));
    } else if (d.contains("grid")) {
        kind = ServerMessageKind::SpinResult;
    } else if (d.contains("data")) {
        kind = ServerMessageKind::BalanceUpdate;
    }
}

IncomingMessage IncomingMessage::Classify(std::string_view text) {
    nlohmann::json document;
    std::string reason;
    if (!json::JsonMapper::Parse(text, document, reason)) throw json::ReadError(reason);
    if (!document.is_object()) throw json::ReadError(std::string("expected an object, got ") + document.type_name());
    return IncomingMessage(std::move(document));
}

SpinResponse IncomingMessage::ReadSpinResponse() const { return json::JsonMapper::ReadDocumentOrThrow<SpinResponse>(document); }

UserDataRes IncomingMessage::ReadBalanceUpdate() const {
    for (const auto& [key, value] : document.items()) {
        if (value.is_object()) continue;
        json::ReadError error(std::string("expected an object, got ") + value.type_name());
        error.PrependKey(key);
        throw error;
    }
    auto all = json::JsonMapper::ReadDocumentOrThrow<std::map<std::string, UserDataRes>>(document);
    auto data = all.find("data");
    if (data == all.end()) throw json::ReadError("the balance update has no \"data\"");
    return data->second;
}

}  // namespace net
