#pragma once

#include "data/CredentialStore.h"
#include "data/DataListeModul.h"
#include "data/ProgramUser.h"
#include "platform/crypto/Cipher.h"
#include "platform/db/Query.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/Properties.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The credential store of the tests: a map in memory.
class FakeCredentialStore : public data::CredentialStore {
public:
    std::optional<QString> read(const QString& key) override
    {
        return secrets.contains(key) ? std::optional<QString>(secrets.value(key)) : std::nullopt;
    }
    bool write(const QString& key, const QString& secret) override
    {
        secrets.insert(key, secret);
        return true;
    }
    bool remove(const QString& key) override
    {
        secrets.remove(key);
        return true;
    }
    QHash<QString, QString> secrets;
};

// A run's context on a fresh copy of the demo databases: an Ayarlar.ini of
// the test's own (no server named: the embedded databases), the scripted
// dialogs, the user object and the data module with tracing on.
class DataFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx = std::make_unique<shell::AppContext>(dialogs);
        makeProperties();
        ctx->user = std::make_unique<data::TProgramUser>();
        ctx->dataModule = std::make_unique<data::TDataListeModul>(*ctx);
        ctx->dataModule->setDataFolder(db.dir());
        ctx->dataModule->setTraceConnections(true);
        data::LoginNetwork net;
        net.portOpen = [this](const QString& host, quint16 port) {
            probes << host + QLatin1Char(':') + QString::number(port);
            return portAnswers;
        };
        net.publicAddress = [] { return QString(); };
        net.localAddress = [] { return QStringLiteral("10.0.0.5"); };
        ctx->dataModule->setLoginNetwork(net);
        ctx->closeMainWindow = [this] { ++mainWindowClosed; };
    }

    // Re-reads Ayarlar.ini into a new settings object (after the test wrote to it).
    void makeProperties() { ctx->properties = std::make_unique<shell::TProperties>(ini()); }

    shell::AyarlarIni ini() const { return shell::AyarlarIni(iniPath()); }
    QString iniPath() const { return m_iniDir.filePath(QStringLiteral("Ayarlar.ini")); }
    QString iniFolder() const { return m_iniDir.path(); }

    // Writes a [Connect] value enciphered the way the installer does.
    void setConnect(const QString& key, const QString& clear)
    {
        const shell::InstallationCipher cipher(shell::InstallationSettings::fromIni(ini()));
        ini().writeString(shell::ayarlar::kConnect, key, cipher.encipher(crypto::BlockCipher::Aes128, clear));
    }

    // A statement on the test's own connection to the same files.
    db::RowSet q(const QString& sql)
    {
        if (!m_direct) m_direct = db.company();
        return db::Query(*m_direct, sql).open();
    }

    // The workstation kind ("Musteri" or "Plasiyer") and terminal in
    // Ayarlar.ini, read into a new settings object.
    void workstation(const char* tip, int terminal)
    {
        ini().writeString(QStringLiteral("Istasyon"), QStringLiteral("Tip"), QString::fromLatin1(tip));
        ini().writeString(QStringLiteral("Istasyon"), QStringLiteral("TerminalNo"), QString::number(terminal));
        makeProperties();
    }

    // Fills the login screen and presses Giriş; answers the screen's exec.
    static int login(QDialog& d, const QString& code, const QString& password)
    {
        auto* kod = d.findChild<QLineEdit*>(QStringLiteral("edtKullaniciKodu"));
        auto* sifre = d.findChild<QLineEdit*>(QStringLiteral("edtKullaniciSifre"));
        auto* giris = d.findChild<QPushButton*>(QStringLiteral("btnEvet"));
        if (!kod || !sifre || !giris) {
            ADD_FAILURE() << "login controls not found";
            return int(QDialog::Rejected);
        }
        kod->setText(code);
        sifre->setText(password);
        giris->click();
        return d.result();
    }

    // Answers the customer look-up: searches, takes the first customer and
    // presses Tamam; the chosen code goes to *chosen when given.
    static int firstCustomer(QDialog& d, QString* chosen = nullptr)
    {
        d.findChild<QPushButton*>(QStringLiteral("btnBul"))->click();
        auto* grid = d.findChild<QTableView*>(QStringLiteral("grdRehber"));
        if (!grid || grid->model()->rowCount() == 0) {
            ADD_FAILURE() << "no customers offered";
            return int(QDialog::Rejected);
        }
        grid->setCurrentIndex(grid->model()->index(0, 0));
        if (chosen)
            *chosen = grid->model()->index(0, 0).data(Qt::EditRole).toString();
        d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
        return d.result();
    }

    const db::Trace& trace() const { return ctx->dataModule->trace(); }
    int sentCount(const QString& text) const
    {
        int n = 0;
        for (const db::TraceEntry& e : trace().entries())
            if (e.text.simplified().compare(text, Qt::CaseInsensitive) == 0) ++n;
        return n;
    }

    testsupport::TestDatabase db;
    ScriptedDialogs dialogs;
    std::unique_ptr<shell::AppContext> ctx;
    QStringList probes;
    bool portAnswers = true;
    int mainWindowClosed = 0;

private:
    QTemporaryDir m_iniDir;
    std::shared_ptr<db::Connection> m_direct;
};
