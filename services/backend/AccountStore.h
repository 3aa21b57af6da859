#pragma once
// Anonymous accounts: registration hands out a token once; afterwards an account is found by
// the token's hash, never by the token itself.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace services {

class ServiceDb;
class AccountCache;

struct Account {
    std::string id;
    std::string username;
    std::int64_t balanceCents = 0;
};

struct NewAccount {
    Account account;
    std::string token;  // handed to the caller once, never stored
};

class AccountStore {
public:
    AccountStore(ServiceDb& db, std::int64_t demoBalanceCents);
    ~AccountStore();

    NewAccount Register();
    std::optional<Account> FindByToken(std::string_view token);
    std::optional<Account> Find(std::string_view userId);
    // Dev control; false for an unknown user.
    bool SetBalance(std::string_view userId, std::int64_t cents);

private:
    std::optional<Account> FindWhere(const char* sql, std::string_view value);

    ServiceDb& db;
    std::int64_t demoBalanceCents;
    std::unique_ptr<AccountCache> byToken;
};

}  // namespace services
