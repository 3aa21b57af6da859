#pragma once
// What the login overlay reads from the backend's answers. Each Read fails with a reason
// when the body is not the expected JSON or has no `data`; members that the answer leaves
// out stay unset, and the infos answer tells whether its contact list and version setting
// were there at all (the overlay fails on them only when it reaches them).
#include <optional>
#include <string>
#include <vector>

struct ProfileAnswer {
    std::string id;
    std::string username;
    double amount = 0;
};

struct ContactAnswer {
    std::string name;
    std::string content;
};

struct VersionAnswer {
    std::string title;
    std::string description;
    bool forceUpdate = false;
};

struct InfosAnswer {
    std::string announcement;
    std::optional<std::vector<ContactAnswer>> contacts;
    std::optional<VersionAnswer> versionSetting;
};

class LoginAnswers {
public:
    static bool ReadRegistration(const std::string& body, std::string& token, std::string& reason);
    static bool ReadProfile(const std::string& body, ProfileAnswer& out, std::string& reason);
    static bool ReadInfos(const std::string& body, InfosAnswer& out, std::string& reason);
};
