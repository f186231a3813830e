#pragma once

#include "platform/db/Types.h"
#include "platform/db/odbc/OdbcCommon.h"

#include <deque>
#include <vector>

namespace db::odbc {

// Buffer sizes for output parameters whose Param::size is 0.
constexpr int kDefaultOutputTextChars = 4000;
constexpr int kDefaultOutputBlobBytes = 8000;
// Text and binary inputs up to these sizes go as (n)varchar(4000) /
// varbinary(8000), so that SQL Server reuses one plan for every length;
// longer ones go as the (max) types.
constexpr int kMaxShortTextChars = 4000;
constexpr int kMaxShortBlobBytes = 8000;

// The buffers of the parameters bound to one statement. The driver reads
// inputs at execution and writes outputs once the last result is consumed,
// so this object must outlive both.
class ParamBuffers {
public:
    // Binds `param` to parameter marker number size()+1, in the direction
    // given. Throws db::Error (Kind::Parameter) when the value cannot be
    // taken as the parameter's type.
    void bind(SQLHSTMT stmt, const Param& param, Direction direction);

    // The value the driver left in marker `index` (0-based) after execution:
    // a null QVariant for SQL NULL.
    QVariant value(qsizetype index) const;

    qsizetype size() const { return qsizetype(m_slots.size()); }

private:
    struct Slot {
        QString name;
        ParamType type = ParamType::Text;
        SQLSMALLINT cType = SQL_C_WCHAR;
        SQLSMALLINT sqlType = SQL_WVARCHAR;
        SQLULEN columnSize = 0;
        SQLSMALLINT digits = 0;
        std::vector<char> data;
        SQLLEN indicator = 0;
    };

    static void fill(Slot& slot, const Param& param, Direction direction);

    // A deque keeps every slot where it is while more are added: the driver
    // holds pointers into them.
    std::deque<Slot> m_slots;
};

}  // namespace db::odbc
