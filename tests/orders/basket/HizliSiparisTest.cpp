/*
 * Covers the quick-order path from a pasted list to dealer 120's basket. yapistirilanSatirlar
 * splits the text into numbered lines. hizliSiparisKontrol resolves each line against the seeded
 * products and gives a status, a ticked flag and an explanation. hizliSiparisYaz writes the ticked
 * rows and reports how many lines were added, updated and skipped. The fixture seeds products, OEM
 * numbers, one basket line and one open order; every check is preceded by exactly one scripted
 * answer, the one for the case-completion question.
 */
#include "orders/basket/HizliSiparis.h"
#include "orders/basket/HizliSiparisModeli.h"
#include "orders/basket/SepetModeli.h"
#include "orders/basket/SepetSayfasi.h"
#include "orders/basket/TfrmHizliSiparis.h"

#include "platform/db/Error.h"
#include "platform/grid/DataGrid.h"

#include "SiparisFixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <map>

#include <sqlite3.h>

using orders::HizliDurum;

namespace {

// Products of the quick-order cases, with dealer 120's basket line of
// HZ-SEPET (9, a note and a cash discount) and 5 of HZ-BEKLE still on order.
const char* kUrunler = R"SQL(
INSERT INTO tb_stoksabit (stok_kodu, Stok_adi, ARAMA_KODU, URETICI_KODU, MARKA, SATIS_FIAT1, BR1_PAYDA, BR2_PAYDA, UYARI)
VALUES ('HZ-700', 'HIZLI YEDİYÜZ', 'HZ700', NULL, 'ZEMPA', 100, 1, 1, NULL),
       ('HZ-7001', 'HIZLI YEDİBİN', 'HZ7001', NULL, 'ZEMPA', 100, 1, 1, NULL),
       ('HZ-OEM', 'HIZLI ORİJİNAL', 'HZOEM', '7Q0 998 112', 'ZEMPA', 100, 1, 1, NULL),
       ('HZ-OEM2', 'HIZLI İKİNCİ ORİJİNAL', 'HZOEM2', 'HZQ-000', 'ZEMPA', 100, 1, 1, NULL),
       ('HZ-OEM3', 'HIZLI ÜÇÜNCÜ ORİJİNAL', 'HZOEM3', 'HZQ 55 12', 'ZEMPA', 100, 1, 1, NULL),
       ('HZ-MIN4', 'HIZLI DÖRTLÜ', 'HZMIN4', NULL, 'ZEMPA', 100, 4, 1, NULL),
       ('HZ-KOLI', 'HIZLI KOLİ ON İKİ', 'HZKOLI', NULL, 'ZEMPA', 100, 1, 12, NULL),
       ('HZ-KOLI6', 'HIZLI KOLİ ALTI', 'HZKOLI6', NULL, 'ZEMPA', 100, 1, 6, NULL),
       ('HZ-SIFIR', 'HIZLI FİYATSIZ', 'HZSIFIR', NULL, 'ZEMPA', 0, 1, 1, NULL),
       ('HZ-5001', 'HIZLI İKİ SATIR', 'HZ5001', NULL, 'ZEMPA', 100, 1, 1, NULL),
       ('HZ-SEPET', 'HIZLI SEPETTE', 'HZSEPET', NULL, 'ZEMPA', 100, 1, 1, NULL),
       ('HZ-UYARI', 'HIZLI UYARILI', 'HZUYARI', NULL, 'ZEMPA', 100, 1, 1, 'Son parti, iade alınmaz.'),
       ('HZ-BEKLE', 'HIZLI BEKLEYEN', 'HZBEKLE', NULL, 'ZEMPA', 100, 1, 1, NULL);
INSERT INTO tb_stokoem (stok_kodu, OEM_KODU, OEM_ARAMA) VALUES
    ('HZ-OEM', '7Q0 998 112', '7Q0998112'),
    ('HZ-OEM2', 'HZQ-000', 'HZQ000'), ('HZ-OEM2', 'HZQ 55 1', 'HZQ551'),
    ('HZ-OEM3', 'HZQ 55 12', 'HZQ5512');
INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, terminal_no, cep_isk, kayit_id, sp_not, OZELFIYAT)
VALUES ('120', 'HZ-SEPET', 9, 'H', 2, 0, '120', 'Rafa konacak', 0);
INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, tarih, onaylanmis)
VALUES (990001, '120', '120', '2026-06-01 00:00:00.000', 'H');
INSERT INTO tb_siparisdetay (siparis_no, cari_kodu, stok_kodu, miktar) VALUES (990001, '120', 'HZ-BEKLE', 5);
)SQL";

