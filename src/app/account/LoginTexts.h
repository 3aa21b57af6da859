#pragma once
// What the lobby says when the account or its balance could not be loaded, in both languages
// (Burmese as Unicode, shown in the display form).
namespace LoginTexts {

struct Text {
    const char* burmese;
    const char* english;
};

enum class Kind { NoConnection, TokenRefused, NotRegistered, BadBalance };

constexpr Text For(Kind kind) {
    switch (kind) {
        case Kind::NoConnection:
            return {"အင်တာနက် ချိတ်ဆက်မှု မရှိပါ။ နောက်ဆုံးသိထားသော လက်ကျန်ငွေကို ပြထားပါသည်",
                    "No connection: the balance shown is the last one known"};
        case Kind::TokenRefused:
            return {"သင့်အကောင့်ကို ဆာဗာက လက်မခံပါ။ ထပ်မံကြိုးစားပါ", "The server did not accept your account. Please retry"};
        case Kind::NotRegistered:
            return {"အကောင့် ဖွင့်၍ မရသေးပါ။ ထပ်မံကြိုးစားပါ", "Your account could not be created yet. Please retry"};
        case Kind::BadBalance: break;
    }
    return {"ဆာဗာမှ လက်ကျန်ငွေ မှားယွင်းနေပါသည်", "Server error: the balance it sent is not valid"};
}

constexpr Text Retry() { return {"ထပ်ကြိုးစားရန်", "Retry"}; }

}  // namespace LoginTexts
