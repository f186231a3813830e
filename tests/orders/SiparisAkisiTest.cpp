// A dealer's order from start to end through the real main window on the
// demo databases: log in, search, add two products through the
// add-to-basket dialog, tick one, send it, and find the order in tb_siparis.
#include "data/DataFixture.h"
#include "orders/basket/GonderimYanitlari.h"

#include "catalogue/AramaSayfasi.h"
#include "orders/basket/SepetSayfasi.h"
#include "platform/grid/DataGrid.h"
#include "frame/TfrmListeMain.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

class SiparisAkisi : public DataFixture {
protected:
    // The add-to-basket dialog as a user fills it: a quantity, "Sepete Ekle".
    static ScriptedDialogs::ExecHandler miktarGir(int miktar)
    {
        return [miktar](QDialog& d) {
            auto* alan = d.findChild<QLineEdit*>(QStringLiteral("numMiktar"));
            auto* ekle = d.findChild<QPushButton*>(QStringLiteral("btnSepeteEkle"));
            if (!alan || !ekle) {
                ADD_FAILURE() << "add-to-basket controls not found in " << d.objectName().toStdString();
                return int(QDialog::Rejected);
            }
            alan->setText(QString::number(miktar));
            ekle->click();
            return d.result();
        };
    }

    double sayi(const QString& sql) { return q(sql).value(0, 0).toDouble(); }
};