// One pasted list holding every case, line by line.
const QString kListe = QStringLiteral(
    "Stok Kodu;Miktar\n"   // 1 column captions
    "HZ-700;1\n"           // 2 exact code, HZ-7001 shares its beginning
    "7q0 998 112 2\n"      // 3 main OEM number typed with blanks
    "HZ70\t3\n"            // 4 only a shared beginning
    "QQ-YOK-99 1\n"        // 5 unknown
    "HZ-MIN4\t6\n"         // 6 minimum 4, quantity 6
    "HZ-KOLI;7\r\n"        // 7 case 12, quantity 7
    "HZ-KOLI6;4\n"         // 8 case 6, quantity 4
    "HZ-SIFIR;1\n"         // 9 no list price
    "HZ-5001;2\n"          // 10 the same product twice ...
    "hz 5001 3\n"          // 11 ... folded alike
    "HZ-SEPET;4\n"         // 12 in the basket with 9
    "HZ-UYARI;1\n"         // 13 the product's warning
    "HZ-BEKLE;1\n"         // 14 5 still on order
    "HZQ 55 1 2\n"         // 15 another OEM number of HZ-OEM2, a beginning of HZ-OEM3's
    "HZ-700;0\n"           // 16 no quantity
    "\n");

// Uses SiparisFixture's baglan, q, ctx and dialogs; each test adds kUrunler's rows on top of the
// connected company database.
class HizliSiparisTest : public SiparisFixture {
protected:
    void SetUp() override
    {
        baglan();
        db::Query(*ctx->company, QString::fromUtf8(kUrunler)).exec();
        // Clearing the trace here keeps the seeding statements out of it, so it starts with the
        // test's own statements.
        ctx->company->trace().clear();
    }

    // Dealer 120's basket: stock code -> (quantity, note).
    std::map<QString, std::pair<double, QString>> sepet()
    {
        // Keyed by stock code, so duplicate basket lines of one product would collapse into one
        // entry; the count query on HZ-SEPET checks for duplicates separately.
        std::map<QString, std::pair<double, QString>> s;
        const db::RowSet r = q(QStringLiteral("select stok_kodu, miktar, sp_not from tb_sepet where cari_kodu = '120'"));
        for (int i = 0; i < r.rowCount(); ++i)
            s[r.text(i, QStringLiteral("stok_kodu"))] = {r.toDouble(i, QStringLiteral("miktar")),
                                                         r.text(i, QStringLiteral("sp_not"))};
        return s;
    }

    QVector<orders::HizliSiparisSatiri> kontrol(bool koliyeTamamla = true)
    {
        // Only one answer is queued, and the first test asserts that the case-completion prompt is
        // the only confirmation asked during the check.
        dialogs.answerConfirm(koliyeTamamla);
        return orders::hizliSiparisKontrol(*ctx, kListe);
    }
};

