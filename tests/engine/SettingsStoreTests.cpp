/*
 * Checks that the settings and the secure store keep their values through a reopen, a damaged file
 * and a killed process. Each test works in a fresh directory and opens a second store on it, so
 * that the values read come from disk. The kill test writes in a forked child, which reports
 * finished writes to the parent through a pipe.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "engine/Log.h"
#include "engine/SecureStore.h"
#include "engine/SettingsStore.h"
#include "support/TempDir.h"
#include "support/TimeScale.h"

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

fs::path FreshDir(const std::string& name) { return support::FreshTempDir("casino-settings-", name); }

// Uses its own SQLite connection, so the verdict does not depend on SettingsStore. The text is
// copied before the statement is finalized, because SQLite frees it then.
std::string IntegrityCheck(const fs::path& db) {
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr);
    std::string result = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "no answer";
    sqlite3_finalize(st);
    sqlite3_close(h);
    return result;
}

}  // namespace

TEST(SettingsStore, TypedReadsWithDefaultsSurviveReopen) {
    auto dir = FreshDir("typed");
    {
        SettingsStore s(dir.string());
        EXPECT_EQ(s.GetString("Language", "1"), "1");
        s.SetString("UserName", "player7");
        s.SetInt("UserProfileIcon", 3);
        s.SetFloat("rmb", 1234.5f);
        s.SetInt("UserName2", -1);
    }
    SettingsStore s(dir.string());
    EXPECT_EQ(s.GetString("UserName", "Error"), "player7");
    EXPECT_EQ(s.GetInt("UserProfileIcon", 0), 3);
    EXPECT_FLOAT_EQ(s.GetFloat("rmb", 1), 1234.5f);
    // A key read with another type than it was written with gives the reader's default.
    EXPECT_EQ(s.GetString("UserProfileIcon", "none"), "none");
    EXPECT_EQ(s.GetInt("absent", 42), 42);
}

TEST(SettingsStore, CorruptFileIsMovedAsideAndStoreStartsEmpty) {
    auto dir = FreshDir("corrupt");
    {
        std::ofstream junk(dir / "settings.db", std::ios::binary);
        junk << "this is not a database, just some bytes that look nothing like SQLite";
    }
    engine::LogCapture log;
    SettingsStore s(dir.string());
    EXPECT_TRUE(log.Contains("Settings store unreadable")) << log.All();
    EXPECT_EQ(s.GetString("LastScene", ""), "");
    s.SetString("LastScene", "MainMenu");
    bool keptAside = false;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("settings.db.corrupt-", 0) == 0) keptAside = true;
    EXPECT_TRUE(keptAside);
    // Read through a second store, so the value must have reached the new file and not just the
    // memory of s.
    EXPECT_EQ(SettingsStore(dir.string()).GetString("LastScene", ""), "MainMenu");
}

// Kills a writer at random moments: every write that returned must be there afterwards.
TEST(SettingsStore, WritesThatReturnedSurviveSigkill) {
    auto dir = FreshDir("sigkill");
    std::mt19937 rng(12345);
    // Starts at -1 so that next stays 0 if a run is killed before its first report.
    int lastAcked = -1;  // writes are numbered across all runs
    int next = 0;
    for (int run = 0; run < 300; ++run) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            // From here the child never returns to the test: it loops until it is killed or leaves
            // by _exit, which skips the parent's exit handlers.
            engine::Log::SetStdout(false);
            SettingsStore s(dir.string());
            for (int i = next;; ++i) {
                s.SetInt("k" + std::to_string(i), i);
                s.SetString("last", std::to_string(i));
                // Sent only after both setters returned, so a number in the pipe is a promise that
                // its write is stored.
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(3);
            }
        }
        ::close(fds[1]);
        // Up to 8 ms of writing (longer where the code runs emulated: starting takes longer).
        const int window = static_cast<int>(8000 * support::TimeScale());
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, window)(rng)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        // The read loop ends at end of file, which needs the parent's own write end closed and the
        // child dead.
        int acked;
        while (::read(fds[0], &acked, sizeof acked) == sizeof acked) lastAcked = acked;
        ::close(fds[0]);
        // A write that landed but was not reported is repeated with the same key and value: after
        // 41 the next run starts at 42.
        next = lastAcked + 1;
    }
    ASSERT_GT(lastAcked, 20) << "the writer hardly ever ran";
    EXPECT_EQ(IntegrityCheck(dir / "settings.db"), "ok");
    SettingsStore s(dir.string());
    for (int i = 0; i <= lastAcked; ++i) ASSERT_EQ(s.GetInt("k" + std::to_string(i), -1), i) << "write " << i << " lost";
    // May be greater, as the child can die between storing a number and reporting it: 57 stored,
    // 56 reported.
    EXPECT_GE(std::stoi(s.GetString("last", "-1")), lastAcked);
}

TEST(SecureStore, ValuesAreEncryptedAtRestAndKeyIsPrivate) {
    auto dir = FreshDir("secure");
    const std::string token = "tok_3c1f9a7e5b2d4f60a8c7e9b1d3f5a7c9";
    {
        engine::SecureStore s(dir.string());
        EXPECT_EQ(s.Get("LongLiveTokens", ""), "");
        s.Set("LongLiveTokens", token);
    }
    engine::SecureStore s(dir.string());
    EXPECT_EQ(s.Get("LongLiveTokens", ""), token);
    EXPECT_EQ(fs::status(dir / "secure.key").permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    // Searches the raw bytes of every file the store left, the key file included.
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(bytes.find(token), std::string::npos) << e.path();
    }
}
