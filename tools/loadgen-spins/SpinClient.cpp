/*
 * Plays one player over a WebSocket to a game server on the local machine. Opening connects,
 * upgrades with a signed launch query and waits for the server's first message; after that each
 * spin is one JSON message written and one answer read. Reads and writes start asynchronous
 * operations and run the object's own io context for a limited time, which turns them into
 * blocking calls with a timeout. Failures come back as false or an empty value, with the reason
 * kept in lastError.
 */
#include "SpinClient.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <ctime>

#include "LoadCommands.h"
#include "services/common/LaunchSigner.h"

namespace loadgen {
namespace {

namespace beast = boost::beast;
constexpr std::chrono::seconds kWait{10};

// Escapes the three base64 characters that have a meaning in a URL, so a+b/c= becomes
// a%2Bb%2Fc%3D. Left alone, a plus sign could be read as a space. Other characters pass through
// unchanged.
std::string Encode(const std::string& value) {
    std::string out;
    for (char c : value) {
        if (c == '+') out += "%2B";
        else if (c == '/') out += "%2F";
        else if (c == '=') out += "%3D";
        else out += c;
    }
    return out;
}

}  // namespace

SpinClient::SpinClient(int port, std::string userId, std::string secret, std::string nonce)
    : nonce(std::move(nonce)), ws(io), port(port), userId(std::move(userId)), secret(std::move(secret)) {}

bool SpinClient::Open(bool deflate) {
    if (deflate) {
        // Compression is negotiated in the upgrade request, so the option has to be set before the
        // handshake. Ten window bits mean a 1 KiB window.
        beast::websocket::permessage_deflate offer;
        offer.client_enable = true;
        offer.client_max_window_bits = 10;
        offer.memLevel = 4;
        ws.set_option(offer);
    }
    boost::asio::ip::tcp::endpoint endpoint(boost::asio::ip::make_address("127.0.0.1"),
                                            static_cast<unsigned short>(port));
    beast::error_code ec;
    beast::get_lowest_layer(ws).socket().connect(endpoint, ec);
    if (ec) {
        lastError = "connect: " + ec.message();
        return false;
    }
    // Small frames leave at once instead of being held back to be merged, which would distort the
    // measured latency.
    beast::get_lowest_layer(ws).socket().set_option(boost::asio::ip::tcp::no_delay(true), ec);
    std::string time = std::to_string(std::time(nullptr));
    // The time that is signed must be the same string sent as requestTime. The nonce goes into the
    // signature but is not itself part of the query.
    std::string target = "/ws?userId=" + userId + "&sign=" + Encode(services::SignLaunch(secret, userId, time, nonce)) +
                         "&requestTime=" + time;
    ws.handshake("127.0.0.1:" + std::to_string(port), target, ec);
    if (ec) {
        lastError = "upgrade: " + ec.message();
        return false;
    }
    ws.text(true);
    // Consuming the first message here means that the first Spin reads its own answer and not this
    // one.
    return Read(kWait).has_value();
}

bool SpinClient::Spin(int bet, Ack& ack) {
    // What the client sends, in its order: event, user, bet.
    if (!Write(nlohmann::ordered_json{{"event", "spin"}, {"userId", userId}, {"bet", bet}}.dump(), kWait)) return false;
    std::optional<std::string> reply = Read(kWait);
    if (!reply) return false;
    // Parsing without exceptions turns malformed text into a discarded value. Such an answer, or
    // one lacking either field, fails the spin and leaves its first 200 characters as the error.
    nlohmann::json result = nlohmann::json::parse(*reply, nullptr, false);
    if (result.is_discarded() || !result.contains("unique") || !result.contains("userData")) {
        lastError = "answer: " + reply->substr(0, 200);
        return false;
    }
    ack.userId = userId;
    ack.spinId = result["unique"].get<long long>();
    // Rounded, because the amount arrives as a floating-point number: 19.99 times 100 falls just
    // below 1999, and truncation would give 1998.
    ack.balanceCents = std::llround(result["userData"]["amount"].get<double>() * 100.0);
    return true;
}

long long SpinClient::BytesReceived() {
    return TcpBytesReceived(beast::get_lowest_layer(ws).socket().native_handle());
}

bool SpinClient::SendOnly(const std::string& text, std::chrono::milliseconds wait) { return Write(text, wait); }

bool SpinClient::Write(const std::string& text, std::chrono::milliseconds wait) {
    std::optional<beast::error_code> result;
    ws.async_write(boost::asio::buffer(text), [&](beast::error_code ec, std::size_t) { result = ec; });
    // A context that has run out of work stays stopped, and run_for would return at once without
    // this restart.
    io.restart();
    io.run_for(wait);
    if (!result) {
        lastError = "write: no progress";
        return false;
    }
    if (*result) lastError = "write: " + result->message();
    return !*result;
}

std::optional<std::string> SpinClient::Read(std::chrono::milliseconds wait) {
    beast::flat_buffer buffer;
    std::optional<beast::error_code> result;
    ws.async_read(buffer, [&](beast::error_code ec, std::size_t) { result = ec; });
    io.restart();
    io.run_for(wait);
    // Still empty means the handler has not run within the wait, as opposed to having run with an
    // error.
    if (!result) {
        lastError = "read: no answer in time";
        // The pending read refers to the local buffer and result, so it is cancelled and the
        // context run until its handler has finished before this function returns.
        beast::get_lowest_layer(ws).cancel();
        io.restart();
        io.run();
        return std::nullopt;
    }
    if (*result) {
        lastError = "read: " + result->message();
        return std::nullopt;
    }
    return beast::buffers_to_string(buffer.data());
}

}  // namespace loadgen
