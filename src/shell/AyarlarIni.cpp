/*
 * Reads and edits INI files as a list of text lines, so that comments, ordering, blank lines,
 * byte-order mark, encoding and line-end style survive a write. IniDocument::parse records these
 * properties, and serialize writes them back. value and setValue find a section as the range of
 * lines up to the next header. AyarlarIni reads the file again on every read. Each write reads the
 * file, changes one line and replaces the file through QSaveFile.
 */
#include "shell/AyarlarIni.h"

#include "shell/TurkishCodePage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QStringDecoder>

namespace shell {

namespace {

// Removed by parse and written back by serialize when the document had it.
const QByteArray kBom("\xEF\xBB\xBF");

// The name runs from the first '[' to the first ']' and is trimmed; text after ']' is ignored, and
// "[]" names an empty section.
std::optional<QString> sectionOf(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype end = t.indexOf(QLatin1Char(']'));
    if (end < 1)
        return std::nullopt;
    return t.mid(1, end - 1).trimmed();
}

struct Entry {
    QString key;
    QString value;
};

// Only the first '=' splits the line: "a=b=c" gives key "a" and value "b=c". Matching outer quotes
// are removed, so k="a b" gives a b, while "x' keeps both quote marks.
std::optional<Entry> entryOf(const QString& line)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')) ||
        t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    // Rejects lines without '=' and lines that start with it (an empty key).
    if (eq <= 0)
        return std::nullopt;
    Entry e{t.left(eq).trimmed(), t.mid(eq + 1).trimmed()};
    if (e.value.size() >= 2) {
        const QChar first = e.value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && e.value.back() == first)
            e.value = e.value.mid(1, e.value.size() - 2);
    }
    return e;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// [first line after the header, end) of the first section of that name, or
// nothing.
std::optional<std::pair<qsizetype, qsizetype>> sectionRange(const QStringList& lines, const QString& section)
{
    // The range ends at the next header of any name, so a later section with the same name is
    // never looked at. For example, "[A]", "x=1", "[B]" with section A gives (1, 2).
    qsizetype begin = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionOf(lines[i]);
        if (!name)
            continue;
        if (begin >= 0)
            return std::make_pair(begin, i);
        if (sameName(*name, section))
            begin = i + 1;
    }
    if (begin >= 0)
        return std::make_pair(begin, lines.size());
    return std::nullopt;
}

}  // namespace

IniDocument IniDocument::parse(const QByteArray& raw)
{
    IniDocument doc;
    QByteArray bytes = raw;
    if (bytes.startsWith(kBom)) {
        doc.m_bom = true;
        bytes.remove(0, kBom.size());
    }
    // Any invalid UTF-8 sequence makes the whole file decode through fromCodePage1254; m_utf8 then
    // stays false, so serialize writes it back in that code page.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        doc.m_utf8 = false;
        text = fromCodePage1254(bytes);
    }
    // One CR LF anywhere makes every line be written with CR LF.
    doc.m_crlf = text.contains(QLatin1String("\r\n"));
    doc.m_lines = text.split(QLatin1Char('\n'));
    // Carriage returns at a line's end are line-end debris, however many:
    // kept, one would come back as a CR LF ending and change the file's style
    // on the next write.
    for (QString& l : doc.m_lines) {
        while (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    }
    // A text ending in a newline splits into a trailing empty item; serialize adds a line end
    // after every line, so "a\n" comes back as "a\n". Empty input gives no lines.
    if (!doc.m_lines.isEmpty() && doc.m_lines.back().isEmpty())
        doc.m_lines.removeLast();
    return doc;
}

QByteArray IniDocument::serialize() const
{
    const QString eol = m_crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (const QString& l : m_lines) {
        text += l;
        text += eol;
    }
    QByteArray out = m_bom ? kBom : QByteArray();
    out += m_utf8 ? text.toUtf8() : toCodePage1254(text);
    return out;
}

// Returns the first matching key in the first section of that name. A key that is present with an
// empty value gives an empty string, not nothing.
std::optional<QString> IniDocument::value(const QString& section, const QString& key) const
{
    const auto range = sectionRange(m_lines, section);
    if (!range)
        return std::nullopt;
    for (qsizetype i = range->first; i < range->second; ++i) {
        const auto e = entryOf(m_lines[i]);
        if (e && sameName(e->key, key))
            return e->value;
    }
    return std::nullopt;
}

