/*
 * Parses the three login answers into plain structs with nlohmann::json. Each public reader passes
 * a fill function to Read, which parses the body, finds the data object and turns whatever
 * exception is thrown on the way into false plus a reason. The typed getters below share one
 * pattern: an absent member yields a default, a member of the wrong type throws.
 */
#include "app/account/LoginAnswers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {

using Json = nlohmann::json;

// The size test comes first because std::equal walks b for the length of a.
bool SameKey(const std::string& a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter: std::tolower is undefined for negative char values, which bytes
               // of UTF-8 text can be.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Record keys match without regard to letter case.
const Json* Member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    // Takes the first match in the object's iteration order when keys differ only in letter case.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (SameKey(it.key(), key)) return &it.value();
    return nullptr;
}

std::string String(const Json& object, std::string_view key) {
    const Json* v = Member(object, key);
    // Null counts as absent here, whereas Number and Boolean throw on it: a null username reads as
    // "", a null amount fails the answer.
    if (!v || v->is_null()) return {};
    if (!v->is_string()) throw std::runtime_error(std::string(key) + ": expected a string");
    return v->get<std::string>();
}

double Number(const Json& object, std::string_view key) {
    const Json* v = Member(object, key);
    if (!v) return 0;
    if (!v->is_number()) throw std::runtime_error(std::string(key) + ": expected a number");
    return v->get<double>();
}

bool Boolean(const Json& object, std::string_view key) {
    const Json* v = Member(object, key);
    if (!v) return false;
    if (!v->is_boolean()) throw std::runtime_error(std::string(key) + ": expected a boolean");
    return v->get<bool>();
}

// The envelope's `data` object; absent or null is the caller's parse failure.
const Json& Data(const Json& envelope) {
    if (!envelope.is_object()) throw std::runtime_error("answer is not a JSON object");
    const Json* data = Member(envelope, "data");
    if (!data || data->is_null()) throw std::runtime_error("missing data");
    if (!data->is_object()) throw std::runtime_error("data: expected an object");
    return *data;
}

template <class Fn>
bool Read(const std::string& body, std::string& reason, Fn&& fill) {
    try {
        // The parsed temporary lives until this full expression ends, so the reference from Data
        // stays valid during fill but must not be kept beyond it.
        fill(Data(Json::parse(body)));
        return true;
    } catch (const std::exception& e) {
        reason = e.what();
        return false;
    }
}

std::optional<std::vector<ContactAnswer>> Contacts(const Json& data) {
    const Json* list = Member(data, "contacts");
    // nullopt means the list was not there; an empty array gives an engaged, empty vector instead.
    if (!list || list->is_null()) return std::nullopt;
    if (!list->is_array()) throw std::runtime_error("contacts: expected a list");
    std::vector<ContactAnswer> out;
    for (const Json& entry : *list) {
        if (!entry.is_object()) throw std::runtime_error("contacts: expected objects");
        out.push_back({String(entry, "name"), String(entry, "content")});
    }
    return out;
}

std::optional<VersionAnswer> Version(const Json& data) {
    const Json* v = Member(data, "versionSetting");
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_object()) throw std::runtime_error("versionSetting: expected an object");
    return VersionAnswer{String(*v, "title"), String(*v, "description"), Boolean(*v, "forceUpdate")};
}

}  // namespace

bool LoginAnswers::ReadRegistration(const std::string& body, std::string& token, std::string& reason) {
    return Read(body, reason, [&](const Json& data) {
        // Written before the check, so token is empty after a "missing token" failure.
        token = String(data, "token");
        // An answer without a token is no account: storing it would look like one.
        if (token.empty()) throw std::runtime_error("missing token");
    });
}

bool LoginAnswers::ReadProfile(const std::string& body, ProfileAnswer& out, std::string& reason) {
    return Read(body, reason, [&](const Json& data) {
        out.id = String(data, "id");
        out.username = String(data, "username");
        // Should this throw, id and username have already been overwritten, so out is meaningful
        // only when the result is true.
        out.amount = Number(data, "amount");
    });
}

bool LoginAnswers::ReadInfos(const std::string& body, InfosAnswer& out, std::string& reason) {
    return Read(body, reason, [&](const Json& data) {
        out.announcement = String(data, "announcement");
        out.contacts = Contacts(data);
        out.versionSetting = Version(data);
    });
}