TEST(HizliSiparisListesi, LinesSplitByTabSemicolonOrBlanksWithCaptionsAndBlankLinesLeftOut)
{
    struct Durum {
        const char* metin;
        std::vector<std::tuple<int, const char*, const char*>> satirlar;  // line, code, quantity
    };
    const Durum durumlar[] = {
        {"Kod\tAdet\nA-1\t5", {{2, "A-1", "5"}}},
        {"  A-1 ;  5 \r\n\r\nB 2 3 4", {{1, "A-1", "5"}, {3, "B 2 3", "4"}}},
        // A sheet with a name column between: the first field is the code, the last the quantity.
        {"A-1\tFREN DİSKİ\t\t5", {{1, "A-1", "5"}}},
        // A first line with digits in its quantity is a line, not captions.
        {"A-1;5x\nB-2", {{1, "A-1", "5x"}, {2, "B-2", ""}}},
        // Only the first line can be captions.
        {"A-1;5\nKod;Adet", {{1, "A-1", "5"}, {2, "Kod", "Adet"}}},
    };
    for (const Durum& d : durumlar) {
        const auto satirlar = orders::yapistirilanSatirlar(QString::fromUtf8(d.metin));
        ASSERT_EQ(satirlar.size(), qsizetype(d.satirlar.size())) << d.metin;
        for (size_t i = 0; i < d.satirlar.size(); ++i) {
            EXPECT_EQ(satirlar[i].no, std::get<0>(d.satirlar[i])) << d.metin;
            EXPECT_EQ(satirlar[i].kod, QString::fromUtf8(std::get<1>(d.satirlar[i]))) << d.metin;
            EXPECT_EQ(satirlar[i].miktar, QString::fromUtf8(std::get<2>(d.satirlar[i]))) << d.metin;
        }
    }
    // Anything but a plain whole number from 1 to 1000000 parses to 0: empty text, zero,
    // negatives, a decimal comma, a thousands dot, values over a million and trailing letters.
    for (const char* gecersiz : {"", "0", "-3", "2,5", "1.000", "1000001", "12a"})
        EXPECT_EQ(orders::yapistirilanMiktar(QString::fromUtf8(gecersiz)), 0) << gecersiz;
    // Surrounding blanks are trimmed, and 1000000 is the largest value still accepted.
    EXPECT_EQ(orders::yapistirilanMiktar(QStringLiteral(" 1000000 ")), 1000000);
}

TEST_F(HizliSiparisTest, EveryPastedLineGetsItsProductOrReasonAndTheTickedOnesGoIntoTheBasket)
{
    const auto satirlar = kontrol(true);

    // The two lines a case could complete were asked about once, together.
    ASSERT_EQ(dialogs.confirmations().size(), 1);
    // One prompt lists every completable product with its case size and old → new quantity: 7
    // rounded up to a multiple of 12 is 12, and 4 to a multiple of 6 is 6.
    EXPECT_EQ(dialogs.confirmations().first(),
              QStringLiteral("Koliye tamamlanabilecek ürünler:\nHZ-KOLI: Kolisi 12 ADET (7 → 12)\n"
                             "HZ-KOLI6: Kolisi 6 ADET (4 → 6)\nKoliye tamamlamak istermisiniz.."));

    struct Beklenen {
        const char* satir;
        const char* stokKodu;
        double miktar;
        HizliDurum durum;
        bool secili;
        const char* aciklama;
    };
    const Beklenen beklenen[] = {
        {"2", "HZ-700", 1, HizliDurum::Tamam, true, ""},
        {"3", "HZ-OEM", 2, HizliDurum::Tamam, true, ""},
        {"4", "", 0, HizliDurum::Hata, false, "Birden fazla ürün: HZ-700, HZ-7001"},
        {"5", "", 0, HizliDurum::Hata, false, "Kod bulunamadı"},
        {"6", "HZ-MIN4", 6, HizliDurum::Hata, false, "Sipariş miktarı minimum adedin katları olmak zorunda"},
        {"7", "HZ-KOLI", 12, HizliDurum::Tamam, true, "Koliye tamamlandı (7 → 12)"},
        {"8", "HZ-KOLI6", 6, HizliDurum::Tamam, true, "Koliye tamamlandı (4 → 6)"},
        {"9", "HZ-SIFIR", 1, HizliDurum::Hata, false,
         "Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla arayınız."},
        {"10, 11", "HZ-5001", 5, HizliDurum::Tamam, true, "2 satır toplandı"},
        {"12", "HZ-SEPET", 4, HizliDurum::Tamam, true, "Sepette 9"},
        {"13", "HZ-UYARI", 1, HizliDurum::Uyari, false, "Son parti, iade alınmaz."},
        {"14", "HZ-BEKLE", 1, HizliDurum::Uyari, false, "Sipariş bakiyesi: 5 adet"},
        {"15", "HZ-OEM2", 2, HizliDurum::Tamam, true, ""},
        {"16", "HZ-700", 0, HizliDurum::Hata, false, "Miktar geçersiz"},
    };
    // Checking the size first keeps the indexed loop below from reading past satirlar.
    ASSERT_EQ(satirlar.size(), qsizetype(std::size(beklenen)));
    for (size_t i = 0; i < std::size(beklenen); ++i) {
        const Beklenen& b = beklenen[i];
        const orders::HizliSiparisSatiri& s = satirlar[qsizetype(i)];
        SCOPED_TRACE(b.satir);
        EXPECT_EQ(s.satirMetni(), QString::fromUtf8(b.satir));
        EXPECT_EQ(s.stokKodu, QString::fromUtf8(b.stokKodu));
        EXPECT_EQ(s.miktar, b.miktar);
        EXPECT_EQ(s.durum, b.durum);
        EXPECT_EQ(s.secili, b.secili);
        EXPECT_EQ(s.aciklama(), QString::fromUtf8(b.aciklama));
    }
    // Nothing was written by the check.
    EXPECT_EQ(sepet().count(QStringLiteral("HZ-700")), 0u);

    const orders::HizliSiparisSonucu sonuc = orders::hizliSiparisYaz(*ctx, satirlar);
    // Seven rows are ticked: six are new, and HZ-SEPET updates its existing line. The other 7 of
    // the 14 rows are counted as not added.
    EXPECT_EQ(sonuc.metin(), QStringLiteral("6 satır eklendi, 1 satır güncellendi, 7 satır eklenmedi"));
    const auto s = sepet();
    for (auto [kod, miktar] : std::initializer_list<std::pair<const char*, double>>{
             {"HZ-700", 1}, {"HZ-OEM", 2}, {"HZ-KOLI", 12}, {"HZ-KOLI6", 6}, {"HZ-5001", 5}, {"HZ-OEM2", 2}}) {
        ASSERT_EQ(s.count(QLatin1String(kod)), 1u) << kod;
        EXPECT_EQ(s.at(QLatin1String(kod)).first, miktar) << kod;
    }
    // The basket line took the pasted quantity and kept its note; one line per product.
    EXPECT_EQ(s.at(QStringLiteral("HZ-SEPET")), std::make_pair(4.0, QStringLiteral("Rafa konacak")));
    EXPECT_EQ(q(QStringLiteral("select count(*) n from tb_sepet where stok_kodu = 'HZ-SEPET'")).toInt(0, QStringLiteral("n")), 1);
    for (const char* yok : {"HZ-7001", "HZ-MIN4", "HZ-SIFIR", "HZ-UYARI", "HZ-BEKLE", "HZ-OEM3"})
        EXPECT_EQ(s.count(QLatin1String(yok)), 0u) << yok;
}

