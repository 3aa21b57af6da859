/*
 * Walks a parsed document and fills a C++ value of the same shape, choosing the ReadValue overload
 * by member type. Containers and records call ReadValue again for their parts, down to the scalars
 * that ScalarReader converts. A failure travels back up as one ReadError, and each list, map or
 * record on the way adds its index or key. The target may be partly filled by then, so callers who
 * need the old value must read into a fresh one.
 */
#pragma once
// Reads a parsed JSON value into a member, by the member's type. `J` is nlohmann::json when
// the document may be consumed (its strings are moved out) and const nlohmann::json when not.
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/json/Any.h"
#include "net/json/DateTime.h"
#include "net/json/JsonRecord.h"
#include "net/json/KeyMatch.h"
#include "net/json/ReadError.h"
#include "net/json/ScalarReader.h"

namespace net::json::detail {

template <class J>
concept JsonDoc = std::same_as<std::remove_const_t<J>, nlohmann::json>;

template <class J>
constexpr bool movable = !std::is_const_v<J>;

template <class J>
void ReadValue(J& value, std::string& out) {
    if (!value.is_string()) {
        out = ScalarReader::StringFromNonString(value);
        return;
    }
    if constexpr (movable<J>)
        out = std::move(value.template get_ref<nlohmann::json::string_t&>());
    else
        out = value.template get_ref<const nlohmann::json::string_t&>();
}

template <class J>
void ReadValue(J& value, std::int32_t& out) { out = ScalarReader::Int32(value); }
template <class J>
void ReadValue(J& value, std::int64_t& out) { out = ScalarReader::Int64(value); }
template <class J>
void ReadValue(J& value, double& out) { out = ScalarReader::Double(value); }
template <class J>
void ReadValue(J& value, float& out) { out = ScalarReader::Float(value); }
template <class J>
void ReadValue(J& value, bool& out) { out = ScalarReader::Bool(value); }
template <class J>
void ReadValue(J& value, DateTime& out) { out = ScalarReader::Date(value); }

template <class J>
void ReadValue(J& value, Any& out) {
    if constexpr (movable<J>)
        out.value = std::move(value);
    else
        out.value = value;
}

// Declared ahead of their bodies because these overloads call one another, as for an optional list
// of maps. Lookup through the arguments would search nlohmann and std but not this namespace, so a
// later overload would not be found.
template <class J, class T>
void ReadValue(J& value, std::optional<T>& out);
template <class J, class T>
void ReadValue(J& value, std::vector<T>& out);
template <class J, class T>
void ReadValue(J& value, std::map<std::string, T, std::less<>>& out);
template <class J, class T>
void ReadValue(J& value, std::map<std::string, T>& out);
template <class J, JsonRecord T>
void ReadValue(J& value, T& out);

template <class J, class T>
void ReadValue(J& value, std::optional<T>& out) {
    if (value.is_null()) {
        out.reset();
        return;
    }
    // emplace starts from a new value, so nothing of an earlier one shows through where the JSON
    // leaves members out.
    ReadValue(value, out.emplace());
}

template <class J, class T>
void ReadValue(J& value, std::vector<T>& out) {
    // Clearing before the resize makes every element new; kept elements would hold on to old
    // members that the JSON does not mention. Null ends here as an empty list.
    out.clear();
    if (value.is_null()) return;
    if (!value.is_array()) ScalarReader::Mismatch("a list", value);
    out.resize(value.size());
    // Declared outside the try so that the handler can still name the element that failed.
    std::size_t i = 0;
    try {
        for (; i < out.size(); ++i) ReadValue(value[i], out[i]);
    } catch (ReadError& e) {
        e.PrependIndex(i);
        throw;
    }
}

// Shared by both map types. Null gives an empty map, and keys are taken exactly as written, unlike
// the keys of a record.
template <class J, class Map>
void ReadMap(J& value, Map& out) {
    out.clear();
    if (value.is_null()) return;
    if (!value.is_object()) ScalarReader::Mismatch("an object", value);
    for (auto& [key, item] : value.template get_ref<std::conditional_t<movable<J>, nlohmann::json::object_t&,
                                                                         const nlohmann::json::object_t&>>()) {
        try {
            ReadValue(item, out[key]);
        } catch (ReadError& e) {
            e.PrependKey(key);
            throw;
        }
    }
}

template <class J, class T>
void ReadValue(J& value, std::map<std::string, T, std::less<>>& out) { ReadMap(value, out); }
template <class J, class T>
void ReadValue(J& value, std::map<std::string, T>& out) { ReadMap(value, out); }

// Turns a run-time index into a member whose type is known at compile time. The fold tests each
// position in turn and stops at the match: for index 2, positions 0 and 1 compare false, position
// 2 is read, and the "true" after the comma ends the chain. An index outside the table reads
// nothing.
template <JsonRecord T, class J, std::size_t... I>
void ReadField(std::size_t index, J& value, T& out, std::index_sequence<I...>) {
    constexpr auto& fields = RecordTable<T>::fields;
    (void)((index == I && (ReadValue(value, out.*(std::get<I>(fields).member)), true)) || ...);
}

template <class J, JsonRecord T>
void ReadValue(J& value, T& out) {
    // Null leaves the record as it is, where a list or map would be emptied.
    if (value.is_null()) return;
    if (!value.is_object()) ScalarReader::Mismatch("an object", value);
    using Table = RecordTable<T>;
    using Object = std::conditional_t<movable<J>, nlohmann::json::object_t&, const nlohmann::json::object_t&>;
    // The object is walked in sorted key order, capitals first. If both "Name" and "name" match
    // one string member, "name" is read last and its value stays.
    for (auto& [key, item] : value.template get_ref<Object>()) {
        std::size_t index = KeyMatch::Find(Table::names, key);
        if (index == KeyMatch::none) continue;
        try {
            ReadField(index, item, out, std::make_index_sequence<Table::count>{});
        } catch (ReadError& e) {
            // The path shows the member's declared name, which may differ in letter case from the
            // key in the text.
            e.PrependKey(Table::names[index]);
            throw;
        }
    }
}

}  // namespace net::json::detail
