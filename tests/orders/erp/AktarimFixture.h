/*
 * Each test gets the company connection first, then settings read from tb_ayarlar into a
 * TProperties backed by an ini file in its own temporary folder, a user coded D01 and the first
 * four stock codes in code order. ortam() builds the transfer environment from these, makes every
 * screen hook append its name to olaylar and fixes today's date. netsisAyari() points the embedded
 * kernel at the same connection, with PDF output into m_pdf and the shared call record kayit.
 * siparisEkle writes a header and its lines straight into the order tables. The read helpers then
 * give back order columns, ERP row counts and the series counter, so a test can compare before and
 * after.
 */
#pragma once

// A fresh demo database with the demo settings loaded, the order desk user
// D01 logged in, the embedded ERP automation printing into a temporary
// folder, and helpers to put orders of the test's own into tb_siparis.

#include "data/ProgramUser.h"
#include "orders/erp/GomuluNetsis.h"
#include "orders/erp/SiparisAktarim.h"
#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "shell/AyarlarIni.h"
#include "frame/AyarlarYukle.h"
#include "shell/Properties.h"

#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace erptest {

// One tb_siparisdetay row as siparisEkle writes it; isk holds six percentage rates applied one
// after another to brutFiyat.
struct Kalem {
    QString stokKodu;
    double miktar = 1;
    double brutFiyat = 100;
    std::array<double, 6> isk{};
    double kdvOrani = 20;
    // The line's net unit price; unset: the gross price through the rates, in kuruş.
    std::optional<double> netFiyat;
    // Bound to the line's DEPO_KODU; the header's DEPO_KODU is always written as 1 whatever the
    // lines say.
    int depoKodu = 1;
    QString spNot;
    QString degisiklikKodu;  // empty: NULL
};

// The defaults give a header with onaylanmis 'H', muhasebeOnay 'E' and kilitli 'H'; an empty
// kalemler makes siparisEkle put in two lines of its own.
struct Siparis {
    QString cariKodu = QStringLiteral("120");
    QString kayitCarikodu;  // empty: the same as cariKodu
    int subeKodu = 0;
    QString kilitli = QStringLiteral("H");
    QString onaylanmis = QStringLiteral("H");
    QString muhasebeOnay = QStringLiteral("E");
    QString plasiyermi = QStringLiteral("H");
    QString plasiyerKodu;
    QString siparisNot;
    QString sevkTipi = QStringLiteral("BVAR");
    QString sevkFirma = QStringLiteral("KARGO");
    // Bound as a bool to ISNAKLIYE, next to nakliyeTutar in NAKLIYE_TUTAR.
    bool nakliye = false;
    double nakliyeTutar = 0;
    QVector<Kalem> kalemler;
};

class AktarimFixture : public ::testing::Test {
protected:
    // conn must be set before the settings are read, because they come from tb_ayarlar of that
    // connection. The ASSERT needs four stock cards in the demo data, since kalem(n) and the tests
    // index kodlar up to 3; if it fails, gtest does not run the test body.
    void SetUp() override
    {
        conn = vt.company();
        // The ini lives in m_dir, so whatever the settings write is removed with the fixture.
        ayarlar = std::make_unique<shell::TProperties>(shell::AyarlarIni(m_dir.filePath(QStringLiteral("Ayarlar.ini"))));
        shell::ayarlariOku(*ayarlar, db::Query(*conn, QStringLiteral("select * from tb_ayarlar")).open());
        kullanici.KullaniciTipi = 2;
        kullanici.KullaniciKodu = QStringLiteral("D01");
        kullanici.PlasiyerKodu = QStringLiteral("D01");
        kullanici.Plasiyermi = QStringLiteral("E");
        kullanici.TicarisetUser = QStringLiteral("NETSIS");
        const db::RowSet r =
            db::Query(*conn, QStringLiteral("SELECT STOK_KODU FROM TBLSTSABIT ORDER BY STOK_KODU LIMIT 4")).open();
        for (int i = 0; i < r.rowCount(); ++i) kodlar.append(r.text(i, QStringLiteral("STOK_KODU")));
        ASSERT_EQ(kodlar.size(), 4);
    }

