#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace demo {

struct DemoOptions {
    int products = 5000;
    quint64 seed = 20261212;
    // The demo's "today": order, movement, campaign and price-change dates are
    // placed relative to it. Invalid means the current date; set it to get the
    // same rows on any day.
    QDate today;
    // Called now and then with a short progress text; may be empty.
    std::function<void(const QString&)> progress;
};

// Creates DIR/company.db and DIR/erp.db from the stand-in schema and fills
// them with deterministic demo data. Existing files are replaced.
// Throws db::Error (or std::runtime_error) on failure.
void createDemoDatabases(const QString& dir, const DemoOptions& options = {});

// What the demo data of this build is made from (the stand-in schema, views
// and indexes and the generator's own version), as a positive number. The
// company file of a demo set carries it (PRAGMA user_version), so a program
// can tell a demo set made by an older build.
qint32 demoDataStamp();
// Whether DIR/company.db is a demo set of this build.
bool demoDataIsCurrent(const QString& companyPath);

// Creates the two files with the schema only (no rows), for tests that fill
// their own fixtures.
void createEmptyDatabases(const QString& dir);

}  // namespace demo
