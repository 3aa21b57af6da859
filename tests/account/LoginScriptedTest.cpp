// The login overlay against a scripted loopback backend: exact requests on the wire, log
// lines, bar timing, contact and version rules, and the failure replies.
#include <algorithm>
#include <cmath>
#include <vector>

#include "LoginFixture.h"
#include "ScriptedBackend.h"
#include "app/account/LoginTexts.h"
#include "engine/SettingsStore.h"
#include "text/BurmeseText.h"

namespace {

// Compared with the whole request target, so the leading slash belongs to it. The log lines
// checked below join the base URL to "api/v1/..." without one, because the base URL already ends
// in a slash.
const std::string kInfos = "/api/v1/user/infos";
// Tests search the log and the raw bytes of the data files for this text, so it has to be
// something that cannot turn up there by accident.
const std::string kToken = "tok-7Hq2Zx9Lw3";

class LoginScripted : public LoginTest {
protected:
    // A table's next case starts as a new install: no running app, an empty data folder.
    void NewInstall() {
        // The engine goes before its folder: one still running could write its settings back into
        // the emptied directory, and the next case would no longer be a new install.
        eng.reset();
        std::filesystem::remove_all(DataDir());
        std::filesystem::create_directories(DataDir());
    }
    // Writes through a store of its own on the same data directory, so call it before StartApp;
    // the login then finds a token at its start and skips the registration.
    void SeedToken(const std::string& token) {
        engine::SecureStore store(DataDir().string());
        store.Set("LongLiveTokens", token);
    }
    // A returning start with these infos; runs until the infos answer has been handled.
    void ReturningStartWithInfos(const std::string& infosData) {
        // Sets the replies and the token before the app starts, since the login sends its requests
        // on its own. An ASSERT that fails in here leaves only this helper, not the calling test.
        backend.Set(kProfile, {200, Envelope(ProfileData("500"))});
        backend.Set(kInfos, {200, Envelope(infosData)});
        SeedToken(kToken);
        StartApp(backend.BaseUrl());
        ASSERT_TRUE(RunUntilLobby());
        ASSERT_TRUE(RunUntil([&] { return log.Count("Raw Response: ") >= 2; }));
        // A reply's body is logged before it is parsed, so seeing the log line is not enough: one
        // more frame lets the labels and settings take their values.
        Frames(1);
    }
    // Keeps the log's order, which the first-start test relies on to check the sequence of steps.
    std::vector<std::string> InfoLines() const {
        std::vector<std::string> out;
        for (const auto& line : log.Lines())
            if (line.level == engine::LogLevel::Info) out.push_back(line.text);
        return out;
    }
    // The whole line and its level must match, so a longer line that merely holds the text, or the
    // same text logged as information, does not count.
    bool HasError(const std::string& text) const {
        for (const auto& line : log.Lines())
            if (line.level == engine::LogLevel::Error && line.text == text) return true;
        return false;
    }

    // Each test gets a new backend, but it outlives the restarts inside a test: replies stay set
    // until replaced, and the recorded requests add up over a table's cases.
    ScriptedBackend backend;
};

// Joins the parts without escaping, so neither argument may hold a quote or a backslash that is
// not already valid inside a JSON string.
std::string Contact(const std::string& name, const std::string& content) {
    return R"({"name":")" + name + R"(","content":")" + content + R"(","imgUrl":""})";
}
// Takes the contacts as ready JSON objects joined by commas, without the brackets; an empty string
// gives an empty list. The version setting defaults to one that does not force an update.
std::string Infos(const std::string& contacts, const std::string& version = VersionData(false)) {
    return R"({"bannerImages":[],"announcement":"Hello","termsAndConditions":null,"promotionImages":[],"contacts":[)" +
           contacts + R"(],"versionSetting":)" + version + "}";
}

}  // namespace

