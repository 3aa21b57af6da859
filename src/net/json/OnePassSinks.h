#pragma once
// The places a one-pass read puts values into, by member type. A Sink is where the value now
// beginning goes; a Frame is an object or list being filled. Single values go through the
// same ReadValue as a parsed document, so both ways read them by the same rules.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/json/Any.h"
#include "net/json/JsonRecord.h"
#include "net/json/KeyMatch.h"
#include "net/json/ReadError.h"
#include "net/json/ValueReader.h"

namespace net::json::detail {

struct SinkOps;
struct FrameOps;

// No ops: the value is skipped (a key without a member).
struct Sink {
    void* target = nullptr;
    const SinkOps* ops = nullptr;
};

struct Frame {
    void* target = nullptr;
    const FrameOps* ops = nullptr;
    std::uint32_t seen = 0;  // record members already given, one bit each
};

struct SinkOps {
    // False when the value does not fit.
    bool (*scalar)(void* target, nlohmann::json&& value);
    // Starts an object or list in the target; false when it does not fit there.
    bool (*open)(void* target, bool array, Frame& frame);
};

struct FrameOps {
    // Objects: where the value of `key` goes; false for a key given twice.
    bool (*key)(Frame& frame, std::string& key, Sink& next);
    // Lists: a new element.
    Sink (*element)(Frame& frame);
};

template <class M>
struct SinkOf;

template <class M>
Sink SinkTo(M& member) {
    return {&member, &SinkOf<M>::ops};
}

template <class M>
bool ScalarInto(void* target, nlohmann::json&& value) {
    try {
        ReadValue(value, *static_cast<M*>(target));
        return true;
    } catch (const ReadError&) {
        return false;
    }
}

inline bool NoContainer(void*, bool, Frame&) { return false; }

template <class M>
struct SinkOf {
    static constexpr SinkOps ops{&ScalarInto<M>, &NoContainer};
};

// Raw JSON, for Any: built as the parsed document builds it, so a repeated key keeps its last value.
struct RawJson {
    static bool Scalar(void* target, nlohmann::json&& value) {
        *static_cast<nlohmann::json*>(target) = std::move(value);
        return true;
    }
    static bool Open(void* target, bool array, Frame& frame) {
        auto& json = *static_cast<nlohmann::json*>(target);
        json = array ? nlohmann::json::array() : nlohmann::json::object();
        frame = {&json, array ? &listOps : &objectOps};
        return true;
    }
    static bool Key(Frame& frame, std::string& key, Sink& next) {
        next = {&(*static_cast<nlohmann::json*>(frame.target))[std::move(key)], &ops};
        return true;
    }
    static Sink Element(Frame& frame) {
        auto& json = *static_cast<nlohmann::json*>(frame.target);
        json.push_back(nullptr);
        return {&json.back(), &ops};
    }
    static constexpr SinkOps ops{&Scalar, &Open};
    static constexpr FrameOps objectOps{&Key, nullptr};
    static constexpr FrameOps listOps{nullptr, &Element};
};

template <>
struct SinkOf<Any> {
    static bool Open(void* target, bool array, Frame& frame) {
        return RawJson::Open(&static_cast<Any*>(target)->value, array, frame);
    }
    static constexpr SinkOps ops{&ScalarInto<Any>, &Open};
};

template <class T>
struct SinkOf<std::optional<T>> {
    static bool Open(void* target, bool array, Frame& frame) {
        return SinkOf<T>::ops.open(&static_cast<std::optional<T>*>(target)->emplace(), array, frame);
    }
    static constexpr SinkOps ops{&ScalarInto<std::optional<T>>, &Open};
};

template <class T>
struct SinkOf<std::vector<T>> {
    static bool Open(void* target, bool array, Frame& frame) {
        if (!array) return false;
        frame = {target, &frameOps};
        return true;
    }
    static Sink Element(Frame& frame) {
        auto& list = *static_cast<std::vector<T>*>(frame.target);
        // Most lists are short (a reel, a grid); growing from one would reallocate three times.
        if (list.capacity() == 0) list.reserve(8);
        return SinkTo(list.emplace_back());
    }
    static constexpr SinkOps ops{&ScalarInto<std::vector<T>>, &Open};
    static constexpr FrameOps frameOps{nullptr, &Element};
};

template <class Map>
struct MapSink {
    static bool Open(void* target, bool array, Frame& frame) {
        if (array) return false;
        frame = {target, &frameOps};
        return true;
    }
    static bool Key(Frame& frame, std::string& key, Sink& next) {
        auto [entry, added] = static_cast<Map*>(frame.target)->try_emplace(std::move(key));
        if (!added) return false;
        next = SinkTo(entry->second);
        return true;
    }
    static constexpr SinkOps ops{&ScalarInto<Map>, &Open};
    static constexpr FrameOps frameOps{&Key, nullptr};
};

template <class T>
struct SinkOf<std::map<std::string, T>> : MapSink<std::map<std::string, T>> {};
template <class T>
struct SinkOf<std::map<std::string, T, std::less<>>> : MapSink<std::map<std::string, T, std::less<>>> {};

template <JsonRecord T>
struct SinkOf<T> {
    using Table = RecordTable<T>;
    static_assert(Table::count <= 32, "one bit per member in Frame::seen");

    static bool Open(void* target, bool array, Frame& frame) {
        if (array) return false;
        frame = {target, &frameOps};
        return true;
    }
    static bool Key(Frame& frame, std::string& key, Sink& next) {
        std::size_t index = KeyMatch::Find(Table::names, key);
        if (index == KeyMatch::none) {
            next = {};
            return true;
        }
        std::uint32_t bit = std::uint32_t{1} << index;
        if (frame.seen & bit) return false;
        frame.seen |= bit;
        next = members[index](*static_cast<T*>(frame.target));
        return true;
    }
    static constexpr auto members = []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<Sink (*)(T&), Table::count>{
            [](T& record) { return SinkTo(record.*(std::get<I>(Table::fields).member)); }...};
    }(std::make_index_sequence<Table::count>{});
    static constexpr SinkOps ops{&ScalarInto<T>, &Open};
    static constexpr FrameOps frameOps{&Key, nullptr};
};

}  // namespace net::json::detail
