/*
 * Sorts a server text into a kind and keeps what is needed to read it later. Classify first tries
 * to read a spin result straight into its record, and failing that parses the whole text into a
 * document whose keys decide the kind. The Read methods then deliver the record, either by moving
 * out the finished one or by mapping the document.
 */
#include "net/records/IncomingMessage.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "net/json/JsonMapper.h"
#include "net/json/OnePassReader.h"
#include "net/json/ReadError.h"

namespace net {
namespace {

constexpr const char* unknownError = "Unknown error";

// Both a missing key (a null pointer) and a JSON null give the fallback text. Strings are returned
// without quotes, and other values are dumped as JSON.
std::string TextOf(const nlohmann::json* value) {
    if (!value || value->is_null()) return unknownError;
    if (value->is_string()) return value->get<std::string>();
    return json::JsonMapper::Dump(nlohmann::ordered_json(*value));
}

// The pointer refers into `object`, so it must not outlive it.
const nlohmann::json* Find(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Spin results are the large messages. A text with "status" or "error" is an error report
// whatever else it holds, and one without "grid" is not a spin result; both go the way of
// the document, as does any spin result that does not read in one pass.
std::optional<SpinResponse> ReadSpinResultInOnePass(std::string_view text) {
    bool grid = false;
    auto watch = [&grid](std::string_view key) {
        if (key == "status" || key == "error") return false;
        grid = grid || key == "grid";
        return true;
    };
    SpinResponse spin;
    // A successful read is not enough: the flag also demands that "grid" was seen.
    if (!json::OnePassReader::Read(text, spin, watch) || !grid) return std::nullopt;
    return spin;
}

}  // namespace

IncomingMessage::IncomingMessage(SpinResponse spin)
    : spin(std::move(spin)), readInOnePass(true), kind(ServerMessageKind::SpinResult) {}

IncomingMessage::IncomingMessage(nlohmann::json document) : document(std::move(document)) {
    // Read through the member, because the parameter of the same name has been moved from.
    const auto& d = this->document;
    // The order of the tests matters: {"status": 1, "error": "x"} stops here and, having no
    // "message", reports "Unknown error". With none of the four keys the kind stays Unknown.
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
    if (auto spin = ReadSpinResultInOnePass(text)) return IncomingMessage(std::move(*spin));
    nlohmann::json document;
    std::string reason;
    if (!json::JsonMapper::Parse(text, document, reason)) throw json::ReadError(reason);
    if (!document.is_object()) throw json::ReadError(std::string("expected an object, got ") + document.type_name());
    return IncomingMessage(std::move(document));
}

SpinResponse IncomingMessage::ReadSpinResponse() {
    if (!readInOnePass) return json::JsonMapper::ReadDocumentOrThrow<SpinResponse>(document);
    if (!spin) throw std::logic_error("the spin result was handed over already");
    SpinResponse out = std::move(*spin);
    // Moving from an optional leaves it engaged, so the reset is what makes a second call throw.
    spin.reset();
    return out;
}

UserDataRes IncomingMessage::ReadBalanceUpdate() const {
    // Checking the values first lets the error name the key at fault, so {"data": {}, "time": 5}
    // fails with "time".
    for (const auto& [key, value] : document.items()) {
        if (value.is_object()) continue;
        json::ReadError error(std::string("expected an object, got ") + value.type_name());
        error.PrependKey(key);
        throw error;
    }
    // The whole message is mapped, so entries other than "data" must also read as UserDataRes.
    auto all = json::JsonMapper::ReadDocumentOrThrow<std::map<std::string, UserDataRes>>(document);
    auto data = all.find("data");
    if (data == all.end()) throw json::ReadError("the balance update has no \"data\"");
    return data->second;
}

}  // namespace net
