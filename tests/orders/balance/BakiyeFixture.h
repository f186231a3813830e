/*
 * Gives balance tests a company database with the default demo content, a logged-in user, and
 * customer B-TEST whose salesman is P01. It also collects the first six active stock codes into
 * kod. SetUp must run before any helper, since exec, q and sayi all go through ctx.company.
 * erpSiparis writes an order header of kind '6' and erpSatir writes its lines straight into the
 * ERP tables, so a test can build exactly the open and closed lines it needs.
 */
#pragma once

// A fresh demo database with one customer of our own (B-TEST, salesman P01)
// and one ERP order of it whose lines and values are known.

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/Properties.h"

#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class BakiyeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(m_dir.filePath(QStringLiteral("Ayarlar.ini"))));
        ctx.user = std::make_unique<data::TProgramUser>();
        data::TProgramUser& u = *ctx.user;
        // User type 0 here; the desk test changes it to 2.
        u.KullaniciTipi = 0;
        u.KullaniciKodu = QStringLiteral("B-TEST");
        u.CariKodu = QStringLiteral("B-TEST");
        u.Plasiyermi = QStringLiteral("H");
        // Terminal 2 is what saved decisions carry in TERMINALNO.
        u.TerninalNo = 2;
        ctx.GirisYapildi = true;
        ctx.company = db.company();
        exec(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, IL, PLASIYER_KODU) "
                            "VALUES ('B-TEST', 'DENEME OTO', 'ANKARA', 'P01')"));
        const db::RowSet urunler =
            q(QStringLiteral("SELECT stok_kodu FROM tb_stoksabit WHERE AKTIF = 'E' ORDER BY stok_kodu LIMIT 6"));
        for (int i = 0; i < urunler.rowCount(); ++i)
            kod << urunler.text(i, QStringLiteral("stok_kodu"));
    }

    void exec(const QString& sql) { db::Query(*ctx.company, sql).exec(); }
    db::RowSet q(const QString& sql) { return db::Query(*ctx.company, sql).open(); }
    // Returns the first column of the first row as an int, meant for count(*) queries.
    int sayi(const QString& sql) { return q(sql).value(0, 0).toInt(); }

    // An ERP customer order of B-TEST dated `tarih`.
    void erpSiparis(const QString& fisNo, const QString& tarih, const QString& cari = QStringLiteral("B-TEST"))
    {
        db::Query s(*ctx.company, QStringLiteral("INSERT INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU, TARIH) "
                                                 "VALUES ('6', :NO, :CARI, :TARIH)"));
        s.bindText(QStringLiteral("NO"), fisNo).bindText(QStringLiteral("CARI"), cari).bindText(QStringLiteral("TARIH"), tarih);
        s.exec();
    }
    // One of its lines: ordered, delivered, net price; state and withholding.
    void erpSatir(const QString& fisNo, int sira, const QString& stok, double miktar, double teslim, double nf,
                  const QString& tarih, const char* htur = "H", const char* yedek6 = nullptr)
    {
        // The ordered amount goes into both STHAR_GCMIK and STHAR_GCMIK2, the delivered amount
        // into FIRMA_DOVTUT and the net price into STHAR_NF. STRA_SIPKONT holds the line number.
        db::Query s(*ctx.company,
                    QStringLiteral("INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STRA_SIPKONT, STHAR_FTIRSIP, STHAR_GCKOD, "
                                   "STHAR_HTUR, STHAR_TARIH, STHAR_GCMIK, STHAR_GCMIK2, FIRMA_DOVTUT, STHAR_NF, C_YEDEK6) "
                                   "VALUES (:S, :F, :K, '6', 'C', :H, :T, :M, :M, :D, :NF, :Y)"));
        s.bindText(QStringLiteral("S"), stok).bindText(QStringLiteral("F"), fisNo).bindInt(QStringLiteral("K"), sira)
            .bindText(QStringLiteral("H"), QLatin1String(htur)).bindText(QStringLiteral("T"), tarih)
            .bindFloat(QStringLiteral("M"), miktar).bindFloat(QStringLiteral("D"), teslim)
            .bindFloat(QStringLiteral("NF"), nf);
        // Without yedek6 the column is bound as a NULL of text type.
        if (yedek6)
            s.bindText(QStringLiteral("Y"), QLatin1String(yedek6));
        else
            s.bindNull(QStringLiteral("Y"), db::ParamType::Text);
        s.exec();
    }

    // Default content, unlike the Empty database of the product-list tests, so demo products and
    // decisions exist.
    testsupport::TestDatabase db;
    ScriptedDialogs dialogs;
    shell::AppContext ctx{dialogs};
    QStringList kod;

private:
    QTemporaryDir m_dir;
};