TEST_F(HizliSiparisTest, CasesLeftAsTypedOnNoAndARefusedRowCannotBeTicked)
{
    // Answering no leaves the case lines at their typed quantities with no explanation.
    const auto satirlar = kontrol(false);
    orders::HizliSiparisModeli model;
    model.yukle(satirlar);
    const auto satirBul = [&](const char* kod) {
        for (int i = 0; i < model.rowCount(); ++i)
            if (model.satirlar()[i].stokKodu == QLatin1String(kod) && model.satirlar()[i].miktar > 0) return i;
        return -1;
    };
    EXPECT_EQ(model.satirlar()[satirBul("HZ-KOLI")].miktar, 7);
    EXPECT_EQ(model.satirlar()[satirBul("HZ-KOLI")].aciklama(), QString());

    // The warning's row may be ticked; the minimum's may not.
    EXPECT_TRUE(model.setData(model.index(satirBul("HZ-UYARI"), 0), true));
    EXPECT_FALSE(model.setData(model.index(satirBul("HZ-MIN4"), 0), true));
    EXPECT_FALSE(model.data(model.index(satirBul("HZ-MIN4"), 0)).toBool());
    const orders::HizliSiparisSonucu sonuc = orders::hizliSiparisYaz(*ctx, model.satirlar());
    // The seven rows ticked before plus HZ-UYARI make 7 added and 1 updated; 14 − 8 = 6 are not
    // added.
    EXPECT_EQ(sonuc.metin(), QStringLiteral("7 satır eklendi, 1 satır güncellendi, 6 satır eklenmedi"));
    EXPECT_EQ(sepet().at(QStringLiteral("HZ-KOLI")).first, 7);
    EXPECT_EQ(sepet().count(QStringLiteral("HZ-UYARI")), 1u);
}

