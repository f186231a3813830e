#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

namespace shell {

// Sections and keys of Ayarlar.ini that the client reads and writes. The
// installer's own section is described in InstallationDefaults.h.
namespace ayarlar {
inline const QString kFileName = QStringLiteral("Ayarlar.ini");
inline const QString kConnect = QStringLiteral("Connect");
inline const QString kHost = QStringLiteral("Host");
inline const QString kHostLocal = QStringLiteral("Host_Local");
inline const QString kPort = QStringLiteral("Port");
inline const QString kGiris = QStringLiteral("Giris");
inline const QString kBayiKodu = QStringLiteral("bayi_kodu");
inline const QString kTerminal = QStringLiteral("Terminal");
inline const QString kLocal = QStringLiteral("local");
inline const QString kPassChk = QStringLiteral("PassChk");
inline const QString kPass = QStringLiteral("Pass");
}  // namespace ayarlar

// A bad value in the settings (a Port that is not a number, an address that
// does not decipher). The text never carries the value itself.
class SettingsError : public std::runtime_error {
public:
    explicit SettingsError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// The parsed text of a sectioned key/value file, with the rules of the Windows
// profile functions the installers of the program follow: section and key
// names compare without regard to case, values are trimmed and lose one pair
// of enclosing quotes, lines starting with ';' or '#' are comments, keys
// before the first section belong to no section and are never found. Writing
// changes only the line of the key (or adds one) and keeps everything else,
// including comments, the line ends and the file's 8-bit or UTF-8 encoding.
class IniDocument {
public:
    static IniDocument parse(const QByteArray& bytes);
    QByteArray serialize() const;

    std::optional<QString> value(const QString& section, const QString& key) const;
    // False when the value cannot be stored on one line.
    bool setValue(const QString& section, const QString& key, const QString& value);

private:
    QStringList m_lines;
    bool m_crlf = false;
    bool m_utf8 = true;
    bool m_bom = false;
};

// Ayarlar.ini beside the executable, or wherever a test puts it.
class AyarlarIni {
public:
    // Called when the file exists but cannot be read. The program's reporter
    // shows a message box with the text "Ini dosyadan okunamadı" and the title
    // "Hata".
    using ErrorReporter = std::function<void(const QString& title, const QString& text)>;

    explicit AyarlarIni(QString path = defaultPath(), ErrorReporter reporter = {});

    // The executable's folder (not the working folder) + "Ayarlar.ini".
    static QString defaultPath();

    const QString& path() const { return m_path; }

    // The whole file, parsed once: a missing file is an empty document, an
    // unreadable one is reported and gives nothing.
    std::optional<IniDocument> load() const;

    // The value, or def when the key is absent or the file cannot be read
    // (reported as above).
    QString readString(const QString& section, const QString& key, const QString& def = QString()) const;
    // Switches are stored as "-1" (on) and "0" (off). "True"/"False" and other
    // whole numbers are understood too (non-zero is on); an absent key, an
    // empty value and anything else read as off.
    bool readBool(const QString& section, const QString& key) const;
    static bool parseBool(const QString& value);

    // Creates the file when missing. Answers false, silently, when the file
    // cannot be read back or written (for example no rights on the folder).
    bool writeString(const QString& section, const QString& key, const QString& value) const;
    bool writeBool(const QString& section, const QString& key, bool value) const;

private:
    void reportReadFailure() const;

    QString m_path;
    ErrorReporter m_reporter;
};

}  // namespace shell
