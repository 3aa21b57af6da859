#pragma once
// Admission of a game connection: the upgrade request's target must be "/ws" with the
// signed launch values "userId", "sign" and "requestTime" in its query.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace services {

struct LaunchTarget {
    std::string path;
    std::map<std::string, std::string> query;  // percent-decoded; the first of repeated keys
};

struct LaunchVerdict {
    bool accepted = false;
    std::string userId;
    std::string nonce;   // of the signature: the connection must still claim it (LaunchNonces)
    std::string reason;  // why it was refused; never holds the signature
};

class LaunchCheck {
public:
    // "+" stays "+": the client puts the base64 signature into the query unescaped.
    static LaunchTarget ParseTarget(std::string_view target);
    static std::string PercentDecode(std::string_view text);

    // Signature over (userId, requestTime, nonce) and its age: at most maxAgeSeconds old and
    // no more than a minute ahead of nowSeconds. Accepted, the nonce is named for the claim
    // that admits one connection with it.
    static LaunchVerdict Verify(const LaunchTarget& target, std::string_view secret, long long nowSeconds,
                                long long maxAgeSeconds);
};

}  // namespace services
