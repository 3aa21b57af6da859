// The game server's WebSocket address, from settings or the command line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "net/ws/WsUrl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto url = net::WsUrl::Parse(text);
    if (!url) return 0;
    FUZZ_CHECK(!url->host.empty() && !url->port.empty());
    FUZZ_CHECK(!url->target.empty() && url->target[0] == '/');
    for (unsigned char c : url->target) FUZZ_CHECK(c > 0x20 && c != 0x7f);
    (void)url->HostIsIp();
    (void)url->HostHeader();
    // The query carries the signature: the loggable form never shows it.
    FUZZ_CHECK(url->Describe().find('?') == std::string::npos);
    return 0;
}
