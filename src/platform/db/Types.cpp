/*
 * Maps parameter types to and from their names, and finds parameters by name without prefix or
 * case.
 */
#include "platform/db/Types.h"

namespace db {

QString paramTypeName(ParamType t)
{
    switch (t) {
    case ParamType::Text: return QStringLiteral("text");
    case ParamType::Int32: return QStringLiteral("int");
    case ParamType::Bool: return QStringLiteral("bool");
    case ParamType::Float: return QStringLiteral("float");
    case ParamType::DateTime: return QStringLiteral("date");
    case ParamType::Blob: return QStringLiteral("blob");
    case ParamType::Null: return QStringLiteral("null");
    }
    // Reached only for a value outside the enum; the answer is empty.
    return QString();
}

bool parseParamType(const QString& name, ParamType* out)
{
    // Several SQL type names share one ParamType ("money" and "decimal" give Float, "smallint"
    // gives Int32), and each name paramTypeName writes is present, so its output always parses
    // back.
    static const struct { const char* name; ParamType type; } names[] = {
        {"text", ParamType::Text},      {"varchar", ParamType::Text},   {"nvarchar", ParamType::Text},
        {"char", ParamType::Text},      {"int", ParamType::Int32},      {"integer", ParamType::Int32},
        {"smallint", ParamType::Int32}, {"bool", ParamType::Bool},      {"bit", ParamType::Bool},
        {"boolean", ParamType::Bool},   {"float", ParamType::Float},    {"real", ParamType::Float},
        {"double", ParamType::Float},   {"money", ParamType::Float},    {"decimal", ParamType::Float},
        {"date", ParamType::DateTime},  {"datetime", ParamType::DateTime}, {"blob", ParamType::Blob},
        {"image", ParamType::Blob},     {"varbinary", ParamType::Blob}, {"null", ParamType::Null},
    };
    // " NVARCHAR " is matched as "nvarchar"; a sized form like "varchar(20)" matches nothing and
    // answers false.
    const QString n = name.trimmed().toLower();
    for (const auto& e : names) {
        if (n == QLatin1String(e.name)) {
            *out = e.type;
            // *out is written only on a match and is left as it was when the answer is false.
            return true;
        }
    }
    return false;
}

QString bareName(const QString& name)
{
    // Only one prefix is removed: "@@x" becomes "@x".
    if (name.startsWith(u':') || name.startsWith(u'@')) return name.mid(1);
    return name;
}

int findParam(const Params& params, const QString& name)
{
    // The prefix is stripped from the searched name only; stored names are compared as they are,
    // and the first match wins.
    QStringView bare(name);
    if (bare.startsWith(u':') || bare.startsWith(u'@')) bare = bare.mid(1);
    for (int i = 0; i < params.size(); ++i)
        if (QStringView(params[i].name).compare(bare, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

}  // namespace db
