#pragma once

#include <QString>

#include <functional>

namespace shell {

// Writes company.db and erp.db into the folder it is given; throws on failure.
using DemoWriter = std::function<void(const QString& folder)>;

// Puts the embedded demo databases into `folder`. They are written into a
// scratch folder beside their place and moved in only when both are complete,
// so a first start that fails or is killed half-way leaves no half-made
// database behind for the next start to open. Throws std::runtime_error (or
// what `write` throws); the folder then holds what it held before.
void installDemoDatabases(const QString& folder, const DemoWriter& write);

}  // namespace shell
