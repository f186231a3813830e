// The closing and merging windows driven through their named controls, on
// ERP lines of the test's own.

#include "orders/erp/KapamaFixture.h"
#include "orders/erp/KontrolFisi.h"
#include "orders/kapama/TfrmSiparisBirlestirme.h"
#include "orders/kapama/TfrmSiparisKapatma.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using erptest::ErpBaslik;
using erptest::ErpSatir;
using erptest::KapamaFixture;
using orders::TfrmSiparisBirlestirme;
using orders::TfrmSiparisKapatma;

namespace {

// Gives each test an application context over the fixture's connection and seeds one order with
// three lines, stock for each product and a cancel operation on the first line.
class KapamaEkranlariTest : public KapamaFixture {
protected:
    void SetUp() override
    {
        // Must run first, because conn, ayarlar, kullanici, kodlar and cari come from the base
        // fixture.
        KapamaFixture::SetUp();
        ctx = std::make_unique<shell::AppContext>(dialogs);
        ctx->company = conn;
        // Ownership of the settings moves into the context; ayarlar is empty afterwards.
        ctx->properties.reset(ayarlar.release());
        ctx->user = std::make_shared<data::TProgramUser>(kullanici);
        no = QStringLiteral("E00000000000301");
        baslikEkle({no});
        // The last two values are 10, 20.5 and 0 across these three lines, and they add up to the
        // 30,50 that the merging test expects for the whole selection.
        satirEkle({no, kodlar.at(0), 1, 1, 0, QStringLiteral("H"), QStringLiteral("C"), QStringLiteral("6"), {}, 0, {}, 12, 10});
        satirEkle({no, kodlar.at(1), 2, 1, 0, QStringLiteral("H"), QStringLiteral("C"), QStringLiteral("6"), {}, 0, {}, 25, 20.5});
        satirEkle({no, kodlar.at(2), 3, 2, 0, QStringLiteral("H"), QStringLiteral("C"), QStringLiteral("6"), {}, 0, {}, 0, 0});
        for (int i = 0; i < 3; ++i) stokAyarla(kodlar.at(i), 5);
        // Keeps the operation's key so that islemDurumu can read its status.
        islem = islemEkle(no, kodlar.at(0), QStringLiteral("IPTAL"));
    }

    // Uses EXPECT rather than ASSERT because ASSERT cannot return a value; a missing control is
    // reported by name and comes back as null.
    template <class T>
    T* alan(QWidget& w, const char* ad)
    {
        T* c = w.findChild<T*>(QLatin1String(ad));
        EXPECT_NE(c, nullptr) << ad;
        return c;
    }

    static void hepsiniSec(grid::DataGrid* g) { g->selectAll(); }

    QString islemDurumu() { return deger(QStringLiteral("SELECT durum FROM tb_siparisbakiyeislem WHERE inc_key_no = %1").arg(islem)); }
    QString satirDurumu(int kont)
    {
        // The order number is bound as :V, and the line's STRA_SIPKONT is spliced into the SQL.
        return deger(QStringLiteral("SELECT STHAR_HTUR FROM TBLSIPATRA WHERE FISNO = :V AND STRA_SIPKONT = %1").arg(kont), no);
    }

