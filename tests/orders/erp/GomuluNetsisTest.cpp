// The embedded ERP automation on its own: numbering by series, saving,
// the checks the ERP makes, queries, dispatch notes, printing and the
// failure hook; and the kernel and company routines with their messages.

#include "orders/erp/AktarimFixture.h"
#include "orders/erp/BelgeBaskisi.h"
#include "orders/erp/NetsisRutinleri.h"

#include <QPrintPreviewDialog>
#include <QRegularExpression>

#include <algorithm>

using namespace orders::erp;
using erptest::AktarimFixture;

namespace {

// Each test opens a kernel and a company on branch 1 from netsisAyari(), so the kernel's calls go
// into kayit and its PDFs into m_pdf.
class GomuluNetsisTest : public AktarimFixture {
protected:
    void SetUp() override
    {
        AktarimFixture::SetUp();
        kernel = gomuluKernel(netsisAyari());
        sirket = kernel->sirketAc(giris(1));
    }

    // Only the branch changes between logins; branch 9 is refused in
    // RefusesDocumentsTheErpWouldNotTake.
    static SirketGirisi giris(int sube)
    {
        SirketGirisi g;
        g.sirket = QStringLiteral("DOVANELERP");
        g.vtKullanici = QStringLiteral("TEMELSET");
        g.kullanici = QStringLiteral("NETSIS");
        g.subeKodu = sube;
        return g;
    }

    // A customer order for 121 (branch 1) with one line of product 0.
    std::unique_ptr<IBelge> siparisBelgesi(const QString& no, double miktar = 2)
    {
        auto b = kernel->yeniBelge(sirket.get(), belgeTipi::MusteriSiparisi);
        b->baslangicAyari(0);
        // Only a null QString takes the next number of series A; any other text, even an empty
        // one, is set as the number.
        b->ust().setBelgeNo(no.isNull() ? b->sonrakiNumara(QStringLiteral("A")) : no);
        b->ust().setCariKod(QStringLiteral("121"));
        b->ust().setTarih(TarihAlani::Tarih, QDateTime(QDate(2026, 5, 4), QTime(0, 0)));
        IFatKalem& k = b->yeniKalem(kodlar[0]);
        k.setMiktar(miktar);
        k.setBrutFiyat(100);
        k.setIskonto(1, 10);
        k.setKdvOrani(20);
        return b;
    }

