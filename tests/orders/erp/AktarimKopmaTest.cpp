// Order transfer whose company connection drops: a document is never written
// twice to the ERP, and the user is told whether the order got there.

#include "orders/erp/AktarimFixture.h"

#include "platform/db/Error.h"
#include "platform/db/embedded/EmbeddedBackend.h"

using namespace orders::erp;
using erptest::AktarimFixture;
using erptest::Siparis;
using Plan = db::EmbeddedBackend::FaultPlan;

namespace {

const QString kAktarildi = QStringLiteral("Sunucu ile bağlantı koptu, ancak %1 numaralı sipariş Netsis'e "
                                          "aktarılmıştır (belge no: %2). Tekrar aktarmayınız.");
const QString kAktarilmadi = QStringLiteral("Sunucu ile bağlantı koptu, %1 numaralı sipariş Netsis'e aktarılmadı. "
                                            "Sipariş beklemede duruyor; tekrar aktarabilirsiniz.");

class AktarimKopmaTest : public AktarimFixture {
protected:
    // The ERP on a connection of its own, as the real automation is: its
    // document is committed whatever happens to the company transaction.
    bool ayriErp = false;

    AktarimOrtami kopmaOrtami()
    {
        AktarimOrtami o = ortam();
        if (ayriErp) {
            GomuluNetsisAyari a = netsisAyari();
            if (!erp) erp = vt.erp();
            a.baglanti = erp;
            o.kernel = gomuluNetsis(a);
        }
        o.yenidenBaglan = [this] {
            ++yenidenBaglanti;
            conn->reopen();
            return true;
        };
        return o;
    }
    void kopar(Plan::When when, const QString& matching)
    {
        dynamic_cast<db::EmbeddedBackend&>(conn->backend()).injectFault({when, 1, matching});
    }
    QStringList mesajlar() const
    {
        QStringList l;
        for (const auto& m : dialogs.messages()) l << m.text;
        return l;
    }

    std::shared_ptr<db::Connection> erp;
    int yenidenBaglanti = 0;
};

TEST_F(AktarimKopmaTest, BulkTransferDroppedBeforeOrAfterTheCommitWritesOneDocument)
{
    ayarlar->NetsisAktarim_Yazdirma = true;
    const struct {
        const char* ad;
        bool ayriErp;
        Plan::When when;
        const char* matching;
        bool aktarildi;
    } durumlar[] = {
        // Document and write-back share the company transaction: all or nothing.
        {"before the write-back", false, Plan::When::BeforeCall, "siparis_yanit", false},
        {"after the commit", false, Plan::When::AfterCall, "COMMIT", true},
        // The ERP kept its document although the write-back was lost.
        {"own ERP connection, before the write-back", true, Plan::When::BeforeCall, "siparis_yanit", true},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ayriErp = d.ayriErp;
        dialogs.clearRecord();
        const int no = siparisEkle(Siparis());
        kopar(d.when, QString::fromLatin1(d.matching));
        dialogs.answerConfirm(true);
        const TopluSonuc s = SiparisAktarim(kopmaOrtami()).netsiseAktarVeYazdir({no});

        EXPECT_EQ(yenidenBaglanti, 1);
        yenidenBaglanti = 0;
        EXPECT_TRUE(s.durdu);
        EXPECT_EQ(erpBaslikSayisi(no), d.aktarildi ? 1 : 0);
        if (d.aktarildi) {
            ASSERT_EQ(s.aktarilan, QVector<int>{no});
            EXPECT_EQ(durum(no), QStringLiteral("E"));
            EXPECT_EQ(siparis(no, "entegre_no").toString(), s.belgeNolari.value(0));
            EXPECT_EQ(mesajlar(), QStringList{kAktarildi.arg(no).arg(s.belgeNolari.value(0))});
        } else {
            EXPECT_TRUE(s.aktarilan.isEmpty());
            EXPECT_EQ(durum(no), QStringLiteral("H"));  // waiting, not marked failed
            EXPECT_EQ(mesajlar(), QStringList{kAktarilmadi.arg(no)});
        }

        // Running it again never makes a second document.
        dialogs.clearRecord();
        dialogs.answerConfirm(true);
        const TopluSonuc tekrar = SiparisAktarim(kopmaOrtami()).netsiseAktarVeYazdir({no});
        EXPECT_EQ(erpBaslikSayisi(no), 1);
        EXPECT_EQ(durum(no), QStringLiteral("E"));
        EXPECT_EQ(tekrar.aktarilan.isEmpty(), d.aktarildi);
    }
}

TEST_F(AktarimKopmaTest, OrderWaitingAgainWhileTheErpHoldsItsDocumentGetsThatNumberBack)
{
    // "Tekrar Dene" on an order whose document is in the ERP (its answer was
    // lost before the order could be marked): the ERP is not written again.
    ayarlar->NetsisAktarim_Yazdirma = true;
    const int no = siparisEkle(Siparis());
    dialogs.answerConfirm(true);
    const TopluSonuc ilk = SiparisAktarim(ortam()).netsiseAktarVeYazdir({no});
    ASSERT_EQ(ilk.aktarilan, QVector<int>{no});
    const qint64 sayac = seriSayaci(0);
    SiparisAktarim::tekrarDene(*conn, no);

    dialogs.answerConfirm(true);
    const TopluSonuc ikinci = SiparisAktarim(ortam()).netsiseAktarVeYazdir({no});
    EXPECT_EQ(ikinci.aktarilan, QVector<int>{no});
    EXPECT_EQ(ikinci.belgeNolari, ilk.belgeNolari);
    EXPECT_EQ(erpBaslikSayisi(no), 1);
    EXPECT_EQ(erpKalemSayisi(ilk.belgeNolari.value(0)), 2);
    EXPECT_EQ(seriSayaci(0), sayac);  // no number taken
    EXPECT_EQ(durum(no), QStringLiteral("E"));
    EXPECT_EQ(siparis(no, "entegre_no").toString(), ilk.belgeNolari.value(0));
}

TEST_F(AktarimKopmaTest, DetailTransferDroppedTellsTheUserAndRaisesNoTransferError)
{
    for (const bool sonra : {false, true}) {
        SCOPED_TRACE(sonra ? "after the commit" : "before the write-back");
        dialogs.clearRecord();
        const int no = siparisEkle(Siparis());
        kopar(sonra ? Plan::When::AfterCall : Plan::When::BeforeCall,
              sonra ? QStringLiteral("COMMIT") : QStringLiteral("siparis_yanit"));
        DetayIstegi istek;
        istek.siparisNo = no;
        istek.seri = QStringLiteral("B");
        dialogs.answerConfirm(true);
        DetaySonuc s;
        EXPECT_NO_THROW(s = SiparisAktarim(kopmaOrtami()).netsiseAktar(istek));
        EXPECT_EQ(s.aktarildi, sonra);
        EXPECT_EQ(s.kapat, sonra);  // not transferred: the screen stays for another try
        EXPECT_EQ(erpBaslikSayisi(no), sonra ? 1 : 0);
        EXPECT_EQ(durum(no), sonra ? QStringLiteral("E") : QStringLiteral("H"));
        EXPECT_EQ(mesajlar(), QStringList{sonra ? kAktarildi.arg(no).arg(istek.belgeNo) : kAktarilmadi.arg(no)});
    }
}

}  // namespace
