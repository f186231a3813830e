// The order detail screen's "Netsis'e Aktar" for one order: one transaction
// over the ERP document and the write-back, rolled back on any failure.

#include "orders/erp/AktarimFixture.h"

#include "support/TraceAssert.h"

using namespace orders::erp;
using erptest::AktarimFixture;
using erptest::Siparis;

namespace {

// aktar builds a fresh SiparisAktarim from ortam() on each call. Each call therefore gets a new
// kernel but reuses the same kayit, dialogs and olaylar.
class DetayAktarimTest : public AktarimFixture {
protected:
    // The default request uses series B, date 2026-05-02 and a reply text, and leaves belgeNo
    // empty so the series supplies the next number.
    DetayIstegi istek(int no)
    {
        DetayIstegi i;
        i.siparisNo = no;
        i.seri = QStringLiteral("B");
        i.tarih = QDate(2026, 5, 2);
        i.cevap = QStringLiteral("Onaylandı, yarın sevk");
        return i;
    }
    // i is taken by reference because the transfer writes the number it used back into i.belgeNo,
    // and the tests read it afterwards.
    DetaySonuc aktar(DetayIstegi& i)
    {
        SiparisAktarim a(ortam());
        return a.netsiseAktar(i);
    }
    // tablo is pasted into the SQL text, so it must be a table name.
    int tabloSayisi(const char* tablo)
    {
        return db::Query(*conn, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tablo))).open().value(0, 0).toInt();
    }
};

TEST_F(DetayAktarimTest, TransfersWithTheNextNumberOfTheTypedSeriesAndPrintsWhenAsked)
{
    ayarlar->IsIrsaliye = true;
    ayarlar->IsPlasiyerChange = true;
    const int no = siparisEkle(Siparis());
    DetayIstegi i = istek(no);
    i.basim = true;
    i.plasiyerKodu = QStringLiteral("P03");
    // The answers are used in the order the questions come: the transfer question, then the
    // dispatch-note question that IsIrsaliye adds. Two yeses make irsaliyeyeCevir run.
    dialogs.answerConfirm(true).answerConfirm(true);

    const DetaySonuc s = aktar(i);

    EXPECT_TRUE(s.aktarildi);
    EXPECT_TRUE(s.kapat);
    // Series "B" of branch 0 had no number yet.
    EXPECT_EQ(i.belgeNo, QStringLiteral("B00000000000001"));
    EXPECT_EQ(seriSayaci(0, QStringLiteral("B")), 1);
    EXPECT_EQ(durum(no), QStringLiteral("E"));
    EXPECT_EQ(siparis(no, "entegre_no").toString(), i.belgeNo);
    EXPECT_EQ(siparis(no, "siparis_yanit").toString(), QStringLiteral("Onaylandı, yarın sevk"));
    const db::RowSet h =
        erpOku(QStringLiteral("SELECT TARIH, PLA_KODU, CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO = :NO"), i.belgeNo);
    ASSERT_EQ(h.rowCount(), 1);
    EXPECT_TRUE(h.text(0, QStringLiteral("TARIH")).startsWith(QStringLiteral("2026-05-02")));
    EXPECT_EQ(h.text(0, QStringLiteral("PLA_KODU")), QStringLiteral("P03"));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı...")});
    EXPECT_EQ(dialogs.confirmations(),
              (QStringList{QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz"),
                           QStringLiteral("Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?")}));
    // With basim set, the embedded printer writes exactly one PDF into m_pdf.
    ASSERT_EQ(kayit->pdfDosyalari().size(), 1);
    EXPECT_TRUE(pdfMi(kayit->pdfDosyalari()[0]));
    // The pending edit is saved before anything else, and the dispatch-note hook gets the default
    // customer 120.
    EXPECT_EQ(olaylar, (QStringList{QStringLiteral("kaydet"), QStringLiteral("irsaliye:120")}));
    // A successful transfer leaves no transaction open.
    EXPECT_FALSE(conn->inTransaction());
}

