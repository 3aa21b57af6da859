/*
 * Checks, over HTTP, the infos the client reads at /api/v1/user/infos, the dev endpoint that
 * changes them, and the signed launch of a slot. Each test registers an account of its own where
 * it needs a token, then compares the JSON that comes back. The last test leaves HTTP aside and
 * starts the services directly to see which launch secret they settle on.
 */
#include <gtest/gtest.h>

#include "BackendTestUtil.h"
#include "services/backend/TimeText.h"
#include "services/common/LaunchSigner.h"

namespace services::testing {
namespace {

using BackendInfos = BackendTest;

TEST_F(BackendInfos, DefaultsCarryBurmeseEscapesAndBothContacts) {
    std::string token = client->Register();
    Reply reply = client->Get("/api/v1/user/infos", token);
    ASSERT_EQ(reply.status, 200);
    const Json& data = reply.body["data"];
    std::string announcement = data["announcement"];
    EXPECT_NE(announcement.find("\xe1\x80"), std::string::npos) << "Burmese letters (U+10xx) in UTF-8";
    EXPECT_NE(announcement.find("\\u10"), std::string::npos) << "a literal escape for the client to decode";
    ASSERT_EQ(data["contacts"].size(), 2u);
    EXPECT_EQ(data["contacts"][0]["name"], "Telegram");
    EXPECT_EQ(data["contacts"][1]["name"], "Viber");
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(data["contacts"][1]["content"].get<std::string>().rfind("viber://", 0), 0u);
    const Json& version = data["versionSetting"];
    EXPECT_TRUE(version["title"].is_string());
    EXPECT_TRUE(version["description"].is_string());
    EXPECT_EQ(version["forceUpdate"], false);
}

TEST_F(BackendInfos, DevControlsChangeInfosAndRefuseBadOnesWhole) {
    std::string token = client->Register();
    Json patch = {{"announcement", "\\u1000 hello"},
                  {"contacts", Json::array({{{"name", "TELEGRAM"}, {"content", "viber://x"}}})},
                  {"versionSetting", {{"forceUpdate", true}, {"title", "Update now"}}}};
    ASSERT_EQ(client->Post("/dev/infos", patch.dump()).status, 200);
    Json data = client->Get("/api/v1/user/infos", token).body["data"];
    EXPECT_EQ(data["announcement"], "\\u1000 hello");
    // The contact list is replaced as a whole, here two defaults by one entry, whereas
    // versionSetting is merged member by member.
    EXPECT_EQ(data["contacts"], patch["contacts"]);
    EXPECT_EQ(data["versionSetting"]["forceUpdate"], true);
    EXPECT_EQ(data["versionSetting"]["title"], "Update now");
    EXPECT_TRUE(data["versionSetting"]["description"].is_string()) << "merged, not replaced";

    // The first four bodies pair a valid announcement with one bad part: a wrong type, a missing
    // member or an unknown name. Applied piece by piece, they would leave "changed" behind, which
    // the final comparison with the earlier data would catch.
    const char* bad[] = {
        R"({"announcement": "changed", "contacts": "not a list"})",
        R"({"announcement": "changed", "versionSetting": {"forceUpdate": "yes"}})",
        R"({"announcement": "changed", "contacts": [{"name": "Viber"}]})",
        R"({"announcement": "changed", "banner": 1})",
        R"({"announcement": 5})",
        "not json",
    };
    for (const char* body : bad) {
        EXPECT_EQ(client->Post("/dev/infos", body).status, 400) << body;
    }
    EXPECT_EQ(client->Get("/api/v1/user/infos", token).body["data"], data);
}

TEST_F(BackendInfos, SignedSlotLaunchVerifiesForTheCaller) {
    std::string token = client->Register();
    std::string userId = client->Me(token)["id"];
    Json request = {{"gameCode", "african-torvan"}, {"gameType", "SLOT"}, {"productCode", 22}, {"platform", "WEB"}};
    Reply reply = client->Post("/api/v1/user/operators/aos/launch-game", request.dump(), token);
    ASSERT_EQ(reply.status, 200) << reply.raw;
    EXPECT_EQ(reply.body["success"], true);
    EXPECT_FALSE(reply.body.contains("errorCode"));
    const Json& data = reply.body["data"];
    EXPECT_EQ(data["userId"], userId);
    ASSERT_TRUE(data["time"].is_number_integer());
    std::int64_t time = data["time"];
    EXPECT_LE(std::llabs(time - TimeText::NowSeconds()), 60);
    std::string sign = data["sign"];
    // The signature covers the user id and the time as text, so the number is turned back into a
    // string. It must verify with the secret these services were started with and fail with the
    // built-in development one.
    EXPECT_TRUE(VerifyLaunch("test-launch-secret", userId, std::to_string(time), sign).has_value());
    EXPECT_FALSE(VerifyLaunch(kDevLaunchSecret, userId, std::to_string(time), sign).has_value());

    EXPECT_EQ(client->Post("/api/v1/user/operators/aos/launch-game", "{oops", token).status, 400);
}

TEST_F(BackendInfos, LaunchSecretFallsBackToEnvironment) {
    setenv("CASINO_LAUNCH_SECRET", "from-env", 1);
    ServicesOptions options = TestOptions(dataDir);
    options.launchSecret.clear();
    services.reset();  // one process per data directory
    {
        // The secret in the options is empty, so the environment supplies it. The block ends this
        // instance before the next one opens the same data directory.
        CasinoServices fromEnv(options);
        EXPECT_EQ(fromEnv.Options().launchSecret, "from-env");
    }
    unsetenv("CASINO_LAUNCH_SECRET");
    // With the variable gone as well, only the built-in development secret is left.
    CasinoServices fallback(options);
    EXPECT_EQ(fallback.Options().launchSecret, kDevLaunchSecret);
}

}  // namespace
}  // namespace services::testing
