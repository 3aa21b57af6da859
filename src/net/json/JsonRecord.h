#pragma once
// How a record declares its JSON members once: inside the class,
//
//     struct Contact {
//         std::string name;
//         std::string content;
//         NET_JSON_FIELDS(name, content)
//     };
//
// The member names are the JSON keys and their order is the order of writing. Member types:
// std::string, std::int32_t, std::int64_t, float, double, bool, DateTime, Any, std::vector<T>,
// std::map<std::string, T>, other records, and std::optional<T> where null is allowed or a
// caller must tell an absent member from an empty one.
#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <utility>

namespace net::json {

template <class C, class M>
struct Field {
    std::string_view name;
    M C::*member;
};

template <class C, class M>
Field(std::string_view, M C::*) -> Field<C, M>;

template <class T>
concept JsonRecord = requires { T::template JsonFields<T>(); };

// The field table of a record, built at compile time.
template <JsonRecord T>
struct RecordTable {
    static constexpr auto fields = T::template JsonFields<T>();
    static constexpr std::size_t count = std::tuple_size_v<decltype(fields)>;
    static constexpr auto names = []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<std::string_view, count>{std::get<I>(fields).name...};
    }(std::make_index_sequence<count>{});
};

}  // namespace net::json

#define NET_JSON_PICK_(_1,_2,_3,_4,_5,_6,_7,_8,_9,_10,_11,_12,_13,_14,_15,_16,_17,_18,_19,_20,_21,_22,_23,_24,NAME,...) NAME
#define NET_JSON_FOR_EACH_(f, ...) \
    NET_JSON_PICK_(__VA_ARGS__, NET_JSON_FE24_, NET_JSON_FE23_, NET_JSON_FE22_, NET_JSON_FE21_, NET_JSON_FE20_, NET_JSON_FE19_, NET_JSON_FE18_, NET_JSON_FE17_, NET_JSON_FE16_, NET_JSON_FE15_, NET_JSON_FE14_, NET_JSON_FE13_, NET_JSON_FE12_, NET_JSON_FE11_, NET_JSON_FE10_, NET_JSON_FE9_, NET_JSON_FE8_, NET_JSON_FE7_, NET_JSON_FE6_, NET_JSON_FE5_, NET_JSON_FE4_, NET_JSON_FE3_, NET_JSON_FE2_, NET_JSON_FE1_)(f, __VA_ARGS__)
#define NET_JSON_FE1_(f, a) f(a)
#define NET_JSON_FE2_(f, a, ...) f(a), NET_JSON_FE1_(f, __VA_ARGS__)
#define NET_JSON_FE3_(f, a, ...) f(a), NET_JSON_FE2_(f, __VA_ARGS__)
#define NET_JSON_FE4_(f, a, ...) f(a), NET_JSON_FE3_(f, __VA_ARGS__)
#define NET_JSON_FE5_(f, a, ...) f(a), NET_JSON_FE4_(f, __VA_ARGS__)
#define NET_JSON_FE6_(f, a, ...) f(a), NET_JSON_FE5_(f, __VA_ARGS__)
#define NET_JSON_FE7_(f, a, ...) f(a), NET_JSON_FE6_(f, __VA_ARGS__)
#define NET_JSON_FE8_(f, a, ...) f(a), NET_JSON_FE7_(f, __VA_ARGS__)
#define NET_JSON_FE9_(f, a, ...) f(a), NET_JSON_FE8_(f, __VA_ARGS__)
#define NET_JSON_FE10_(f, a, ...) f(a), NET_JSON_FE9_(f, __VA_ARGS__)
#define NET_JSON_FE11_(f, a, ...) f(a), NET_JSON_FE10_(f, __VA_ARGS__)
#define NET_JSON_FE12_(f, a, ...) f(a), NET_JSON_FE11_(f, __VA_ARGS__)
#define NET_JSON_FE13_(f, a, ...) f(a), NET_JSON_FE12_(f, __VA_ARGS__)
#define NET_JSON_FE14_(f, a, ...) f(a), NET_JSON_FE13_(f, __VA_ARGS__)
#define NET_JSON_FE15_(f, a, ...) f(a), NET_JSON_FE14_(f, __VA_ARGS__)
#define NET_JSON_FE16_(f, a, ...) f(a), NET_JSON_FE15_(f, __VA_ARGS__)
#define NET_JSON_FE17_(f, a, ...) f(a), NET_JSON_FE16_(f, __VA_ARGS__)
#define NET_JSON_FE18_(f, a, ...) f(a), NET_JSON_FE17_(f, __VA_ARGS__)
#define NET_JSON_FE19_(f, a, ...) f(a), NET_JSON_FE18_(f, __VA_ARGS__)
#define NET_JSON_FE20_(f, a, ...) f(a), NET_JSON_FE19_(f, __VA_ARGS__)
#define NET_JSON_FE21_(f, a, ...) f(a), NET_JSON_FE20_(f, __VA_ARGS__)
#define NET_JSON_FE22_(f, a, ...) f(a), NET_JSON_FE21_(f, __VA_ARGS__)
#define NET_JSON_FE23_(f, a, ...) f(a), NET_JSON_FE22_(f, __VA_ARGS__)
#define NET_JSON_FE24_(f, a, ...) f(a), NET_JSON_FE23_(f, __VA_ARGS__)

#define NET_JSON_FIELD_(m) ::net::json::Field{#m, &Self::m}

// Declares the record's members in writing order (at most 24).
#define NET_JSON_FIELDS(...)                                                        \
    template <class Self>                                                           \
    static constexpr auto JsonFields() {                                            \
        return std::make_tuple(NET_JSON_FOR_EACH_(NET_JSON_FIELD_, __VA_ARGS__));   \
    }