TEST_F(SiparisAkisi, DealerSearchesAddsTwoTicksOneAndSendsIt)
{
    workstation("Musteri", 1);
    dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("120"), QStringLiteral("1234")); });
    shell::TfrmListeMain w(*ctx);
    w.resize(1400, 900);
    w.show();
    ASSERT_TRUE(ctx->GirisYapildi);
    auto* sepet = w.findChild<orders::SepetSayfasi*>();
    ASSERT_NE(sepet, nullptr);

    // Start from an empty basket: "Tüm Sepeti Sil" with the scope "Tüm Sepet".
    w.showPage(w.page(QStringLiteral("tabSepet")));
    ASSERT_TRUE(sepet->satirVar()) << "the demo dealer starts with basket lines";
    dialogs.answerConfirm(true);
    sepet->actSepetSilExecute();
    ASSERT_FALSE(sepet->satirVar());
    ASSERT_EQ(sayi(QStringLiteral("SELECT count(*) FROM tb_sepet WHERE cari_kodu = '120'")), 0);
    const double siparisOnce = sayi(QStringLiteral("SELECT count(*) FROM tb_siparis"));

    // Search for a common part; the first two orderable rows go into the basket.
    catalogue::AramaSayfasi* arama = w.arama();
    arama->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->setText(QStringLiteral("filtre"));
    arama->findChild<QPushButton*>(QStringLiteral("btnBul"))->click();
    grid::DataGrid* sonuc = arama->grid();
    ASSERT_GE(sonuc->model()->rowCount(), 2);
    QStringList kodlar;
    const int adKolonu = sonuc->columnOf(QStringLiteral("stok_adi"));
    for (int row = 0; row < sonuc->model()->rowCount() && kodlar.size() < 2; ++row) {
        sonuc->setCurrentIndex(sonuc->model()->index(row, adKolonu));
        const QString kod = sonuc->currentRow().text(QStringLiteral("stok_kodu"));
        const QString uyari = q(QStringLiteral("SELECT IFNULL(UYARI, '') FROM tb_stoksabit WHERE stok_kodu = '%1'").arg(kod)).value(0, 0).toString();
        if (!uyari.isEmpty())
            continue;  // a product that asks a question first; not this test's subject
        const int adet = kodlar.isEmpty() ? 2 : 3;
        dialogs.answerExec(miktarGir(adet));
        QTest::keyClick(sonuc, Qt::Key_Return);
        kodlar << kod;
    }
    ASSERT_EQ(kodlar.size(), 2);
    EXPECT_EQ(dialogs.executed().count(QStringLiteral("frmSiparisEkle")), 2);

    // The basket shows both, ticked; the second is unticked in the grid and
    // posted by moving to another column.
    w.showPage(w.page(QStringLiteral("tabSepet")));
    const db::RowSet& satirlar = sepet->satirlar();
    ASSERT_EQ(satirlar.rowCount(), 2);
    grid::DataGrid* g = sepet->grid();
    int ikinci = -1;
    for (int i = 0; i < satirlar.rowCount(); ++i)
        if (satirlar.text(i, QStringLiteral("stok_kodu")) == kodlar[1])
            ikinci = i;
    ASSERT_GE(ikinci, 0);
    const int key = satirlar.toInt(ikinci, QStringLiteral("INCKEYNO"));
    const QModelIndex tik = g->model()->index(ikinci, g->columnOf(QStringLiteral("sp_onay")));
    g->setCurrentIndex(tik);
    ASSERT_TRUE(g->model()->setData(tik, Qt::Unchecked, Qt::CheckStateRole));
    g->setCurrentIndex(g->model()->index(ikinci, g->columnOf(QStringLiteral("miktar"))));
    QCoreApplication::processEvents();
    ASSERT_EQ(sayi(QStringLiteral("SELECT sp_onay FROM tb_sepet WHERE inckeyno = %1").arg(key)), 0);
    const double genelToplam = sepet->genelToplam();
    ASSERT_GT(genelToplam, 0);

    // "Sipariş Gönder" with its questions; the demo dealer's cargo limit asks
    // below 1.500 TL, and yes sends the freight flag.
    const bool kargo = gonderimYanitlari(dialogs, *ctx, genelToplam);
    sepet->findChild<QPushButton*>(QStringLiteral("btnSiparisGonder"))->click();

    ASSERT_FALSE(dialogs.messageTexts().isEmpty());
    EXPECT_TRUE(dialogs.messageTexts().last().startsWith(QStringLiteral("Sipariş Başarıyla Kaydedildi .")))
        << dialogs.messageTexts().last().toStdString();

    // One new order of the dealer with the ticked line only, its totals those
    // of the basket.
    ASSERT_EQ(sayi(QStringLiteral("SELECT count(*) FROM tb_siparis")), siparisOnce + 1);
    const db::RowSet siparis = q(QStringLiteral(
        "SELECT siparis_no, cari_kodu, onaylanmis, kilitli, genel_toplam, ISNAKLIYE FROM tb_siparis "
        "ORDER BY siparis_no DESC LIMIT 1"));
    EXPECT_EQ(siparis.text(0, QStringLiteral("cari_kodu")), QStringLiteral("120"));
    EXPECT_EQ(siparis.text(0, QStringLiteral("onaylanmis")), QStringLiteral("H"));
    EXPECT_EQ(siparis.text(0, QStringLiteral("kilitli")), QStringLiteral("H"));
    EXPECT_NEAR(siparis.toDouble(0, QStringLiteral("genel_toplam")), genelToplam, 0.005);
    EXPECT_EQ(siparis.toInt(0, QStringLiteral("ISNAKLIYE")), kargo ? 1 : 0);
    const int no = siparis.toInt(0, QStringLiteral("siparis_no"));
    const db::RowSet kalemler =
        q(QStringLiteral("SELECT stok_kodu, miktar, netfiyat, kdv_orani FROM tb_siparisdetay WHERE siparis_no = %1").arg(no));
    ASSERT_EQ(kalemler.rowCount(), 1);
    EXPECT_EQ(kalemler.text(0, QStringLiteral("stok_kodu")), kodlar[0]);
    EXPECT_EQ(kalemler.toDouble(0, QStringLiteral("miktar")), 2.0);
    const double kalemToplami = kalemler.toDouble(0, QStringLiteral("netfiyat")) * 2.0 *
                                (1.0 + kalemler.toDouble(0, QStringLiteral("kdv_orani")) / 100.0);
    EXPECT_NEAR(kalemToplami, genelToplam, 0.02);

    // The sent line left the basket; the unticked one stays.
    const db::RowSet kalan = q(QStringLiteral("SELECT stok_kodu FROM tb_sepet WHERE cari_kodu = '120'"));
    ASSERT_EQ(kalan.rowCount(), 1);
    EXPECT_EQ(kalan.value(0, 0).toString(), kodlar[1]);
    EXPECT_EQ(sepet->satirlar().rowCount(), 1);
}

}  // namespace
