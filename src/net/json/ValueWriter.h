/*
 * Overloads named WriteValue turn one C++ value into nlohmann's ordered JSON, with overload
 * resolution picking the form. Scalars, text, dates and Any end the recursion, while optionals,
 * lists, maps and records call WriteValue again for what they hold. Nothing is shared between
 * calls, as each returns a fresh value that its caller places.
 */
#pragma once
// Writes a member into an order-keeping JSON value: records keep their declared member
// order, an empty optional is written as null.
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/json/Any.h"
#include "net/json/DateTime.h"
#include "net/json/JsonRecord.h"

namespace net::json::detail {

using Ordered = nlohmann::ordered_json;

inline Ordered WriteValue(const std::string& value) { return value; }
inline Ordered WriteValue(std::int32_t value) { return value; }
inline Ordered WriteValue(std::int64_t value) { return value; }
inline Ordered WriteValue(double value) { return value; }
inline Ordered WriteValue(bool value) { return value; }
inline Ordered WriteValue(const DateTime& value) { return value.ToIso(); }
inline Ordered WriteValue(const Any& value) { return Ordered(value.value); }

// A float goes out with its own shortest digits (0.1f as 0.1, not 0.10000000149011612).
inline Ordered WriteValue(float value) {
    // The shortest digits of a float fit well within 32 characters, so only the end pointer of the
    // result is used.
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double widened = 0;
    // Reading the digits back as a double gives the double nearest to the short text, which then
    // prints as that same text.
    std::from_chars(buffer, end, widened);
    return widened;
}

// The templates are declared before the first body because lookup by argument would not search
// this namespace for standard types. Without this, the optional overload could not find the vector
// one for an optional list.
template <class T>
Ordered WriteValue(const std::optional<T>& value);
template <class T>
Ordered WriteValue(const std::vector<T>& value);
template <class T, class Compare>
Ordered WriteValue(const std::map<std::string, T, Compare>& value);
template <JsonRecord T>
Ordered WriteValue(const T& value);

template <class T>
Ordered WriteValue(const std::optional<T>& value) {
    return value ? WriteValue(*value) : Ordered(nullptr);
}

template <class T>
Ordered WriteValue(const std::vector<T>& value) {
    // Starting from array() makes an empty list come out as [], where a default Ordered would be
    // null.
    Ordered out = Ordered::array();
    for (const auto& item : value) out.push_back(WriteValue(item));
    return out;
}

template <class T, class Compare>
Ordered WriteValue(const std::map<std::string, T, Compare>& value) {
    // Starting from object() makes an empty map come out as {} and not null.
    Ordered out = Ordered::object();
    for (const auto& [key, item] : value) out[key] = WriteValue(item);
    return out;
}

template <JsonRecord T>
Ordered WriteValue(const T& value) {
    Ordered out = Ordered::object();
    // The fold over the comma operator runs left to right, so keys are inserted in the order of
    // the field table.
    std::apply([&](const auto&... field) { ((out[std::string(field.name)] = WriteValue(value.*(field.member))), ...); },
               RecordTable<T>::fields);
    return out;
}

}  // namespace net::json::detail
