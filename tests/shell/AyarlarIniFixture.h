#pragma once

#include "shell/AyarlarIni.h"
#include "shell/AyarlarIniCommand.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

// A temporary folder with an Ayarlar.ini of the test's own, and a recorder for
// read failures in place of the message box.
class AyarlarIniFixture : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("Ayarlar.ini")); }
    QString folder() const { return m_dir.path(); }

    void writeFile(const QByteArray& bytes) const
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    QByteArray readFile() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    shell::AyarlarIni ini()
    {
        return shell::AyarlarIni(path(), [this](const QString& title, const QString& text) {
            reports.append(title + QLatin1Char('|') + text);
        });
    }

    // Writes a value the way the installer does: bayi-admin's ini command.
    void adminSet(const QString& section, const QString& key, const QString& value, const QString& cipher = {}) const
    {
        QStringList args{QStringLiteral("set"), path(), section, key, value};
        if (!cipher.isEmpty())
            args << QStringLiteral("--cipher") << cipher;
        QString out, err;
        QTextStream o(&out), e(&err);
        ASSERT_EQ(shell::runAyarlarIniCommand(args, o, e), 0) << err.toStdString();
    }

    QStringList reports;

private:
    QTemporaryDir m_dir;
};