    // A fresh value on each call, but every kernel built from it shares conn, the m_pdf folder and
    // the same kayit, so calls and PDF files from several kernels land in one record.
    orders::erp::GomuluNetsisAyari netsisAyari()
    {
        orders::erp::GomuluNetsisAyari a;
        a.baglanti = conn;
        a.yazdirma.hedef = orders::erp::YazdirmaAyari::Hedef::Pdf;
        a.yazdirma.pdfKlasoru = m_pdf.path();
        a.kayit = kayit;
        return a;
    }

    // A new kernel is made on each call. irsaliyeyeCevir records 'irsaliye:' followed by the
    // header's cariKodu, which is 'irsaliye:120' for a default Siparis.
    orders::erp::AktarimOrtami ortam()
    {
        orders::erp::AktarimOrtami o{*conn, dialogs, *ayarlar, kullanici, orders::erp::gomuluNetsis(netsisAyari())};
        // A factory: given a name it returns a hook that appends that name. Only the pointer ad is
        // captured, so it must be a string literal that outlives the hook.
        const auto olay = [this](const char* ad) { return [this, ad] { olaylar.append(QLatin1String(ad)); }; };
        o.beklemeGoster = olay("beklemeGoster");
        o.beklemeGizle = olay("beklemeGizle");
        o.listeZamanlayiciDurdur = olay("durdur");
        o.listeZamanlayiciBaslat = olay("baslat");
        o.listeYenile = olay("yenile");
        o.bekleyenDuzenlemeyiKaydet = olay("kaydet");
        o.irsaliyeyeCevir = [this](const orders::erp::SiparisBasligi& b) {
            olaylar.append(QStringLiteral("irsaliye:") + b.cariKodu);
        };
        // Today is fixed one day after the tarih that siparisEkle writes on every header.
        o.bugun = [] { return QDate(2026, 5, 4); };
        return o;
    }

    // A line of the n-th test product.
    Kalem kalem(int n, double miktar = 1, double brut = 100) const
    {
        Kalem k;
        // n must be 0 to 3, the positions of the codes SetUp found.
        k.stokKodu = kodlar.at(n);
        k.miktar = miktar;
        k.brutFiyat = brut;
        return k;
    }

