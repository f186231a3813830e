#pragma once

#include "platform/db/Trace.h"

#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace testsupport {

// Whitespace-insensitive comparison of statement texts: runs of blanks and
// line breaks count as one space.
QString normalizedSql(const QString& sql);

// Finds the traced call whose text (normalised) equals the given text; -1
// when none did.
int findTraced(const db::Trace& trace, const QString& text);

// Asserts that the statement (or procedure name) was sent with exactly these
// parameter values, by name; the order of parameters does not matter.
::testing::AssertionResult wasSent(const db::Trace& trace, const QString& text,
                                   std::initializer_list<std::pair<const char*, QVariant>> params = {});

}  // namespace testsupport