    std::unique_ptr<IKernel> kernel;
    std::unique_ptr<ISirket> sirket;
};

// Numbers are the series name followed by digits up to 15 characters: 'A' takes 14 digits and 'XY'
// takes 13.
TEST_F(GomuluNetsisTest, NumbersOfASeriesAreFifteenCharactersAndConsecutiveAndSkipTakenOnes)
{
    auto b1 = siparisBelgesi(QString());
    const QString no1 = b1->ust().belgeNo();
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^A\\d{14}$")).match(no1).hasMatch()) << no1.toStdString();
    // Asking does not take the number; saving does.
    EXPECT_EQ(kernel->yeniBelge(sirket.get(), 7)->sonrakiNumara(QStringLiteral("A")), no1);
    b1->kaydet();
    EXPECT_EQ(b1->ust().belgeNo(), no1);
    // After the save the counter holds the numeric part of the saved number.
    const qint64 n1 = no1.mid(1).toLongLong();
    EXPECT_EQ(seriSayaci(1), n1);

    auto b2 = siparisBelgesi(QString());
    // The next number is n1 + 1 padded to 14 digits, e.g. n1 = 7 gives 'A00000000000008'.
    EXPECT_EQ(b2->ust().belgeNo(), QStringLiteral("A%1").arg(n1 + 1, 14, 10, QLatin1Char('0')));
    b2->kaydet();

    // A number typed by hand in between is passed over.
    const QString elle = QStringLiteral("A%1").arg(n1 + 2, 14, 10, QLatin1Char('0'));
    siparisBelgesi(elle)->kaydet();
    EXPECT_EQ(kernel->yeniBelge(sirket.get(), 7)->sonrakiNumara(QStringLiteral("A")),
              QStringLiteral("A%1").arg(n1 + 3, 14, 10, QLatin1Char('0')));

    // A longer series keeps the width; a new series starts at 1.
    EXPECT_EQ(kernel->yeniBelge(sirket.get(), 7)->sonrakiNumara(QStringLiteral("XY")), QStringLiteral("XY0000000000001"));
    // A 15-character series leaves no room for a digit and is refused.
    EXPECT_THROW(kernel->yeniBelge(sirket.get(), 7)->sonrakiNumara(QString(15, QLatin1Char('S'))), NetsisHatasi);
}

TEST_F(GomuluNetsisTest, SavedOrderIsReadBackFromTheErpTables)
{
    auto b = siparisBelgesi(QStringLiteral("T00000000000001"), 3);
    b->ust().setPlasiyerKodu(QStringLiteral("P01"));
    b->ust().setSiparisReferansi(QStringLiteral("4711"));
    b->ust().setEkAciklama(8, QStringLiteral("not"));
    b->ust().setNakliyeTutari(50);
    IFatKalem& k2 = b->yeniKalem(kodlar[1]);
    k2.setMiktar(1);
    k2.setBrutFiyat(200);
    k2.setKdvOrani(10);
    k2.setAciklama(QStringLiteral("acil"));
    k2.setDepoKodu(2);
    b->kaydet();

    const db::RowSet h = erpOku(QStringLiteral("SELECT * FROM TBLSIPAMAS WHERE FATIRS_NO = :NO"), QStringLiteral("T00000000000001"));
    ASSERT_EQ(h.rowCount(), 1);
    EXPECT_EQ(h.text(0, QStringLiteral("FTIRSIP")), QStringLiteral("6"));
    EXPECT_EQ(h.text(0, QStringLiteral("CARI_KODU")), QStringLiteral("121"));
    EXPECT_EQ(h.toInt(0, QStringLiteral("SUBE_KODU")), 1);
    EXPECT_EQ(h.text(0, QStringLiteral("ACIKLAMA")), QStringLiteral("4711"));
    EXPECT_EQ(h.text(0, QStringLiteral("KAYITYAPANKUL")), QStringLiteral("NETSIS"));
    // 3 x 100 less 10 % and 1 x 200: gross 500, net 470, VAT 54 + 20, freight 50.
    EXPECT_DOUBLE_EQ(h.toDouble(0, QStringLiteral("BRUTTUTAR")), 500.0);
    EXPECT_DOUBLE_EQ(h.toDouble(0, QStringLiteral("SAT_ISKT")), 30.0);
    EXPECT_DOUBLE_EQ(h.toDouble(0, QStringLiteral("KDV")), 74.0);
    // GENELTOPLAM adds net, VAT and freight: 470 + 74 + 50 = 594.
    EXPECT_DOUBLE_EQ(h.toDouble(0, QStringLiteral("GENELTOPLAM")), 594.0);
    EXPECT_EQ(h.toInt(0, QStringLiteral("FATKALEM_ADEDI")), 2);

    const db::RowSet l = erpOku(QStringLiteral("SELECT * FROM TBLSIPATRA WHERE FISNO = :NO ORDER BY STRA_SIPKONT"),
                                QStringLiteral("T00000000000001"));
    ASSERT_EQ(l.rowCount(), 2);
    // STHAR_NF is the unit net, 100 less 10 % = 90, and STHAR_SATISK keeps the rate 10.
    EXPECT_DOUBLE_EQ(l.toDouble(0, QStringLiteral("STHAR_NF")), 90.0);
    EXPECT_DOUBLE_EQ(l.toDouble(0, QStringLiteral("STHAR_SATISK")), 10.0);
    EXPECT_EQ(l.text(0, QStringLiteral("STHAR_HTUR")), QStringLiteral("H"));
    EXPECT_EQ(l.text(0, QStringLiteral("STHAR_GCKOD")), QStringLiteral("C"));
    // Each line's STHAR_ACIKLAMA carries the customer code.
    EXPECT_EQ(l.text(0, QStringLiteral("STHAR_ACIKLAMA")), QStringLiteral("121"));
    EXPECT_EQ(l.text(1, QStringLiteral("EKALAN1")), QStringLiteral("acil"));
    EXPECT_EQ(l.toInt(1, QStringLiteral("DEPO_KODU")), 2);
    // STRA_SIPKONT numbers the lines from 1 in the order they were added.
    EXPECT_EQ(l.toInt(1, QStringLiteral("STRA_SIPKONT")), 2);

    // The order merging screen reads the order back by its number.
    db::Query q(*conn, QStringLiteral("SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND FTIRSIP='6'"));
    q.bindText(QStringLiteral("BELGENO"), QStringLiteral("T00000000000001"));
    EXPECT_EQ(q.open().text(0, QStringLiteral("CARI_KODU")), QStringLiteral("121"));
}

// The saved document T00000000000009 gives the taken-number case something to collide with. Each
// case breaks one field of an otherwise valid document, and the header count checked afterwards
// shows no refused save wrote a header.
TEST_F(GomuluNetsisTest, RefusesDocumentsTheErpWouldNotTake)
{
    siparisBelgesi(QStringLiteral("T00000000000009"))->kaydet();
    const int onceki = erpSatirSayisi("SELECT COUNT(*) FROM TBLSIPAMAS WHERE FTIRSIP = :V", QStringLiteral("6"));
    const struct {
        const char* ne;
        std::function<void(IBelge&)> boz;
        QString hata;
    } durumlar[] = {
        {"no number", [](IBelge& b) { b.ust().setBelgeNo(QString()); }, QStringLiteral("Belge numarası verilmedi")},
        {"long number", [](IBelge& b) { b.ust().setBelgeNo(QString(16, QLatin1Char('1'))); },
         QStringLiteral("Belge numarası 15 karakterden uzun olamaz")},
        {"taken number", [](IBelge& b) { b.ust().setBelgeNo(QStringLiteral("T00000000000009")); },
         QStringLiteral("Bu numara ile kayıtlı belge var: T00000000000009")},
        {"unknown customer", [](IBelge& b) { b.ust().setCariKod(QStringLiteral("YOK-1")); },
         QStringLiteral("Cari kart bulunamadı: YOK-1")},
        {"no quantity", [](IBelge& b) { b.kalem(0).setMiktar(0); }, QStringLiteral("Miktar sıfırdan büyük olmalı: ") },
        {"conditions not applied", [](IBelge& b) { b.kosulluKalem(0); }, QStringLiteral("Belgeye cari koşulları uygulanmadı")},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ne);
        auto b = siparisBelgesi(QStringLiteral("T00000000000010"));
        try {
            d.boz(*b);
            b->kaydet();
            ADD_FAILURE() << "saved";
        } catch (const NetsisHatasi& e) {
            // startsWith allows the message to carry details after the checked prefix, as the
            // quantity case does.
            EXPECT_TRUE(e.metin().startsWith(d.hata)) << e.metin().toStdString();
        }
    }
    EXPECT_EQ(erpSatirSayisi("SELECT COUNT(*) FROM TBLSIPAMAS WHERE FTIRSIP = :V", QStringLiteral("6")), onceki);
    // Some refusals come earlier than the save: an unknown stock code at yeniKalem, document type
    // 5 at yeniBelge and branch 9 at sirketAc.
    EXPECT_THROW(kernel->yeniBelge(sirket.get(), 7)->yeniKalem(QStringLiteral("YOK-STOK")), NetsisHatasi);
    EXPECT_THROW(kernel->yeniBelge(sirket.get(), 5), NetsisHatasi);
    EXPECT_THROW(kernel->sirketAc(giris(9)), NetsisHatasi);
}

