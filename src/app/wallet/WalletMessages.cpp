#include "app/wallet/WalletMessages.h"

#include "app/ui/WalletTexts.h"

namespace WalletMessages {
namespace {

struct Known {
    std::string_view errorCode;
    const char* message;
};

constexpr Known known[] = {
    {"INSUFFICIENT_BALANCE", WalletTexts::InsufficientBalance},
    {"TEXT_TOO_LONG", WalletTexts::NameTooLong},
    {"UNAUTHORIZED", WalletTexts::SessionExpired},
    {"DUPLICATE_DEPOSIT", WalletTexts::AlreadyReported},
    {"INVALID_TRANSACTION_CODE", WalletTexts::SixDigitsRequired},
};

}  // namespace

const char* ForRefusal(std::string_view errorCode, long status, const char* generic) {
    for (const Known& k : known)
        if (k.errorCode == errorCode) return k.message;
    if (status == 401) return WalletTexts::SessionExpired;
    if (status == 0) return WalletTexts::NoConnection;
    return generic;
}

}  // namespace WalletMessages
