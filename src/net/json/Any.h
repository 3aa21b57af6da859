#pragma once
// A member that takes whatever JSON value arrives; the client carries it and never reads it.
#include <nlohmann/json.hpp>

namespace net::json {

struct Any {
    nlohmann::json value;  // null when the key was absent

    bool operator==(const Any&) const = default;
};

}  // namespace net::json