TEST_F(GomuluNetsisTest, QueryBindsValuesAndAClosedCompanyRefusesWork)
{
    auto q = kernel->yeniSorgu(sirket.get());
    q->bagla(QStringLiteral("SUBE_KODU"), 2);
    q->ac(QStringLiteral("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU = :SUBE_KODU"));
    // The SUBE_KODU bound by name fills :SUBE_KODU; branch 2 has one row, so the query is not
    // empty.
    EXPECT_FALSE(q->bos());
    EXPECT_EQ(q->alan(QStringLiteral("C_YEDEK16")), QStringLiteral("H"));
    q->sonraki();
    // Past the last row, sonda is true and a known column reads as an empty string rather than
    // throwing; an unknown column throws.
    EXPECT_TRUE(q->sonda());
    EXPECT_EQ(q->alan(QStringLiteral("C_YEDEK16")), QString());
    EXPECT_THROW(q->alan(QStringLiteral("YOK")), NetsisHatasi);

    auto u = kernel->yeniSorgu(sirket.get());
    u->bagla(QStringLiteral("S"), 2);
    // calistir returns the number of rows changed, one for branch 2.
    EXPECT_EQ(u->calistir(QStringLiteral("UPDATE TBLSFATUPRM SET C_YEDEK16 = 'E' WHERE SUBE_KODU = :S")), 1);

    // After cikisYap, an open query and new documents are refused, a null company is refused, and
    // after kapat no company can be opened.
    sirket->cikisYap();
    EXPECT_THROW(q->ac(QStringLiteral("SELECT 1 AS X")), NetsisHatasi);
    EXPECT_THROW(kernel->yeniBelge(sirket.get(), 7), NetsisHatasi);
    EXPECT_THROW(kernel->yeniBelge(nullptr, 7), NetsisHatasi);
    kernel->kapat();
    EXPECT_THROW(kernel->sirketAc(giris(1)), NetsisHatasi);
}

