#pragma once

// The order desk on a fresh demo database: logged in as D01 (user type 2),
// with a few orders of our own whose every figure is known.

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/Properties.h"

#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TraceAssert.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class SiparisMasasiFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(m_dir.filePath(QStringLiteral("Ayarlar.ini"))));
        ctx.user = std::make_unique<data::TProgramUser>();
        data::TProgramUser& u = *ctx.user;
        u.KullaniciTipi = 2;
        u.KullaniciKodu = QStringLiteral("D01");
        u.PlasiyerKodu = QStringLiteral("D01");
        u.Plasiyermi = QStringLiteral("E");
        u.CariKodu = QStringLiteral("120");
        u.TerninalNo = 1;
        u.SiparisMessage = true;
        ctx.GirisYapildi = true;

        // The lines of an order as the ERP transfer and the detail screen
        // read them, for a database that does not have the procedure yet
        // (the built-in one, when there is one, comes first).
        testsupport::writeProcedure(m_dir.filePath(QStringLiteral("proc")), QStringLiteral("ap_SiparisDetayKalem"),
                                    QString::fromUtf8(kDetayKalem));
        ctx.company = db.company({m_dir.filePath(QStringLiteral("proc"))});
        exec(QString::fromUtf8(kSabitler));
    }

    // Runs one or more statements separated by ';' at line ends.
    void exec(const QString& sql)
    {
        for (const QString& s : sql.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            if (!s.trimmed().isEmpty())
                db::Query(*ctx.company, s).exec();
    }
    db::RowSet q(const QString& sql) { return db::Query(*ctx.company, sql).open(); }
    QString tekDeger(const QString& sql)
    {
        const db::RowSet r = q(sql);
        return r.isEmpty() ? QString() : r.value(0, 0).toString();
    }
    double sayi(const QString& sql) { return q(sql).value(0, 0).toDouble(); }

    // A waiting order of dealer 120 with the given lines (stock code,
    // quantity, gross price, isk1, isk4, VAT) and general rates.
    struct Satir {
        const char* stok;
        double miktar;
        double brut;
        double isk1 = 0;
        double isk4 = 0;
        double kdv = 20;
        // The line's own net unit price (a campaign, a special price); below
        // 0: the gross price through the two rates.
        double net = -1;
    };
    void siparis(int no, std::initializer_list<Satir> satirlar, std::array<double, 3> genel = {0, 0, 0},
                 const char* kilitli = "H", const char* durum = "H")
    {
        db::Query(*ctx.company,
                  QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, tarih, onaylanmis, "
                                 "kilitli, genel_isk1o, genel_isk2o, genel_isk3o, SUBE_KODU, DEPO_KODU, SEVKTIPI, "
                                 "SEVKFIRMA, siparis_not, brut_toplam, genel_toplam) VALUES (:NO, '120', '120', "
                                 ":TARIH, :DURUM, :KILIT, :G1, :G2, :G3, 0, 1, 'BVAR', 'GEL-AL', 'Test siparişi', 1, 1)"))
            .bindInt(QStringLiteral("NO"), no)
            .bindDateTime(QStringLiteral("TARIH"), QDateTime(QDate(2026, 12, 13), QTime(9, 30)))
            .bindText(QStringLiteral("DURUM"), QString::fromLatin1(durum))
            .bindText(QStringLiteral("KILIT"), QString::fromLatin1(kilitli))
            .bindFloat(QStringLiteral("G1"), genel[0])
            .bindFloat(QStringLiteral("G2"), genel[1])
            .bindFloat(QStringLiteral("G3"), genel[2])
            .exec();
        int sira = 0;
        for (const Satir& s : satirlar) {
            const double net = s.net >= 0 ? s.net : s.brut * (1 - s.isk1 / 100) * (1 - s.isk4 / 100);
            db::Query(*ctx.company,
                      QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, sira, cari_kodu, stok_kodu, miktar, "
                                     "brutfiyat, isk1, isk4, kdv_orani, netfiyat) VALUES (:NO, :SIRA, '120', :STOK, "
                                     ":MIKTAR, :BRUT, :ISK1, :ISK4, :KDV, :NET)"))
                .bindInt(QStringLiteral("NO"), no)
                .bindInt(QStringLiteral("SIRA"), ++sira)
                .bindText(QStringLiteral("STOK"), QString::fromLatin1(s.stok))
                .bindFloat(QStringLiteral("MIKTAR"), s.miktar)
                .bindFloat(QStringLiteral("BRUT"), s.brut)
                .bindFloat(QStringLiteral("ISK1"), s.isk1)
                .bindFloat(QStringLiteral("ISK4"), s.isk4)
                .bindFloat(QStringLiteral("KDV"), s.kdv)
                .bindFloat(QStringLiteral("NET"), net)
                .exec();
        }
    }

    testsupport::TestDatabase db;
    ScriptedDialogs dialogs;
    shell::AppContext ctx{dialogs};
    QTemporaryDir m_dir;

private:
    // Products whose purchase prices are known: 95 and 70 against prices of 100.
    static constexpr const char* kSabitler =
        "INSERT INTO tb_stoksabit (stok_kodu, Stok_adi, MARKA, URETICI_KODU, KULL1S, alis_fiat1, BR2_PAYDA) VALUES "
        "('ZT-95', 'TEST BALATA', 'ZEMPA', 'OE-95', 'A-01', 95, 12), "
        "('ZT-70', 'TEST DİSK', 'ZEMPA', 'OE-70', 'A-02', 70, 4);\n";

    static constexpr const char* kDetayKalem = R"SQL(-- PARAM @siparis_no int
SELECT d.inckeyno AS inckeyno, d.sira AS SIRA, d.siparis_no AS siparis_no, d.cari_kodu AS cari_kodu,
       d.stok_kodu AS STOK_KODU, IFNULL(s.Stok_adi, '') AS STOK_ADI, s.MARKA AS MARKA,
       s.URETICI_KODU AS URETICI_KODU, s.KULL1S AS RAF_KODU, d.sp_not AS sp_not, d.brutfiyat AS brutfiyat,
       d.miktar AS MIKTAR, o.genel_isk1o AS genel_isk1o, o.genel_isk2o AS genel_isk2o, o.genel_isk3o AS genel_isk3o,
       d.isk1 AS isk1, d.isk2 AS isk2, d.isk3 AS isk3, d.isk4 AS isk4, d.isk5 AS isk5, d.isk6 AS isk6,
       d.kdv_orani AS KDV_ORANI, d.netfiyat AS netfiyat, ROUND(d.netfiyat * d.miktar, 2) AS NETTOPLAM,
       d.DEPO_KODU AS DEPO_KODU, d.DEGISIKLIK_KODU AS DEGISIKLIK_KODU, d.DEGISTIREN_KODU AS DEGISTIREN_KODU,
       d.DEGISIM_TARIH AS DEGISIM_TARIH, IFNULL(b.BAKIYE, 0) AS STOK_BAKIYE
FROM tb_siparisdetay d
JOIN tb_siparis o ON o.siparis_no = d.siparis_no
LEFT JOIN tb_stoksabit s ON s.stok_kodu = d.stok_kodu
LEFT JOIN tb_stokdepo b ON b.stok_kodu = d.stok_kodu AND b.DEPO_KODU = d.DEPO_KODU
WHERE d.siparis_no = @siparis_no
ORDER BY d.sira, d.inckeyno;
)SQL";
};
