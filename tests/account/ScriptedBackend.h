#pragma once
// The login tests' canned backend and the records it answers with.
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "support/CannedBackend.h"

// The scripted backend of the login tests is the support library's canned backend.
using CannedReply = support::Canned;
using ScriptedBackend = support::CannedBackend;
using support::Envelope;

// The login's two requests, as the scripted backend is set up for them.
inline const std::string kRegister = "/api/v1/user/auth/register";
inline const std::string kProfile = "/api/v1/user/auth/me";

inline std::string ProfileData(const std::string& amount) {
    return R"({"id":"U1","username":"player1","amount":)" + amount +
           R"(,"phoneNumber":null,"status":"ACTIVE","role":"USER","totalBetAmount":0,"totalPrizeAmount":0,"longLiveToken":"LLT-SECRET"})";
}
inline std::string VersionData(bool forceUpdate, const std::string& title = "Please update",
                               const std::string& link = "https://casino.example/new") {
    return std::string(R"({"version":2,"createdAt":"2024-01-01T00:00:00Z","updatedAt":"2024-01-01T00:00:00Z",)") +
           R"("createdBy":null,"updatedBy":"admin","id":1,"title":")" + title + R"(","description":")" + link +
           R"(","versionCode":"2","versionName":"2.0","forceUpdate":)" + (forceUpdate ? "true" : "false") + "}";
}
