/*
 * Installs the two demo database files in three steps. The writer fills a temporary folder inside
 * the target folder, both files are checked there, and only then is each renamed into place.
 */
#include "shell/DemoDatabases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace shell {

void installDemoDatabases(const QString& folder, const DemoWriter& write)
{
    if (!QDir().mkpath(folder))
        throw std::runtime_error(QStringLiteral("Veri klasörü oluşturulamadı: %1")
                                     .arg(QDir::toNativeSeparators(folder)).toStdString());
    // In the same folder, so that moving the files in is a rename.
    QTemporaryDir scratch(QDir(folder).filePath(QStringLiteral("demo-yapiliyor-XXXXXX")));
    if (!scratch.isValid())
        throw std::runtime_error(QStringLiteral("Geçici klasör oluşturulamadı: %1")
                                     .arg(QDir::toNativeSeparators(folder)).toStdString());
    write(scratch.path());

    const QStringList names{QStringLiteral("company.db"), QStringLiteral("erp.db")};
    for (const QString& name : names) {
        // Both files are checked before either is moved, so a writer that leaves one out changes
        // nothing in the folder. The scratch folder is removed when it goes out of scope.
        if (!QFile::exists(QDir(scratch.path()).filePath(name)))
            throw std::runtime_error(QStringLiteral("Demo veritabanı oluşturulamadı: %1").arg(name).toStdString());
    }
    for (const QString& name : names) {
        const QString target = QDir(folder).filePath(name);
        // The old file is removed first because QFile::rename does not overwrite an existing
        // target.
        QFile::remove(target);
        if (!QFile::rename(QDir(scratch.path()).filePath(name), target))
            throw std::runtime_error(QStringLiteral("Demo veritabanı yerine konamadı: %1")
                                         .arg(QDir::toNativeSeparators(target)).toStdString());
    }
}

}  // namespace shell
