/*
 * Exercises ServiceDb on a real SQLite file: its journal settings, log size, rollback, read-only
 * reader connections and failure to open. Each test gets a fresh directory from the fixture and
 * opens its own ServiceDb there, so no rows carry over. Writes go through the shared connection,
 * with its mutex held for the rest of the scope, while leases from the reader pool see only
 * committed rows. Each lock is declared after its ServiceDb and so is released before the mutex's
 * owner is destroyed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "BackendTestUtil.h"
#include "services/common/ServiceDb.h"
#include "services/common/SqlStatement.h"

namespace services {
namespace {

class ServiceDbTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testing::FreshDir("db"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Path() const { return dir + "/casino.db"; }

    static std::int64_t Users(ServiceDb& db) {
        SqlStatement count(db.Handle(), "SELECT COUNT(*) FROM users");
        count.Step();
        return count.Int64(0);
    }
    static void InsertUser(ServiceDb& db, const std::string& id) {
        // Values go in by column position. The second column is the same for every user, while the
        // third is built from the id, so inserting one id twice repeats both.
        SqlStatement insert(db.Handle(), "INSERT INTO users VALUES(?, 'name', ?, 100)");
        insert.Bind(1, id).Bind(2, "hash-" + id).Run();
    }

    std::string dir;
};

TEST_F(ServiceDbTest, OpensInWalWithFullSync) {
    ServiceDb db(Path());
    SqlStatement mode(db.Handle(), "PRAGMA journal_mode");
    ASSERT_TRUE(mode.Step());
    EXPECT_EQ(mode.Text(0), "wal");
    SqlStatement sync(db.Handle(), "PRAGMA synchronous");
    ASSERT_TRUE(sync.Step());
    EXPECT_EQ(sync.Int64(0), 2);  // FULL
}

// The log is folded at a larger size only for large commits: small ones would keep extending
// its file (a slower sync for each) and gain nothing.
TEST_F(ServiceDbTest, SmallCommitsKeepTheLogSmall) {
    ServiceDb db(Path());
    std::lock_guard lock(db.Mutex());
    for (int i = 0; i < 3000; ++i) {
        ServiceDb::Transaction tx(db);
        InsertUser(db, "U" + std::to_string(i));
        tx.Commit();
    }
    // Measured while db is still open, because SQLite normally deletes the log when the last
    // connection closes. The bound is 8 MiB; at a page size of 4096 bytes, 3000 commits of at
    // least one page each would append over 12 MB if the log were never reused.
    EXPECT_LT(std::filesystem::file_size(Path() + "-wal"), 8u << 20);
}

TEST_F(ServiceDbTest, TransactionRollsBackUnlessCommitted) {
    {
        ServiceDb db(Path());
        std::lock_guard lock(db.Mutex());
        {
            ServiceDb::Transaction tx(db);
            InsertUser(db, "U1");
        }
        EXPECT_EQ(Users(db), 0);
        try {
            ServiceDb::Transaction tx(db);
            InsertUser(db, "U2");
            // The throw unwinds tx before the handler runs, so the rollback is done by the time
            // the rows are counted.
            InsertUser(db, "U2");  // primary key clash: the first insert must go too
            tx.Commit();
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(Users(db), 0);
        ServiceDb::Transaction tx(db);
        InsertUser(db, "U3");
        tx.Commit();
    }
    // The first connection is closed by now, so the count of 1 comes from what reached the file:
    // U3 alone.
    ServiceDb reopened(Path());
    EXPECT_EQ(Users(reopened), 1);
}

TEST_F(ServiceDbTest, ReadersSeeWhatIsCommittedWhileTheSharedConnectionIsBusy) {
    ServiceDb db(Path());
    std::lock_guard lock(db.Mutex());
    // No Transaction is open yet, so this insert commits by itself and is the one row the first
    // reader counts.
    InsertUser(db, "U1");
    // The shared connection held and mid-transaction: a reader neither waits for it nor sees
    // what it has not committed.
    ServiceDb::Transaction tx(db);
    InsertUser(db, "U2");
    {
        ReaderPool::Lease reader = db.Readers().Take();
        SqlStatement count(reader.Statements(), "SELECT COUNT(*) FROM users");
        ASSERT_TRUE(count.Step());
        EXPECT_EQ(count.Int64(0), 1);
        EXPECT_THROW(SqlStatement(reader.Statements(), "DELETE FROM users").Run(), std::runtime_error)
            << "readers are read-only";
    }
    tx.Commit();
    // A new lease taken after the commit; the first one ended with its block, so no earlier read
    // can hold back the view.
    ReaderPool::Lease reader = db.Readers().Take();
    SqlStatement count(reader.Statements(), "SELECT COUNT(*) FROM users");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.Int64(0), 2);
}

TEST_F(ServiceDbTest, UnopenablePathThrows) {
    // SQLite creates a missing database file but not its parent directories.
    EXPECT_THROW(ServiceDb(dir + "/missing/dir/casino.db"), std::runtime_error);
}

}  // namespace
}  // namespace services
