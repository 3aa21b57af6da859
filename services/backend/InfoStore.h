#pragma once
// The lobby infos (announcement, contact channels, update notice), kept in the database so
// that dev controls can change them between client starts.
#include <nlohmann/json.hpp>

namespace services {

class ServiceDb;
class StatementCache;

class InfoStore {
public:
    explicit InfoStore(ServiceDb& db);

    // The `data` of the infos answer.
    nlohmann::ordered_json AllInfo();
    // Replaces `announcement` or `contacts`, merges `versionSetting`; throws ApiError(400) on
    // an unknown key or a wrong type, changing nothing.
    void Update(const nlohmann::json& patch);

private:
    // Through the given connection's statements: a reader's, or the writer's in a transaction.
    static nlohmann::ordered_json Read(StatementCache& statements, const char* key);
    void Write(const char* key, const nlohmann::ordered_json& value);

    ServiceDb& db;
};

}  // namespace services
