#pragma once
// Which log lines a backend call writes. Each calling screen has its own fixed wording;
// the presets below are those wordings, named after the call.
#include <string_view>

namespace net {

struct ApiLogStyle {
    enum class Request {
        None,
        Get,          // "Sending request to: " + URL
        Post,         // "Sending POST request to: " + URL
        PostWithBody  // the POST line, then "Request Body: " + JSON
    };
    enum class Answer {
        RawResponse,     // "Raw Response: " + body, before the success test
        BodyAfterRead,   // the body alone, logged by the screen once it has read the answer
        LaunchSucceeded  // "✅ LaunchGame request succeeded." and "Response: " + body, on success only
    };

    Request request = Request::Get;
    Answer answer = Answer::RawResponse;
    std::string_view failurePrefix;  // + transport error; empty writes no such line
    bool logStatus = true;           // "Status Code: " + status
    std::string_view parsePrefix = "Failed to parse response: ";
};

namespace ApiLogStyles {

using R = ApiLogStyle::Request;
using A = ApiLogStyle::Answer;

inline constexpr ApiLogStyle Registration{R::Post, A::RawResponse, "Account generation failed: "};
inline constexpr ApiLogStyle ProfileFetch{R::Get, A::RawResponse, "Account generate failed: "};
inline constexpr ApiLogStyle InfosFetch = ProfileFetch;
inline constexpr ApiLogStyle ProviderList{R::Get, A::RawResponse, ""};
inline constexpr ApiLogStyle ProviderButtons = ProfileFetch;
inline constexpr ApiLogStyle GamePage{R::Get, A::BodyAfterRead, "Request failed: ", false, "Parsing error: "};
inline constexpr ApiLogStyle OutsideGameLaunch{R::None, A::LaunchSucceeded, "❌ Request failed: ", false,
                                               "❌ Failed to process response: "};
inline constexpr ApiLogStyle SignedSlotLaunch{R::PostWithBody, A::RawResponse, "Account generate failed: "};
inline constexpr ApiLogStyle ReceivingAccounts = ProfileFetch;
inline constexpr ApiLogStyle Transactions = ProfileFetch;
inline constexpr ApiLogStyle SpinHistory{R::Get, A::BodyAfterRead, "Spin history failed: "};
inline constexpr ApiLogStyle Deposit{R::PostWithBody, A::RawResponse, "Request failed: "};
inline constexpr ApiLogStyle Withdrawal = Deposit;

}  // namespace ApiLogStyles
}  // namespace net