TEST_F(HizliSiparisTest, AFailingWriteLeavesTheBasketAsItWas)
{
    const auto satirlar = kontrol(true);
    const auto once = sepet();
    // The fifth written row fails, after four inserts and before the update.
    sqlite3* h = nullptr;
    // A second, raw sqlite3 connection to the company file installs the trigger outside ctx's
    // tracked connection.
    ASSERT_EQ(sqlite3_open(db.companyPath().toUtf8().constData(), &h), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h,
                           "CREATE TRIGGER tst_dolu BEFORE INSERT ON tb_sepet WHEN NEW.stok_kodu = 'HZ-5001' "
                           "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(h);
    EXPECT_THROW(orders::hizliSiparisYaz(*ctx, satirlar), db::Error);
    // Equality with the snapshot requires that the four rows inserted before the abort are gone as
    // well, not just the failing one.
    EXPECT_EQ(sepet(), once);
}

TEST_F(HizliSiparisTest, BasketButtonChecksAListWritesItAndReopensTheBasket)
{
    // The basket page is built from a context marked as logged in.
    ctx->GirisYapildi = true;
    orders::SepetSayfasi sayfa(*ctx);
    // The scripted exec drives the quick-order dialog and returns its own result, so the page sees
    // it as accepted only if the add button closed it.
    dialogs.answerExec([this](QDialog& d) {
        auto* dlg = qobject_cast<orders::TfrmHizliSiparis*>(&d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg) return int(QDialog::Rejected);
        auto* liste = d.findChild<QPlainTextEdit*>(QStringLiteral("mmListe"));
        auto* ekle = d.findChild<QPushButton*>(QStringLiteral("btnSepeteEkle"));
        liste->setPlainText(QStringLiteral("HZ-700;2\nQQ-YOK-99;1\nHZ-SEPET;3"));
        // Adding stays disabled until the current text has been checked.
        EXPECT_FALSE(ekle->isEnabled());
        d.findChild<QPushButton*>(QStringLiteral("btnKontrolEt"))->click();
        EXPECT_EQ(dlg->grid()->model()->rowCount(), 3);
        // QQ-YOK-99 is refused and unticked, which leaves 2 of 3 rows ticked.
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lblDurum"))->text(), QStringLiteral("3 satırdan 2 satır seçili"));
        // A list changed after its check must be checked again.
        liste->appendPlainText(QStringLiteral("HZ-7001;1"));
        EXPECT_FALSE(ekle->isEnabled());
        d.findChild<QPushButton*>(QStringLiteral("btnKontrolEt"))->click();
        // Unticking a row in the grid keeps it out.
        grid::DataGrid* g = dlg->grid();
        // Row 3 is HZ-7001, the fourth pasted line; unticking goes through CheckStateRole on the
        // colSecili column, the same way a grid click does.
        g->model()->setData(g->model()->index(3, g->columnOf(QStringLiteral("colSecili"))), Qt::Unchecked,
                            Qt::CheckStateRole);
        // A re-checked list keeps adding enabled even when the user has unticked a row.
        EXPECT_TRUE(ekle->isEnabled());
        ekle->click();
        return d.result();
    });
    sayfa.findChild<QPushButton*>(QStringLiteral("btnListedenSiparis"))->click();

    EXPECT_EQ(dialogs.executed(), QStringList{QStringLiteral("frmHizliSiparis")});
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{QStringLiteral("1 satır eklendi, 1 satır güncellendi, 2 satır eklenmedi")});
    const auto s = sepet();
    EXPECT_EQ(s.at(QStringLiteral("HZ-700")).first, 2);
    EXPECT_EQ(s.at(QStringLiteral("HZ-SEPET")).first, 3);
    EXPECT_EQ(s.count(QStringLiteral("HZ-7001")), 0u);
    // The basket view was opened again and shows the new line.
    const db::RowSet& gorunen = sayfa.satirlar();
    bool var = false;
    for (int i = 0; i < gorunen.rowCount(); ++i)
        var = var || gorunen.text(i, QStringLiteral("stok_kodu")) == QLatin1String("HZ-700");
    EXPECT_TRUE(var);
}

}  // namespace