    // The number is MAX(siparis_no) + 1, so each call follows the highest order already in the
    // table; on an empty table MAX gives NULL, toInt gives 0 and the first order is numbered 0.
    int siparisEkle(Siparis s)
    {
        // The default lines are product 0, quantity 2 at 100, and product 1, quantity 1 at 250.
        // These are the two lines the tests expect to find in the ERP.
        if (s.kalemler.isEmpty()) s.kalemler = {kalem(0, 2, 100), kalem(1, 1, 250)};
        const int no = db::Query(*conn, QStringLiteral("SELECT MAX(siparis_no) + 1 AS NO FROM tb_siparis"))
                           .open()
                           .value(0, 0)
                           .toInt();
        // Every header gets the fixed tarih 2026-05-03 10:00 and DEPO_KODU 1.
        db::Query h(*conn, QStringLiteral(
                               "INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, tarih, plasiyermi, "
                               "plasiyer_kodu, siparis_not, SEVKTIPI, SEVKFIRMA, SUBE_KODU, DEPO_KODU, ISNAKLIYE, "
                               "NAKLIYE_TUTAR, muhasebe_onay, onaylanmis, kilitli) VALUES (:NO, :CARI, :KAYIT, "
                               "'2026-05-03 10:00:00.000', :PLSMI, :PLS, :NOT, :SEVKTIPI, :SEVKFIRMA, :SUBE, 1, "
                               ":NAKLIYE, :NAKLIYETUTAR, :MUHASEBE, :ONAY, :KILIT)"));
        h.bindInt(QStringLiteral("NO"), no)
            .bindText(QStringLiteral("CARI"), s.cariKodu)
            .bindText(QStringLiteral("KAYIT"), s.kayitCarikodu.isEmpty() ? s.cariKodu : s.kayitCarikodu)
            .bindText(QStringLiteral("PLSMI"), s.plasiyermi)
            .bindText(QStringLiteral("PLS"), s.plasiyerKodu)
            .bindText(QStringLiteral("NOT"), s.siparisNot)
            .bindText(QStringLiteral("SEVKTIPI"), s.sevkTipi)
            .bindText(QStringLiteral("SEVKFIRMA"), s.sevkFirma)
            .bindInt(QStringLiteral("SUBE"), s.subeKodu)
            .bindBool(QStringLiteral("NAKLIYE"), s.nakliye)
            .bindFloat(QStringLiteral("NAKLIYETUTAR"), s.nakliyeTutar)
            .bindText(QStringLiteral("MUHASEBE"), s.muhasebeOnay)
            .bindText(QStringLiteral("ONAY"), s.onaylanmis)
            .bindText(QStringLiteral("KILIT"), s.kilitli);
        h.exec();
        // The ++sira in the binding numbers the lines from 1 in kalemler order.
        int sira = 0;
        for (const Kalem& k : s.kalemler) {
            db::Query d(*conn, QStringLiteral(
                                   "INSERT INTO tb_siparisdetay (siparis_no, sira, cari_kodu, stok_kodu, miktar, "
                                   "brutfiyat, isk1, isk2, isk3, isk4, isk5, isk6, kdv_orani, netfiyat, DEPO_KODU, "
                                   "sp_not, DEGISIKLIK_KODU) VALUES (:NO, :SIRA, :CARI, :KOD, :MIKTAR, :BRUT, :I1, "
                                   ":I2, :I3, :I4, :I5, :I6, :KDV, :NET, :DEPO, :NOT, :DEGISIKLIK)"));
            // The discounts compound: brut 100 with isk {10, 5} gives 100 × 0.9 × 0.95 = 85.5, and
            // all-zero rates leave the gross price unchanged.
            double net = k.brutFiyat;
            for (double oran : k.isk) net *= 1 - oran / 100;
            // Unless netFiyat is set, NET is the compounded price rounded to two decimals, e.g.
            // 100 less 33.333 % gives 66.6670 and is stored as 66.67.
            d.bindInt(QStringLiteral("NO"), no)
                .bindInt(QStringLiteral("SIRA"), ++sira)
                .bindText(QStringLiteral("CARI"), s.cariKodu)
                .bindText(QStringLiteral("KOD"), k.stokKodu)
                .bindFloat(QStringLiteral("MIKTAR"), k.miktar)
                .bindFloat(QStringLiteral("BRUT"), k.brutFiyat)
                .bindFloat(QStringLiteral("KDV"), k.kdvOrani)
                .bindFloat(QStringLiteral("NET"), k.netFiyat ? *k.netFiyat : std::round(net * 100) / 100)
                .bindInt(QStringLiteral("DEPO"), k.depoKodu)
                .bindText(QStringLiteral("NOT"), k.spNot);
            // I1 to I6 take isk[0] to isk[5] in order.
            for (int i = 0; i < 6; ++i) d.bindFloat(QStringLiteral("I%1").arg(i + 1), k.isk[size_t(i)]);
            // An empty degisiklikKodu binds a NULL typed as text rather than an empty string.
            if (k.degisiklikKodu.isEmpty())
                d.bindNull(QStringLiteral("DEGISIKLIK"), db::ParamType::Text);
            else
                d.bindText(QStringLiteral("DEGISIKLIK"), k.degisiklikKodu);
            d.exec();
        }
        return no;
    }

