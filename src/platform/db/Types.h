#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

namespace db {

// Type a parameter is bound with. Null binds SQL NULL of an unspecified type;
// a typed NULL is a Param whose value is a null QVariant.
enum class ParamType { Text, Int32, Bool, Float, DateTime, Blob, Null };

enum class Direction { In, Out, InOut };

QString paramTypeName(ParamType t);
// Accepts the names written by paramTypeName and the short forms used by the
// admin tool and the procedure headers (text, int, bool, float, date, blob, null).
bool parseParamType(const QString& name, ParamType* out);

// One bound parameter. Names are kept without their ':' or '@' prefix and are
// compared case-insensitively.
struct Param {
    QString name;
    ParamType type = ParamType::Text;
    Direction direction = Direction::In;
    QVariant value;  // null QVariant (or isNull()) binds SQL NULL
    int size = 0;    // text/blob size hint for output buffers; 0 = backend default

    bool isNull() const { return !value.isValid() || value.isNull(); }
};

using Params = QVector<Param>;

// Finds a parameter by name (without prefix, case-insensitive); -1 when absent.
int findParam(const Params& params, const QString& name);

// Strips a leading ':' or '@' from a parameter name.
QString bareName(const QString& name);

// Description of one stored-procedure parameter.
struct ParamDesc {
    QString name;  // with its '@'
    ParamType type = ParamType::Text;
    Direction direction = Direction::In;
    bool hasDefault = false;
    QVariant defaultValue;
};

}  // namespace db
