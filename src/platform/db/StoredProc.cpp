/*
 * Builds a stored-procedure call as a list of named parameters and hands that list to the
 * Connection to run. Each add method goes through add(), which keeps one entry per name. output()
 * answers from the same list that execute() passed to the call.
 */
#include "platform/db/StoredProc.h"

#include "platform/db/Error.h"

namespace db {

StoredProc::StoredProc(Connection& connection, QString name) : m_conn(connection), m_name(std::move(name)) {}

StoredProc& StoredProc::add(const QString& name, ParamType type, Direction dir, const QVariant& value, int size)
{
    // bareName strips one leading ':' or '@', so "@SONUC" and "SONUC" name the same entry; adding
    // a name again replaces the earlier entry in its place instead of appending a second one.
    Param p{bareName(name), type, dir, value, size};
    const int i = findParam(m_params, p.name);
    if (i >= 0) m_params[i] = p;
    else m_params.push_back(p);
    return *this;
}

StoredProc& StoredProc::addInput(const QString& name, ParamType type, const QVariant& value)
{
    return add(name, type, Direction::In, value, 0);
}
StoredProc& StoredProc::addNullInput(const QString& name, ParamType type)
{
    return add(name, type, Direction::In, QVariant(), 0);
}
StoredProc& StoredProc::addOutput(const QString& name, ParamType type, int size)
{
    return add(name, type, Direction::Out, QVariant(), size);
}
StoredProc& StoredProc::addInOut(const QString& name, ParamType type, const QVariant& value, int size)
{
    return add(name, type, Direction::InOut, value, size);
}

StoredProc& StoredProc::setValue(const QString& name, const QVariant& value)
{
    const int i = findParam(m_params, name);
    // An unknown name throws a Parameter error rather than adding an entry, so a misspelled name
    // cannot pass as a new parameter.
    if (i < 0)
        throw Error(QStringLiteral("%1: '%2' parametresi eklenmemiş").arg(m_name, name), Error::Kind::Parameter);
    m_params[i].value = value;
    return *this;
}

RowSet StoredProc::execute()
{
    if (!m_retry) return m_conn.call(m_name, m_params, m_timeout).rows;
    // The second try starts from the values as they were given.
    const Params given = m_params;
    // The lambda restores the copy before every try, the first included, so each try binds the
    // values as the caller gave them.
    return m_conn.retryingRead([&] {
        m_params = given;
        return m_conn.call(m_name, m_params, m_timeout).rows;
    });
}

QVariant StoredProc::output(const QString& name) const
{
    const int i = findParam(m_params, name);
    if (i < 0)
        throw Error(QStringLiteral("%1: '%2' parametresi eklenmemiş").arg(m_name, name), Error::Kind::Parameter);
    return m_params[i].value;
}

// Asks the server through the connection and leaves m_params untouched.
QVector<ParamDesc> StoredProc::describe() { return m_conn.describe(m_name); }

}  // namespace db
