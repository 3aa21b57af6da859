// The data directory as a whole process sees it: held by one casino-services at a time,
// private to its owner (embedded in the client and standalone alike), and the launch secret
// read from a file only its owner can read rather than from the command line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "BackendTestUtil.h"
#include "services/CasinoServices.h"
#include "support/ChildProcess.h"

namespace services::testing {
namespace {

using support::ChildProcess;

unsigned ModeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 01000;
}

std::string WriteSecret(const std::string& path, unsigned mode, const std::string& secret = "file-secret") {
    std::ofstream(path) << secret << "\n";
    ::chmod(path.c_str(), mode);
    return path;
}

class DataDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("CASINO_LAUNCH_SECRET");
        dir = FreshDir("datadir");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // casino-services on free ports over dataDir, waited for until it serves (or ends).
    std::unique_ptr<ChildProcess> StartProcess(const std::string& dataDir, std::vector<std::string> extra,
                                               const std::string& name) {
        std::vector<std::string> argv = {std::string(CASINO_BIN_DIR) + "/casino-services", "--data-dir", dataDir};
        argv.insert(argv.end(), extra.begin(), extra.end());
        auto child = std::make_unique<ChildProcess>(argv, dir + "/" + name + ".out");
        WaitFor([&] { return child->Output().find("game server at") != std::string::npos || child->Wait(std::chrono::milliseconds(0)) >= 0; });
        return child;
    }

    std::string dir;
};

TEST_F(DataDirectory, SecondProcessOnTheSameDirectoryRefusesNamingTheHolder) {
    std::string data = dir + "/data";
    std::string secret = WriteSecret(dir + "/secret", 0600);
    auto first = StartProcess(data, {"--launch-secret-file", secret}, "first");
    ASSERT_NE(first->Output().find("game server at"), std::string::npos) << first->Output();

    ChildProcess::Result second = ChildProcess::Run(
        {std::string(CASINO_BIN_DIR) + "/casino-services", "--data-dir", data, "--launch-secret-file", secret},
        dir + "/second.out");
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_NE(second.output.find("pid " + std::to_string(first->Pid())), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("game server at"), std::string::npos) << second.output;

    // In one process too: the embedded services of a second client on the same directory.
    EXPECT_THROW(CasinoServices{TestOptions(data)}, std::runtime_error);

    // Once the holder has ended, the directory is free again, whatever its lock file says.
    first->Signal(SIGTERM);
    ASSERT_EQ(first->Wait(), 0);
    CasinoServices after(TestOptions(data));
    EXPECT_TRUE(after.Start());
}

TEST_F(DataDirectory, DirectoryAndDatabaseFilesArePrivateEmbeddedAndStandalone) {
    // Embedded: a directory and database made by an earlier version with the usual umask.
    std::string embedded = dir + "/embedded";
    std::filesystem::create_directories(embedded);
    ::chmod(embedded.c_str(), 0755);
    {
        ServicesOptions options = TestOptions(embedded);
        options.secretPerDataDir = true;
        options.launchSecret.clear();
        CasinoServices casino(options);
        ASSERT_TRUE(casino.Start());
        BackendClient(casino.BackendUrl()).Register();  // a write: the WAL and its index exist
        for (const char* file : {"", "/casino.db", "/casino.db-wal", "/casino.db-shm"}) {
            EXPECT_EQ(ModeOf(embedded + file), file[0] ? 0600u : 0700u) << "embedded" << file;
        }
    }

    std::string standalone = dir + "/standalone";
    auto process = StartProcess(standalone, {"--dev-controls"}, "standalone");
    ASSERT_NE(process->Output().find("game server at"), std::string::npos) << process->Output();
    for (const char* file : {"", "/casino.db", "/casino.db-wal", "/casino.db-shm"}) {
        EXPECT_EQ(ModeOf(standalone + file), file[0] ? 0600u : 0700u) << "standalone" << file;
    }
}

TEST_F(DataDirectory, LaunchSecretFileMustBeTheOwnersAloneAndTheFlagWarns) {
    struct Case {
        const char* name;
        std::string path;
        const char* refusal;  // nullptr: accepted
    };
    std::string fifo = dir + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(dir + "/a-directory");
    const Case cases[] = {
        {"owner only", WriteSecret(dir + "/ok", 0600), nullptr},
        {"owner read only", WriteSecret(dir + "/ro", 0400), nullptr},
        {"group readable", WriteSecret(dir + "/group", 0640), "chmod 600"},
        {"world readable", WriteSecret(dir + "/world", 0604), "chmod 600"},
        {"group writable", WriteSecret(dir + "/gw", 0620), "chmod 600"},
        {"empty", WriteSecret(dir + "/empty", 0600, ""), "empty"},
        {"missing", dir + "/missing", "cannot be opened"},
        {"a directory", dir + "/a-directory", "not a regular file"},
        {"a FIFO (must not hang)", fifo, "not a regular file"},
    };
    for (const Case& c : cases) {
        ServicesOptions options = TestOptions(dir + "/data");
        options.launchSecret.clear();
        options.launchSecretFile = c.path;
        if (!c.refusal) {
            CasinoServices casino(options);
            EXPECT_EQ(casino.Options().launchSecret, "file-secret") << c.name;
            continue;
        }
        try {
            CasinoServices casino(options);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << c.name << ": " << error.what();
        }
    }

    // The flag still works, but says where its value can be read.
    auto flagged = StartProcess(dir + "/flag", {"--launch-secret", "on-the-command-line"}, "flag");
    EXPECT_NE(flagged->Output().find("game server at"), std::string::npos) << flagged->Output();
    EXPECT_NE(flagged->Output().find("[WARN] --launch-secret puts the secret where every local user can read it"),
              std::string::npos)
        << flagged->Output();
    EXPECT_EQ(flagged->Output().find("on-the-command-line"), std::string::npos) << "the warning never repeats the secret";
}

}  // namespace
}  // namespace services::testing