// No token is seeded, so the login has to register and then use the token from that answer for the
// profile request.
TEST_F(LoginScripted, FirstStartRegistersOnceAndFetchesOnlyTheProfile) {
    backend.Set(kRegister, {200, Envelope(R"({"token":")" + kToken +
                                          R"(","tokenExpiredAt":null,"refreshToken":"rt-secret","refreshTokenExpiredAt":null})")});
    backend.Set(kProfile, {200, Envelope(ProfileData("1234.50"))});
    StartApp(backend.BaseUrl());
    EXPECT_TRUE(Shown("Login.LoginPage"));
    EXPECT_FALSE(Shown("Login.MainMenuScreen"));
    ASSERT_TRUE(RunUntilLobby());
    // Leaves time for a repeated registration or a late infos request to arrive; counting at once
    // could miss them.
    RunFor(0.5);

    auto registrations = backend.RequestsTo(kRegister);
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(registrations[0].method, "POST");
    EXPECT_EQ(registrations[0].Header("Content-Length"), "0");
    EXPECT_EQ(registrations[0].Header("Content-Type"), "application/json");
    EXPECT_FALSE(registrations[0].Has("Authorization"));
    auto profiles = backend.RequestsTo(kProfile);
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].method, "GET");
    EXPECT_EQ(profiles[0].Header("Authorization"), "Bearer " + kToken);
    EXPECT_TRUE(backend.RequestsTo(kInfos).empty()) << "the first start fetches no infos";
    // Nothing else of the login's; the lobby's catalogue asks for its product list once shown.
    auto requests = backend.Requests();
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const auto& r) { return r.target.find("/operators/products") == std::string::npos; }),
              2);

    EXPECT_FALSE(Shown("Login.LoginPage"));
    // The backend sent 1234.50: the amount is read as a number and written without the trailing
    // zero, the same way in both labels and in the stored setting.
    EXPECT_EQ(TextOf("Login.Amount"), "1234.5");
    EXPECT_EQ(TextOf("Login.CurrentBalance"), "1234.5");
    EXPECT_EQ(Setting("UserBalance"), "1234.5");
    EXPECT_EQ(Setting("UserId"), "U1");
    EXPECT_EQ(Setting("UserName"), "player1");
    // These three keys are filled from the infos, which a first start does not fetch, so they must
    // not exist at all.
    EXPECT_EQ(Setting("Telegram"), "<absent>");
    EXPECT_EQ(Setting("Viber"), "<absent>");
    EXPECT_EQ(Setting("updateLink"), "<absent>");
    EXPECT_EQ(eng->secure().Get("LongLiveTokens"), kToken);
    EXPECT_EQ(APIManager::Token(*eng), kToken);
    EXPECT_FALSE(eng->screen().ScreenSleep());

    std::string url = backend.BaseUrl();
    std::vector<std::string> expected{"Sending POST request to: " + url + "api/v1/user/auth/register",
                                      "Token saved successfully.", "Sending request to: " + url + "api/v1/user/auth/me"};
    auto lines = InfoLines();
    auto at = lines.begin();
    for (const auto& want : expected) {
        // Each search begins at the previous hit, so the lines must come in this order while
        // others may stand between them. Once one is missing, the position stays at the end and
        // the remaining ones fail too.
        at = std::find(at, lines.end(), want);
        EXPECT_NE(at, lines.end()) << "missing or out of order: " << want << "\n" << log.All();
    }
    // Answers with NOT_FOUND are taken out of the count, which leaves the registration and the
    // profile. With one such answer in the log that is 3 - 1 = 2.
    EXPECT_EQ(log.Count("Raw Response: ") - log.Count("Raw Response: {\"errorCode\":\"NOT_FOUND\"}"), 2u);
    std::string all = log.All();
    // The registration answer carries both tokens and raw responses are logged, so this also
    // checks that the token values are kept out of those lines.
    for (const std::string& secret : {kToken, std::string("rt-secret"), std::string("LLT-SECRET"), std::string("Bearer")})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret << " logged:\n" << all;
    // The secure store still returned the token above, so it is on disk in some form; this looks
    // for its plain bytes in every file of the data directory.
    EXPECT_FALSE(AnyFileContains(DataDir(), kToken)) << "the token is stored in plain text";
}

