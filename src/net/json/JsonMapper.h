#pragma once
// The one JSON mapping of the client: records declared with NET_JSON_FIELDS are read from
// and written to JSON by their member table.
//
// Reading matches keys without regard to letter case, ignores keys without a member and
// leaves absent members unset. A value that does not fit its member fails the whole read
// with a reason (callers log "Failed to parse response: " + reason); `out` is then left as
// it was. Writing is compact, in declared member order, with an empty optional as null.
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "net/json/OnePassReader.h"
#include "net/json/ReadError.h"
#include "net/json/ValueReader.h"
#include "net/json/ValueWriter.h"

namespace net::json {

// A JSON object read as a map from key to raw value; keys keep their letter case.
using RawMap = nlohmann::json::object_t;

class JsonMapper {
public:
    template <class T>
    static bool Read(std::string_view text, T& out, std::string& reason) {
        // The usual answer reads in one pass; the rest goes through the document for its reason.
        if (OnePassReader::Read(text, out)) return true;
        nlohmann::json document;
        if (!Parse(text, document, reason)) return false;
        return ReadDocument(std::move(document), out, reason);
    }

    // From a parsed document that the read may consume (its strings are moved out).
    template <class T>
    static bool ReadDocument(nlohmann::json&& document, T& out, std::string& reason) {
        return ReadInto<nlohmann::json>(document, out, reason);
    }

    template <class T>
    static bool ReadDocument(const nlohmann::json& document, T& out, std::string& reason) {
        return ReadInto<const nlohmann::json>(document, out, reason);
    }

    // For handlers that let the failure propagate: throws ReadError.
    template <class T>
    static T ReadOrThrow(std::string_view text) {
        T out{};
        std::string reason;
        if (!Read(text, out, reason)) throw ReadError(reason);
        return out;
    }

    template <class T>
    static T ReadDocumentOrThrow(const nlohmann::json& document) {
        T out{};
        detail::ReadValue(document, out);
        return out;
    }

    static bool ReadRawMap(std::string_view text, RawMap& out, std::string& reason);

    template <class T>
    static nlohmann::ordered_json ToJson(const T& value) {
        return detail::WriteValue(value);
    }

    template <class T>
    static std::string Write(const T& value) {
        return Dump(ToJson(value));
    }

    static std::string Dump(const nlohmann::ordered_json& value);
    static bool Parse(std::string_view text, nlohmann::json& out, std::string& reason);

private:
    template <class J, class T>
    static bool ReadInto(J& document, T& out, std::string& reason) {
        T fresh{};
        try {
            detail::ReadValue(document, fresh);
        } catch (const ReadError& e) {
            reason = e.what();
            return false;
        }
        out = std::move(fresh);
        return true;
    }
};

}  // namespace net::json
