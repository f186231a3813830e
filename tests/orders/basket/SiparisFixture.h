#pragma once

#include "data/ProgramUser.h"
#include "orders/basket/SepetBaglami.h"
#include "platform/db/Query.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "frame/AyarlarYukle.h"
#include "shell/Properties.h"

#include "support/DemoUsers.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The basket as order placement sees it: values the test sets, and a count
// of what was asked of it.
class FakeSepet : public orders::SepetBaglami {
public:
    void bekleyenDuzenlemeyiKaydet() override { ++kaydedilen; }
    void sepetAc() override
    {
        ++acilan;
        if (tutuluyor) ++tutulurkenAcilan;
    }
    void karsilanabilirTut() override { tutuluyor = true; }
    void karsilanabilirBirak() override
    {
        tutuluyor = false;
        ++birakilan;
    }
    void karsilanabilirAcilisaBirak() override
    {
        tutuluyor = false;
        ++acilisaBirakilan;
    }
    double genelToplam() const override { return toplam; }
    bool tumu() const override { return tumSepet; }
    bool satirVar() const override { return satirlar; }
    QString siparisNotu() const override { return not_; }
    void siparisNotunuTemizle() override { not_.clear(); }
    QString sevkiyatYeriBaslik() const override { return yerBaslik; }
    QString sevkiyatYeriDeger() const override { return yerDeger; }
    int sevkiyatYeriDepo() const override { return yerDepo; }

    double toplam = 2000.0;
    bool tumSepet = true;
    bool satirlar = true;
    QString not_ = QStringLiteral("Öğleden önce teslim rica olunur.");
    QString yerBaslik = QStringLiteral("İSTANBUL MERKEZ");
    QString yerDeger = QStringLiteral("01");
    int yerDepo = 1;
    int kaydedilen = 0;
    int acilan = 0;
    bool tutuluyor = false;
    int tutulurkenAcilan = 0;  // reopenings while the covered totals were held
    int birakilan = 0;
    int acilisaBirakilan = 0;  // let go for the reopening right after, unread
};

// A context on a fresh demo database with the demo settings row read into
// the settings, logged in as dealer 120 on terminal 1. `extraFolders` hold
// the tests' own stand-in procedures.
class SiparisFixture : public ::testing::Test {
public:
    void baglan(const QStringList& extraFolders = {})
    {
        ctx = std::make_unique<shell::AppContext>(dialogs);
        ctx->properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(m_iniDir.filePath(QStringLiteral("Ayarlar.ini"))));
        ctx->company = db.company(extraFolders);
        const db::RowSet ayarlar = db::Query(*ctx->company, QStringLiteral("select * from tb_ayarlar")).open();
        if (!ayarlar.isEmpty()) shell::ayarlariOku(*ctx->properties, ayarlar);
        ctx->user = std::make_unique<data::TProgramUser>();
        bayi(QStringLiteral("120"));
        ctx->company->trace().clear();
    }

    void bayi(const QString& code)
    {
        testsupport::demoBayi(*ctx->user, code, 1);
        ctx->user->SiparisGecebilme = true;
    }

    void plasiyer(const QString& cariKod)
    {
        testsupport::demoPlasiyer(*ctx->user);
        ctx->user->CariKodu = cariKod;
        ctx->user->SiparisGecebilme = true;
    }

    // The first customer code the statement answers.
    QString cari(const QString& where)
    {
        const db::RowSet r =
            db::Query(*ctx->company, QStringLiteral("select cari_kod from tb_carisabit where ") + where +
                                         QStringLiteral(" order by cari_kod"))
                .open();
        EXPECT_FALSE(r.isEmpty()) << where.toStdString();
        return r.isEmpty() ? QString() : r.text(0, QStringLiteral("cari_kod"));
    }

    db::RowSet q(const QString& sql) { return db::Query(*ctx->company, sql).open(); }

    testsupport::TestDatabase db;
    ScriptedDialogs dialogs;
    std::unique_ptr<shell::AppContext> ctx;

private:
    QTemporaryDir m_iniDir;
};