// The stock cards of all lines come in one read and the lines go out with
// their stock updates in one batch: the statements do not grow with the lines.
TEST_F(GomuluNetsisTest, OrderLinesReadTheirCardsTogetherAndAreWrittenInOneBatch)
{
    // Counts the traced statements that contain a fragment, ignoring case.
    const auto sayi = [&](const QString& parca) {
        int n = 0;
        for (const db::TraceEntry& e : conn->trace().entries())
            if (e.text.contains(parca, Qt::CaseInsensitive)) ++n;
        return n;
    };
    // On order per stock in warehouse 1; -1 where the stock has no row there.
    const auto siparisteki = [&](const QString& kod) {
        const db::RowSet r =
            db::Query(*conn, QStringLiteral("SELECT SIP_MUS_MIK FROM TBLSTOKPH WHERE STOK_KODU = :K AND DEPO_KODU = 1"))
                .bindText(QStringLiteral("K"), kod)
                .open();
        // -1 tells a stock with no warehouse 1 row from one with zero on order.
        return r.isEmpty() ? -1.0 : r.toDouble(0, QStringLiteral("SIP_MUS_MIK"));
    };
    std::vector<double> once;
    for (int i = 0; i < 4; ++i) once.push_back(siparisteki(kodlar[i]));
    // At least two of the four stocks need a warehouse 1 row, or the stock update check below
    // would test almost nothing.
    ASSERT_GT(std::count_if(once.begin(), once.end(), [](double m) { return m >= 0; }), 1);

    auto b = kernel->yeniBelge(sirket.get(), belgeTipi::MusteriSiparisi);
    b->baslangicAyari(0);
    b->ust().setBelgeNo(QStringLiteral("T00000000000030"));
    b->ust().setCariKod(QStringLiteral("121"));
    // The trace is cleared so that only the read-ahead and the four yeniKalem calls are counted:
    // one TBLSTSABIT statement for all four codes.
    conn->trace().clear();
    b->stokKartlariniHazirla(kodlar);
    for (int i = 0; i < 4; ++i) b->yeniKalem(kodlar[i]).setMiktar(i + 1);
    EXPECT_EQ(sayi(QStringLiteral("TBLSTSABIT")), 1);
    // Each line still carries its own card's prices.
    for (int i = 0; i < 4; ++i) {
        const db::RowSet kart = db::Query(*conn, QStringLiteral("SELECT SATIS_FIAT1, DOV_SATIS_FIAT FROM TBLSTSABIT "
                                                                "WHERE STOK_KODU = :K"))
                                    .bindText(QStringLiteral("K"), kodlar[i])
                                    .open();
        // Each line's prices come from its own card, SATIS_FIAT1 and DOV_SATIS_FIAT, even though
        // the cards were read together.
        EXPECT_DOUBLE_EQ(b->kalem(i).brutFiyat(), kart.toDouble(0, QStringLiteral("SATIS_FIAT1")));
        EXPECT_DOUBLE_EQ(b->kalem(i).dovizFiyati(), kart.toDouble(0, QStringLiteral("DOV_SATIS_FIAT")));
    }

    conn->trace().clear();
    b->kaydet();
    // Four lines are written with one INSERT and one UPDATE of the stock rows.
    EXPECT_EQ(sayi(QStringLiteral("INSERT INTO TBLSIPATRA")), 1);
    EXPECT_EQ(sayi(QStringLiteral("UPDATE TBLSTOKPH")), 1);
    const db::RowSet l = erpOku(QStringLiteral("SELECT STOK_KODU, STHAR_GCMIK, STRA_SIPKONT FROM TBLSIPATRA "
                                               "WHERE FISNO = :NO ORDER BY STRA_SIPKONT"),
                                QStringLiteral("T00000000000030"));
    ASSERT_EQ(l.rowCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l.text(i, QStringLiteral("STOK_KODU")), kodlar[i]);
        EXPECT_DOUBLE_EQ(l.toDouble(i, QStringLiteral("STHAR_GCMIK")), i + 1.0);
        EXPECT_EQ(l.toInt(i, QStringLiteral("STRA_SIPKONT")), i + 1);
        // SIP_MUS_MIK grows by the line's quantity, e.g. the second code (i = 1) gains 2.
        if (once[size_t(i)] >= 0) EXPECT_DOUBLE_EQ(siparisteki(kodlar[i]), once[size_t(i)] + i + 1.0);
    }

    // A code not read ahead reads its own card; a missing card is refused.
    auto b2 = kernel->yeniBelge(sirket.get(), belgeTipi::MusteriSiparisi);
    b2->baslangicAyari(0);
    // Reading ahead a missing code does not fail. A code left out of the read-ahead still works,
    // and the missing one fails only when a line is made for it.
    b2->stokKartlariniHazirla({kodlar[0], QStringLiteral("YOK-BOYLE")});
    EXPECT_NO_THROW(b2->yeniKalem(kodlar[1]));
    EXPECT_THROW(b2->yeniKalem(QStringLiteral("YOK-BOYLE")), NetsisHatasi);
}

