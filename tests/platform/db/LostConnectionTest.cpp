// The embedded backend losing its connection at a chosen call, and reads
// that run once more after the connection was re-opened.
#include "EmbeddedFixture.h"

#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/db/embedded/EmbeddedBackend.h"

#include "support/TestDatabase.h"

namespace {

using Plan = db::EmbeddedBackend::FaultPlan;

class LostConnectionTest : public EmbeddedFixture {
protected:
    void SetUp() override
    {
        EmbeddedFixture::SetUp();
        // Each test starts from a one-column table kayit: yaz adds a row to it and kayitSayisi
        // counts its rows.
        db::Query(*conn, QStringLiteral("CREATE TABLE kayit (ad TEXT)")).exec();
    }
    // A reference dynamic_cast throws std::bad_cast instead of returning null, so the fault
    // helpers work only while the fixture's connection runs on the embedded backend.
    db::EmbeddedBackend& backend() { return dynamic_cast<db::EmbeddedBackend&>(conn->backend()); }
    void plan(Plan::When when, int call, const QString& matching = QString())
    {
        // Arms one fault: when says whether the drop comes before or after the call reaches the
        // backend, call picks which call, counted from 1, and matching narrows that count by
        // statement text, as the INSERT and COMMIT filters below do.
        backend().injectFault({when, call, matching});
    }
    qint64 yaz(const QString& ad)
    {
        // The name goes through the :AD marker, so any text, quotes included, is stored unchanged.
        return db::Query(*conn, QStringLiteral("INSERT INTO kayit (ad) VALUES (:AD)")).bindText(QStringLiteral("AD"), ad).exec();
    }
    int kayitSayisi() { return q(QStringLiteral("SELECT COUNT(*) FROM kayit")).value(0, 0).toInt(); }

