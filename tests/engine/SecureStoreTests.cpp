/*
 * Opens a secure store over directories in different states and checks what survives on disk. One
 * test spoils the key or the database between two starts, one looks at the permission bits of the
 * files, and one swaps the source of the key. Stores are closed by scope or as temporaries before
 * their files are altered or reopened, so each start reads from disk and not from an earlier
 * object.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/KeyProvider.h"
#include "engine/Log.h"
#include "engine/SecureStore.h"
#include "engine/SettingsStore.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using engine::SecureStore;

namespace {

// Absent at first: the store makes its own directory.
fs::path FreshDir(const std::string& name) { return support::FreshTempDir("casino-secure-", name, false); }

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Searching backwards from position 0 can match only at the start of the name, which makes this a
// prefix test. The moved file's name goes on after the prefix, so an exact name could not be
// looked up.
bool HasEntryStartingWith(const fs::path& dir, const std::string& prefix) {
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) return true;
    return false;
}

// Keeps the permission bits and drops the file type, so a regular file of mode 0100600 gives 0600.
// If stat fails, the check is recorded and the zeroed struct gives 0.
unsigned ModeOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
    const char* keptAside;  // the damaged file's name prefix after it was moved aside
};

}  // namespace

// Each start that finds the store damaged warns, starts empty (one new account) and keeps
// what it writes; the start after it finds that token again.
TEST(SecureStore, DamagedStoreOrKeyCostsOneNewAccountNotOnePerStart) {
    // A key file of the wrong length is itself moved aside. With a missing key, or a different one
    // of the right length, it is the database that can no longer be read, so that file is moved
    // instead.
    const Damage cases[] = {
        {"truncated key", [](const fs::path& d) { fs::resize_file(d / "secure.key", 10); }, "secure.key.corrupt-"},
        {"empty key", [](const fs::path& d) { fs::resize_file(d / "secure.key", 0); }, "secure.key.corrupt-"},
        {"deleted key", [](const fs::path& d) { fs::remove(d / "secure.key"); }, "secure.db.corrupt-"},
        {"other key", [](const fs::path& d) { WriteBytes(d / "secure.key", std::string(32, 'k')); }, "secure.db.corrupt-"},
        {"store replaced", [](const fs::path& d) { WriteBytes(d / "secure.db", std::string(8192, 'x')); }, "secure.db.corrupt-"},
        {"store truncated", [](const fs::path& d) { fs::resize_file(d / "secure.db", 700); }, "secure.db.corrupt-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dir = FreshDir("damage");
        {
            // The scope closes this store before the damage is done, so its files are not in use
            // when they are changed.
            SecureStore first(dir.string());
            first.Set("LongLiveTokens", "token-of-first-account");
        }
        c.apply(dir);
        {
            engine::LogCapture log;
            SecureStore second(dir.string());
            EXPECT_TRUE(second.Ready());
            EXPECT_TRUE(log.Contains("moved to")) << log.All();
            EXPECT_EQ(second.Get("LongLiveTokens", ""), "");
            second.Set("LongLiveTokens", "token-of-second-account");
        }
        EXPECT_TRUE(HasEntryStartingWith(dir, c.keptAside));
        // A new capture, started after the second store has gone, so the warning of that start
        // cannot be mistaken for one from the third.
        engine::LogCapture log;
        SecureStore third(dir.string());
        EXPECT_EQ(third.Get("LongLiveTokens", ""), "token-of-second-account");
        EXPECT_FALSE(log.Contains("moved to")) << log.All();
        EXPECT_FALSE(fs::exists(dir / "secure.key.tmp"));
    }
}

TEST(SecureStore, DataDirectoryAndEveryStoreFileArePrivate) {
    auto dir = FreshDir("modes");
    fs::create_directories(dir);
    // The directory exists beforehand with mode 0755, so the 0700 expected below shows that the
    // store also tightens a directory it did not make.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    // Under umask 022 a plainly created file would get 0644, so 0600 has to come from the stores
    // themselves. The mask belongs to the whole process and is put back at the end.
    mode_t old = ::umask(022);
    {
        SecureStore secure(dir.string());
        engine::SettingsStore settings(dir.string());
        secure.Set("Sign", "signature");
        settings.SetString("Language", "1");
        // While both are open their WAL and shared-memory files exist.
        EXPECT_EQ(ModeOf(dir), 0700u);
        for (const char* file : {"secure.key", "secure.db", "secure.db-wal", "secure.db-shm", "settings.db",
                                 "settings.db-wal", "settings.db-shm"})
            EXPECT_EQ(ModeOf(dir / file), 0600u) << file;
    }
    ::umask(old);
}

// A phone takes the key from its platform key store: any provider serves the store.
TEST(SecureStore, KeyComesFromItsProvider) {
    // Fills the key with the same bytes whatever origin it reports, so two stores with separate
    // providers still share one key.
    struct FixedKey : engine::KeyProvider {
        engine::KeyOrigin origin;
        explicit FixedKey(engine::KeyOrigin o) : origin(o) {}
        engine::KeyOrigin Provide(std::span<unsigned char, KeySize> key) override {
            std::memset(key.data(), 7, key.size());
            return origin;
        }
    };
    auto dir = FreshDir("provider");
    // The temporary store is destroyed at the end of the statement, so the next line opens the
    // database afresh.
    SecureStore(dir.string(), std::make_unique<FixedKey>(engine::KeyOrigin::Created)).Set("Sign", "s1");
    EXPECT_EQ(SecureStore(dir.string(), std::make_unique<FixedKey>(engine::KeyOrigin::Loaded)).Get("Sign"), "s1");
    EXPECT_FALSE(fs::exists(dir / "secure.key"));

    // The value s1 is still in the database, but without a key the store is not ready and the read
    // gives the caller's default.
    SecureStore closed(dir.string(), std::make_unique<FixedKey>(engine::KeyOrigin::Unavailable));
    EXPECT_FALSE(closed.Ready());
    EXPECT_EQ(closed.Get("Sign", "none"), "none");
}