TEST_F(LoginScripted, BarReachesHalfAfterOnePointTwoSecondsAndFullAfterOnePointSevenMore) {
    backend.Set(kProfile, {200, Envelope(ProfileData("10"))});
    backend.Set(kInfos, {200, Envelope(Infos(""))});
    SeedToken(kToken);
    StartApp(backend.BaseUrl());

    struct Sample {
        double time;
        float bar;
        bool overlay;
    };
    std::vector<Sample> samples;
    // The condition is also the recorder: each check stores one sample per frame. The last sample
    // is therefore the first one without the overlay, and its time marks the end of the bar.
    ASSERT_TRUE(RunUntil([&] {
        samples.push_back({eng->clock().time, BarValue(), Shown("Login.LoginPage")});
        return !samples.back().overlay;
    }));
    // The step counts the frame in which it starts: time runs from the frame before.
    auto started = std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.bar > 0; });
    ASSERT_NE(started, samples.end());
    // The start time is taken from the sample before the first movement, so there must be one; a
    // bar already above 0 in the first sample would leave nothing to step back to.
    ASSERT_NE(started, samples.begin());
    double t0 = std::prev(started)->time;
    auto half = std::find_if(started, samples.end(), [](const Sample& s) { return s.bar >= 0.5f; });
    ASSERT_NE(half, samples.end());
    // Two frames of 1/60 s, about 0.033 s, so the half mark may fall between roughly 1.167 and
    // 1.233 s.
    double tolerance = 2 * kFrame;
    EXPECT_NEAR(half->time - t0, 1.2, tolerance);
    EXPECT_NEAR(samples.back().time - half->time, 1.7, tolerance);
    EXPECT_FLOAT_EQ(samples.back().bar, 1.0f);
    EXPECT_TRUE(Shown("Login.MainMenuScreen"));

    // Starts one past the first movement so that a previous sample exists. Equal neighbours are
    // allowed, as the bar may rest, but it must not fall.
    for (auto s = std::next(started); s != samples.end(); ++s) {
        ASSERT_GE(s->bar, std::prev(s)->bar) << "the bar went back";
        double t = s->time - t0;
        // Two straight ramps: at 0.6 s the bar should be at 0.25, and 0.85 s after the half mark
        // at 0.75. The second ramp is measured from the observed half mark rather than from 1.2 s,
        // so a frame of delay in the first does not count against the second.
        double want = t < 1.2 ? 0.5 * t / 1.2 : std::min(1.0, 0.5 + 0.5 * (t - (half->time - t0)) / 1.7);
        EXPECT_NEAR(s->bar, want, 0.02) << "at " << t << " s";
    }
}

