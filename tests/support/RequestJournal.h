#pragma once
// Reading the local services' request journal (GET dev/requests, with dev controls): the
// requests the backend answered, as {"data": [{"path": ...}, ...]}.
#include <nlohmann/json.hpp>
#include <string>

namespace support {

// The picture downloads ("/images/...") in a journal answer; an answer that did not parse
// throws, so a failed read never passes for "none".
inline int PictureRequests(nlohmann::json journal) {
    int n = 0;
    for (auto& e : journal["data"]) n += e["path"].get<std::string>().rfind("/images/", 0) == 0;
    return n;
}

}  // namespace support
