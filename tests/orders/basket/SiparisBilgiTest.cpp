// "Sipariş Bilgi" on the demo database: the shipping types offered, the
// "choose one" rule, free text without rows, balance tracking; a picture.
#include "orders/basket/TfrmSiparisBilgi.h"

#include "orders/basket/SiparisFixture.h"
#include "support/TraceAssert.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

using orders::TfrmSiparisBilgi;

namespace {

// Exact text of the message btnTamamClick shows when no usable shipping type is given; tests
// compare message texts to it character for character, so it changes only together with the
// dialog's own string.
const QString kSeciniz = QStringLiteral("Lüften Sevk Şeklini seçiniz...");

// Each test gets a fresh connection from baglan in SetUp and builds its own dialog from *ctx; ctx,
// dialogs and q come from SiparisFixture.
class SiparisBilgiTest : public SiparisFixture {
public:
    void SetUp() override { baglan(); }

    // Looks a widget up by object name; a missing one records a non-fatal failure naming it and
    // returns nullptr, which is why callers ASSERT the pointers before using them.
    template <typename T>
    static T* child(QWidget& w, const char* name)
    {
        T* c = w.findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // Item texts in index order, so a whole offered list, including the leading "choose one" row,
    // can be compared in one expectation.
    static QStringList secenekler(QComboBox& c)
    {
        QStringList s;
        for (int i = 0; i < c.count(); ++i) s << c.itemText(i);
        return s;
    }
};

TEST_F(SiparisBilgiTest, CustomerChoosesAShippingTypeTheFirstRowIsNoChoice)
{
    TfrmSiparisBilgi d(*ctx);
    // The shipping-type procedure is already in the trace right after construction, with customer
    // 120 and TIP false for the dealer, so the list is loaded in the constructor and not on show.
    EXPECT_TRUE(testsupport::wasSent(ctx->company->trace(),
                                     QStringLiteral("EXEC ap_CariSepetSevkTipiGetir :CARIKOD,:TIP"),
                                     {{"CARIKOD", QStringLiteral("120")}, {"TIP", false}}));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Sipariş Bilgi"));
    auto* sevk = child<QComboBox>(d, "cmbSevkSekli");
    auto* son = child<QLineEdit>(d, "edtSonSiparis");
    auto* aciklama = child<QPlainTextEdit>(d, "memAciklama");
    ASSERT_TRUE(sevk && son && aciklama);
    // Dealers are not offered the service vehicle; the "choose one" row comes first.
    EXPECT_EQ(secenekler(*sevk), (QStringList{QStringLiteral("SEÇİNİZ"), QStringLiteral("ANLAŞMALI KARGO"),
                                              QStringLiteral("ALICI ÖDEMELİ KARGO"), QStringLiteral("GEL-AL"),
                                              QStringLiteral("AMBAR")}));
    EXPECT_EQ(sevk->currentIndex(), 0);
    EXPECT_FALSE(sevk->isEditable());
    // Three model columns, with "Açıklama" as the header of column 1: the drop-down shows a table
    // of type, description and detail rather than names alone.
    EXPECT_EQ(sevk->view()->model()->columnCount(), 3);
    EXPECT_EQ(sevk->view()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Açıklama"));
    // The first row's detail is the customer's last order.
    const db::RowSet son120 = q(QStringLiteral(
        "select SEVKFIRMA, tarih from tb_siparis where cari_kodu = '120' and onaylanmis <> 'S' order by tarih desc, siparis_no desc limit 1"));
    ASSERT_FALSE(son120.isEmpty());
    EXPECT_TRUE(son->text().startsWith(son120.text(0, QStringLiteral("SEVKFIRMA")) + QStringLiteral(" - ")))
        << son->text().toStdString();

    // Index 0 is still the "choose one" row, so OK shows kSeciniz and the result stays Rejected.
    d.btnTamamClick();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kSeciniz});
    EXPECT_EQ(d.result(), int(QDialog::Rejected));

