// What a greedy or broken peer may cost the game server: a client that never reads is not
// read further and, after the stall limit, closed with 1008; the accept loop backs off when
// the process is out of file descriptors; a taken port is refused; a header too large is
// answered 431 rather than reset.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <thread>

#include "GameServerFixture.h"
#include "RawHttpConnection.h"
#include "support/StuckClient.h"

namespace services {
namespace {

using testing::StuckClient;

// The launch values of U1 with a nonce issued for it, escaped as a URL query wants them.
std::string StuckTarget(const std::string& nonce) {
    std::string t = std::to_string(Now());
    std::string sign;
    for (char c : SignLaunch(kSecret, "U1", t, nonce)) sign += c == '+' ? "%2B" : c == '/' ? "%2F" : c == '=' ? "%3D" : std::string(1, c);
    return "/ws?userId=U1&sign=" + sign + "&requestTime=" + t;
}

TEST_F(GameServerTest, PeerThatDoesNotReadIsNotReadFurther) {
    StartServer();
    StuckClient client(server->Port(), StuckTarget(IssueNonce("U1")));
    int sent = client.SendUntilBlocked(400000);
    EXPECT_LT(sent, 400000) << "the server kept reading a peer that takes nothing";
    // What waits in the server is a few answers, not one for every frame sent.
    EXPECT_LT(server->OutgoingBytes(), 64 * 1024);
}

// The real client sends a spin only once it has the answer to the one before. A peer that
// sends spins and reads nothing has one booked, not as many as the kernel's buffers absorb
// answers for; whatever a peer sends ahead, each frame gets a result or a refusal followed by
// the balance, and the money adds up.
TEST_F(GameServerTest, PeerThatSendsSpinsWithoutReadingHasOneBooked) {
    StartServer();
    {
        StuckClient stalled(server->Port(), StuckTarget(IssueNonce("U1")));
        stalled.SendUntilBlocked(3000, R"({"event":"spin","bet":80})");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_LE(SpinRows(), 1) << "spins booked for a peer that read none of their answers";
    }
    auto client = Open();
    constexpr int kAhead = 20;
    for (int i = 0; i < kAhead; ++i) client->Send(Json{{"event", "spin"}, {"bet", 80}}.dump());
    for (int i = 0; i < kAhead; ++i) {
        Json answer = Json::parse(client->Read().value_or("{}"));
        if (answer.contains("grid")) continue;
        ASSERT_EQ(answer.value("status", ""), "error") << answer.dump();
        std::optional<std::string> update = client->Read();
        ASSERT_TRUE(update && Json::parse(*update).contains("data")) << "no balance after the refusal";
    }
    std::lock_guard lock(db->Mutex());
    SqlStatement spent(db->Handle(), "SELECT COALESCE(SUM(bet_cents - paid_win_cents - free_win_cents), 0) FROM spins");
    ASSERT_TRUE(spent.Step());
    SqlStatement balance(db->Handle(), "SELECT balance_cents FROM users WHERE id = 'U1'");
    ASSERT_TRUE(balance.Step());
    EXPECT_EQ(balance.Int64(0), 100000 - spent.Int64(0));
}

TEST_F(GameServerTest, PeerThatStopsReadingIsClosedWith1008) {
    options.stallLimit = std::chrono::milliseconds(600);
    options.stallGrace = std::chrono::seconds(5);
    StartServer();
    {
        StuckClient late(server->Port(), StuckTarget(IssueNonce("U1")));
        ASSERT_LT(late.SendUntilBlocked(400000), 400000);
        // Blocked for 2 s, past the stall limit, it reads at last: the answers that were on
        // their way, then the close.
        EXPECT_EQ(late.DrainToClose(std::chrono::seconds(10)),
                  testing::PolicyErrorCloseCode());
    }

    StuckClient never(server->Port(), StuckTarget(IssueNonce("U1")));
    ASSERT_LT(never.SendUntilBlocked(400000), 400000);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server->OpenConnections() > 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(server->OpenConnections(), 0) << "a peer that never reads is dropped";
    EXPECT_EQ(server->OutgoingBytes(), 0);
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Each test runs in a process of its own, so lowering the descriptor limit stays in here.
TEST_F(GameServerTest, AcceptLoopBacksOffWhenOutOfDescriptors) {
    StartServer();
    std::vector<int> sockets;
    for (int i = 0; i < 16; ++i) sockets.push_back(::socket(AF_INET, SOCK_STREAM, 0));
    rlimit original{};
    getrlimit(RLIMIT_NOFILE, &original);
    int highest = 0;
    for (int fd = 0; fd < 4096; ++fd) {
        if (fcntl(fd, F_GETFD) != -1) highest = fd;
    }
    rlimit tight = original;
    tight.rlim_cur = static_cast<rlim_t>(highest + 1);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    // The limit bounds descriptor numbers, not their count: the free numbers below the highest
    // one taken are filled, then two freed, so exactly two connections can be accepted.
    std::vector<int> fillers;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) fillers.push_back(fd);
    tight.rlim_cur = static_cast<rlim_t>(highest + 3);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(server->Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int fd : sockets) ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);

    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    double before = CpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    double spent = CpuSeconds() - before;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &original), 0);
    for (int fd : sockets) ::close(fd);
    for (int fd : fillers) ::close(fd);
    // A loop that retries at once burns a whole core here.
    EXPECT_LT(spent, 0.3) << "CPU seconds in one second while out of descriptors";
    GameTestClient client;
    EXPECT_EQ(client.Connect(server->Port(), Target("U1", Now())), 101) << "accepts again once descriptors are back";
}

TEST_F(GameServerTest, PortInUseIsRefused) {
    StartServer();
    GameServerOptions second = options;
    second.port = server->Port();
    GameServer other(*db, second);
    EXPECT_FALSE(other.Start());
    auto client = Open();
    EXPECT_TRUE(Spin(*client, 80).contains("grid")) << "the first server still serves";
}

}  // namespace
}  // namespace services

namespace services {
namespace {

TEST_F(GameServerTest, OversizedRequestHeaderIsAnswered431) {
    StartServer();
    for (const std::string target : {"/ws", "/dev/silent"}) {
        testing::RawHttpConnection raw(server->Port());
        ASSERT_TRUE(raw.Send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                             "X-Padding: " + std::string(20 * 1024, 'a') + "\r\n\r\n"));
        std::string answer = raw.ReadUntil("\r\n\r\n", std::chrono::seconds(5));
        EXPECT_EQ(answer.rfind("HTTP/1.1 431", 0), 0u) << target << ": " << answer.substr(0, 200);
        EXPECT_TRUE(raw.ClosedWithin(std::chrono::seconds(5))) << target;
    }
    // The server goes on serving.
    Open();
}

}  // namespace
}  // namespace services