TEST_F(GomuluNetsisTest, DispatchNoteDeliversTheOrderLineItNames)
{
    siparisBelgesi(QStringLiteral("T00000000000020"), 5)->kaydet();
    for (double miktar : {3.0, 2.0}) {
        auto d = kernel->yeniBelge(sirket.get(), belgeTipi::SatisIrsaliyesi);
        d->baslangicAyari(0);
        d->ust().setBelgeNo(d->sonrakiNumara(QStringLiteral("I")));
        d->ust().setCariKod(QStringLiteral("121"));
        IFatKalem& k = d->yeniKalem(kodlar[0]);
        k.setMiktar(miktar);
        k.setSiparisReferansi(QStringLiteral("T00000000000020"));
        k.setSiparisKalemKey(1);
        d->kaydet();
        const db::RowSet l = erpOku(
            QStringLiteral("SELECT FIRMA_DOVTUT, STHAR_HTUR FROM TBLSIPATRA WHERE FISNO = :NO AND STRA_SIPKONT = 1"),
            QStringLiteral("T00000000000020"));
        // After 3 of 5, the line shows FIRMA_DOVTUT 3 and HTUR 'H'; after the remaining 2 it shows
        // 5 and 'K'.
        EXPECT_DOUBLE_EQ(l.toDouble(0, QStringLiteral("FIRMA_DOVTUT")), miktar == 3.0 ? 3.0 : 5.0);
        EXPECT_EQ(l.text(0, QStringLiteral("STHAR_HTUR")), miktar == 3.0 ? QStringLiteral("H") : QStringLiteral("K"));
    }
    // Each note's stock rows point back to the order through STHAR_SIPNUM and are written with
    // FTIRSIP '3'.
    const db::RowSet s = erpOku(QStringLiteral("SELECT FISNO, STHAR_FTIRSIP, STRA_SIPKONT FROM TBLSTHAR WHERE "
                                               "STHAR_SIPNUM = :NO ORDER BY FISNO"),
                                QStringLiteral("T00000000000020"));
    ASSERT_EQ(s.rowCount(), 2);
    EXPECT_EQ(s.text(0, QStringLiteral("FISNO")), QStringLiteral("I00000000000001"));
    EXPECT_EQ(s.text(1, QStringLiteral("FISNO")), QStringLiteral("I00000000000002"));
    EXPECT_EQ(s.text(0, QStringLiteral("STHAR_FTIRSIP")), QStringLiteral("3"));
}

