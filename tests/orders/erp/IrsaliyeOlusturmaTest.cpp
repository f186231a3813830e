// Merging open ERP order lines into a dispatch note: what each line
// delivers, what is refused, a failed save that leaves everything as it was,
// and the order check sheet.

#include "orders/erp/IrsaliyeOlusturma.h"
#include "orders/erp/KapamaFixture.h"
#include "orders/erp/KontrolFisi.h"
#include "orders/erp/SiparisKapatma.h"

#include <QFileInfo>

using namespace orders::erp;
using erptest::ErpBaslik;
using erptest::ErpSatir;
using erptest::KapamaFixture;

namespace {

TEST(KesilecekMiktar, LinesOfOneStockShareItsBalanceInListOrder)
{
    const auto satir = [](const char* kod, double kalan, double bakiye) {
        BirlestirmeKalemi k;
        k.stokKodu = QLatin1String(kod);
        k.kalan = kalan;
        k.bakiye = bakiye;
        return k;
    };
    struct Durum {
        const char* ad;
        QVector<BirlestirmeKalemi> kalemler;
        QVector<double> beklenen;
    };
    const std::vector<Durum> durumlar = {
        {"stock covers all", {satir("A", 3, 10)}, {3}},
        {"10 remaining, stock 4", {satir("A", 10, 4)}, {4}},
        {"no stock", {satir("A", 5, 0)}, {0}},
        {"negative stock", {satir("A", 5, -2)}, {0}},
        {"shared stock 4, two lines of 3", {satir("A", 3, 4), satir("a", 3, 4)}, {3, 1}},
        {"shared stock used up", {satir("A", 4, 4), satir("B", 1, 1), satir("A", 2, 4)}, {4, 1, 0}},
    };
    for (const Durum& d : durumlar) EXPECT_EQ(kesilecekMiktarlar(d.kalemler), d.beklenen) << d.ad;
}

class IrsaliyeOlusturmaTest : public KapamaFixture {
protected:
    void SetUp() override
    {
        KapamaFixture::SetUp();
        ayarlar->SeriOtomatik = true;
        ayarlar->IrsaliyeOzelBasim = false;
    }

    // The merging list of the test customer (the ERP list), rows by their key.
    db::RowSet liste()
    {
        db::Query q(*conn, birlestirmeListesiSql(AcikKalemFiltresi::Cari));
        q.bindInt(QStringLiteral("SUBE_KODU"), 0).bindText(QStringLiteral("CKOD1"), cari).bindText(QStringLiteral("CKOD2"), cari);
        return q.open();
    }

    IrsaliyeIstegi istek(const db::RowSet& r)
    {
        IrsaliyeIstegi i;
        i.listeAcik = true;
        i.listeSatirSayisi = r.rowCount();
        i.cariKodu = cari;
        i.subeKodu = 0;
        i.seri = QStringLiteral("T");
        i.tarih = QDate(2026, 5, 4);
        for (int n = 0; n < r.rowCount(); ++n) i.secili.append(BirlestirmeKalemi::oku(r, n));
        return i;
    }

    IrsaliyeOrtami ortami()
    {
        return IrsaliyeOrtami{*conn, *conn, dialogs, *ayarlar, kullanici, gomuluNetsis(netsisAyari()), {}, {},
                              [this](const KontrolFisi& f) {
                                  fisler.append(f);
                                  const QString yol = m_pdf.filePath(QStringLiteral("kontrol.pdf"));
                                  kontrolFisiPdfYaz(f, yol);
                                  pdfler.append(yol);
                              }};
    }

    IrsaliyeSonucu olustur(IrsaliyeIstegi& i)
    {
        IrsaliyeOrtami o = ortami();
        return irsaliyeOlustur(o, i);
    }

    double teslim(const QString& no, int kont)
    {
        return deger(QStringLiteral("SELECT FIRMA_DOVTUT FROM TBLSIPATRA WHERE FISNO = :V AND STRA_SIPKONT = %1").arg(kont),
                     no)
            .toDouble();
    }
    int irsaliyeSayisi() { return deger(QStringLiteral("SELECT COUNT(*) FROM TBLFATUIRS WHERE FTIRSIP = '3'")).toInt(); }

