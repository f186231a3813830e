// An order from the dealer's screen to the ERP: the demo dealer sends the
// ticked lines of the basket, then the demo order-desk user finds the order
// in the approval list and transfers it; the ERP stand-in holds the order
// document with its lines.
#include "data/DataFixture.h"
#include "orders/basket/GonderimYanitlari.h"

#include "orders/basket/SepetSayfasi.h"
#include "orders/desk/SiparisOnaySayfasi.h"
#include "platform/grid/DataGrid.h"
#include "frame/TfrmListeMain.h"

#include <QDialog>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

namespace {

class SiparisAktarimAkisi : public DataFixture {
protected:
    // A fresh run of the program on the same databases.
    void yeniOturum() { DataFixture::SetUp(); }

    double sayi(const QString& sql) { return q(sql).value(0, 0).toDouble(); }

    // The dealer sends what is ticked in the demo basket; answers the new order's number.
    int bayiSiparisVerir()
    {
        workstation("Musteri", 1);
        dialogs.allowUnusedAnswers();
        dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("120"), QStringLiteral("1234")); });
        shell::TfrmListeMain w(*ctx);
        w.resize(1400, 900);
        w.show();
        EXPECT_TRUE(ctx->GirisYapildi);
        auto* sepet = w.findChild<orders::SepetSayfasi*>();
        w.showPage(w.page(QStringLiteral("tabSepet")));
        EXPECT_GT(sepet->genelToplam(), 0) << "the demo basket has ticked lines";
        gonderimYanitlari(dialogs, *ctx, sepet->genelToplam());
        const double once = sayi(QStringLiteral("SELECT IFNULL(max(siparis_no), 0) FROM tb_siparis"));
        sepet->findChild<QPushButton*>(QStringLiteral("btnSiparisGonder"))->click();
        EXPECT_TRUE(dialogs.messageTexts().last().startsWith(QStringLiteral("Sipariş Başarıyla Kaydedildi .")));
        const int no = int(sayi(QStringLiteral("SELECT max(siparis_no) FROM tb_siparis")));
        EXPECT_GT(no, once);
        dialogs.clearRecord();
        return no;
    }
};

TEST_F(SiparisAktarimAkisi, DealersOrderIsTransferredByTheOrderDesk)
{
    const int no = bayiSiparisVerir();
    ASSERT_GT(no, 0);
    ASSERT_EQ(q(QStringLiteral("SELECT onaylanmis FROM tb_siparis WHERE siparis_no = %1").arg(no)).value(0, 0).toString(),
              QStringLiteral("H"));

    // The order desk on a salesman terminal: D01 logs in and picks a customer.
    yeniOturum();
    workstation("Plasiyer", 1);
    dialogs.allowUnusedAnswers();
    dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("D01"), QStringLiteral("1234")); });
    dialogs.answerExec([](QDialog& d) { return firstCustomer(d); });
    shell::TfrmListeMain w(*ctx);
    w.resize(1400, 900);
    w.show();
    ASSERT_TRUE(ctx->GirisYapildi);
    ASSERT_EQ(ctx->user->KullaniciTipi, 2);

    // The approval list holds the order; the desk selects it and transfers it.
    auto* onay = w.findChild<orders::SiparisOnaySayfasi*>();
    ASSERT_NE(onay, nullptr);
    onay->yenile();
    grid::DataGrid* g = onay->grid();
    int satir = -1;
    for (int r = 0; r < g->model()->rowCount(); ++r) {
        g->setCurrentIndex(g->model()->index(r, 0));
        if (onay->seciliSiparis() == no)
            satir = r;
    }
    ASSERT_GE(satir, 0) << "order " << no << " is not in the approval list";
    g->clearSelection();
    g->setCurrentIndex(g->model()->index(satir, 0));
    g->selectionModel()->select(g->model()->index(satir, 0),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_EQ(onay->seciliSiparisler(), QVector<int>{no});

    dialogs.answerConfirm(true);                  // transfer the selected orders?
    dialogs.answerExec(int(QDialog::Accepted));   // the print preview of the document
    onay->netsiseAktarVeYazdir();

    // The order is marked transferred with its document number ...
    const db::RowSet siparis =
        q(QStringLiteral("SELECT onaylanmis, entegre_no, kayit_carikodu FROM tb_siparis WHERE siparis_no = %1").arg(no));
    EXPECT_EQ(siparis.text(0, QStringLiteral("onaylanmis")), QStringLiteral("E"))
        << dialogs.messageTexts().join(QStringLiteral(" | ")).toStdString();
    const QString belgeNo = siparis.text(0, QStringLiteral("entegre_no"));
    ASSERT_EQ(belgeNo.size(), 15);

    // ... and the ERP holds the order document (kind 7) with the order's lines.
    const db::RowSet belge = q(QStringLiteral("SELECT CARI_KODU FROM erp.TBLSIPAMAS WHERE FATIRS_NO = '%1'").arg(belgeNo));
    ASSERT_EQ(belge.rowCount(), 1);
    EXPECT_EQ(belge.value(0, 0).toString(), siparis.text(0, QStringLiteral("kayit_carikodu")));
    const db::RowSet kalemler = q(QStringLiteral(
        "SELECT STOK_KODU, STHAR_GCMIK FROM erp.TBLSIPATRA WHERE FISNO = '%1' ORDER BY STOK_KODU").arg(belgeNo));
    const db::RowSet satirlar = q(QStringLiteral(
        "SELECT stok_kodu, miktar FROM tb_siparisdetay WHERE siparis_no = %1 ORDER BY stok_kodu").arg(no));
    ASSERT_GT(satirlar.rowCount(), 0);
    ASSERT_EQ(kalemler.rowCount(), satirlar.rowCount());
    for (int i = 0; i < satirlar.rowCount(); ++i) {
        EXPECT_EQ(kalemler.value(i, 0).toString(), satirlar.value(i, 0).toString());
        EXPECT_DOUBLE_EQ(kalemler.value(i, 1).toDouble(), satirlar.value(i, 1).toDouble());
    }
    // A transferred order leaves the approval list.
    for (int r = 0; r < onay->liste().rowCount(); ++r)
        EXPECT_NE(onay->liste().toInt(r, QStringLiteral("siparis_no")), no);
}

}  // namespace