TEST_F(GomuluNetsisTest, PrinterWritesAPdfOrShowsThePreview)
{
    siparisBelgesi(QStringLiteral("T00000000000030"))->kaydet();
    kernel->yeniYazici(sirket.get())->yazdir(7, QStringLiteral("T00000000000030"), QStringLiteral("121"));
    ASSERT_EQ(kayit->pdfDosyalari().size(), 1);
    EXPECT_TRUE(pdfMi(kayit->pdfDosyalari()[0]));

    // The printout is found by document type, number and customer; the line's 180 is 2 × 90.
    const BelgeBaskisi b = belgeBaskisiOku(*conn, 7, QStringLiteral("T00000000000030"), QStringLiteral("121"));
    EXPECT_EQ(b.baslik, QStringLiteral("MÜŞTERİ SİPARİŞİ"));
    ASSERT_EQ(b.satirlar.size(), 1);
    EXPECT_EQ(b.satirlar[0].stokKodu, kodlar[0]);
    EXPECT_DOUBLE_EQ(b.satirlar[0].tutar, 180.0);
    EXPECT_FALSE(b.cariIsim.isEmpty());

    // Another customer's number finds nothing.
    EXPECT_THROW(kernel->yeniYazici(sirket.get())->yazdir(7, QStringLiteral("T00000000000030"), QStringLiteral("120")),
                 NetsisHatasi);

    // The preview goes through the dialogs seam and paints the pages.
    GomuluNetsisAyari a = netsisAyari();
    // This second kernel previews instead of writing a PDF and opens its dialog through the
    // scripted dialogs.
    a.yazdirma.hedef = YazdirmaAyari::Hedef::Onizleme;
    a.yazdirma.dialogs = &dialogs;
    auto k2 = gomuluKernel(a);
    auto s2 = k2->sirketAc(giris(1));
    // The scripted answer checks that the dialog is a QPrintPreviewDialog and accepts it;
    // executed() then names the dialog that ran.
    dialogs.answerExec([](QDialog& d) {
        EXPECT_NE(qobject_cast<QPrintPreviewDialog*>(&d), nullptr);
        return int(QDialog::Accepted);
    });
    k2->yeniYazici(s2.get())->yazdir(7, QStringLiteral("T00000000000030"), QStringLiteral("121"));
    EXPECT_EQ(dialogs.executed(), QStringList{QStringLiteral("frmBelgeOnizleme")});
}

TEST_F(GomuluNetsisTest, FailureHookFailsTheChosenCallOnly)
{
    // Only the second setMiktar fails, with the given text; the first and third go through.
    kayit->hataVer(QStringLiteral("Kalem.setMiktar"), 2, QStringLiteral("ikinci miktar"));
    auto b = kernel->yeniBelge(sirket.get(), 7);
    b->yeniKalem(kodlar[0]).setMiktar(1);
    IFatKalem& k = b->yeniKalem(kodlar[1]);
    try {
        k.setMiktar(2);
        ADD_FAILURE() << "did not fail";
    } catch (const NetsisHatasi& e) {
        EXPECT_EQ(e.metin(), QStringLiteral("ikinci miktar"));
    }
    k.setMiktar(3);  // once only
    EXPECT_DOUBLE_EQ(k.miktar(), 3.0);

    // kanca decides on each call by its name and occurrence number; returning text makes that call
    // throw it, and nullopt lets it pass.
    kayit->kanca = [](const QString& cagri, int sira) -> std::optional<QString> {
        if (cagri == QLatin1String("Belge.yeniKalem") && sira == 3) return QStringLiteral("üçüncü kalem");
        return std::nullopt;
    };
    EXPECT_THROW(b->yeniKalem(kodlar[2]), NetsisHatasi);
    // The failed call is counted too, so three setMiktar calls are recorded.
    EXPECT_EQ(kayit->sayi(QStringLiteral("Kalem.setMiktar")), 3);
    // The record also holds the company opened in SetUp.
    EXPECT_TRUE(kayit->cagrilar().contains(QStringLiteral("Kernel.sirketAc")));
}