    QVector<KontrolFisi> fisler;
    QStringList pdfler;
};

TEST_F(IrsaliyeOlusturmaTest, EachLineDeliversWhatStockCoversAndTheNoteSettlesItsOrders)
{
    const QString no = QStringLiteral("S00000000000201");
    baslikEkle({no, cari, 0, 2, {}, QStringLiteral("6"), QStringLiteral("9001")});
    satirEkle({no, kodlar.at(0), 1, 10});               // 10 remaining, stock 4
    satirEkle({no, kodlar.at(1), 2, 2});                // stock 0: left out
    stokAyarla(kodlar.at(0), 4);
    stokAyarla(kodlar.at(1), 0);
    const int islem = islemEkle(no, kodlar.at(0), QStringLiteral("SEVK"));
    db::Query t(*conn, QStringLiteral("INSERT INTO tb_siparis_temp (siparis_no, cari_kodu, stok_kodu, miktar) VALUES "
                                      "(9001, :C, :K, 10)"));
    t.bindText(QStringLiteral("C"), cari).bindText(QStringLiteral("K"), kodlar.at(0));
    t.exec();

    // From the ship operations, so the operation closes with the note.
    db::Query q(*conn, birlestirmeListesiSql(AcikKalemFiltresi::CariBakiyeIslem));
    q.bindInt(QStringLiteral("SUBE_KODU"), 0).bindText(QStringLiteral("CKOD1"), cari).bindText(QStringLiteral("CKOD2"), cari);
    const db::RowSet bakiyeListesi = q.open();
    ASSERT_EQ(bakiyeListesi.rowCount(), 1);
    EXPECT_DOUBLE_EQ(bakiyeListesi.toDouble(0, QStringLiteral("KESILECEKMIK")), 4);

    const db::RowSet r = liste();
    ASSERT_EQ(r.rowCount(), 2);
    IrsaliyeIstegi i = istek(r);
    for (BirlestirmeKalemi& k : i.secili)
        if (k.stokKodu == kodlar.at(0)) k.incKeyNo = bakiyeListesi.toInt(0, QStringLiteral("INC_KEY_NO"));
    i.bakiyeIslemleri = true;
    dialogs.answerConfirm(true);
    ASSERT_EQ(olustur(i), IrsaliyeSonucu::Olusturuldu) << dialogs.messageTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(i.kaydedildi);
    EXPECT_EQ(dialogs.confirmations(), QStringList{QStringLiteral("Sipariş irsaliyeleştirilecek. Eminmisiniz")});
    EXPECT_EQ(dialogs.messageTexts().last(), QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."));
    ASSERT_EQ(i.irsaliyeNo.size(), 15);
    EXPECT_TRUE(i.irsaliyeNo.startsWith(QLatin1Char('T')));

    const db::RowSet satirlar = erpOku(QStringLiteral("SELECT STOK_KODU, STHAR_GCMIK, STHAR_SATISK, STHAR_NF, "
                                                      "STHAR_SIPNUM, STRA_SIPKONT, EKALAN FROM TBLSTHAR WHERE "
                                                      "FISNO = :NO AND STHAR_FTIRSIP = '3'"),
                                       i.irsaliyeNo);
    ASSERT_EQ(satirlar.rowCount(), 1);
    EXPECT_EQ(satirlar.text(0, QStringLiteral("STOK_KODU")), kodlar.at(0));
    EXPECT_DOUBLE_EQ(satirlar.toDouble(0, QStringLiteral("STHAR_GCMIK")), 4);
    EXPECT_DOUBLE_EQ(satirlar.toDouble(0, QStringLiteral("STHAR_SATISK")), 10) << "discount 1 in percent, as kept";
    EXPECT_DOUBLE_EQ(satirlar.toDouble(0, QStringLiteral("STHAR_NF")), 90);
    EXPECT_EQ(satirlar.text(0, QStringLiteral("STHAR_SIPNUM")), no);
    EXPECT_EQ(satirlar.text(0, QStringLiteral("EKALAN")), QStringLiteral("RAF ÖNÜ"));
    EXPECT_DOUBLE_EQ(teslim(no, 1), 4);
    EXPECT_DOUBLE_EQ(teslim(no, 2), 0);
    EXPECT_EQ(deger(QStringLiteral("SELECT CARI_KODU FROM TBLFATUIRS WHERE FATIRS_NO = :V"), i.irsaliyeNo), cari);
    EXPECT_EQ(deger(QStringLiteral("SELECT durum FROM tb_siparisbakiyeislem WHERE inc_key_no = %1").arg(islem)),
              QStringLiteral("K"));
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM tb_siparis_temp WHERE siparis_no = 9001")), QStringLiteral("0"));
    EXPECT_EQ(kayit->sayi(QStringLiteral("Kernel.kapat")), 1);
}

TEST_F(IrsaliyeOlusturmaTest, RefusalsWriteNothing)
{
    const QString no = QStringLiteral("S00000000000202");
    baslikEkle({no});
    satirEkle({no, kodlar.at(0), 1, 5});
    stokAyarla(kodlar.at(0), 0);
    const db::RowSet r = liste();
    ASSERT_EQ(r.rowCount(), 1);
    const int once = irsaliyeSayisi();

    IrsaliyeIstegi i = istek(r);
    i.irsaliyeNo = QStringLiteral("T0000000000001");  // 14 characters
    EXPECT_EQ(olustur(i), IrsaliyeSonucu::IrsaliyeNoOdakla);

    i = istek(r);
    EXPECT_EQ(olustur(i), IrsaliyeSonucu::Reddedildi);
    EXPECT_EQ(dialogs.messageTexts().last(), QStringLiteral("Teslim edilecek stok bulunamadı......"));

    stokAyarla(kodlar.at(0), 9);
    i = istek(liste());
    i.cariKodu = digerCari;  // the lines belong to another customer
    EXPECT_EQ(olustur(i), IrsaliyeSonucu::Reddedildi);
    EXPECT_EQ(dialogs.messageTexts().last(), QStringLiteral("Seçili satırlar başka bir cariye ait."));

    i = istek(liste());
    i.secili.clear();
    EXPECT_EQ(olustur(i), IrsaliyeSonucu::Reddedildi);
    EXPECT_EQ(dialogs.messageTexts().last(), QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz..."));

    i = istek(liste());
    i.cariKodu.clear();
    EXPECT_EQ(olustur(i), IrsaliyeSonucu::CariKoduOdakla);
    i = istek(db::RowSet());
    EXPECT_EQ(olustur(i), IrsaliyeSonucu::SiparisNoOdakla);

    EXPECT_TRUE(dialogs.confirmations().isEmpty());
    EXPECT_EQ(irsaliyeSayisi(), once);
    EXPECT_DOUBLE_EQ(teslim(no, 1), 0);
    EXPECT_EQ(kayit->sayi(QStringLiteral("Kernel.olustur")), 0);
}

TEST_F(IrsaliyeOlusturmaTest, AFailedSaveLeavesErpRowsPendingCopiesAndOperationsAsTheyWere)
{
    const QString no = QStringLiteral("S00000000000203");
    baslikEkle({no, cari, 0, 2, {}, QStringLiteral("6"), QStringLiteral("9002")});
    satirEkle({no, kodlar.at(0), 1, 3});
    stokAyarla(kodlar.at(0), 8);
    const int islem = islemEkle(no, kodlar.at(0), QStringLiteral("SEVK"));
    db::Query t(*conn, QStringLiteral("INSERT INTO tb_siparis_temp (siparis_no, cari_kodu, stok_kodu, miktar) VALUES "
                                      "(9002, :C, :K, 3)"));
    t.bindText(QStringLiteral("C"), cari).bindText(QStringLiteral("K"), kodlar.at(0));
    t.exec();
    const int once = irsaliyeSayisi();
    const QString hareketler = deger(QStringLiteral("SELECT COUNT(*) FROM TBLSTHAR"));

    IrsaliyeIstegi i = istek(liste());
    i.secili[0].incKeyNo = islem;
    i.bakiyeIslemleri = true;
    kayit->hataVer(QStringLiteral("Belge.kaydet"), 1, QStringLiteral("disk dolu"));
    dialogs.answerConfirm(true);
    try {
        olustur(i);
        FAIL() << "the failure must be raised";
    } catch (const NetsisUyari& e) {
        EXPECT_EQ(e.mesaj(), QStringLiteral("Netsis Uyari Mesajı: disk dolu"));
    }
    EXPECT_FALSE(i.kaydedildi);
    EXPECT_EQ(i.irsaliyeNo.size(), 15) << "the field shows the number the note had";
    EXPECT_EQ(irsaliyeSayisi(), once);
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM TBLSTHAR")), hareketler);
    EXPECT_DOUBLE_EQ(teslim(no, 1), 0);
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM tb_siparis_temp WHERE siparis_no = 9002")), QStringLiteral("1"));
    EXPECT_EQ(deger(QStringLiteral("SELECT durum FROM tb_siparisbakiyeislem WHERE inc_key_no = %1").arg(islem)),
              QStringLiteral("A"));
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(kayit->sayi(QStringLiteral("Sirket.cikisYap")), 1);
    EXPECT_EQ(kayit->sayi(QStringLiteral("Kernel.kapat")), 1);
}

TEST_F(IrsaliyeOlusturmaTest, TheCheckSheetListsTheNoteForTheWarehouse)
{
    ayarlar->IrsaliyeOzelBasim = true;
    const QString a = QStringLiteral("S00000000000204"), b = QStringLiteral("S00000000000205");
    baslikEkle({a});
    baslikEkle({b});
    satirEkle({a, kodlar.at(0), 1, 2});
    satirEkle({b, kodlar.at(1), 1, 1});
    stokAyarla(kodlar.at(0), 7);
    stokAyarla(kodlar.at(1), 7);
    db::Query ek(*conn, QStringLiteral("INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK4, ACIK8) VALUES "
                                       "(0, '6', :NO, :C, 'KARGO FİRMASI', 'Öğleden önce teslim')"));
    ek.bindText(QStringLiteral("NO"), b).bindText(QStringLiteral("C"), cari);
    ek.exec();
    const db::RowSet r = liste();  // newest first: b's line leads
    ASSERT_EQ(r.rowCount(), 2);
    db::Query e(*conn, siparisEkAciklamaSql());
    e.bindText(QStringLiteral("FATIRSNO"), r.text(0, QStringLiteral("FATIRS_NO"))).bindText(QStringLiteral("CKOD"), cari);
    const db::RowSet ekler = e.open();
    ASSERT_EQ(ekler.rowCount(), 1);

    IrsaliyeIstegi i = istek(r);
    std::array<QString, 14> metinler;
    for (int n = 0; n < 14; ++n) metinler[size_t(n)] = ekler.text(0, QStringLiteral("ACIK%1").arg(n + 1));
    i.ekAciklamalar = metinler;
    i.basim = true;
    dialogs.answerConfirm(true);
    ASSERT_EQ(olustur(i), IrsaliyeSonucu::Olusturuldu);

    ASSERT_EQ(fisler.size(), 1);
    const KontrolFisi& f = fisler[0];
    EXPECT_EQ(f.fatirsNo, i.irsaliyeNo);
    EXPECT_EQ(f.siparisNumaralari, QLatin1Char(' ') + a + QLatin1Char(' ') + b);
    EXPECT_EQ(f.yazdiran, QStringLiteral("D01"));
    EXPECT_EQ(f.acik4, QStringLiteral("KARGO FİRMASI"));
    ASSERT_EQ(f.satirlar.size(), 2);
    EXPECT_DOUBLE_EQ(f.satirlar[0].bakiye, 7) << "the balance before the delivery";
    ASSERT_EQ(pdfler.size(), 1);
    EXPECT_TRUE(pdfMi(pdfler[0]));

    const report::Layout l = kontrolFisiRaporu(f).layout();
    ASSERT_FALSE(l.pages.isEmpty());
    const QStringList metin = l.pages[0].textList();
    for (const QString& beklenen :
         {QStringLiteral("S İ P A R İ Ş  K O N T R O L  F İ Ş İ"), QStringLiteral("PLASİYER   :  ") + f.plasiyerKodu,
          QStringLiteral("NOTLAR:"), QStringLiteral("Öğleden önce teslim"), kodlar.at(0), kodlar.at(1),
          QStringLiteral("Sayfa 1 / 1")})
        EXPECT_TRUE(metin.contains(beklenen)) << beklenen.toStdString() << "\n" << metin.join(QLatin1Char('|')).toStdString();

    // A note the ERP does not hold has no sheet.
    EXPECT_FALSE(kontrolFisiOku(*conn, QStringLiteral("YOK000000000000"), cari, QStringLiteral("D01")));
}

}  // namespace
