/*
 * Books deposits and withdrawals as rows of one transactions table and reads them back as JSON. A
 * deposit is only recorded, with a due time that the settler works from; a withdrawal takes the
 * money from the user's balance in the same step that checks it. Both run on the shared write
 * connection and take no lock themselves, because the caller already holds the mutex and an open
 * transaction, and a thrown ApiError leaves it to that caller to undo partial work. The history is
 * read apart from them, on a leased reader connection.
 */
#include "services/backend/Wallet.h"

#include <limits>

#include <cmath>

#include "services/backend/ApiError.h"
#include "services/backend/Catalogue.h"
#include "services/backend/DepositSettler.h"
#include "services/backend/Envelope.h"
#include "services/backend/RequestFields.h"
#include "services/backend/TimeText.h"
#include "services/common/ServiceDb.h"
#include "services/common/SqlStatement.h"

namespace services {
namespace {

using Json = nlohmann::ordered_json;

// Run at each construction, so every statement must tolerate an existing database: tables and
// indexes are created only if absent, and the two seeded methods are left as they are once their
// ids exist. Amounts are stored positive for both directions, the transaction_type giving the
// sign. settle_at_ms stays null except on deposits.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS payment_methods("
    " id INTEGER PRIMARY KEY, payment_name TEXT NOT NULL, img_url TEXT NOT NULL,"
    " payment_number TEXT NOT NULL, payment_admin_name TEXT NOT NULL, payment_type TEXT NOT NULL,"
    " status TEXT NOT NULL);"
    "INSERT INTO payment_methods VALUES"
    " (1, 'KPay', '', '09777123456', 'Daw Aye Aye', 'KPAY', 'ACTIVE'),"
    " (2, 'Wave', '', '09888123456', 'U Kyaw Kyaw', 'WAVE', 'ACTIVE') ON CONFLICT(id) DO NOTHING;"
    "CREATE TABLE IF NOT EXISTS transactions("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT NOT NULL REFERENCES users(id),"
    " transaction_type TEXT NOT NULL, amount_cents INTEGER NOT NULL CHECK(amount_cents > 0),"
    " payment_method_id INTEGER NOT NULL REFERENCES payment_methods(id),"
    " account_name TEXT NOT NULL, account_number TEXT NOT NULL, transaction_code TEXT NOT NULL,"
    " status TEXT NOT NULL, created_ms INTEGER NOT NULL, updated_ms INTEGER NOT NULL,"
    " settle_at_ms INTEGER);"
    "CREATE INDEX IF NOT EXISTS transactions_by_user ON transactions(user_id, created_ms);"
    // The history's key: a player's rows by id.
    "CREATE INDEX IF NOT EXISTS transactions_by_user_id ON transactions(user_id, id);"
    "CREATE INDEX IF NOT EXISTS transactions_pending ON transactions(status, settle_at_ms);";

// RecordOf reads these columns by position, so a change to their order or number has to be made in
// both places. Callers append their own WHERE clause.
constexpr const char* kRecordSelect =
    "SELECT t.id, t.user_id, u.username, t.amount_cents, m.payment_name, m.payment_number,"
    " m.payment_admin_name, t.status, t.transaction_type, t.transaction_code, t.account_name,"
    " t.account_number, t.created_ms, t.updated_ms"
    " FROM transactions t JOIN users u ON u.id = t.user_id"
    " JOIN payment_methods m ON m.id = t.payment_method_id";

// A repeated report of the same payment (a second press, a retry) within this window is
// refused, so one payment is never credited twice.
constexpr std::int64_t kDuplicateWindowMs = 10 * 60 * 1000;

// Expects a statement built on kRecordSelect that is standing on a row. The username in column 2
// is used twice, as the owner and as createdBy.
Json RecordOf(const SqlStatement& row) {
    return {{"id", row.Int64(0)},
            {"userId", row.Text(1)},
            {"username", row.Text(2)},
            {"phoneNumber", ""},
            {"amount", Envelope::Money(row.Int64(3))},
            {"paymentName", row.Text(4)},
            {"paymentNumber", row.Text(5)},
            {"paymentAdminName", row.Text(6)},
            {"status", row.Text(7)},
            {"transactionType", row.Text(8)},
            {"transactionCode", row.Text(9)},
            {"accountName", row.Text(10)},
            {"accountNumber", row.Text(11)},
            {"createdAt", TimeText::Iso(row.Int64(12))},
            {"updatedAt", TimeText::Iso(row.Int64(13))},
            {"createdBy", row.Text(2)},
            {"updatedBy", "system"}};
}

}  // namespace

// The delay is held in whole milliseconds: 1.5 seconds becomes 1500, and a negative setting
// becomes 0, which makes a deposit due at the moment it is reported.
Wallet::Wallet(ServiceDb& db, DepositSettler& settler, double depositDelaySeconds)
    : db(db), settler(settler), depositDelayMs(std::llround(std::max(0.0, depositDelaySeconds) * 1000.0)) {
    std::lock_guard lock(db.Mutex());
    db.Exec(kSchema);
}

Json Wallet::PaymentMethods() {
    std::lock_guard lock(db.Mutex());
    SqlStatement select(db.Handle(),
                        "SELECT id, payment_name, img_url, payment_number, payment_admin_name,"
                        " payment_type, status FROM payment_methods ORDER BY id");
    Json list = Json::array();
    while (select.Step()) {
        list.push_back({{"id", select.Int64(0)},
                        {"paymentName", select.Text(1)},
                        {"imgUrl", select.Text(2)},
                        {"paymentNumber", select.Text(3)},
                        {"paymentAdminName", select.Text(4)},
                        {"paymentType", select.Text(5)},
                        {"status", select.Text(6)}});
    }
    return list;
}

// The checks run before anything is written, and the repeat check sits in the same transaction as
// the insert, so no other report can come between the two. One clock reading serves the duplicate
// window, the creation time and the due time.
Json Wallet::Deposit(const Account& account, const nlohmann::json& body) {
    std::int64_t amount = RequestFields::PositiveInt(body, "amount");
    std::int64_t methodId = RequestFields::Integer(body, "paymentMethodDetailId");
    RequireTransactionCode(body);
    std::int64_t now = TimeText::NowMs();
    RequirePaymentMethod(methodId);
    RefuseRepeatedReport(account, body, now);
    // Requests carry whole currency units and the table holds cents: 5000 is stored as 500000.
    // PositiveInt caps the amount at 2147483647, so the product fits easily in 64 bits.
    std::int64_t id = Insert(account, "DEPOSIT", body, amount * 100, methodId, "PENDING", now);
    // Insert serves withdrawals too and leaves the due time null, so the deposit sets its own
    // afterwards, within the same transaction.
    SqlStatement due(db.Handle(), "UPDATE transactions SET settle_at_ms = ? WHERE id = ?");
    due.Bind(1, now + depositDelayMs).Bind(2, id).Run();
    return Record(id);
}

Json Wallet::Withdraw(const Account& account, const nlohmann::json& body) {
    std::int64_t amount = RequestFields::PositiveInt(body, "amount");
    std::int64_t methodId = RequestFields::Integer(body, "paymentMethodId");
    std::int64_t cents = amount * 100;
    RequirePaymentMethod(methodId);
    // Check and debit in one statement so a concurrent spin cannot slip in between.
    SqlStatement debit(db.Handle(),
                       "UPDATE users SET balance_cents = balance_cents - ?1 WHERE id = ?2 AND balance_cents >= ?1");
    // No changed row means the balance was too small. With 5000 cents, withdrawing 50 changes one
    // row and leaves 0, while 51 needs 5100 and changes none.
    if (debit.Bind(1, cents).Bind(2, account.id).Run() != 1) {
        throw ApiError(400, "INSUFFICIENT_BALANCE", "Insufficient balance");
    }
    // Insert can still throw after the debit, for instance on an account name that is too long, so
    // debit and record must stay in one transaction or the money would go without a trace.
    std::int64_t id = Insert(account, "WITHDRAW", body, cents, methodId, "SUCCESS", TimeText::NowMs());
    return Record(id);
}

void Wallet::DepositBooked() { settler.Notify(); }

Json Wallet::Transactions(const Account& account, const HistoryPage& page) {
    ReaderPool::Lease reader = db.Readers().Take();
    // One row more than the page: whether another page follows, without counting.
    SqlStatement select(reader.Statements(), std::string(kRecordSelect) +
                                                 " WHERE t.user_id = ?1 AND t.id < ?2 ORDER BY t.id DESC LIMIT ?3");
    // Without a key the largest 64-bit id stands in, so one query serves the first page and the
    // later ones.
    select.Bind(1, account.id)
        .Bind(2, page.before.value_or(std::numeric_limits<std::int64_t>::max()))
        .Bind(3, page.size + 1);
    Json content = Json::array();
    Json nextBefore = nullptr;
    while (select.Step()) {
        // Reached only when the extra row exists. With size 2 and ids 9, 7, 4, the page holds 9
        // and 7, row 4 stops the loop and nextBefore is 7; the next request asks for ids below 7
        // and starts at 4. With just two rows the loop ends by itself and nextBefore stays null.
        if (static_cast<std::int64_t>(content.size()) == page.size) {
            nextBefore = content.back()["id"];
            break;
        }
        content.push_back(RecordOf(select));
    }
    return {{"content", std::move(content)}, {"size", page.size}, {"nextBefore", std::move(nextBefore)}};
}

// The last six digits of the payment's transaction number: what tells one payment from another.
void Wallet::RequireTransactionCode(const nlohmann::json& body) {
    // A missing code is refused below with the same error as a malformed one, but a JSON number
    // such as 123456 already fails in String. Keeping it as text preserves leading zeros, as in
    // "001234".
    std::string code = body.contains("transactionCode") ? RequestFields::String(body, "transactionCode") : "";
    bool sixDigits = code.size() == 6 && code.find_first_not_of("0123456789") == std::string::npos;
    if (!sixDigits) {
        throw ApiError(400, "INVALID_TRANSACTION_CODE", "The transaction code must be the last six digits of the payment");
    }
}

void Wallet::RefuseRepeatedReport(const Account& account, const nlohmann::json& body, std::int64_t nowMs) {
    // Two reports of one payment reaching two instances at once: the account's row is held
    // until this transaction ends, so the later one sees the earlier (SQLite's write
    // transaction already keeps them apart).
    if (db.Dialect() == SqlDialect::Postgres) {
        SqlStatement(db.Handle(), "SELECT 1 FROM users WHERE id = ? FOR UPDATE").Bind(1, account.id).Run();
    }
    // An absent field becomes empty text, just as Insert stores it, so two reports that both lack
    // an account number still match each other.
    auto text = [&body](const char* key) { return body.contains(key) ? RequestFields::String(body, key) : std::string(); };
    SqlStatement seen(db.Handle(),
                      "SELECT 1 FROM transactions WHERE user_id = ? AND transaction_type = 'DEPOSIT'"
                      " AND transaction_code = ? AND account_number = ? AND created_ms >= ?");
    // The edge belongs to the window: a repeat exactly 600000 ms after the first is refused, one
    // at 600001 ms is accepted. The status is not compared, so a deposit that has already left
    // PENDING still blocks its repeat.
    seen.Bind(1, account.id).Bind(2, text("transactionCode")).Bind(3, text("accountNumber")).Bind(4, nowMs - kDuplicateWindowMs);
    if (seen.Step()) {
        throw ApiError(409, "DUPLICATE_DEPOSIT", "This deposit was already reported");
    }
}

// Checked ahead of the insert so that an unknown id gives the client a clear 400 instead of a
// foreign key error from the database.
void Wallet::RequirePaymentMethod(std::int64_t id) {
    SqlStatement select(db.Handle(), "SELECT 1 FROM payment_methods WHERE id = ?");
    if (!select.Bind(1, id).Step()) {
        throw ApiError(400, "UNKNOWN_PAYMENT_METHOD", "Unknown payment method");
    }
}

// Shared by both directions; the caller picks type and status. The optional text fields are
// validated here, while binding, so an ApiError can come from this method before its row is
// written.
std::int64_t Wallet::Insert(const Account& account, const char* type, const nlohmann::json& body,
                            std::int64_t cents, std::int64_t methodId, const char* status, std::int64_t nowMs) {
    auto text = [&body](const char* key) { return body.contains(key) ? RequestFields::String(body, key) : std::string(); };
    SqlStatement insert(db.Handle(),
                        "INSERT INTO transactions(user_id, transaction_type, amount_cents, payment_method_id,"
                        " account_name, account_number, transaction_code, status, created_ms, updated_ms)"
                        " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id");
    insert.Bind(1, account.id)
        .Bind(2, type)
        .Bind(3, cents)
        .Bind(4, methodId)
        .Bind(5, text("accountName"))
        .Bind(6, text("accountNumber"))
        .Bind(7, text("transactionCode"))
        .Bind(8, status)
        .Bind(9, nowMs)
        .Bind(10, nowMs);
    insert.Step();
    // RETURNING hands back the new id as a result row, which has to be read before the statement
    // is run on.
    std::int64_t id = insert.Int64(0);
    insert.Run();
    return id;
}

// Reads on the write connection, since the row is not committed yet and a reader connection would
// not see it. The id must be one that Insert just returned, as the result of Step is not checked.
Json Wallet::Record(std::int64_t id) {
    SqlStatement select(db.Handle(), std::string(kRecordSelect) + " WHERE t.id = ?");
    select.Bind(1, id).Step();
    return RecordOf(select);
}

}  // namespace services
