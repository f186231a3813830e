// The catalogue's windows from the dealer's main window on the demo data: a
// picture opened from the result grid and stepped through, then a quantity
// added in the equivalents dialog, which the basket then shows.
#include "data/DataFixture.h"

#include "catalogue/AramaSayfasi.h"
#include "catalogue/TfrmResim.h"
#include "frame/TfrmListeMain.h"
#include "orders/basket/SepetSayfasi.h"
#include "orders/basket/TfrmMuadilSiparis.h"
#include "platform/grid/DataGrid.h"
#include "shell/Properties.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace {

class KatalogAkisi : public DataFixture {};

TEST_F(KatalogAkisi, DealerStepsThroughPicturesAndOrdersAnEquivalent)
{
    workstation("Musteri", 1);
    dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("120"), QStringLiteral("1234")); });
    shell::TfrmListeMain w(*ctx);
    w.resize(1400, 900);
    w.show();
    ASSERT_TRUE(ctx->GirisYapildi);
    ctx->properties->MuadilUygulama = true;

    // Products with pictures and equivalents among the result of a common word.
    const db::RowSet secim = q(QStringLiteral(
        "SELECT s.stok_kodu, s.MUADILID FROM tb_stoksabit s WHERE s.RESIM_SAYISI > 0 AND s.MUADILID <> 0 "
        "AND s.AKTIF = 'E' AND s.SATIS_FIAT1 > 0 AND (SELECT count(*) FROM tb_stoksabit e WHERE e.MUADILID = "
        "s.MUADILID AND e.AKTIF = 'E') > 1 ORDER BY s.stok_kodu LIMIT 1"));
    ASSERT_EQ(secim.rowCount(), 1) << "the demo holds products with pictures and equivalents";
    const QString kod = secim.text(0, QStringLiteral("stok_kodu"));
    catalogue::AramaSayfasi* arama = w.arama();
    arama->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->setText(kod);
    arama->findChild<QPushButton*>(QStringLiteral("btnBul"))->click();
    grid::DataGrid* sonuc = arama->grid();
    ASSERT_GE(sonuc->model()->rowCount(), 1);
    const auto satirKodu = [&](int row) { return arama->sonuc().text(sonuc->gridModel().sourceRow(row), "stok_kodu"); };
    int row = -1;
    for (int r = 0; r < sonuc->model()->rowCount(); ++r)
        if (satirKodu(r) == kod)
            row = r;
    ASSERT_GE(row, 0);

    // The picture cell opens "Stok Resim" with the product's pages; "İleri"
    // moves the result grid along.
    QStringList adimlar;
    dialogs.answerExec([&](QDialog& d) {
        auto& form = static_cast<catalogue::TfrmResim&>(d);
        adimlar << form.findChild<QLineEdit*>(QStringLiteral("edtStokKodu"))->text()
                       + QStringLiteral(":%1").arg(form.sayfalar()->count());
        form.findChild<QPushButton*>(QStringLiteral("btnIleri"))->click();
        adimlar << form.findChild<QLineEdit*>(QStringLiteral("edtStokKodu"))->text();
        return int(QDialog::Rejected);
    });
    const int resim = sonuc->columnOf(QStringLiteral("colResim"));
    ASSERT_FALSE(sonuc->isColumnHidden(resim));
    const QModelIndex resimHucresi = sonuc->model()->index(row, resim);
    sonuc->scrollTo(resimHucresi);
    QTest::mouseDClick(sonuc->viewport(), Qt::LeftButton, {}, sonuc->visualRect(resimHucresi).center());
    ASSERT_EQ(adimlar.size(), 2);
    EXPECT_TRUE(adimlar[0].startsWith(kod + QLatin1Char(':'))) << adimlar[0].toStdString();
    EXPECT_NE(adimlar[0], kod + QStringLiteral(":0"));
    const int sonraki = std::min(row + 1, sonuc->model()->rowCount() - 1);
    EXPECT_EQ(adimlar[1], satirKodu(sonraki));
    EXPECT_EQ(sonuc->currentIndex().row(), sonraki);

    // The equivalents cell opens the dialog; 2 of the first equivalent go
    // into the basket.
    QString eklenen;
    dialogs.answerExec([&](QDialog& d) {
        auto& form = static_cast<orders::TfrmMuadilSiparis&>(d);
        grid::DataGrid& g = *form.grid();
        if (g.model()->rowCount() < 2) {
            ADD_FAILURE() << "the group lists its products";
            return int(QDialog::Rejected);
        }
        eklenen = g.model()->index(0, g.columnOf(QStringLiteral("STOK_KODU"))).data(Qt::EditRole).toString();
        const int minimum = std::max(1, g.model()->index(0, g.columnOf(QStringLiteral("BR1_PAYDA"))).data(Qt::EditRole).toInt());
        g.setCurrentIndex(g.model()->index(0, g.columnOf(QStringLiteral("colMiktar"))));
        QTest::keyClicks(&g, QString::number(2 * minimum));
        QTest::keyClick(g.findChild<QSpinBox*>(), Qt::Key_Tab);
        form.sepeteEkle(g.gridModel().sourceRow(0));
        return d.result();
    });
    const int muadil = sonuc->columnOf(QStringLiteral("muadil"));
    const QModelIndex muadilHucresi = sonuc->model()->index(row, muadil);
    sonuc->scrollTo(muadilHucresi);
    QTest::mouseDClick(sonuc->viewport(), Qt::LeftButton, {}, sonuc->visualRect(muadilHucresi).center());
    ASSERT_FALSE(eklenen.isEmpty());
    EXPECT_EQ(dialogs.executed(), (QStringList{"frmGirisEkrani", "frmResim", "frmMuadilSiparis"}));

    // The basket page shows the line.
    auto* sepet = w.findChild<orders::SepetSayfasi*>();
    w.showPage(w.page(QStringLiteral("tabSepet")));
    const db::RowSet& satirlar = sepet->satirlar();
    int bulunan = -1;
    for (int i = 0; i < satirlar.rowCount(); ++i)
        if (satirlar.text(i, QStringLiteral("stok_kodu")) == eklenen)
            bulunan = i;
    ASSERT_GE(bulunan, 0);
    const int minimum = q(QStringLiteral("SELECT BR1_PAYDA FROM tb_stoksabit WHERE stok_kodu = '%1'").arg(eklenen)).value(0, 0).toInt();
    EXPECT_EQ(satirlar.toInt(bulunan, QStringLiteral("miktar")), 2 * std::max(1, minimum));
}

}  // namespace
