/*
 * Builds the path from the inside out: each level the error passes through puts its key or index
 * in front, and the message is composed again.
 */
#include "net/json/ReadError.h"

#include <utility>

namespace net::json {

ReadError::ReadError(std::string problem) : problem(std::move(problem)) { Compose(); }

namespace {

// "a" + "b" joins as "a.b", but "a" + "[1]" as "a[1]".
std::string Joined(std::string head, const std::string& tail) {
    bool direct = tail.empty() || tail.front() == '[';
    return head + (direct ? "" : ".") + tail;
}

}  // namespace

void ReadError::PrependKey(std::string_view key) {
    // With path "[2].name", the key "items" gives "items[2].name".
    path = Joined(std::string(key), path);
    Compose();
}

void ReadError::PrependIndex(std::size_t index) {
    path = Joined("[" + std::to_string(index) + "]", path);
    Compose();
}

void ReadError::Compose() { text = path.empty() ? problem : problem + " at '" + path + "'"; }

}  // namespace net::json