bool IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    // These inputs would not read back the same: a line break would split the entry, an '=' would
    // move the key's end, and a ']' would cut the header short.
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')) || key.trimmed().isEmpty() ||
        key.contains(QLatin1Char('=')) || section.contains(QLatin1Char(']')))
        return false;
    const auto range = sectionRange(m_lines, section);
    if (!range) {
        // A new section is appended after one blank line, unless the document is empty or already
        // ends in a blank line.
        if (!m_lines.isEmpty() && !m_lines.back().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        m_lines.append(key + QLatin1Char('=') + value);
        return true;
    }
    // Starting at the header line puts a key into an empty section right below the header.
    qsizetype lastContent = range->first - 1;
    for (qsizetype i = range->first; i < range->second; ++i) {
        const auto e = entryOf(m_lines[i]);
        if (e && sameName(e->key, key)) {
            // The stored key's spelling is kept; spaces around '=' and quotes on the old value are
            // dropped.
            m_lines[i] = e->key + QLatin1Char('=') + value;
            return true;
        }
        if (!m_lines[i].trimmed().isEmpty())
            lastContent = i;
    }
    // The line goes after the section's last non-blank line. For example, "[A]", "x=1", "", "[B]"
    // inserts at index 2, so the blank line stays above "[B]".
    m_lines.insert(lastContent + 1, key + QLatin1Char('=') + value);
    return true;
}

AyarlarIni::AyarlarIni(QString path, ErrorReporter reporter) : m_path(std::move(path)), m_reporter(std::move(reporter))
{
}

QString AyarlarIni::defaultPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(ayarlar::kFileName);
}

void AyarlarIni::reportReadFailure() const
{
    const QString title = QStringLiteral("Hata");
    const QString text = QStringLiteral("Ini dosyadan okunamadı");
    if (m_reporter) {
        m_reporter(title, text);
        return;
    }
    // A message box needs a QApplication; console runs and plain QCoreApplication runs only log a
    // warning.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox::critical(nullptr, title, text);
    else
        qWarning("%s: %s", qPrintable(title), qPrintable(text));
}

namespace {

// Nothing when the file exists but cannot be read.
std::optional<IniDocument> readDocument(const QString& path)
{
    const QFileInfo info(path);
    // A missing file reads as an empty document, so a write creates it. A dangling symbolic link
    // counts as present, fails to open and gives nothing.
    if (!info.exists() && !info.isSymLink())
        return IniDocument::parse(QByteArray());
    QFile f(path);
    if (info.isDir() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return IniDocument::parse(bytes);
}

}  // namespace

// Reads the file on every call; a failed read is reported before nothing is returned.
std::optional<IniDocument> AyarlarIni::load() const
{
    auto doc = readDocument(m_path);
    if (!doc)
        reportReadFailure();
    return doc;
}

// The default is returned for an unreadable file and for a missing section or key alike.
QString AyarlarIni::readString(const QString& section, const QString& key, const QString& def) const
{
    const auto doc = load();
    if (!doc)
        return def;
    return doc->value(section, key).value_or(def);
}

// True for "true" in any case or any integer other than zero: "-1" and "5" are true, while "0",
// "yes" and empty text are false.
bool AyarlarIni::parseBool(const QString& value)
{
    const QString t = value.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    return ok && n != 0;
}

bool AyarlarIni::readBool(const QString& section, const QString& key) const
{
    return parseBool(readString(section, key));
}

bool AyarlarIni::writeString(const QString& section, const QString& key, const QString& value) const
{
    // Uses readDocument rather than load, so an unreadable file makes the write return false
    // without reporting it.
    auto doc = readDocument(m_path);
    if (!doc || !doc->setValue(section, key, value))
        return false;
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = doc->serialize();
    // Returning before commit lets QSaveFile discard its temporary file, so the earlier file stays
    // unchanged.
    if (f.write(bytes) != bytes.size())
        return false;
    return f.commit();
}

bool AyarlarIni::writeBool(const QString& section, const QString& key, bool value) const
{
    // "-1" is written for true; parseBool reads any non-zero integer back as true.
    return writeString(section, key, value ? QStringLiteral("-1") : QStringLiteral("0"));
}

}  // namespace shell
