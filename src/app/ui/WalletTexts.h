#pragma once
// The wallet's fixed Burmese texts (Unicode). Screens show them through
// BurmeseText::DisplayForm, never as they stand here.
namespace WalletTexts {

// Deposit.
inline constexpr const char* Announce =
    "ကျေးဇူးပြ၍ငွေလွဲပြေစာမှာပါသောလုပ်ငန်းစဉ်နံပါတ်နောက်ဆုံးဂဏန်း 6 လုံးကိုကိုပေးပိုပြီးပါကသင်၏ငွေများကိုအကောင့်ထဲအလိုအလျောက်ထည့်ပေးပါလိမ့်မည်။(စာရင်းများကိုထပ်ခါထပ်ခါမတင်ရန်အသိပေးအပ်ပါသည်)";
inline constexpr const char* FillIn = "ဖြည့်ပါ";
inline constexpr const char* ConnectionFailed = "အင်တာနတ်မအောင်မြင်ပါ";
inline constexpr const char* DepositSucceeded = "ငွေသွင်းအောင်မြင်ပါသည်";
inline constexpr const char* DepositFailed =
    "ငွေသွင်းမအောင်မြင်ပါ သိုမဟုတ် ငွေသွင်းထားသဖြင့်ခေတစောင့်ဆိုင်းပေးပါ";

// Withdrawal.
inline constexpr const char* TypeTheAmount = "ပိုက်ဆံရိုက်ထည့်ပါ";
inline constexpr const char* BelowMinimum = "ထုတ်ငွေသည် 1000 ထက်နည်းမရပါ";
inline constexpr const char* TypeThePhone = "ဖုန်းနံပါတ်ရိုက်ထည့်ပါ";
inline constexpr const char* TypeTheAccount = "ငွေထုတ်သူအကောင့်ရိုက်ထည့်ပါ";
inline constexpr const char* WithdrawalFailed = "ငွေထုတ်မအောင်မြင်ပါ";
inline constexpr const char* WithdrawalSucceeded = "ငွေထုတ်ခြင်းအောင်မြင်ပါတယ်";
inline constexpr const char* BankCardError =
    "ကျေးဇူးပြု၍ ဘဏ်အကောင့်လူကြီးမင်း ဘဏ်အကောင့်ကိုမှန်ကန်စွာထည့်သွင်းပေးပါ";

// Withdrawal panel labels.
inline constexpr const char* Money = "ငွေ";
inline constexpr const char* Bank = "ဘဏ်";
inline constexpr const char* BindBankCard = "ဘတ်ကဒ်ချည်နှောင်";
inline constexpr const char* WithdrawalAmount = "ငွေထုတ်ပမာဏ";
inline constexpr const char* ToConfirm = "အတည်ပြုရန်";
inline constexpr const char* Name = "နာမည်";
inline constexpr const char* PhoneNumber = "ဖုန်းနံပါတ်";
inline constexpr const char* BankAccount = "ဘဏ်အကောင့်";
inline constexpr const char* Bind = "ချည်ပါ";

// Deposit panel labels.
inline constexpr const char* Deposit = "ငွေသွင်း";
inline constexpr const char* Withdrawl = "ငွေထုတ်";
inline constexpr const char* Copy = "ကူးယူပါ";
inline constexpr const char* HolderName = "ဘဏ်အသုံးပြုသူအမည်";
inline constexpr const char* CardNumber = "ဘဏ်ကဒ်နံပါတ်";
inline constexpr const char* SixDigits = "ငွေလွဲပြေစာရဲ့နောက်ဆုံးဂဏန်း 6 လုံးဖြည့်ပါ";
inline constexpr const char* PayerName = "ကျေးဇူးပြ၍ ငွေပေးချေသူ၏အမည်ကိုရိုက်ထည့်ပါ";
inline constexpr const char* DepositedAmount = "ငွေသွင်းသည့်ပမာဏ";
inline constexpr const char* Confirmed = "သေချာပါသည်";

// What happened to a money action, and why one was refused.
inline constexpr const char* Checking = "ရလဒ်ကို စစ်ဆေးနေပါသည်။ ခေတ္တစောင့်ဆိုင်းပေးပါ";
inline constexpr const char* DepositPending = "ငွေသွင်းစာရင်း လက်ခံရရှိပါပြီ။ စစ်ဆေးပြီးပါက ငွေဖြည့်ပေးပါမည်";
inline constexpr const char* DepositBelowMinimum = "ငွေသွင်းပမာဏသည် 3000 ထက်နည်းမရပါ";
inline constexpr const char* InsufficientBalance = "လက်ကျန်ငွေ မလုံလောက်ပါ";
inline constexpr const char* NameTooLong = "အမည် ရှည်လွန်းပါသည်";
inline constexpr const char* SessionExpired = "အကောင့်ဝင်ရောက်မှု သက်တမ်းကုန်သွားပါပြီ";
inline constexpr const char* NoConnection = "အင်တာနက် ချိတ်ဆက်မှု မရှိပါ";
inline constexpr const char* AlreadyReported = "ဤငွေသွင်းမှုကို တင်ပြီးဖြစ်ပါသည်";
inline constexpr const char* SixDigitsRequired = "ငွေလွှဲပြေစာ၏ နောက်ဆုံးဂဏန်း 6 လုံးကို ဖြည့်ပါ";

// Our own screen texts beyond the fixed ones above.
inline constexpr const char* Next = "နောက်တစ်ဆင့်";
inline constexpr const char* Copied = "ကူးယူပြီးပါပြီ";
inline constexpr const char* Transactions = "စာရင်းများ";

}  // namespace WalletTexts
