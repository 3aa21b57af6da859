#pragma once
// Keeps credentials out of logged text. The values of the keys "token", "refreshToken",
// "longLiveToken", "sign" and "launchToken" (any letter case, at any depth, and as query values
// of an address: "?sign=***") are replaced by "***", and so is an address's password
// ("https://user:***@host/"). The scan
// is lexical, so it also works on a cut or otherwise broken JSON body, and on non-JSON text
// it changes nothing it does not recognise. A known token value is masked wherever it occurs.
#include <string>
#include <string_view>

namespace net {

std::string RedactCredentials(std::string_view text, std::string_view knownToken = {});

}  // namespace net