    // Runs f, answers the kind of db::Error it raised (General when none).
    template <typename F>
    static std::optional<db::Error::Kind> hata(F&& f)
    {
        try {
            f();
        } catch (const db::Error& e) {
            return e.kind();
        }
        // No exception gives an empty optional, which compares unequal to every Kind, so an
        // expected drop that never happens fails the EXPECT_EQ.
        return std::nullopt;
    }
};

TEST_F(LostConnectionTest, DropBeforeOrAfterTheCallDecidesWhetherItsWriteIsThere)
{
    const struct {
        Plan::When when;
        bool inTransaction;
        int expectedRows;
    } cases[] = {
        {Plan::When::BeforeCall, false, 1},  // only the first insert
        {Plan::When::AfterCall, false, 2},   // committed, answer lost
        {Plan::When::BeforeCall, true, 0},   // the open transaction is rolled back
        {Plan::When::AfterCall, true, 0},    // ran, but its transaction never committed
    };
    for (const auto& c : cases) {
        // Labels each case by the enum value times ten plus the transaction flag, so failures from
        // the four rows can be told apart.
        SCOPED_TRACE(int(c.when) * 10 + c.inTransaction);
        db::Query(*conn, QStringLiteral("DELETE FROM kayit")).exec();
        // The fault hits the second INSERT, so the insert of bir always reaches the backend first;
        // BeforeCall or AfterCall decides whether iki gets there too.
        plan(c.when, 2, QStringLiteral("INSERT"));
        const auto kind = hata([&] {
            // An optional lets one lambda serve both modes; when the drop throws, the transaction
            // is destroyed uncommitted during unwinding.
            std::optional<db::Transaction> t;
            if (c.inTransaction) t.emplace(*conn);
            yaz(QStringLiteral("bir"));
            yaz(QStringLiteral("iki"));
            if (t) t->commit();
        });
        ASSERT_EQ(kind, db::Error::Kind::ConnectionLost);
        EXPECT_TRUE(backend().faultFired());
        EXPECT_FALSE(conn->isOpen());
        // Until re-opened every call fails as lost; afterwards the plan is spent.
        EXPECT_EQ(hata([&] { kayitSayisi(); }), db::Error::Kind::ConnectionLost);
        conn->reopen();
        EXPECT_EQ(kayitSayisi(), c.expectedRows);
        // Succeeds because the fired fault is not armed again, giving expectedRows + 1, e.g. 3
        // after the AfterCall case outside a transaction.
        yaz(QStringLiteral("üç"));
        EXPECT_EQ(kayitSayisi(), c.expectedRows + 1);
    }
}

TEST_F(LostConnectionTest, DropAfterTheCommitKeepsTheTransactionsWork)
{
    // Only the commit's answer is lost: the COMMIT itself ran, so both inserts are there after the
    // reopen.
    plan(Plan::When::AfterCall, 1, QStringLiteral("COMMIT"));
    const auto kind = hata([&] {
        db::Transaction t(*conn);
        yaz(QStringLiteral("bir"));
        yaz(QStringLiteral("iki"));
        t.commit();
    });
    EXPECT_EQ(kind, db::Error::Kind::ConnectionLost);
    conn->reopen();
    EXPECT_EQ(kayitSayisi(), 2);
}

TEST_F(LostConnectionTest, MarkedReadsRunOnceMoreAfterTheReconnectOthersDoNot)
{
    yaz(QStringLiteral("bir"));
    int yeniden = 0;
    conn->setReconnect([&] {
        ++yeniden;
        conn->reopen();
        return true;
    });

    // A marked read: the caller never sees the drop.
    plan(Plan::When::BeforeCall, 1);
    // One row, bir: the retried SELECT saw the same data the lost first try would have.
    EXPECT_EQ(db::Query(*conn, QStringLiteral("SELECT ad FROM kayit")).setRetryAfterReconnect().open().rowCount(), 1);
    EXPECT_EQ(yeniden, 1);

    // Only once: a second drop on the retry reaches the caller.
    plan(Plan::When::BeforeCall, 1);
    // Captured so the body can re-arm a fault on its own second run, the one retryingRead makes
    // after reconnecting.
    db::EmbeddedBackend* b = &backend();
    int cagri = 0;
    EXPECT_EQ(hata([&] {
                  conn->retryingRead([&] {
                      if (++cagri == 2) b->injectFault({Plan::When::BeforeCall, 1, QString()});
                      return db::Query(*conn, QStringLiteral("SELECT ad FROM kayit")).open();
                  });
              }),
              db::Error::Kind::ConnectionLost);
    EXPECT_EQ(cagri, 2);
    // Reconnect ran once for this block's first drop and not for the drop on the retry, which went
    // straight to the caller.
    EXPECT_EQ(yeniden, 2);
    conn->reopen();

    // A write is not repeated: the lost answer may hide a done insert.
    plan(Plan::When::AfterCall, 1);
    // AfterCall means the insert of iki ran, so the count below is 2 although the caller saw an
    // error.
    EXPECT_EQ(hata([&] { yaz(QStringLiteral("iki")); }), db::Error::Kind::ConnectionLost);
    conn->reopen();
    EXPECT_EQ(kayitSayisi(), 2);

    // Inside a transaction nothing is repeated either.
    const int once = yeniden;
    EXPECT_EQ(hata([&] {
                  db::Transaction t(*conn);
                  // Armed after the transaction is constructed, so whatever starting it sends is
                  // not the call that drops.
                  plan(Plan::When::BeforeCall, 1);
                  db::Query(*conn, QStringLiteral("SELECT ad FROM kayit")).setRetryAfterReconnect().open();
              }),
              db::Error::Kind::ConnectionLost);
    EXPECT_EQ(yeniden, once);
    conn->reopen();
}

TEST_F(LostConnectionTest, ProcedureReadStartsItsSecondTryFromTheGivenValues)
{
    QTemporaryDir procs;
    testsupport::writeProcedure(procs.path(), QStringLiteral("ap_Ikile"),
                                QStringLiteral("-- PARAM @N int\n-- PARAM @SONUC int inout\n"
                                               "SET @SONUC = @SONUC + @N * 2;\nSELECT @SONUC AS S;"));
    useProcedures({procs.path()});
    conn->setReconnect([&] {
        conn->reopen();
        return true;
    });
    backend().injectFault({Plan::When::BeforeCall, 1, QStringLiteral("ap_Ikile")});
    db::StoredProc p(*conn, QStringLiteral("ap_Ikile"));
    p.addInput(QStringLiteral("@N"), db::ParamType::Int32, 5).addInOut(QStringLiteral("@SONUC"), db::ParamType::Int32, 1);
    p.setRetryAfterReconnect();
    // The retry binds @SONUC from the value given to addInOut, 1, not from anything the lost try
    // could have left: 1 + 5 * 2 = 11.
    EXPECT_EQ(p.execute().value(0, 0).toInt(), 11);
    EXPECT_EQ(p.output(QStringLiteral("@SONUC")).toInt(), 11);
    EXPECT_TRUE(backend().faultFired());
}

}  // namespace
