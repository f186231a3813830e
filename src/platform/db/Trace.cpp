#include "platform/db/Trace.h"

namespace db {

QString TraceEntry::describe() const
{
    QStringList ps;
    for (const Param& p : params) {
        QString v = p.isNull() ? QStringLiteral("NULL") : p.value.toString();
        if (p.type == ParamType::Text && !p.isNull()) v = u'\'' + v + u'\'';
        if (p.type == ParamType::Blob && !p.isNull()) v = QStringLiteral("<%1 bytes>").arg(p.value.toByteArray().size());
        QString dir;
        if (p.direction == Direction::Out) dir = QStringLiteral(" out");
        if (p.direction == Direction::InOut) dir = QStringLiteral(" inout");
        ps << QStringLiteral("%1=%2%3").arg(p.name, v, dir);
    }
    QString line = QString(text).simplified();
    if (!ps.isEmpty()) line += QStringLiteral(" [") + ps.join(QStringLiteral(", ")) + u']';
    line += QStringLiteral(" (%1 ms)").arg(double(micros) / 1000.0, 0, 'f', 1);
    if (!error.isEmpty()) line += QStringLiteral(" HATA: ") + error;
    return line;
}

void Trace::record(TraceEntry entry)
{
    if (m_sink) m_sink(entry);
    if (m_enabled) m_entries.push_back(std::move(entry));
}

}  // namespace db
