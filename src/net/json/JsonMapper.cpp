/*
 * Turns JSON text into a parsed document or a raw key map, and ordered documents back into text.
 * Parser exceptions stop in Parse and come back as false with a reason.
 */
#include "net/json/JsonMapper.h"

namespace net::json {

bool JsonMapper::Parse(std::string_view text, nlohmann::json& out, std::string& reason) {
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::exception& e) {
        reason = e.what();
        return false;
    }
}

bool JsonMapper::ReadRawMap(std::string_view text, RawMap& out, std::string& reason) {
    nlohmann::json document;
    if (!Parse(text, document, reason)) return false;
    if (!document.is_object()) {
        reason = std::string("expected an object, got ") + document.type_name();
        return false;
    }
    // The document is local, so its map is moved out instead of copied; a failed read has returned
    // before this and leaves out as it was.
    out = std::move(document.get_ref<RawMap&>());
    return true;
}

std::string JsonMapper::Dump(const nlohmann::ordered_json& value) {
    // Typed text may hold broken UTF-8; it is replaced rather than failing the request.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace net::json