    sevk->setCurrentIndex(sevk->findText(QStringLiteral("GEL-AL")));
    // Picking a type fills the description box from that type's row.
    EXPECT_EQ(aciklama->toPlainText(), QStringLiteral("Müşteri depodan teslim alır."));
    d.btnTamamClick();
    // Still one message: the accepted OK adds none of its own.
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(d.sevkSekli(), QStringLiteral("GEL-AL"));
    EXPECT_EQ(d.bakiyeTakibi(), QStringLiteral("BVAR"));  // the default
}

TEST_F(SiparisBilgiTest, SalesmanSeesTheSalesmansTypesAndTheLastOrderOfEachType)
{
    // Switching the user to a salesman of customer 120 adds SERVİS ARACI, giving six rows with the
    // "choose one" row.
    plasiyer(QStringLiteral("120"));
    TfrmSiparisBilgi d(*ctx);
    auto* sevk = child<QComboBox>(d, "cmbSevkSekli");
    ASSERT_TRUE(sevk);
    EXPECT_TRUE(secenekler(*sevk).contains(QStringLiteral("SERVİS ARACI")));
    EXPECT_EQ(sevk->count(), 6);

    // Each type's detail names the customer's last order sent with it.
    const db::RowSet r = q(QStringLiteral(
        "select SEVKFIRMA, siparis_no from tb_siparis where cari_kodu = '120' and onaylanmis <> 'S' "
        "order by tarih desc, siparis_no desc"));
    ASSERT_FALSE(r.isEmpty());
    // The shipping type of the customer's newest order; selecting it must put that order's number
    // at the end of the detail.
    const QString tip = r.text(0, QStringLiteral("SEVKFIRMA"));
    sevk->setCurrentIndex(sevk->findText(tip));
    const QString detay = child<QLineEdit>(d, "edtSonSiparis")->text();
    EXPECT_TRUE(detay.endsWith(QStringLiteral(" - ") + r.text(0, QStringLiteral("siparis_no"))))
        << detay.toStdString();
}

TEST_F(SiparisBilgiTest, WithoutRowsTheTypeIsTypedAndMayNotBeEmpty)
{
    // With tb_sevktipi empty the combo becomes editable with no items, so the type is typed
    // instead of chosen.
    q(QStringLiteral("delete from tb_sevktipi"));
    TfrmSiparisBilgi d(*ctx);
    auto* sevk = child<QComboBox>(d, "cmbSevkSekli");
    ASSERT_TRUE(sevk);
    EXPECT_TRUE(sevk->isEditable());
    EXPECT_EQ(sevk->count(), 0);

    // A text of spaces alone is refused the same way an empty one is.
    sevk->setEditText(QStringLiteral("   "));
    d.btnTamamClick();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kSeciniz});
    EXPECT_EQ(d.result(), int(QDialog::Rejected));

    sevk->setEditText(QStringLiteral("Yurtiçi Kargo"));
    d.btnTamamClick();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(d.sevkSekli(), QStringLiteral("Yurtiçi Kargo"));
}

TEST_F(SiparisBilgiTest, BalanceTrackingIsOfferedOnlyWithItsSetting)
{
    // Both settings run in one test; SCOPED_TRACE tags any failure with the setting in force.
    for (const bool takip : {true, false}) {
        SCOPED_TRACE(takip);
        ctx->properties->BakiyeTakibi = takip;
        TfrmSiparisBilgi d(*ctx);
        auto* grup = child<QGroupBox>(d, "grpBakiyeTakibi");
        auto* cmb = child<QComboBox>(d, "cmbBakiyeTakibi");
        ASSERT_TRUE(grup && cmb);
        // isVisibleTo reads the hidden state relative to the dialog without the dialog being
        // shown.
        EXPECT_EQ(grup->isVisibleTo(&d), takip);
        EXPECT_EQ(secenekler(*cmb), (QStringList{QStringLiteral("BAKİYE TAKİBİ VAR"),
                                                 QStringLiteral("BAKİYE TAKİBİ YAPILMASIN")}));
        cmb->setCurrentIndex(1);
        // The combo keeps both items either way; with the setting off bakiyeTakibi returns an
        // empty string even with index 1 selected.
        EXPECT_EQ(d.bakiyeTakibi(), takip ? QStringLiteral("BYOK") : QString());
    }
}

}  // namespace
