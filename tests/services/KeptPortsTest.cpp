// The client's embedded services listen on the ports of their last start under the same data
// directory, so every address they hand out (catalogue pictures among them) stays the same
// from start to start; a port taken meanwhile gives way to a free one.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include "BackendTestUtil.h"
#include "services/CasinoServices.h"

namespace services {
namespace {

int PortOf(const std::string& url) {
    std::string rest = url.substr(url.rfind(':') + 1);
    return std::stoi(rest);
}

// Holds host:port as another program would, until destroyed.
struct Squatter {
    explicit Squatter(int port) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        bound = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd, 1) == 0;
    }
    ~Squatter() { ::close(fd); }
    int fd = -1;
    bool bound = false;
};

TEST(KeptPorts, EmbeddedServicesListenWhereTheyDidLastTime) {
    std::string dir = testing::FreshDir("ports");
    ServicesOptions options;
    options.dataDir = dir + "/services";
    options.quiet = true;
    options.devControls = true;
    options.keepPorts = true;
    std::string backendUrl, gameUrl;
    {
        CasinoServices first(options);
        ASSERT_TRUE(first.Start());
        backendUrl = first.BackendUrl();
        gameUrl = first.GameServerUrl();
        first.Stop();
    }
    {
        CasinoServices again(options);
        ASSERT_TRUE(again.Start());
        EXPECT_EQ(again.BackendUrl(), backendUrl);
        EXPECT_EQ(again.GameServerUrl(), gameUrl);
        again.Stop();
    }
    // Another program took the backend's port: a free one instead, kept for the next start.
    Squatter squatter(PortOf(backendUrl));
    ASSERT_TRUE(squatter.bound);
    std::string moved;
    {
        CasinoServices third(options);
        ASSERT_TRUE(third.Start());
        moved = third.BackendUrl();
        EXPECT_NE(moved, backendUrl);
        EXPECT_EQ(third.GameServerUrl(), gameUrl);
        third.Stop();
    }
    {
        CasinoServices fourth(options);
        ASSERT_TRUE(fourth.Start());
        EXPECT_EQ(fourth.BackendUrl(), moved);
        fourth.Stop();
    }
    // Without the option (the stand-alone program, the tests' own services): any free port.
    ServicesOptions plain = options;
    plain.keepPorts = false;
    plain.dataDir = dir + "/plain";
    CasinoServices other(plain);
    ASSERT_TRUE(other.Start());
    EXPECT_FALSE(std::filesystem::exists(plain.dataDir + "/ports"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace services
