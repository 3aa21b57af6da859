// The login overlay against the real local services: first start on an empty device, later
// starts, and a token the backend does not know.
#include <nlohmann/json.hpp>

#include "LoginFixture.h"
#include "support/BackendClient.h"
#include "text/BurmeseText.h"

namespace {

// Starts the real services before each test but not the app, so a test can prepare stored state
// first and then call StartApp itself, more than once if it checks later starts. The helpers read
// the backend's own record of requests, so a test can compare what the app sent with what it shows
// and stores.
class LoginServices : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        StartServices();
    }

    services::testing::Reply Dev(const std::string& path, const std::string& token = "") const {
        return services::testing::BackendClient(svc->BackendUrl()).Get(path, token);
    }
    // The requests the backend received, as "METHOD path", with whether they carried a token.
    nlohmann::json Requests() const {
        auto answer = Dev("/dev/requests");
        EXPECT_TRUE(answer.status == 200);
        // Status 0 is handled as no usable answer: the check above has already failed the test,
        // and the empty array lets callers go on without parsing a body.
        if (answer.status == 0) return nlohmann::json::array();
        auto body = nlohmann::json::parse(answer.raw);
        return body.contains("data") ? body["data"] : body;
    }
    // The path constants have no leading slash while the recorded paths do, so it is added here:
    // "api/v1/user/infos" counts "/api/v1/user/infos". A match adds true, that is 1.
    std::size_t Count(const nlohmann::json& requests, const std::string& method, const std::string& path) const {
        std::size_t n = 0;
        for (const auto& r : requests) n += r["method"] == method && r["path"] == "/" + path;
        return n;
    }
    void SetInfos(const nlohmann::json& patch) {
        auto answer = services::testing::BackendClient(svc->BackendUrl()).Post("/dev/infos", patch.dump());
        ASSERT_NE(answer.status, 0);
        ASSERT_EQ(answer.status, 200) << answer.raw;
    }
    // Runs until the infos answer of a returning start has been handled.
    void RunUntilInfos() {
        ASSERT_TRUE(RunUntilLobby());
        ASSERT_TRUE(RunUntil([&] { return log.Count("Raw Response: ") >= 2; }));
        Frames(1);
    }
};

const char* kRegisterPath = "api/v1/user/auth/register";
const char* kProfilePath = "api/v1/user/auth/me";
const char* kInfosPath = "api/v1/user/infos";

}  // namespace

