#pragma once
// The requests the backend received, for tests that check what a client sent (dev/requests).
// Only the shape is kept: never a header value or a body.
#include <cstddef>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace services {

struct JournalEntry {
    std::string method;
    std::string path;
    std::string query;
    bool authorization = false;
    std::size_t bodyLength = 0;
    std::string contentType;
};

class RequestJournal {
public:
    void Add(JournalEntry entry);
    void Clear();
    nlohmann::ordered_json ToJson() const;

private:
    static constexpr std::size_t kLimit = 10000;  // the oldest go first on a long run
    mutable std::mutex mutex;
    std::deque<JournalEntry> entries;
};

}  // namespace services
