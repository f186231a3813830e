#include "platform/db/embedded/ProcedureCatalog.h"

#include "platform/db/Error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace db::embedded {

ProcedureCatalog::ProcedureCatalog(const QStringList& folders)
{
    for (const QString& folder : folders) {
        QDir dir(folder);
        for (const QString& file : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(file));
            // A file that cannot be opened is skipped without an error.
            if (!f.open(QIODevice::ReadOnly)) continue;
            // chopped(4) drops ".sql"; the name keeps its letter case for names(), and only the
            // hash key is lower-cased.
            const QString name = file.chopped(4);
            Procedure p = parse(name, QString::fromUtf8(f.readAll()));
            m_procs.insert(name.toLower(), std::move(p));
        }
    }
}

const Procedure* ProcedureCatalog::find(const QString& name) const
{
    auto it = m_procs.constFind(name.toLower());
    return it == m_procs.constEnd() ? nullptr : &it.value();
}

QStringList ProcedureCatalog::names() const
{
    QStringList out;
    for (const Procedure& p : m_procs) out << p.name;
    out.sort(Qt::CaseInsensitive);
    return out;
}

Procedure ProcedureCatalog::parse(const QString& name, const QString& text)
{
    // Captures: 1 the name without '@', 2 the type word, 3 an optional direction, 4 the default's
    // text after '='.
    static const QRegularExpression header(
        QStringLiteral(R"(^\s*--\s*PARAM\s+@(\w+)\s+(\w+)(?:\s+(out|output|inout))?(?:\s*=\s*(.*?))?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    Procedure p;
    p.name = name;
    for (const QString& line : text.split(u'\n')) {
        // Any comment line of the file is checked, not only those at the top.
        if (!line.trimmed().startsWith(QLatin1String("--"))) continue;
        const auto m = header.match(line);
        if (!m.hasMatch()) {
            // A comment that mentions PARAM and '@' but does not fit the pattern is refused, not
            // skipped, so a mistyped header cannot silently drop a parameter.
            if (line.contains(QLatin1String("PARAM"), Qt::CaseInsensitive) && line.contains(u'@'))
                throw Error(QStringLiteral("%1: parametre satırı okunamadı: %2").arg(name, line.trimmed()));
            continue;
        }
        ParamDesc d;
        d.name = u'@' + m.captured(1);
        if (!parseParamType(m.captured(2), &d.type))
            throw Error(QStringLiteral("%1: %2 için bilinmeyen tür '%3'").arg(name, d.name, m.captured(2)));
        const QString dir = m.captured(3).toLower();
        // "out" and "output" both give Out; only "inout" gives InOut.
        d.direction = dir.isEmpty() ? Direction::In : dir == QLatin1String("inout") ? Direction::InOut : Direction::Out;
        if (m.capturedLength(4) > 0) {
            d.hasDefault = true;
            QString v = m.captured(4).trimmed();
            // Defaults: NULL in any case gives a null value; quoted text loses its quotes and has
            // '' turned into '; text with a '.' is read as a double; anything else is read as an
            // integer. For example, = 'O''Neil' gives O'Neil, = 1.5 gives 1.5, and = abc gives 0
            // because toLongLong fails.
            if (v.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) d.defaultValue = QVariant();
            else if (v.startsWith(u'\'') && v.endsWith(u'\'') && v.size() >= 2)
                d.defaultValue = v.mid(1, v.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
            else if (v.contains(u'.')) d.defaultValue = v.toDouble();
            else d.defaultValue = v.toLongLong();
        }
        p.params.push_back(d);
        // Kept in step with params, one entry per parameter, so the same index finds a parameter
        // in both lists.
        p.bareNames.push_back(bareName(d.name).toLower());
    }
    p.body = text;
    return p;
}

}  // namespace db::embedded
