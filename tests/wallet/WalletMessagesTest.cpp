// What a refusal tells the player: the backend's errorCode first, then the HTTP status, then
// the panel's own generic text.
#include <gtest/gtest.h>

#include "app/ui/WalletTexts.h"
#include "app/wallet/WalletMessages.h"

namespace {

TEST(WalletMessages, RefusalsSayWhatHappened) {
    struct Case {
        const char* errorCode;
        long status;
        const char* told;
    };
    const char* generic = WalletTexts::WithdrawalFailed;
    const Case cases[] = {
        {"INSUFFICIENT_BALANCE", 400, WalletTexts::InsufficientBalance},
        {"TEXT_TOO_LONG", 400, WalletTexts::NameTooLong},
        {"UNAUTHORIZED", 401, WalletTexts::SessionExpired},
        {"", 401, WalletTexts::SessionExpired},
        {"DUPLICATE_DEPOSIT", 409, WalletTexts::AlreadyReported},
        {"INVALID_TRANSACTION_CODE", 400, WalletTexts::SixDigitsRequired},
        {"", 0, WalletTexts::NoConnection},
        {"SOMETHING_NEW", 400, generic},
        {"", 404, generic},
    };
    for (const Case& c : cases) EXPECT_STREQ(WalletMessages::ForRefusal(c.errorCode, c.status, generic), c.told) << c.errorCode << " " << c.status;
}

}  // namespace
