// The launch secret: no services start on the published development default unless dev
// controls are on, and the client's embedded services keep a random secret of their own per
// data directory, readable by the owner only, against which a forged launch fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "BackendTestUtil.h"
#include "support/GameTestClient.h"
#include "services/CasinoServices.h"
#include "services/common/LaunchNonces.h"
#include "services/common/LaunchSigner.h"
#include "services/common/ServiceDb.h"
#include "services/common/SqlStatement.h"

namespace services {
namespace {

// Gives each test an empty directory and no launch secret in the environment, so what the services
// use depends on the options and the files in that directory alone.
class LaunchSecretTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A value inherited from the shell running the tests could otherwise stand in for the
        // missing secret.
        unsetenv("CASINO_LAUNCH_SECRET");
        dir = testing::FreshDir("secret");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Leaves dev controls and the per-directory secret at their defaults; each test switches on
    // what it is about.
    ServicesOptions Options(const std::string& dataDir) {
        ServicesOptions options;
        options.dataDir = dataDir;
        options.quiet = true;
        return options;
    }

    // The status of a game-server upgrade for a launch signed with `secret`.
    static int Upgrade(CasinoServices& casino, const std::string& userId, const std::string& secret) {
        std::string t = std::to_string(std::time(nullptr));
        std::string sign;
        std::string nonce;
        {
            // The nonce is issued straight into the services' own database, so it is good whatever
            // the secret, and two calls for one user differ in the signature alone. The lock ends
            // before the connection, as the server needs the same database.
            std::lock_guard lock(casino.Db().Mutex());
            nonce = LaunchNonces::Issue(casino.Db().Handle(), userId, std::time(nullptr) * 1000LL);
        }
        // The Base64 characters with a meaning in a query string are escaped, or the signature
        // could arrive changed.
        for (char c : SignLaunch(secret, userId, t, nonce)) sign += c == '+' ? "%2B" : c == '/' ? "%2F" : c == '=' ? "%3D" : std::string(1, c);
        std::string url = casino.GameServerUrl();
        int port = std::stoi(url.substr(url.rfind(':') + 1));
        testing::GameTestClient client;
        return client.Connect(port, "/ws?userId=" + userId + "&sign=" + sign + "&requestTime=" + t);
    }

    std::string dir;
};

TEST_F(LaunchSecretTest, NoSecretNoStartUnlessDevControls) {
    CasinoServices refused(Options(dir + "/a"));
    EXPECT_FALSE(refused.Start());
    EXPECT_TRUE(refused.BackendUrl().empty());

    ServicesOptions dev = Options(dir + "/b");
    dev.devControls = true;
    CasinoServices development(dev);
    EXPECT_TRUE(development.Start());
    // Options() gives the settings in force, so the default shows here although the test set no
    // secret.
    EXPECT_EQ(development.Options().launchSecret, kDevLaunchSecret);
}

TEST_F(LaunchSecretTest, EmbeddedServicesKeepARandomSecretPerDataDirectory) {
    ServicesOptions embedded = Options(dir + "/one");
    embedded.secretPerDataDir = true;
    std::string first;
    {
        CasinoServices casino(embedded);
        ASSERT_TRUE(casino.Start());
        first = casino.Options().launchSecret;
        EXPECT_EQ(first.size(), 64u);
        EXPECT_NE(first, kDevLaunchSecret);

        std::string userId = "U77";
        {
            std::lock_guard lock(casino.Db().Mutex());
            // An unknown user is refused with 403 too, so without this row the check of the forged
            // launch would prove nothing. The values follow the table's column order: id,
            // username, token hash, balance in cents.
            SqlStatement(casino.Db().Handle(), "INSERT INTO users VALUES(?, 'u', 'hash-u77', 1000)").Bind(1, userId).Run();
        }
        EXPECT_EQ(Upgrade(casino, userId, kDevLaunchSecret), 403) << "a launch forged with the published default";
        EXPECT_EQ(Upgrade(casino, userId, first), 101);
    }
    struct stat info{};
    // The mask drops the file-type bits that st_mode also holds, leaving the permissions: 0600 is
    // read and write for the owner.
    ASSERT_EQ(stat((dir + "/one/launch-secret").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    CasinoServices again(embedded);
    // Not started: the secret is already settled when the object is constructed, as it is for the
    // two below.
    EXPECT_EQ(again.Options().launchSecret, first) << "the same installation keeps its secret";
    ServicesOptions other = Options(dir + "/two");
    other.secretPerDataDir = true;
    {
        CasinoServices elsewhere(other);
        EXPECT_NE(elsewhere.Options().launchSecret, first);
    }

    // A damaged file is replaced rather than trusted.
    std::ofstream(dir + "/two/launch-secret") << "short\n";
    CasinoServices repaired(other);
    EXPECT_EQ(repaired.Options().launchSecret.size(), 64u);
}

}  // namespace
}  // namespace services