// Whatever fails, before the document is written or after it, nothing of the
// transfer stays: no ERP rows, the series counter as it was, the order waiting.
TEST_F(DetayAktarimTest, FailureRollsBackTheDocumentAndTheWriteBack)
{
    // Which recorded call fails, and on which occurrence of it. Kalem.setBrutFiyat with 2 fails on
    // the second line, after the first line was already filled.
    struct Durum {
        const char* cagri;
        int kacinci;
    };
    for (const Durum& d : {Durum{"Belge.kaydet", 1}, Durum{"Ust.belgeNo", 1}, Durum{"Kalem.setBrutFiyat", 2}}) {
        SCOPED_TRACE(d.cagri);
        kayit->temizle();
        dialogs.clearRecord();
        const int no = siparisEkle(Siparis());
        const int basliklar = tabloSayisi("TBLSIPAMAS");
        const int kalemler = tabloSayisi("TBLSIPATRA");
        const int ekler = tabloSayisi("TBLFATUEK");
        const qint64 sayac = seriSayaci(0);
        // hataVer makes that call throw the given text. The transfer passes it on as NetsisUyari,
        // with a fixed prefix in front of the text.
        kayit->hataVer(QString::fromLatin1(d.cagri), d.kacinci, QStringLiteral("Kayıt sırasında hata"));
        DetayIstegi i = istek(no);
        i.seri = QStringLiteral("A");
        i.basim = true;
        dialogs.answerConfirm(true);

        // A missing throw is recorded with ADD_FAILURE instead of aborting, so the rollback checks
        // below still run.
        try {
            aktar(i);
            ADD_FAILURE() << "no error was raised";
        } catch (const NetsisUyari& e) {
            EXPECT_EQ(e.mesaj(), QStringLiteral("Netsis Uyari Mesajı: Kayıt sırasında hata"));
        }

        EXPECT_EQ(tabloSayisi("TBLSIPAMAS"), basliklar);
        EXPECT_EQ(tabloSayisi("TBLSIPATRA"), kalemler);
        EXPECT_EQ(tabloSayisi("TBLFATUEK"), ekler);
        EXPECT_EQ(seriSayaci(0), sayac);
        EXPECT_EQ(durum(no), QStringLiteral("H"));
        EXPECT_TRUE(siparis(no, "entegre_no").isNull());
        EXPECT_TRUE(siparis(no, "HATAACK").isNull());
        EXPECT_TRUE(siparis(no, "siparis_yanit").isNull());
        EXPECT_FALSE(conn->inTransaction());
        // The number field shows the header's number, which is still free.
        EXPECT_EQ(i.belgeNo, QStringLiteral("A%1").arg(sayac + 1, 14, 10, QLatin1Char('0')));
        EXPECT_TRUE(kayit->pdfDosyalari().isEmpty());
        EXPECT_TRUE(dialogs.messages().empty());
        // The kernel is closed exactly once, even though the transfer failed.
        EXPECT_EQ(kayit->sayi(QStringLiteral("Kernel.kapat")), 1);
    }
}

TEST_F(DetayAktarimTest, FailedOrderCanBeSentAgainTransferredOneCannot)
{
    // An order marked 'X' may be sent again, while one marked 'E' is refused.
    Siparis x;
    x.onaylanmis = QStringLiteral("X");
    const int nHatali = siparisEkle(x);
    Siparis e;
    e.onaylanmis = QStringLiteral("E");
    const int nAktarilmis = siparisEkle(e);

    dialogs.answerConfirm(true).answerConfirm(false).answerConfirm(true);
    DetayIstegi i1 = istek(nHatali);
    EXPECT_TRUE(aktar(i1).aktarildi);
    EXPECT_EQ(durum(nHatali), QStringLiteral("E"));

    dialogs.clearRecord();
    DetayIstegi i2 = istek(nAktarilmis);
    // The transferred order ends with a message and a closed screen, and no ERP header is written
    // for it.
    const DetaySonuc s = aktar(i2);
    EXPECT_FALSE(s.aktarildi);
    EXPECT_TRUE(s.kapat);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız..")});
    EXPECT_EQ(erpBaslikSayisi(nAktarilmis), 0);
}

// What stops the transfer before anything is sent.
TEST_F(DetayAktarimTest, ChecksBeforeTheQuestion)
{
    // With MuhasebeOnay on, an order whose muhasebeOnay is 'H' stops before the question.
    ayarlar->MuhasebeOnay = true;
    Siparis onaysiz;
    onaysiz.muhasebeOnay = QStringLiteral("H");
    const int nOnaysiz = siparisEkle(onaysiz);
    const int nBos = siparisEkle(Siparis());
    // nBos keeps its header but loses every line.
    db::Query sil(*conn, QStringLiteral("DELETE FROM tb_siparisdetay WHERE siparis_no = :NO"));
    sil.bindInt(QStringLiteral("NO"), nBos);
    sil.exec();
    const int nIyi = siparisEkle(Siparis());

    DetayIstegi a = istek(nOnaysiz);
    EXPECT_FALSE(aktar(a).kapat);
    DetayIstegi b = istek(nBos);
    EXPECT_FALSE(aktar(b).kapat);
    DetayIstegi c = istek(nIyi);
    // A number that is not 15 characters long makes the transfer ask for focus on the number field
    // instead of sending; it shows no message of its own.
    c.belgeNo = QStringLiteral("A123");  // not 15 characters
    const DetaySonuc sc = aktar(c);
    EXPECT_TRUE(sc.belgeNoOdakla);
    // nIyi + 50 lies beyond every order added here, so it gives the same message as nBos.
    DetayIstegi d = istek(nIyi + 50);  // no such order: no lines either
    aktar(d);
    Siparis kartsiz;  // a customer without a card: lines but no header
    kartsiz.cariKodu = QStringLiteral("ZZ-YOK");
    DetayIstegi f = istek(siparisEkle(kartsiz));
    aktar(f);

    // Exactly four messages, in order. The short number adds none, no question is asked and no
    // kernel is created.
    EXPECT_EQ(dialogs.messageTexts(),
              (QStringList{QStringLiteral("Muhasebe Onayından sonra netsise çevirebilirsiniz...."),
                           QStringLiteral("Siparişte Kalem Bilgileri Bulunamadı"),
                           QStringLiteral("Siparişte Kalem Bilgileri Bulunamadı"),
                           QStringLiteral("Sipariş Üst Bilgileri Bulunamadı")}));
    EXPECT_TRUE(dialogs.confirmations().isEmpty());
    EXPECT_EQ(kayit->sayi(QStringLiteral("Kernel.olustur")), 0);

    // "Hayır": nothing is sent, and the screen closes.
    dialogs.answerConfirm(false);
    DetayIstegi e = istek(nIyi);
    const DetaySonuc se = aktar(e);
    EXPECT_TRUE(se.kapat);
    EXPECT_FALSE(se.aktarildi);
    EXPECT_EQ(durum(nIyi), QStringLiteral("H"));
}

