// The client program as a process: a FIFO (or anything but a regular file) where a store
// file belongs must not hang its start, and SIGTERM or SIGINT end it promptly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

using support::ChildProcess;

bool WaitForOutput(ChildProcess& child, const std::string& text, std::chrono::seconds deadline) {
    auto end = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < end) {
        if (child.Output().find(text) != std::string::npos) return true;
        if (child.Wait(std::chrono::milliseconds(0)) >= 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return child.Output().find(text) != std::string::npos;
}

TEST(ClientProcess, FifoInPlaceOfAStoreFileIsMovedAsideAndSigtermEndsTheClient) {
    struct Case {
        const char* file;
        const char* logged;
        int signal;
    };
    const Case cases[] = {
        {"secure.key", "Secure store key damaged; moved to", SIGTERM},
        {"settings.db", "Settings store unreadable", SIGINT},
        {"secure.db", "Secure store unreadable", SIGTERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::filesystem::path dir = support::FreshTempDir("casino-client-fifo-", c.file);
        if (std::string(c.file) == "secure.db") {
            // The key must be good for the store itself to be opened.
            std::ofstream(dir / "quit.script") << "quit\n";
            ChildProcess::Result first = ChildProcess::Run({std::string(CASINO_BIN_DIR) + "/casino-client", "--headless",
                                                            "--data-dir", dir.string(), "--script", (dir / "quit.script").string()},
                                                           (dir / "first.out").string());
            ASSERT_EQ(first.status, 0) << first.output;
            std::filesystem::remove(dir / c.file);
        }
        ASSERT_EQ(::mkfifo((dir / c.file).c_str(), 0600), 0);
        ChildProcess client({std::string(CASINO_BIN_DIR) + "/casino-client", "--headless", "--data-dir", dir.string()},
                            (dir / "client.out").string());
        EXPECT_TRUE(WaitForOutput(client, c.logged, std::chrono::seconds(15))) << client.Output();
        auto sent = std::chrono::steady_clock::now();
        client.Signal(c.signal);
        int status = client.Wait(std::chrono::seconds(6));
        EXPECT_NE(status, -1) << "still running after the signal";
        EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(5));
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
