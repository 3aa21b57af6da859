/*
 * Keeps the lobby infos as JSON text, one row per key. The constructor adds defaults for missing
 * rows, AllInfo puts the rows together with some fixed members, and Update checks a whole patch
 * before writing it in one transaction. Read is given its connection's statements because it
 * serves both the readers and the writer; Write uses the writer's connection and relies on Update
 * for the mutex and the transaction.
 */
#include "services/backend/InfoStore.h"

#include "services/backend/ApiError.h"
#include "services/backend/TimeText.h"
#include "services/common/ServiceDb.h"
#include "services/common/SqlStatement.h"

namespace services {
namespace {

using Json = nlohmann::ordered_json;

// "Welcome" in Burmese, then "Mingalaba" as the literal \uXXXX escapes the client decodes.
constexpr const char* kAnnouncement =
    "ကာစီနိုမှ ကြိုဆိုပါသည်။ "
    "\\u1019\\u1004\\u103a\\u1039\\u1002\\u101c\\u102c\\u1015\\u102b";

// Each entry has the string name and content that CheckContacts asks for; imgUrl is not checked
// there.
Json DefaultContacts() {
    return Json::array({
        {{"name", "Telegram"}, {"content", "casino_support"}, {"imgUrl", ""}},
        {{"name", "Viber"}, {"content", "viber://chat?number=%2B959123456789"}, {"imgUrl", ""}},
    });
}

Json DefaultVersionSetting() {
    // Taken once so that createdAt and updatedAt are equal until the first update.
    std::string now = TimeText::NowIso();
    return {{"version", 1},
            {"createdAt", now},
            {"updatedAt", now},
            {"createdBy", nullptr},
            {"updatedBy", "admin"},
            {"id", 1},
            {"title", "A new version is available"},
            {"description", "https://casino.example/download"},
            {"versionCode", "1"},
            {"versionName", "1.0.0"},
            {"forceUpdate", false}};
}

void CheckContacts(const nlohmann::json& contacts) {
    if (!contacts.is_array()) {
        throw ApiError::BadRequest("contacts must be a list");
    }
    for (const auto& contact : contacts) {
        // The object test must come first, as value() throws on anything else. The null default
        // makes a missing member fail the same string test as one of the wrong type.
        if (!contact.is_object() || !contact.value("name", nlohmann::json()).is_string() ||
            !contact.value("content", nlohmann::json()).is_string()) {
            throw ApiError::BadRequest("each contact needs a string name and content");
        }
    }
}

// Checks just the members that are present, because Update merges them into the stored setting:
// {"versionCode":"2"} alone is a valid patch.
void CheckVersionSetting(const nlohmann::json& version) {
    if (!version.is_object()) {
        throw ApiError::BadRequest("versionSetting must be an object");
    }
    for (const char* key : {"title", "description", "versionCode", "versionName"}) {
        // The contains test guards the lookup: reading a missing key from a const json object is
        // undefined behaviour.
        if (version.contains(key) && !version[key].is_string()) {
            throw ApiError::BadRequest(std::string("versionSetting.") + key + " must be a string");
        }
    }
    if (version.contains("forceUpdate") && !version["forceUpdate"].is_boolean()) {
        throw ApiError::BadRequest("versionSetting.forceUpdate must be a boolean");
    }
}

// Runs to the end before Update takes the lock, so one bad key refuses the whole patch:
// {"announcement":"Hi","x":1} changes nothing. A non-empty array is refused too, since items()
// names its entries "0", "1" and so on, which are unknown keys.
void CheckPatch(const nlohmann::json& patch) {
    for (const auto& [key, value] : patch.items()) {
        if (key == "announcement") {
            if (!value.is_string()) throw ApiError::BadRequest("announcement must be a string");
        } else if (key == "contacts") {
            CheckContacts(value);
        } else if (key == "versionSetting") {
            CheckVersionSetting(value);
        } else {
            throw ApiError::BadRequest("unknown infos key: " + key);
        }
    }
}

}  // namespace

InfoStore::InfoStore(ServiceDb& db) : db(db) {
    std::lock_guard lock(db.Mutex());
    db.Exec("CREATE TABLE IF NOT EXISTS backend_infos(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    const std::pair<const char*, Json> defaults[] = {
        {"announcement", kAnnouncement},
        {"contacts", DefaultContacts()},
        {"versionSetting", DefaultVersionSetting()},
    };
    for (const auto& [key, value] : defaults) {
        // Existing rows are left alone, so changes made through Update survive a restart. It also
        // means that an edited default reaches only databases that lack the row.
        SqlStatement insert(db.Handle(), "INSERT INTO backend_infos(key, value) VALUES(?, ?) ON CONFLICT(key) DO NOTHING");
        insert.Bind(1, key).Bind(2, value.dump()).Run();
    }
}

Json InfoStore::AllInfo() {
    // Read on a reader connection: never behind the writers.
    ReaderPool::Lease reader = db.Readers().Take();
    StatementCache& statements = reader.Statements();
    // The image lists and the terms are fixed here and not stored, and Update refuses their keys.
    // A stored info whose row is missing is answered as null.
    return {{"bannerImages", Json::array()},
            {"announcement", Read(statements, "announcement")},
            {"termsAndConditions", ""},
            {"promotionImages", Json::array()},
            {"contacts", Read(statements, "contacts")},
            {"versionSetting", Read(statements, "versionSetting")}};
}

void InfoStore::Update(const nlohmann::json& patch) {
    CheckPatch(patch);
    std::lock_guard lock(db.Mutex());
    ServiceDb::Transaction tx(db);
    if (patch.contains("announcement")) {
        Write("announcement", patch["announcement"]);
    }
    if (patch.contains("contacts")) {
        // The patch is plain json, which sorts members by name, so a contact is stored in that
        // order and not in the sender's.
        Write("contacts", patch["contacts"]);
    }
    if (patch.contains("versionSetting")) {
        // Read through the writer's statements, inside the transaction and under the mutex, so no
        // other update in this process comes between this read and the write below.
        Json version = Read(db.Statements(), "versionSetting");
        for (const auto& [key, value] : patch["versionSetting"].items()) {
            // The merge is one level deep: a patch of {"versionCode":"2"} leaves the stored title
            // and forceUpdate as they were, while a member that is itself an object is replaced
            // whole.
            version[key] = value;
        }
        // Set after the merge, so an updatedAt sent in the patch is overwritten.
        version["updatedAt"] = TimeText::NowIso();
        Write("versionSetting", version);
    }
    tx.Commit();
}

Json InfoStore::Read(StatementCache& statements, const char* key) {
    SqlStatement select(statements, "SELECT value FROM backend_infos WHERE key = ?");
    select.Bind(1, key);
    if (!select.Step()) {
        // Update copes with null here, because the first assignment to version[key] turns it into
        // an object.
        return nullptr;
    }
    return Json::parse(select.Text(0));
}

void InfoStore::Write(const char* key, const Json& value) {
    // excluded.value is the value the insert tried to store, so one statement serves both a new
    // and an existing key.
    SqlStatement upsert(db.Handle(),
                        "INSERT INTO backend_infos(key, value) VALUES(?, ?) "
                        "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    upsert.Bind(1, key).Bind(2, value.dump()).Run();
}

}  // namespace services
