// The approval list's "Netsis'e Aktar ve Yazdır" over several orders, on the
// demo database with orders of the test's own and the embedded ERP automation.

#include "orders/erp/AktarimFixture.h"

#include "support/TraceAssert.h"

#include <QRegularExpression>

using namespace orders::erp;
using erptest::AktarimFixture;
using erptest::Siparis;

namespace {

// Every call builds a SiparisAktarim from a fresh ortam() and runs the bulk "transfer and print"
// over the given order numbers.
class TopluAktarimTest : public AktarimFixture {
protected:
    TopluSonuc aktar(const QVector<int>& secili)
    {
        SiparisAktarim a(ortam());
        return a.netsiseAktarVeYazdir(secili);
    }
};

// The counter part of a document number, everything after the series letter, e.g.
// "A00000000000042" gives 42. toLongLong yields 0 for text that is not a number.
qint64 sayac(const QString& belgeNo) { return belgeNo.mid(1).toLongLong(); }

TEST_F(TopluAktarimTest, TransfersEachOrderIntoItsOwnNumberedDocumentAndWritesTheResultBack)
{
    ayarlar->NetsisAktarim_Yazdirma = false;  // print after each transfer
    // Order a is entered by salesman P01; order b is customer 124's freight order of 3 × 40 on
    // branch 2.
    Siparis a;
    a.plasiyermi = QStringLiteral("E");
    a.plasiyerKodu = QStringLiteral("P01");
    Siparis b;
    b.cariKodu = QStringLiteral("124");  // branch of its own, conditions off there
    b.subeKodu = 2;
    b.nakliye = true;
    b.nakliyeTutar = 150;
    b.kalemler = {kalem(2, 3, 40)};
    const int n1 = siparisEkle(a);
    const int n2 = siparisEkle(b);
    // The default order: 2 × 100 and 1 × 250 with 20 % VAT, hence 450 gross and 540 total below.
    const int n3 = siparisEkle(Siparis());
    // Branch 0's series counter before the run, the base for the numbering checks.
    const qint64 onceki = seriSayaci(0);

    // One answer is enough for three orders, since the bulk run asks once for the whole selection.
    dialogs.answerConfirm(true);
    const TopluSonuc s = aktar({n1, n2, n3});

    EXPECT_EQ(dialogs.confirmations(), QStringList{QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz")});
    EXPECT_EQ(s.aktarilan, (QVector<int>{n1, n2, n3}));
    ASSERT_EQ(s.belgeNolari.size(), 3);
    // Numbers of series "A": 15 characters, one after the other. Each branch
    // keeps its own counter, and a number another branch took is passed over.
    for (const QString& no : s.belgeNolari)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^A\\d{14}$")).match(no).hasMatch()) << no.toStdString();
    // With the counter at 41 before the run: A…42 on branch 0, A…43 on branch 2, then A…44 on
    // branch 0, since 43 is already taken. Branch 0's counter ends at 44 and branch 2's at 43.
    EXPECT_EQ(sayac(s.belgeNolari[0]), onceki + 1);
    EXPECT_EQ(sayac(s.belgeNolari[1]), sayac(s.belgeNolari[0]) + 1);
    EXPECT_EQ(sayac(s.belgeNolari[2]), sayac(s.belgeNolari[1]) + 1);
    EXPECT_EQ(seriSayaci(0), sayac(s.belgeNolari[2]));
    EXPECT_EQ(seriSayaci(2), sayac(s.belgeNolari[1]));

    for (int i = 0; i < 3; ++i) {
        const int no = s.aktarilan[i];
        EXPECT_EQ(durum(no), QStringLiteral("E"));
        EXPECT_EQ(siparis(no, "entegre").toString(), QStringLiteral("E"));
        EXPECT_EQ(siparis(no, "entegre_no").toString(), s.belgeNolari[i]);
        EXPECT_EQ(siparis(no, "aktaran").toString(), QStringLiteral("D01"));
        EXPECT_EQ(siparis(no, "siparis_yanit").toString(), QString());
        EXPECT_FALSE(siparis(no, "onay_tarih").isNull());
        EXPECT_EQ(erpBaslikSayisi(no), 1);
    }
    // Checks the exact statement and bound values sent for the first order. Every value written
    // back, the document number included, travels as a parameter.
    EXPECT_TRUE(testsupport::wasSent(conn->trace(),
                                     QStringLiteral("UPDATE tb_siparis SET siparis_yanit = :siparis_yanit, onaylanmis "
                                                    "= :onaylanmis, onay_tarih = GETDATE(), aktaran = :aktaran, "
                                                    "entegre = :entegre, entegre_no = :entegre_no WHERE siparis_no = "
                                                    ":siparis_no"),
                                     {{"siparis_yanit", QString()},
                                      {"onaylanmis", QStringLiteral("E")},
                                      {"aktaran", QStringLiteral("D01")},
                                      {"entegre", QStringLiteral("E")},
                                      {"entegre_no", s.belgeNolari[0]},
                                      {"siparis_no", n1}}));

    // The document of the first order: header, lines and extra texts.
    const db::RowSet h = erpOku(QStringLiteral("SELECT * FROM TBLSIPAMAS WHERE FATIRS_NO = :NO"), s.belgeNolari[0]);
    ASSERT_EQ(h.rowCount(), 1);
    EXPECT_EQ(h.text(0, QStringLiteral("CARI_KODU")), QStringLiteral("120"));
    // The header's ACIKLAMA carries the demo order number as text.
    EXPECT_EQ(h.text(0, QStringLiteral("ACIKLAMA")), QString::number(n1));
    EXPECT_EQ(h.text(0, QStringLiteral("PLA_KODU")), QStringLiteral("P01"));  // from the customer card
    EXPECT_TRUE(h.text(0, QStringLiteral("TARIH")).startsWith(QStringLiteral("2026-05-04")));
    EXPECT_EQ(h.toInt(0, QStringLiteral("SUBE_KODU")), 0);
    EXPECT_DOUBLE_EQ(h.toDouble(0, QStringLiteral("BRUTTUTAR")), 450.0);
    EXPECT_DOUBLE_EQ(h.toDouble(0, QStringLiteral("GENELTOPLAM")), 540.0);
    // One ERP line per order line. STRA_SIPKONT counts from 1 in order-line order, as the second
    // line's value of 2 shows.
    EXPECT_EQ(erpKalemSayisi(s.belgeNolari[0]), 2);
    const db::RowSet l = erpOku(
        QStringLiteral("SELECT STOK_KODU, STHAR_GCMIK, STHAR_BF, STRA_SIPKONT, STHAR_CARIKOD FROM TBLSIPATRA WHERE "
                       "FISNO = :NO ORDER BY STRA_SIPKONT"),
        s.belgeNolari[0]);
    EXPECT_EQ(l.text(0, QStringLiteral("STOK_KODU")), kodlar[0]);
    EXPECT_DOUBLE_EQ(l.toDouble(0, QStringLiteral("STHAR_GCMIK")), 2.0);
    EXPECT_DOUBLE_EQ(l.toDouble(1, QStringLiteral("STHAR_BF")), 250.0);
    EXPECT_EQ(l.toInt(1, QStringLiteral("STRA_SIPKONT")), 2);
    const db::RowSet ek = erpOku(
        QStringLiteral("SELECT ACIK3, ACIK4, ACIK11, ACIK14 FROM TBLFATUEK WHERE FKOD = '6' AND FATIRSNO = :NO"),
        s.belgeNolari[0]);
    ASSERT_EQ(ek.rowCount(), 1);
    EXPECT_EQ(ek.text(0, QStringLiteral("ACIK3")), QStringLiteral("BVAR"));
    EXPECT_EQ(ek.text(0, QStringLiteral("ACIK4")), QStringLiteral("KARGO"));
    EXPECT_EQ(ek.text(0, QStringLiteral("ACIK11")), QStringLiteral("P01"));  // entered by the salesman
    // ACIK14 stays empty on an order without freight.
    EXPECT_TRUE(ek.isNull(0, QStringLiteral("ACIK14")));

    // The freight order: field 14 and the freight amount; entered by the customer.
    const db::RowSet h2 = erpOku(QStringLiteral("SELECT h.NAKLIYETUTAR, h.SUBE_KODU, e.ACIK11, e.ACIK14 FROM TBLSIPAMAS "
                                                "h JOIN TBLFATUEK e ON e.FATIRSNO = h.FATIRS_NO WHERE h.FATIRS_NO = :NO"),
                                 s.belgeNolari[1]);
    ASSERT_EQ(h2.rowCount(), 1);
    EXPECT_DOUBLE_EQ(h2.toDouble(0, QStringLiteral("NAKLIYETUTAR")), 150.0);
    EXPECT_EQ(h2.toInt(0, QStringLiteral("SUBE_KODU")), 2);
    // Only the freight order gets this text in field 14, together with its 150 freight amount.
    EXPECT_EQ(h2.text(0, QStringLiteral("ACIK14")), QStringLiteral("NAKLİYE YAZILACAK"));
    EXPECT_EQ(h2.text(0, QStringLiteral("ACIK11")), QStringLiteral("124"));

    // Printed after each transfer, as real PDF files.
    ASSERT_EQ(kayit->pdfDosyalari().size(), 3);
    for (const QString& yol : kayit->pdfDosyalari()) EXPECT_TRUE(pdfMi(yol)) << yol.toStdString();
    // The first file's name ends in "7_", the document number and ".pdf".
    EXPECT_TRUE(kayit->pdfDosyalari()[0].endsWith(QStringLiteral("7_") + s.belgeNolari[0] + QStringLiteral(".pdf")));
    EXPECT_TRUE(dialogs.messages().empty());

    // One kernel and one company per document, each closed again.
    EXPECT_EQ(kayit->sayi(QStringLiteral("Kernel.olustur")), 3);
    EXPECT_EQ(kayit->sayi(QStringLiteral("Kernel.kapat")), 3);
    EXPECT_EQ(kayit->sayi(QStringLiteral("Sirket.cikisYap")), 3);
    // These events are recorded once for the whole run, not once per order.
    EXPECT_EQ(olaylar, (QStringList{QStringLiteral("durdur"), QStringLiteral("beklemeGoster"),
                                    QStringLiteral("beklemeGizle"), QStringLiteral("yenile"), QStringLiteral("baslat")}));
}

TEST_F(TopluAktarimTest, CustomerConditionsApplyOnlyOnBranchesThatUseThemAndForCustomersWithAConditionCode)
{
    // Branch 0 uses conditions, branch 2 does not; 120 has a condition code.
    db::Query(*conn, QStringLiteral("UPDATE tb_carisabit SET KOSUL_KODU = NULL WHERE cari_kod = '121'")).exec();
    struct Durum {
        QString cari;
        int sube;
        bool kosullu;
    };
    for (const Durum& d : {Durum{QStringLiteral("120"), 0, true}, Durum{QStringLiteral("120"), 2, false},
                           Durum{QStringLiteral("121"), 0, false}}) {
        SCOPED_TRACE(d.cari.toStdString() + " / " + std::to_string(d.sube));
        // kayit is cleared for each case, so the counts below belong to this transfer alone.
        kayit->temizle();
        Siparis s;
        s.cariKodu = d.cari;
        s.subeKodu = d.sube;
        const int no = siparisEkle(s);
        dialogs.answerConfirm(true);
        const TopluSonuc r = aktar({no});
        ASSERT_EQ(r.aktarilan, QVector<int>{no});
        // Under conditions, each of the default order's two lines goes through Belge.kosulluKalem
        // after one kosulBelirle and one kosulUygula. Without them, both lines go through
        // Belge.kalem after one setKosulsuz.
        EXPECT_EQ(kayit->sayi(QStringLiteral("Belge.kosulBelirle")), d.kosullu ? 1 : 0);
        EXPECT_EQ(kayit->sayi(QStringLiteral("Belge.kosulUygula")), d.kosullu ? 1 : 0);
        EXPECT_EQ(kayit->sayi(QStringLiteral("Belge.kosulluKalem")), d.kosullu ? 2 : 0);
        EXPECT_EQ(kayit->sayi(QStringLiteral("Belge.kalem")), d.kosullu ? 0 : 2);
        EXPECT_EQ(kayit->sayi(QStringLiteral("Belge.setKosulsuz")), d.kosullu ? 0 : 1);
        // Under conditions the lines carry the customer's payment days (120: 45).
        const db::RowSet l = erpOku(
            QStringLiteral("SELECT STHAR_ODEGUN, VADE_TARIHI, KOSULKODU FROM TBLSIPATRA WHERE FISNO = :NO"),
            r.belgeNolari[0]);
        // Only the first line is read: 45 payment days and a due date under conditions, 0 and no
        // due date otherwise.
        EXPECT_EQ(l.toInt(0, QStringLiteral("STHAR_ODEGUN")), d.kosullu ? 45 : 0);
        EXPECT_EQ(l.isNull(0, QStringLiteral("VADE_TARIHI")), !d.kosullu);
    }
}

// A failure in the middle: the order is marked "X" with the error text; with
// NetsisAktarim_HataGec off the run stops and the later orders stay waiting.
TEST_F(TopluAktarimTest, FailureInTheMiddleMarksTheOrderAndStopsOrContinuesByTheSetting)
{
    for (const bool hataGec : {false, true}) {
        SCOPED_TRACE(hataGec ? "HataGec on" : "HataGec off");
        ayarlar->NetsisAktarim_HataGec = hataGec;
        // The events, kayit and the connection trace are cleared, so the second pass's checks see
        // only its own run.
        olaylar.clear();
        kayit->temizle();
        conn->trace().clear();
        const int n1 = siparisEkle(Siparis());
        const int n2 = siparisEkle(Siparis());
        const int n3 = siparisEkle(Siparis());
        const qint64 onceki = seriSayaci(0);
        // The second document save fails with "Stok kartı kilitli"; with orders in this order,
        // that is n2.
        kayit->hataVer(QStringLiteral("Belge.kaydet"), 2, QStringLiteral("Stok kartı kilitli"));

        dialogs.answerConfirm(true);
        if (hataGec) {
            // With HataGec on, the run goes on past n2, so n1 and n3 are transferred and n2 is
            // reported as failed.
            const TopluSonuc s = aktar({n1, n2, n3});
            EXPECT_EQ(s.aktarilan, (QVector<int>{n1, n3}));
            EXPECT_EQ(s.hatali, QVector<int>{n2});
            EXPECT_EQ(durum(n3), QStringLiteral("E"));
            // The failed document took no number: the next order gets the one after the first.
            EXPECT_EQ(sayac(s.belgeNolari[1]), sayac(s.belgeNolari[0]) + 1);
            EXPECT_EQ(seriSayaci(0), onceki + 2);
        } else {
            // With HataGec off, the failure comes out as NetsisUyari and n3 is never tried: no
            // number, no error text, no ERP header, and the counter moves by one.
            try {
                aktar({n1, n2, n3});
                ADD_FAILURE() << "the run did not stop";
            } catch (const NetsisUyari& e) {
                EXPECT_EQ(e.mesaj(), QStringLiteral("Netsis Uyari Mesajı: Stok kartı kilitli"));
            }
            EXPECT_EQ(durum(n3), QStringLiteral("H"));
            EXPECT_TRUE(siparis(n3, "entegre_no").isNull());
            EXPECT_TRUE(siparis(n3, "HATAACK").isNull());
            EXPECT_EQ(erpBaslikSayisi(n3), 0);
            EXPECT_EQ(seriSayaci(0), onceki + 1);
        }
        // In both passes, n1 stays transferred while n2 is marked X with the error text, has no
        // document number and has no ERP header.
        EXPECT_EQ(durum(n1), QStringLiteral("E"));
        EXPECT_EQ(durum(n2), QStringLiteral("X"));
        EXPECT_EQ(siparis(n2, "HATAACK").toString(), QStringLiteral("Stok kartı kilitli"));
        EXPECT_TRUE(siparis(n2, "entegre_no").isNull());
        EXPECT_EQ(erpBaslikSayisi(n2), 0);
        // The failure is written back with parameters: onaylanmis X and the text in HATAACK.
        EXPECT_TRUE(testsupport::wasSent(
            conn->trace(),
            QStringLiteral("UPDATE tb_siparis SET onaylanmis = :onaylanmis, HATAACK = :HATAACK WHERE siparis_no = "
                           ":siparis_no"),
            {{"onaylanmis", QStringLiteral("X")}, {"HATAACK", QStringLiteral("Stok kartı kilitli")}, {"siparis_no", n2}}));
        // The kernel of the failed document was closed too, and the list comes back.
        EXPECT_EQ(kayit->sayi(QStringLiteral("Kernel.kapat")), kayit->sayi(QStringLiteral("Kernel.olustur")));
        // Whatever the outcome, the run ends with these three events.
        EXPECT_EQ(olaylar.mid(olaylar.size() - 3),
                  (QStringList{QStringLiteral("beklemeGizle"), QStringLiteral("yenile"), QStringLiteral("baslat")}));
    }
}

TEST_F(TopluAktarimTest, KernelThatCannotBeCreatedMarksTheOrderAndEndsTheRunWhateverTheSetting)
{
    // HataGec is on, yet a kernel that cannot be created still ends the run.
    ayarlar->NetsisAktarim_HataGec = true;
    const int n1 = siparisEkle(Siparis());
    const int n2 = siparisEkle(Siparis());
    kayit->hataVer(QStringLiteral("Kernel.olustur"), 1, QStringLiteral("Sınıf kayıtlı değil"));

    dialogs.answerConfirm(true);
    const TopluSonuc s = aktar({n1, n2});

    // The run reports durdu; n1 is marked X with the error text and n2 stays waiting (H).
    EXPECT_TRUE(s.durdu);
    EXPECT_EQ(durum(n1), QStringLiteral("X"));
    EXPECT_EQ(siparis(n1, "HATAACK").toString(), QStringLiteral("Sınıf kayıtlı değil"));
    EXPECT_EQ(durum(n2), QStringLiteral("H"));
    // Exactly one message is expected, of kind Attention, built from a fixed prefix and the error
    // text.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("NetopenX ayarları bulunamıyor...Sınıf kayıtlı değil"));
    EXPECT_EQ(dialogs.messages()[0].kind, shell::MessageKind::Attention);
    // The list is refreshed and its timer started again, even though the run stopped.
    EXPECT_TRUE(olaylar.endsWith(QStringLiteral("baslat")));
    EXPECT_TRUE(olaylar.contains(QStringLiteral("yenile")));
}

// A company that cannot be opened (a branch the ERP does not know) is shown
// at once; the document calls after it fail and the order is marked.
TEST_F(TopluAktarimTest, CompanyThatCannotBeOpenedFailsTheOrder)
{
    ayarlar->NetsisAktarim_HataGec = true;
    Siparis s;
    // Branch 9 is one the ERP side does not know.
    s.subeKodu = 9;
    const int n1 = siparisEkle(s);
    const int n2 = siparisEkle(Siparis());

    dialogs.answerConfirm(true);
    const TopluSonuc r = aktar({n1, n2});

    EXPECT_EQ(r.hatali, QVector<int>{n1});
    EXPECT_EQ(r.aktarilan, QVector<int>{n2});
    EXPECT_EQ(durum(n1), QStringLiteral("X"));
    // HATAACK holds the later "Şirket açık değil", while the message shown is the company error
    // itself, "Şube tanımlı değil: 9".
    EXPECT_EQ(siparis(n1, "HATAACK").toString(), QStringLiteral("Şirket açık değil"));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Netsis Hata : Şube tanımlı değil: 9")});
    // Two kernel closes, one per order, the failed order's included.
    EXPECT_EQ(kayit->sayi(QStringLiteral("Kernel.kapat")), 2);
}

TEST_F(TopluAktarimTest, LockedTransferredFailedAndMissingOrdersAreSkippedSilently)
{
    Siparis kilitli;
    kilitli.kilitli = QStringLiteral("E");
    Siparis aktarilmis;
    aktarilmis.onaylanmis = QStringLiteral("E");
    Siparis hatali;
    hatali.onaylanmis = QStringLiteral("X");
    const int nKilitli = siparisEkle(kilitli);
    const int nAktarilmis = siparisEkle(aktarilmis);
    const int nHatali = siparisEkle(hatali);
    const int nBekleyen = siparisEkle(Siparis());
    // A number no inserted order has, as long as fewer than 100 orders follow nBekleyen.
    const int nYok = nBekleyen + 100;

    dialogs.answerConfirm(true);
    const TopluSonuc s = aktar({nKilitli, nAktarilmis, nYok, nHatali, nBekleyen});

    EXPECT_EQ(s.aktarilan, QVector<int>{nBekleyen});
    // Skipped orders come back in selection order, and none of them is changed.
    EXPECT_EQ(s.atlanan, (QVector<int>{nKilitli, nAktarilmis, nYok, nHatali}));
    EXPECT_EQ(durum(nKilitli), QStringLiteral("H"));
    EXPECT_EQ(durum(nAktarilmis), QStringLiteral("E"));
    EXPECT_EQ(durum(nHatali), QStringLiteral("X"));
    for (int no : {nKilitli, nAktarilmis, nHatali}) {
        EXPECT_EQ(erpBaslikSayisi(no), 0);
        EXPECT_TRUE(siparis(no, "entegre_no").isNull());
    }
    EXPECT_TRUE(dialogs.messages().empty());
    // Only the one waiting order creates a kernel; skipped orders never reach the ERP.
    EXPECT_EQ(kayit->sayi(QStringLiteral("Kernel.olustur")), 1);
}

TEST_F(TopluAktarimTest, NoSelectionOrNoAnswerDoesNothingButTheListTimerRunsAgain)
{
    const int no = siparisEkle(Siparis());
    // With nothing selected, the run does not start and the message asks for a selection.
    EXPECT_FALSE(aktar({}).calisti);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Siparişe çevirilecek satırları seçmelisiniz...")});
    // A declined confirmation also stops the run before any kernel is created.
    dialogs.answerConfirm(false);
    EXPECT_FALSE(aktar({no}).calisti);
    EXPECT_EQ(durum(no), QStringLiteral("H"));
    EXPECT_EQ(kayit->sayi(QStringLiteral("Kernel.olustur")), 0);
    // Each of the two calls stops and restarts the list timer once.
    EXPECT_EQ(olaylar, (QStringList{QStringLiteral("durdur"), QStringLiteral("baslat"), QStringLiteral("durdur"),
                                    QStringLiteral("baslat")}));
}

// A long note goes into fields 8, 9 and 10 in pieces of 100 characters; a
// stock code with "_K" goes as its base code; a line's description is the
// change code when the desk changed its price, else the line note.
TEST_F(TopluAktarimTest, NoteIsSplitIntoThreeFieldsAndKCodesAreCutToTheirBase)
{
    QString not250;
    // 250 characters cycling a to z, so each 100-character piece has distinct content.
    for (int i = 0; i < 250; ++i) not250.append(QChar(u'a' + i % 26));
    Siparis s;
    s.siparisNot = not250;
    erptest::Kalem k1 = kalem(0, 1, 10);
    k1.stokKodu = kodlar[0] + QStringLiteral("_K2");
    k1.spNot = QStringLiteral("kutulu");
    erptest::Kalem k2 = kalem(1, 1, 10);
    // A code with "_KAMPANYA_K" is also expected to reduce to the plain code.
    k2.stokKodu = kodlar[1] + QStringLiteral("_KAMPANYA_K");
    k2.spNot = QStringLiteral("not");
    // k2's change code goes to EKALAN1 in place of its note; k1 has no change code, so its note
    // goes there.
    k2.degisiklikKodu = QStringLiteral("TE1");
    s.kalemler = {k1, k2};
    const int no = siparisEkle(s);

    dialogs.answerConfirm(true);
    const TopluSonuc r = aktar({no});

    ASSERT_EQ(r.aktarilan, QVector<int>{no});
    const db::RowSet ek = erpOku(
        QStringLiteral("SELECT ACIK8, ACIK9, ACIK10 FROM TBLFATUEK WHERE FKOD = '6' AND FATIRSNO = :NO"), r.belgeNolari[0]);
    ASSERT_EQ(ek.rowCount(), 1);
    EXPECT_EQ(ek.text(0, QStringLiteral("ACIK8")), not250.left(100));
    EXPECT_EQ(ek.text(0, QStringLiteral("ACIK9")), not250.mid(100, 100));
    EXPECT_EQ(ek.text(0, QStringLiteral("ACIK10")), not250.mid(200));
    // The third piece is the 50 characters left after 200.
    EXPECT_EQ(ek.text(0, QStringLiteral("ACIK10")).size(), 50);
    const db::RowSet l = erpOku(
        QStringLiteral("SELECT STOK_KODU, EKALAN1 FROM TBLSIPATRA WHERE FISNO = :NO ORDER BY STRA_SIPKONT"),
        r.belgeNolari[0]);
    ASSERT_EQ(l.rowCount(), 2);
    EXPECT_EQ(l.text(0, QStringLiteral("STOK_KODU")), kodlar[0]);
    EXPECT_EQ(l.text(1, QStringLiteral("STOK_KODU")), kodlar[1]);
    EXPECT_EQ(l.text(0, QStringLiteral("EKALAN1")), QStringLiteral("kutulu"));
    EXPECT_EQ(l.text(1, QStringLiteral("EKALAN1")), QStringLiteral("TE1"));
}

TEST(SiparisAktarimKurallari, StockCodeCutAndNotePieces)
{
    // Each pair is consistent with dropping everything from the first uppercase "_K": "A_B_K_K"
    // keeps "A_B", and "_KX" leaves an empty code. A lowercase "_k" is kept.
    const std::pair<const char*, const char*> kodlar[] = {
        {"ABC-100", "ABC-100"}, {"ABC-100_K", "ABC-100"}, {"ABC-100_K2", "ABC-100"},
        {"A_B_K_K", "A_B"},     {"_KX", ""},              {"ABC_k2", "ABC_k2"},
    };
    for (const auto& [kod, beklenen] : kodlar)
        EXPECT_EQ(netsisStokKodu(QString::fromLatin1(kod)), QString::fromLatin1(beklenen)) << kod;

    // 300 x's followed by "yz", 302 characters in all.
    const QString metin = QString(300, QLatin1Char('x')) + QStringLiteral("yz");
    const struct {
        int uzunluk;
        std::array<int, 3> parcalar;
    } notlar[] = {{0, {0, 0, 0}}, {100, {100, 0, 0}}, {101, {100, 1, 0}}, {250, {100, 100, 50}}, {302, {100, 100, 100}}};
    for (const auto& n : notlar) {
        const auto p = notParcalari(metin.left(n.uzunluk));
        EXPECT_EQ(p[0].size(), n.parcalar[0]) << n.uzunluk;
        EXPECT_EQ(p[1].size(), n.parcalar[1]) << n.uzunluk;
        EXPECT_EQ(p[2].size(), n.parcalar[2]) << n.uzunluk;
    }

    SiparisBasligi b;
    b.kayitCarikodu = QStringLiteral("120");
    b.plasiyerKodu = QStringLiteral("P01");
    b.plasiyermi = QStringLiteral("H");
    // With plasiyermi H, girenKodu gives the customer code; with E it gives the salesman code.
    // These match the ACIK11 values expected in the first transfer test.
    EXPECT_EQ(girenKodu(b), QStringLiteral("120"));
    b.plasiyermi = QStringLiteral("E");
    EXPECT_EQ(girenKodu(b), QStringLiteral("P01"));
}

}  // namespace