TEST_F(LoginServices, FirstStartThenReturningStart) {
    StartApp(svc->BackendUrl());
    ASSERT_TRUE(RunUntilLobby());
    // Leaves time for further calls, so that an unwanted third one would show up in the size check
    // below.
    RunFor(0.5);

    // The login's own calls; the lobby's catalogue asks for its product list once shown.
    auto requests = nlohmann::json::array();
    for (const auto& r : Requests())
        if (r["path"] != "/api/v1/user/operators/products") requests.push_back(r);
    ASSERT_EQ(requests.size(), 2u) << requests.dump();
    EXPECT_EQ(requests[0]["method"], "POST");
    EXPECT_EQ(requests[0]["path"], std::string("/") + kRegisterPath);
    EXPECT_EQ(requests[0]["bodyLength"], 0);
    EXPECT_EQ(requests[0]["authorization"], false);
    EXPECT_EQ(requests[1]["path"], std::string("/") + kProfilePath);
    EXPECT_EQ(requests[1]["authorization"], true);

    std::string token = eng->secure().Get("LongLiveTokens");
    // The searches below need a real token: an empty string is found at position 0 of any text, so
    // the log check would fail for the wrong reason.
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(TextOf("Login.Amount"), "100000");
    EXPECT_EQ(TextOf("Login.CurrentBalance"), "100000");
    EXPECT_EQ(Setting("UserBalance"), "100000");
    EXPECT_NE(Setting("UserId"), "<absent>");
    EXPECT_NE(Setting("UserName"), "<absent>");
    // This and updateLink come from the infos, which a first start does not request: it sent just
    // the registration and the profile call.
    EXPECT_EQ(Setting("Telegram"), "<absent>");
    EXPECT_EQ(Setting("updateLink"), "<absent>");
    EXPECT_FALSE(Shown("Login.LoginPage"));
    EXPECT_EQ(log.All().find(token), std::string::npos) << "the token was logged";
    EXPECT_FALSE(AnyFileContains(DataDir(), token)) << "the token is stored in plain text";
    std::string userId = Setting("UserId");

    // The second start reuses the account and loads the infos.
    log.Clear();
    StartApp(svc->BackendUrl());
    RunUntilInfos();
    requests = Requests();
    // The backend's record spans both starts: the registration stays at 1, the profile call goes
    // from 1 to 2, and the infos are requested for the first time.
    EXPECT_EQ(Count(requests, "POST", kRegisterPath), 1u) << "a second account was registered";
    EXPECT_EQ(Count(requests, "GET", kProfilePath), 2u);
    EXPECT_EQ(Count(requests, "GET", kInfosPath), 1u);
    EXPECT_EQ(Setting("UserId"), userId);
    EXPECT_EQ(eng->secure().Get("LongLiveTokens"), token);

    // Asks the backend itself for the infos, so the screen is compared with what is served and not
    // with fixed text. The list in requests was read before, so this call does not touch the
    // counts above.
    auto infos = nlohmann::json::parse(Dev("/" + std::string(kInfosPath), token).raw)["data"];
    std::string announcement = infos["announcement"];
    EXPECT_EQ(TextOf("Login.BannerText"), BurmeseText::DisplayForm(announcement));
    EXPECT_NE(TextOf("Login.BannerText"), announcement) << "escapes and Burmese must be converted";
    for (const auto& contact : infos["contacts"]) {
        if (contact["name"] == "Telegram") {
            EXPECT_EQ(Setting("Telegram"), contact["content"]);
        }
        if (contact["name"] == "Viber") {
            EXPECT_EQ(Setting("Viber"), contact["content"]);
        }
    }
    EXPECT_EQ(Setting("updateLink"), infos["versionSetting"]["description"]);
    EXPECT_FALSE(Shown("Login.UpdateGame"));
    EXPECT_EQ(log.All().find(token), std::string::npos);
    EXPECT_EQ(log.All().find("Bearer"), std::string::npos);

    // The backend asks for an update: the notice shows, its button opens the link.
    SetInfos({{"versionSetting", {{"forceUpdate", true}, {"title", "New version"}, {"description", "https://casino.example/v9"}}}});
    StartApp(svc->BackendUrl());
    RunUntilInfos();
    EXPECT_TRUE(Shown("Login.UpdateGame"));
    EXPECT_EQ(TextOf("Login.UpdateMessages"), "New version");
    Get("Login.UpdateLink")->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_EQ(Links().Opened().size(), 1u);
    EXPECT_EQ(Links().Opened()[0], "https://casino.example/v9");
}

TEST_F(LoginServices, UnknownTokenKeepsFailingAndIsKept) {
    {
        // The inner scope destroys this store before StartApp opens the app's own on the same
        // data.
        engine::SecureStore store(DataDir().string());
        store.Set("LongLiveTokens", "stale-token-from-an-old-backend");
    }
    // The second start shows that a 401 neither removes the token nor leads to a registration: the
    // same token is sent again.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        // RunUntilInfos counts response lines in the log, so those of the start before must be
        // gone, or the wait could end too early.
        log.Clear();
        StartApp(svc->BackendUrl());
        RunUntilInfos();
        EXPECT_TRUE(log.Contains("Status Code: 401")) << log.All();
        EXPECT_EQ(TextOf("Login.Amount"), "0");
        EXPECT_EQ(eng->secure().Get("LongLiveTokens"), "stale-token-from-an-old-backend");
        EXPECT_EQ(log.All().find("stale-token"), std::string::npos);
    }
    auto requests = Requests();
    EXPECT_EQ(Count(requests, "POST", kRegisterPath), 0u);
    EXPECT_EQ(Count(requests, "GET", kProfilePath), 2u);
}
