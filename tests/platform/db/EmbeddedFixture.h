#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A tiny company database and ERP database of our own, for tests of the
// embedded backend that should not depend on the demo data.
class EmbeddedFixture : public ::testing::Test {
protected:
    void SetUp() override;
    db::RowSet q(const QString& sql) { return db::Query(*conn, sql).open(); }
    // Connects again with these procedure folders (after the built-in ones).
    void useProcedures(const QStringList& folders);

    QTemporaryDir dir;
    std::shared_ptr<db::Connection> conn;
};