// --- The kernel and company routines.

// A kernel that records how the company was opened and can fail its shutdown.
class KayitKernel : public IKernel {
public:
    // Points at the test's local SirketGirisi, which receives the login fields.
    SirketGirisi* giris;
    bool kapatHatasi = false;
    explicit KayitKernel(SirketGirisi* g) : giris(g) {}
    // Copies the login and then always throws, so SirketCreate takes its failure path.
    std::unique_ptr<ISirket> sirketAc(const SirketGirisi& g) override
    {
        *giris = g;
        throw NetsisHatasi(QStringLiteral("Kullanıcı adı veya şifre hatalı"));
    }
    std::unique_ptr<IBelge> yeniBelge(ISirket*, int) override { return nullptr; }
    std::unique_ptr<ISorgu> yeniSorgu(ISirket*) override { return nullptr; }
    std::unique_ptr<IYazici> yeniYazici(ISirket*) override { return nullptr; }
    // Throws only when kapatHatasi is set, which drives KernelClose's failure path.
    void kapat() override
    {
        if (kapatHatasi) throw NetsisHatasi(QStringLiteral("Kapatılamadı"));
    }
};

// SirketCreate reports the failed login and returns nullptr. KernelClose turns a failed shutdown
// into IslemIptal, and a null kernel or company does nothing. A failing factory sets hata and
// throws IslemIptal.
TEST_F(AktarimFixture, RoutinesOpenTheCompanyWithTheSettingsAndReportFailures)
{
    ayarlar->AktarimSirketi = QStringLiteral("DOVANELERP");
    kullanici.TicarisetPassword = QStringLiteral("gizli");
    SirketGirisi giris;
    int gizle = 0;
    // The factory hands out a KayitKernel that writes into giris; the last callback counts in
    // gizle.
    NetsisBaglami nb{dialogs, *ayarlar, kullanici, [&] { return std::make_unique<KayitKernel>(&giris); },
                     [&] { ++gizle; }};

    bool hata = true;
    auto kernel = KernelCreate(nb, hata);
    EXPECT_FALSE(hata);
    EXPECT_EQ(SirketCreate(nb, *kernel, 2), nullptr);
    // The login takes the company from AktarimSirketi and the password from TicarisetPassword,
    // with vtTipi 0 and an empty vtSifre.
    EXPECT_EQ(giris.vtTipi, 0);
    EXPECT_EQ(giris.sirket, QStringLiteral("DOVANELERP"));
    EXPECT_EQ(giris.vtKullanici, QStringLiteral("TEMELSET"));
    EXPECT_EQ(giris.vtSifre, QString());
    EXPECT_EQ(giris.kullanici, QStringLiteral("NETSIS"));
    EXPECT_EQ(giris.sifre, QStringLiteral("gizli"));
    EXPECT_EQ(giris.subeKodu, 2);
    static_cast<KayitKernel&>(*kernel).kapatHatasi = true;
    EXPECT_THROW(KernelClose(nb, std::move(kernel)), IslemIptal);
    KernelClose(nb, nullptr);  // nothing to close: nothing happens
    SirketClose(nullptr);

    nb.fabrika = [] () -> std::unique_ptr<IKernel> { throw NetsisHatasi(QStringLiteral("Sınıf kayıtlı değil")); };
    EXPECT_THROW(KernelCreate(nb, hata), IslemIptal);
    EXPECT_TRUE(hata);
    // The counted callback ran once over the whole test.
    EXPECT_EQ(gizle, 1);

    EXPECT_EQ(dialogs.messageTexts(), (QStringList{QStringLiteral("Netsis Hata : Kullanıcı adı veya şifre hatalı"),
                                                  QStringLiteral("NetopenX Hata...Kapatılamadı"),
                                                  QStringLiteral("NetopenX ayarları bulunamıyor...Sınıf kayıtlı değil")}));
    // Every message of the three failures is shown as Attention.
    for (const auto& m : dialogs.messages()) EXPECT_EQ(m.kind, shell::MessageKind::Attention);
}

}  // namespace
