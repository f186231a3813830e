#pragma once

#include "platform/db/RowSet.h"
#include "platform/db/odbc/OdbcCommon.h"

namespace db::odbc {

// Rows asked of the driver per SQLFetch when every column can be bound.
constexpr int kFetchBlockRows = 256;
// Bound buffers of one block stay under this size; wide rows mean fewer rows
// per block.
constexpr size_t kFetchBufferBytes = 8 * 1024 * 1024;
// Text columns declared up to this many characters are bound to fetch
// buffers; wider ones (and text of unknown size) are read value by value.
constexpr int kMaxBoundTextChars = 4000;

// Reads the statement's current result set to its end.
//
// Fixed-size columns and bounded text are bound column-wise and fetched up
// to kFetchBlockRows at a time. A result with a long column (text without a
// usable size, binary) is fetched one row per call instead: the columns before
// the first long one stay bound and the rest are read with SQLGetData, which
// every driver allows only on a one-row rowset and after the bound columns.
// A bound text that repeats one of its column's last few values shares that
// value's text rather than allocating a copy.
RowSet fetchAll(SQLHSTMT stmt, SQLSMALLINT columnCount);

}  // namespace db::odbc
