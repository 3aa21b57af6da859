#pragma once
// The mobile-payment services the wallet offers, one row each: a new service is one row here
// plus its logo. The row's position is also the position of its receiving account in the
// backend's payment-method answer and of its entry in the bank card's drop-down (stored as
// "PaymentMethodKey").
#include <array>
#include <cstddef>

struct PaymentMethod {
    const char* shownName;   // on the deposit panel, before "fill in"
    const char* listName;    // in the bank card's drop-down
    const char* logo;        // art name (tools/artgen)
    int backendId;           // paymentMethodDetailId of a deposit, paymentMethodId of a withdrawal
    const char* chooseOperation;  // the deposit panel's button: DepoPanel.<this>
};

inline constexpr std::array<PaymentMethod, 2> kPaymentMethods{{
    {"Kpay", "KPay", "logo_kpay", 1, "ChooseKpay"},
    {"Wave", "Wave", "logo_wave", 2, "ChooseWave"},
}};

// The row of a stored drop-down index; the first for one the table no longer has.
inline const PaymentMethod& PaymentMethodAt(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= kPaymentMethods.size()) return kPaymentMethods[0];
    return kPaymentMethods[static_cast<std::size_t>(index)];
}