    // One column of the order row.
    QVariant siparis(int no, const char* kolon)
    {
        // kolon is pasted into the SQL text, so it must be a plain column name. When no row
        // matches, the result is a null QVariant, which the tests check with isNull.
        db::Query q(*conn, QStringLiteral("SELECT %1 FROM tb_siparis WHERE siparis_no = :NO").arg(QLatin1String(kolon)));
        q.bindInt(QStringLiteral("NO"), no);
        const db::RowSet r = q.open();
        return r.isEmpty() ? QVariant() : r.value(0, 0);
    }
    // The tests read 'H' as waiting, 'E' as transferred and 'X' as failed.
    QString durum(int no) { return siparis(no, "onaylanmis").toString(); }

    // ERP rows that belong to an order: its header (by the order reference)
    // and the lines and extra texts of that header.
    int erpSatirSayisi(const char* sql, const QVariant& deger)
    {
        // sql must contain exactly the :V parameter. The value is bound as text, so
        // erpBaslikSayisi compares order 42 as the text '42'.
        db::Query q(*conn, QString::fromLatin1(sql));
        q.bindText(QStringLiteral("V"), deger.toString());
        return q.open().value(0, 0).toInt();
    }
    int erpBaslikSayisi(int siparisNo)
    {
        // The header is found by order type '6' and ACIKLAMA, the column the order reference is
        // saved in; SavedOrderIsReadBackFromTheErpTables shows reference 4711 landing there.
        return erpSatirSayisi("SELECT COUNT(*) FROM TBLSIPAMAS WHERE FTIRSIP = '6' AND ACIKLAMA = :V", siparisNo);
    }
    int erpKalemSayisi(const QString& belgeNo)
    {
        // Lines are matched by the document number in FISNO, not by the order number.
        return erpSatirSayisi("SELECT COUNT(*) FROM TBLSIPATRA WHERE STHAR_FTIRSIP = '6' AND FISNO = :V", belgeNo);
    }
    db::RowSet erpOku(const QString& sql, const QString& belgeNo)
    {
        // sql must use :NO for the document number.
        db::Query q(*conn, sql);
        q.bindText(QStringLiteral("NO"), belgeNo);
        return q.open();
    }
    // The last number taken for document type 7 in that branch and series. It is -1 while the
    // series has no row at all, so a test can tell "never used" from a real number.
    qint64 seriSayaci(int sube, const QString& seri = QStringLiteral("A"))
    {
        db::Query q(*conn, QStringLiteral("SELECT SON_NUMARA FROM TBLBELGESERI WHERE SUBE_KODU = :S AND "
                                          "BELGE_TIPI = 7 AND SERI = :SERI"));
        q.bindInt(QStringLiteral("S"), sube).bindText(QStringLiteral("SERI"), seri);
        const db::RowSet r = q.open();
        return r.isEmpty() ? -1 : r.value(0, 0).toLongLong();
    }

    // A file counts only if it opens, is larger than 1000 bytes and begins with the PDF header
    // '%PDF-'; a missing file gives false.
    static bool pdfMi(const QString& yol)
    {
        QFile f(yol);
        if (!f.open(QIODevice::ReadOnly)) return false;
        return f.size() > 1000 && f.read(5) == QByteArray("%PDF-");
    }

    // Both folders are deleted when the fixture is destroyed.
    QTemporaryDir m_dir;
    QTemporaryDir m_pdf;
    // Members are destroyed in reverse order of declaration, so conn is released before vt.
    testsupport::TestDatabase vt;
    std::shared_ptr<db::Connection> conn;
    ScriptedDialogs dialogs;
    std::unique_ptr<shell::TProperties> ayarlar;
    data::TProgramUser kullanici;
    // One record per test, shared by every kernel that netsisAyari() hands out.
    std::shared_ptr<orders::erp::NetsisCagriKaydi> kayit = std::make_shared<orders::erp::NetsisCagriKaydi>();
    QStringList kodlar;
    // Hook names in the order the transfer called them.
    QStringList olaylar;
};

}  // namespace erptest