    std::unique_ptr<shell::AppContext> ctx;
    QString no;
    int islem = 0;
};

TEST_F(KapamaEkranlariTest, ClosingFromCancelOperationsClosesThemOnlyWhenTheListCameFromThem)
{
    TfrmSiparisKapatma f(*ctx, TfrmSiparisKapatma::Tur::Siparis);
    f.Kernel = orders::erp::gomuluNetsis(netsisAyari());
    alan<QLineEdit>(f, "edtCariKodu")->setText(cari);
    auto* kutu = alan<QCheckBox>(f, "chkBakiyeIslem");

    // Loaded without the box: ticking it afterwards closes the list, so no
    // line can be closed without its operation's key.
    alan<QPushButton>(f, "btnStoklariGetir")->click();
    // Loaded without the box, all three lines appear; ticking the box afterwards must close the
    // list.
    ASSERT_TRUE(f.listeAcik());
    EXPECT_EQ(f.liste().rowCount(), 3);
    kutu->setChecked(true);
    EXPECT_FALSE(f.listeAcik());
    alan<QPushButton>(f, "btnSiparisleriKapat")->click();
    // With no list open, closing only warns and changes nothing.
    EXPECT_EQ(dialogs.messageTexts().last(), QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz..."));

    // With the box: the cancelled line only, closed with its operation.
    alan<QPushButton>(f, "btnStoklariGetir")->click();
    // With the box ticked, only the line that carries the cancel operation is listed.
    ASSERT_EQ(f.liste().rowCount(), 1);
    hepsiniSec(f.grid());
    dialogs.answerConfirm(true);
    alan<QPushButton>(f, "btnSiparisleriKapat")->click();
    EXPECT_EQ(dialogs.confirmations().last(), QStringLiteral("Siparişler Kapatılacak. Eminmisiniz"));
    EXPECT_EQ(dialogs.messageTexts().last(), QStringLiteral("Siparişler Kapatıldı"));
    EXPECT_EQ(satirDurumu(1), QStringLiteral("K"));
    EXPECT_EQ(satirDurumu(2), QStringLiteral("H"));
    EXPECT_EQ(islemDurumu(), QStringLiteral("K"));
    // After closing, the customer, the box and the list are all reset.
    EXPECT_TRUE(alan<QLineEdit>(f, "edtCariKodu")->text().isEmpty());
    EXPECT_FALSE(kutu->isChecked());
    EXPECT_FALSE(f.listeAcik());
}

// The same three lines are closed by customer alone, so the operation must stay at A.
TEST_F(KapamaEkranlariTest, ClosingByCustomerLeavesTheOperationsActive)
{
    TfrmSiparisKapatma f(*ctx, TfrmSiparisKapatma::Tur::Siparis);
    f.Kernel = orders::erp::gomuluNetsis(netsisAyari());
    alan<QLineEdit>(f, "edtCariKodu")->setText(cari);
    alan<QPushButton>(f, "btnStoklariGetir")->click();
    ASSERT_EQ(f.liste().rowCount(), 3);
    hepsiniSec(f.grid());
    dialogs.answerConfirm(true);
    alan<QPushButton>(f, "btnSiparisleriKapat")->click();
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(satirDurumu(k), QStringLiteral("K")) << k;
    EXPECT_EQ(islemDurumu(), QStringLiteral("A"));
}

TEST_F(KapamaEkranlariTest, MergingShowsTheSelectedAmountAndResetsAfterTheNote)
{
    ctx->properties->IrsaliyeOzelBasim = true;
    ctx->properties->SeriOtomatik = true;
    TfrmSiparisBirlestirme f(*ctx);
    f.Kernel = orders::erp::gomuluNetsis(netsisAyari());
    // Gives the window the fixture's ERP connection and collects the numbers of shown control
    // slips instead of displaying them.
    f.ErpBaglantisi = [this] { return conn.get(); };
    QStringList fisler;
    f.KontrolFisiGoster = [&](const orders::erp::KontrolFisi& k) { fisler << k.fatirsNo; };

    // The order number fills the customer.
    alan<QLineEdit>(f, "edtSiparisNo")->setText(no);
    // Checking the order number must fill in its customer.
    ASSERT_TRUE(f.siparisNoKontrol());
    EXPECT_EQ(alan<QLineEdit>(f, "edtCariKodu")->text(), cari);

    alan<QPushButton>(f, "btnStoklariGetir")->click();
    ASSERT_EQ(f.liste().rowCount(), 3);
    hepsiniSec(f.grid());
    EXPECT_EQ(alan<QLabel>(f, "lblSecilenTutar")->text(), QStringLiteral("Seçilenlerin Tutarı : 30,50"));

    alan<QCheckBox>(f, "chkBasim")->setChecked(true);
    // A 14-character number is rejected before any confirmation is asked, and the list stays open.
    alan<QLineEdit>(f, "edtIrsaliyeNo")->setText(QStringLiteral("E0000000000001"));  // 14 characters
    alan<QPushButton>(f, "btnIrsaliyeOlustur")->click();
    EXPECT_TRUE(dialogs.confirmations().isEmpty());
    EXPECT_TRUE(f.listeAcik());

    alan<QLineEdit>(f, "edtIrsaliyeNo")->setText(QStringLiteral("E00000000000099"));
    dialogs.answerConfirm(true);
    alan<QPushButton>(f, "btnIrsaliyeOlustur")->click();
    // Three movement rows are expected under the note, one per selected line, including the
    // zero-amount one.
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM TBLSTHAR WHERE FISNO = :V AND STHAR_FTIRSIP = '3'"),
                    QStringLiteral("E00000000000099")),
              QStringLiteral("3"))
        << dialogs.messageTexts().join(QStringLiteral(" | ")).toStdString();
    // Exactly one control slip is shown, for the note just written.
    EXPECT_EQ(fisler, QStringList{QStringLiteral("E00000000000099")});
    // After the note, the customer, the note number and the list are all cleared.
    EXPECT_TRUE(alan<QLineEdit>(f, "edtCariKodu")->text().isEmpty());
    EXPECT_TRUE(alan<QLineEdit>(f, "edtIrsaliyeNo")->text().isEmpty());
    EXPECT_FALSE(f.listeAcik());
}

}  // namespace
