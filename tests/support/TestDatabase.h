#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// A fresh copy of the stand-in databases in a temporary folder, filled with
// a small deterministic demo data set. The data set is generated once per
// test run and copied for each test, so every test starts from the same rows.
class TestDatabase {
public:
    enum class Content { Demo, Empty };
    explicit TestDatabase(Content content = Content::Demo);

    QString dir() const { return m_dir.path(); }
    QString companyPath() const;
    QString erpPath() const;

    // A company connection (ERP attached) with tracing on. Extra procedure
    // folders come after the built-in ones.
    std::shared_ptr<db::Connection> company(const QStringList& extraProcedureFolders = {});
    // A connection with the ERP file as its main database.
    std::shared_ptr<db::Connection> erp();

    // Number of products in the demo set.
    static int demoProducts() { return 300; }

private:
    QTemporaryDir m_dir;
};

// Writes a procedure file into a temporary folder, for tests of the procedure runner.
QString writeProcedure(const QString& folder, const QString& name, const QString& text);

}  // namespace testsupport