// A typed number is used as it is; an empty one with SeriOtomatik off is
// passed empty, and the ERP refuses a document without a number.
TEST_F(DetayAktarimTest, TypedNumberAndEmptyNumberWithoutAutomaticSeries)
{
    const int n1 = siparisEkle(Siparis());
    DetayIstegi i1 = istek(n1);
    // A typed number is saved unchanged, and the two default lines are filed under it.
    i1.belgeNo = QStringLiteral("Z00000000004711");
    // Yes to the transfer, no to the dispatch-note question.
    dialogs.answerConfirm(true).answerConfirm(false);
    EXPECT_TRUE(aktar(i1).aktarildi);
    EXPECT_EQ(siparis(n1, "entegre_no").toString(), QStringLiteral("Z00000000004711"));
    EXPECT_EQ(erpKalemSayisi(QStringLiteral("Z00000000004711")), 2);

    // The same number again: the ERP refuses it.
    const int n2 = siparisEkle(Siparis());
    DetayIstegi i2 = istek(n2);
    i2.belgeNo = QStringLiteral("Z00000000004711");
    dialogs.answerConfirm(true);
    // The ERP refuses a number it already holds, and the order stays 'H'.
    EXPECT_THROW(aktar(i2), NetsisUyari);
    EXPECT_EQ(durum(n2), QStringLiteral("H"));

    // With SeriOtomatik off and no number typed, sonrakiNumara is never asked, so the number stays
    // empty and the ERP refuses the document.
    ayarlar->SeriOtomatik = false;
    DetayIstegi i3 = istek(n2);
    dialogs.answerConfirm(true);
    try {
        aktar(i3);
        ADD_FAILURE() << "a document without a number was saved";
    } catch (const NetsisUyari& e) {
        EXPECT_EQ(e.metin(), QStringLiteral("Belge numarası verilmedi"));
    }
    EXPECT_EQ(i3.belgeNo, QString());
    EXPECT_EQ(kayit->sayi(QStringLiteral("Belge.sonrakiNumara")), 0);
    EXPECT_EQ(durum(n2), QStringLiteral("H"));
}

TEST_F(DetayAktarimTest, PrintFailureIsShownAndTheTransferStands)
{
    const int no = siparisEkle(Siparis());
    // Only the first print call fails. The transfer is already committed, and the error comes as a
    // second message after the success message.
    kayit->hataVer(QStringLiteral("Yazici.yazdir"), 1, QStringLiteral("Yazıcı bulunamadı"));
    DetayIstegi i = istek(no);
    i.basim = true;
    dialogs.answerConfirm(true).answerConfirm(false);

    EXPECT_TRUE(aktar(i).aktarildi);
    EXPECT_EQ(durum(no), QStringLiteral("E"));
    EXPECT_EQ(erpBaslikSayisi(no), 1);
    EXPECT_EQ(dialogs.messageTexts(), (QStringList{QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı..."),
                                                  QStringLiteral("Hata: Yazıcı bulunamadı")}));
}

TEST_F(DetayAktarimTest, RetryPutsAFailedOrderBackToWaiting)
{
    Siparis x;
    x.onaylanmis = QStringLiteral("X");
    const int no = siparisEkle(x);
    // tekrarDene is static and needs only the connection and the order number.
    SiparisAktarim::tekrarDene(*conn, no);
    EXPECT_EQ(durum(no), QStringLiteral("H"));
    // The trace must hold this exact UPDATE text with SIPARIS_NO bound to the order.
    EXPECT_TRUE(testsupport::wasSent(conn->trace(),
                                     QStringLiteral("UPDATE TB_SIPARIS SET ONAYLANMIS = 'H' WHERE SIPARIS_NO=:SIPARIS_NO"),
                                     {{"SIPARIS_NO", no}}));
}

}  // namespace