TEST_F(LoginScripted, ReturningStartUsesTheStoredTokenThenLoadsInfos) {
    // In a raw string both backslashes go out on the wire, and JSON parsing leaves one. The login
    // thus receives the six characters of an escape, not the letter, and has to decode them
    // itself.
    std::string announcement = R"(\\u1019\\u1004\\u103a\\u1039\\u1002\\u101c\\u102c\\u1015\\u102b News)";
    std::string infos = R"({"announcement":")" + announcement + R"(","contacts":[)" + Contact("Telegram", "casino_help") +
                        "," + Contact("Viber", "viber://chat?number=1") + R"(],"versionSetting":)" +
                        VersionData(true, "Update now", "https://casino.example/v2") + "}";
    ReturningStartWithInfos(infos);

    EXPECT_TRUE(backend.RequestsTo(kRegister).empty());
    // The login's own calls; the lobby's catalogue asks for its product list once shown.
    auto all = backend.Requests();
    // Removing entries keeps the rest in order of arrival, which the two index checks below depend
    // on.
    std::erase_if(all, [](const auto& r) { return r.target.find("/operators/products") != std::string::npos; });
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].target, kProfile) << "the profile comes before the infos";
    EXPECT_EQ(all[1].target, kInfos);
    for (const auto& r : all) EXPECT_EQ(r.Header("Authorization"), "Bearer " + kToken);

    // Here the compiler turns the escapes into letters, so the expected text needs no decoding;
    // the labels match only if the login decoded its escapes before the Zawgyi conversion.
    std::string decoded = "\u1019\u1004\u103a\u1039\u1002\u101c\u102c\u1015\u102b News";
    EXPECT_EQ(TextOf("Login.BannerText"), BurmeseText::DisplayForm(decoded));
    EXPECT_EQ(Setting("Telegram"), "casino_help");
    EXPECT_EQ(Setting("Viber"), "viber://chat?number=1");
    EXPECT_EQ(Setting("updateLink"), "https://casino.example/v2");
    EXPECT_TRUE(Shown("Login.UpdateGame"));
    EXPECT_EQ(TextOf("Login.UpdateMessages"), "Update now");
    EXPECT_EQ(log.Count("is here?"), 0u) << "no stray debug line";
    EXPECT_EQ(eng->secure().Get("LongLiveTokens"), kToken);

    // The update button opens the stored address.
    Ref("Login.UpdateLink")->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_EQ(Links().Opened().size(), 1u);
    EXPECT_EQ(Links().Opened()[0], "https://casino.example/v2");
}

