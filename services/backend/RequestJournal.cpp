/*
 * Keeps a bounded, mutex-guarded list of request summaries that can be cleared or written out as
 * JSON, oldest first.
 */
#include "services/backend/RequestJournal.h"

namespace services {

void RequestJournal::Add(JournalEntry entry) {
    std::lock_guard lock(mutex);
    // Makes room before adding, so the list never exceeds kLimit; at 10000 entries the next one
    // pushes out the first.
    if (entries.size() == kLimit) {
        entries.pop_front();
    }
    entries.push_back(std::move(entry));
}

void RequestJournal::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}

nlohmann::ordered_json RequestJournal::ToJson() const {
    std::lock_guard lock(mutex);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const JournalEntry& e : entries) {
        list.push_back({{"method", e.method},
                        {"path", e.path},
                        {"query", e.query},
                        {"authorization", e.authorization},
                        {"bodyLength", e.bodyLength},
                        {"contentType", e.contentType}});
    }
    return list;
}

}  // namespace services