TEST_F(LoginScripted, ContactAndVersionRules) {
    struct Case {
        const char* name;
        std::string contacts;
        bool forceUpdate;
        std::string telegram, viber, updateLink;
        bool noticeShown;
    };
    // The fallback that Setting returns for a key never written, which tells it apart from a key
    // stored with empty text.
    const std::string absent = "<absent>";
    // Has to equal the link that VersionData fills in when the caller gives none, just as "Please
    // update" below has to equal its default message.
    const std::string link = "https://casino.example/new";
    std::vector<Case> cases{
        {"telegram in capitals", Contact("TELEGRAM", "tg_user"), false, "tg_user", absent, link, false},
        {"telegram holding a viber link", Contact("Telegram", "viber://chat?a"), false, "viber://chat?a", "viber://chat?a", link, false},
        {"later viber wins", Contact("Viber", "viber://first") + "," + Contact("viber", "viber://second"), false, absent, "viber://second", link, false},
        {"viber link under another name", Contact("Support", "viber://support"), false, absent, "viber://support", link, false},
        {"viber scheme is matched exactly", Contact("Support", "VIBER://support"), false, absent, absent, link, false},
        {"force update with a contact", Contact("Other", "x"), true, absent, absent, link, true},
        {"force update without contacts", "", true, absent, absent, absent, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings survive a restart on the same folder, so without this a contact from the
        // previous case would still be there where "<absent>" is expected.
        NewInstall();
        ReturningStartWithInfos(Infos(c.contacts, VersionData(c.forceUpdate)));
        EXPECT_EQ(Setting("Telegram"), c.telegram);
        EXPECT_EQ(Setting("Viber"), c.viber);
        EXPECT_EQ(Setting("updateLink"), c.updateLink);
        EXPECT_EQ(Shown("Login.UpdateGame"), c.noticeShown);
        // The message depends on there being a contact, not on the forced update: it is filled in
        // even in the cases where the notice stays hidden.
        EXPECT_EQ(TextOf("Login.UpdateMessages"), c.contacts.empty() ? "" : "Please update");
    }
}

// The link is checked when the button is pressed, not when it is stored. The infos carry a contact
// because without one the version setting would not be applied.
TEST_F(LoginScripted, UpdateButtonOpensOnlyWebAndMessengerLinks) {
    ReturningStartWithInfos(Infos(Contact("Other", "x"), VersionData(true, "Update", "javascript:alert(1)")));
    auto* button = Ref("Login.UpdateLink")->GetComponent<engine::Button>();
    button->onClick.Invoke();
    EXPECT_TRUE(Links().Opened().empty());
    EXPECT_TRUE(log.Contains("Link not opened"));

    // The button reads the setting at each press, so changing it here takes effect without a
    // restart or a new infos answer.
    eng->settings().SetString("updateLink", "tg://resolve?domain=casino");
    button->onClick.Invoke();
    ASSERT_EQ(Links().Opened().size(), 1u);
    EXPECT_EQ(Links().Opened()[0], "tg://resolve?domain=casino");
}

// Keys are matched regardless of case, so USERNAME is read as the name, and unknown keys are
// skipped even when they hold nested objects.
TEST_F(LoginScripted, ProfileAnswerWithExtraKeysReadsNormally) {
    backend.Set(kProfile, {200, Envelope(R"({"id":"U9","USERNAME":"Ko Ko","amount":0,"nickname":"x","extra":{"a":[1,2]}})")});
    backend.Set(kInfos, {200, Envelope(Infos(""))});
    SeedToken(kToken);
    StartApp(backend.BaseUrl());
    ASSERT_TRUE(RunUntilLobby());
    EXPECT_EQ(TextOf("Login.Amount"), "0");
    // The label alone proves little, since it shows "0" after a failed profile too; only a profile
    // that was read stores the balance.
    EXPECT_EQ(Setting("UserBalance"), "0");
    EXPECT_EQ(Setting("UserName"), "Ko Ko");
    EXPECT_EQ(Setting("UserId"), "U9");
}

TEST_F(LoginScripted, ProfileFailuresKeepDisplaysAndKeys) {
    struct Case {
        const char* name;
        CannedReply reply;
        // Exact error lines for a refused request. Left empty for a 200 answer that cannot be
        // used, where the test looks for a parse failure instead.
        std::vector<std::string> errors;
    };
    std::vector<Case> cases{
        {"401 with a JSON body", {401, R"({"errorCode":"UNAUTHORIZED","message":"bad token"})"},
         {"Account generate failed: HTTP 401", "Status Code: 401"}},
        {"missing data", {200, R"({"timestamp":"t","errorCode":"0","message":"ok"})"}, {}},
        {"not JSON", {200, "<html>oops</html>"}, {}},
        {"null amount", {200, Envelope(R"({"id":"U1","username":"p","amount":null})")}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewInstall();
        // The checks below search the whole log, so a parse failure left from the previous case
        // would satisfy this one.
        log.Clear();
        backend.Set(kProfile, c.reply);
        backend.Set(kInfos, {200, Envelope(Infos(""))});
        SeedToken(kToken);
        StartApp(backend.BaseUrl());
        ASSERT_TRUE(RunUntilLobby());
        // Ten characters are enough to recognise the body: "<html>oops" for the answer that is not
        // JSON.
        EXPECT_TRUE(log.Contains("Raw Response: " + c.reply.body.substr(0, 10))) << "the body is logged before the test";
        for (const auto& e : c.errors) EXPECT_TRUE(HasError(e)) << e << "\n" << log.All();
        if (c.errors.empty()) {
            EXPECT_TRUE(log.Contains("Failed to parse response: ")) << log.All();
        }
        EXPECT_EQ(TextOf("Login.Amount"), "0");
        EXPECT_EQ(TextOf("Login.CurrentBalance"), "0");
        // A failed profile must leave the key unwritten; storing a 0 would wipe out the last known
        // balance that a later start can show.
        EXPECT_EQ(Setting("UserBalance"), "<absent>");
        EXPECT_EQ(Setting("UserId"), "<absent>");
        EXPECT_FALSE(Shown("Login.LoginPage"));
        EXPECT_EQ(eng->secure().Get("LongLiveTokens"), kToken) << "a refused token stays stored";
    }
    EXPECT_TRUE(backend.RequestsTo(kRegister).empty()) << "a refused token never registers a new account";
}

TEST_F(LoginScripted, FailedRegistrationStoresNothingAndTheNextStartRegistersAgain) {
    struct Case {
        const char* name;
        CannedReply reply;
        std::string error;
    };
    std::vector<Case> cases{
        {"server error", {500, R"({"errorCode":"ERR"})"}, "Account generation failed: HTTP 500"},
        {"answer without a token", {200, Envelope(R"({"token":null})")}, "Failed to parse response: missing token"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewInstall();
        log.Clear();
        // Recorded requests are not reset between cases, so the registrations are counted from
        // here.
        std::size_t before = backend.RequestsTo(kRegister).size();
        backend.Set(kRegister, c.reply);
        backend.Set(kProfile, {401, R"({"errorCode":"UNAUTHORIZED"})"});
        StartApp(backend.BaseUrl());
        ASSERT_TRUE(RunUntilLobby());
        EXPECT_TRUE(HasError(c.error)) << log.All();
        EXPECT_FALSE(log.Contains("Token saved successfully."));
        EXPECT_EQ(eng->secure().Get("LongLiveTokens"), "");
        auto profiles = backend.RequestsTo(kProfile);
        ASSERT_FALSE(profiles.empty());
        // The last request belongs to this start, as earlier cases have left theirs in the list.
        // The value is the scheme plus an empty token, and the space after "Bearer" is not part of
        // an HTTP header's value.
        EXPECT_EQ(profiles.back().Header("Authorization"), "Bearer") << "an empty token still goes out";

        // The data folder is kept on purpose: this is the second start of the same install. Having
        // found no token, it registers again, which makes two registrations for the case.
        StartApp(backend.BaseUrl());
        ASSERT_TRUE(RunUntilLobby());
        EXPECT_EQ(backend.RequestsTo(kRegister).size(), before + 2);
    }
}

// The infos are applied step by step with no rollback: the announcement, then a contact, then the
// version setting, before the next contact. A failure keeps what came before it, here "Hi" and
// "first", and the Viber contact is never reached.
TEST_F(LoginScripted, InfosFailuresKeepWhatWasSetBefore) {
    // No version setting: the first contact is stored, then the version step fails.
    ReturningStartWithInfos(R"({"announcement":"Hi","contacts":[)" + Contact("Telegram", "first") + "," +
                            Contact("Viber", "viber://never") + "]}");
    EXPECT_EQ(TextOf("Login.BannerText"), "Hi");
    EXPECT_EQ(Setting("Telegram"), "first");
    EXPECT_EQ(Setting("Viber"), "<absent>");
    EXPECT_TRUE(log.Contains("Failed to parse response: "));
    EXPECT_FALSE(Shown("Login.UpdateGame"));

    // Without data nothing changes; a refused infos fetch logs its request failure.
    for (CannedReply reply : {CannedReply{200, R"({"errorCode":"0"})"}, CannedReply{403, R"({"errorCode":"DENIED"})"}}) {
        SCOPED_TRACE(reply.status);
        // Resets the count of raw responses, so that the wait for two of them refers to this start
        // and not to the one before.
        log.Clear();
        backend.Set(kInfos, reply);
        StartApp(backend.BaseUrl());
        ASSERT_TRUE(RunUntilLobby());
        ASSERT_TRUE(RunUntil([&] { return log.Count("Raw Response: ") >= 2; }));
        Frames(1);
        // The announcement lives only in the label and is gone with the old engine, while the
        // Telegram contact comes back from the settings on disk.
        EXPECT_EQ(TextOf("Login.BannerText"), "");
        EXPECT_EQ(Setting("Telegram"), "first");
        if (reply.status == 403) {
            EXPECT_TRUE(HasError("Status Code: 403")) << log.All();
        }
        else EXPECT_TRUE(log.Contains("Failed to parse response: ")) << log.All();
    }
}

// When the account or its balance cannot be loaded the lobby says why, shows the last known
// balance with a mark instead of a 0 that looks like an empty account, and offers a retry; a
// refused token is never replaced by a new account.
TEST_F(LoginScripted, AccountProblemsAreToldWithARetry) {
    struct Case {
        const char* name;
        bool firstStart;
        CannedReply failing;  // to the registration on a first start, else to the profile
        // The notice expected for the failure. A 500 to the profile is told as a missing
        // connection, and a balance below zero as a bad one although the request itself succeeded.
        LoginTexts::Kind told;
        const char* shownBalance;
    };
    const Case cases[] = {
        {"token refused", false, {401, R"({"errorCode":"UNAUTHORIZED"})"}, LoginTexts::Kind::TokenRefused, "2500"},
        {"no connection to the profile", false, {500, "{}"}, LoginTexts::Kind::NoConnection, "2500"},
        {"negative balance", false, {200, Envelope(ProfileData("-50"))}, LoginTexts::Kind::BadBalance, "2500"},
        {"registration failed", true, {500, "{}"}, LoginTexts::Kind::NotRegistered, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewInstall();
        if (!c.firstStart) {
            SeedToken(kToken);
            engine::SettingsStore store(DataDir().string());
            store.SetString("UserBalance", "2500");
            // Puts the balance on disk before the app starts, because its engine reads the file
            // through a settings store of its own.
            store.Flush();
        }
        backend.Set(kInfos, {200, Envelope(Infos(""))});
        // On a returning start the registration would succeed and hand out T-2, so a login that
        // wrongly registered would be caught by both the request count and the stored token.
        backend.Set(kRegister, c.firstStart ? c.failing : CannedReply{200, Envelope(R"({"token":"T-2"})")});
        backend.Set(kProfile, c.firstStart ? CannedReply{401, "{}"} : c.failing);
        std::size_t registrations = backend.RequestsTo(kRegister).size();
        StartApp(backend.BaseUrl());
        ASSERT_TRUE(RunUntilLobby());
        Frames(2);
        EXPECT_TRUE(Shown("Login.AccountNotice"));
        EXPECT_EQ(TextOf("Login.AccountNoticeText"), BurmeseText::DisplayForm(LoginTexts::For(c.told).burmese));
        EXPECT_EQ(TextOf("Login.Amount"), c.shownBalance);
        // The mark means an old balance is on show. A first start has none, so its plain "0"
        // carries no mark.
        EXPECT_EQ(Shown("Login.StaleMark"), !c.firstStart);

        backend.Set(kRegister, {200, Envelope(R"({"token":"T-2"})")});
        backend.Set(kProfile, {200, Envelope(ProfileData("3000"))});
        ASSERT_TRUE(Tap("Login.RetryAccount"));
        ASSERT_TRUE(RunUntil([&] { return TextOf("Login.Amount") == "3000"; }));
        EXPECT_FALSE(Shown("Login.AccountNotice"));
        EXPECT_FALSE(Shown("Login.StaleMark"));
        // A first start registers twice, the failed attempt and the retry; a returning one not at
        // all, since its retry only repeats the profile request with the stored token.
        EXPECT_EQ(backend.RequestsTo(kRegister).size(), registrations + (c.firstStart ? 2 : 0))
            << "an account that may hold money is never replaced";
        EXPECT_EQ(eng->secure().Get("LongLiveTokens"), c.firstStart ? "T-2" : kToken);
    }
}

// A Burmese title from the backend arrives as Unicode: drawn through the display form, as
// the client's own Burmese texts are, so the Zawgyi font shows it right.
TEST_F(LoginScripted, BurmeseUpdateTitleIsShownInTheDisplayForm) {
    // Sent as plain letters rather than escapes, so only the Zawgyi step has work to do here.
    const std::string title = "ဗားရှင်းအသစ် ရပါပြီ";
    ReturningStartWithInfos(Infos(Contact("Other", "x"), VersionData(true, title)));
    EXPECT_EQ(TextOf("Login.UpdateMessages"), BurmeseText::DisplayForm(title));
    // Without a working converter the display form returns its input unchanged, and the comparison
    // above would hold for unconverted text; this makes sure a conversion took place.
    EXPECT_NE(TextOf("Login.UpdateMessages"), title);
}
