/*
 * Turns pasted text into basket lines in two phases. yapistirilanSatirlar splits the text into
 * code and quantity pairs with their line numbers, skipping blank lines and a caption line.
 * hizliSiparisKontrol matches each distinct code against the catalogue search, merges lines of the
 * same product and applies the basket rules to each product's sum. It then asks once about
 * completing cases and returns rows whose durum decides whether they start selected.
 * hizliSiparisYaz writes the selected rows in one transaction, re-reading each product's basket
 * line to choose between adding and updating, and counts the outcome for
 * HizliSiparisSonucu::metin.
 */
#include "orders/basket/HizliSiparis.h"

#include "catalogue/AramaKriterleri.h"
#include "catalogue/StokBilgi.h"
#include "data/ProgramUser.h"
#include "orders/basket/SepetSatiri.h"
#include "orders/basket/SiparisEkle.h"
#include "orders/basket/TfrmMuadilSiparis.h"
#include "orders/basket/TfrmSiparisEkle.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/grid/DisplayFormat.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/Properties.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace orders {

// ---------------------------------------------------------------- pasting

namespace {

bool rakamVar(const QString& metin)
{
    // QChar::isDigit also accepts non-ASCII digits; the test only decides whether a first line is
    // a caption.
    for (QChar c : metin)
        if (c.isDigit()) return true;
    return false;
}

// Code and quantity of one line; false for a blank line.
bool ayir(const QString& satir, QString* kod, QString* miktar)
{
    const QString s = satir.trimmed();
    if (s.isEmpty())
        return false;
    QStringList alanlar;
    // A tab is tried before a semicolon, and only the first separator found is used; empty fields
    // are dropped. For example, "ABC;;5" gives ["ABC", "5"].
    for (QChar ayrac : {QChar(u'\t'), QChar(u';')}) {
        if (!s.contains(ayrac))
            continue;
        for (const QString& a : s.split(ayrac))
            if (!a.trimmed().isEmpty()) alanlar << a.trimmed();
        break;
    }
    if (alanlar.isEmpty()) {
        // Blanks: the quantity is the last word, the code everything before.
        alanlar = s.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (alanlar.size() > 2)
            alanlar = QStringList{alanlar.mid(0, alanlar.size() - 1).join(QLatin1Char(' ')), alanlar.last()};
    }
    if (alanlar.isEmpty())
        return false;
    *kod = alanlar.first();
    *miktar = alanlar.size() > 1 ? alanlar.last() : QString();
    return true;
}

}  // namespace

QVector<YapistirilanSatir> yapistirilanSatirlar(const QString& metin)
{
    QVector<YapistirilanSatir> satirlar;
    // Any line-ending style is split, so line numbers match what the user pasted.
    const QStringList ham = metin.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")));
    // Only the first non-blank line may be taken as a caption.
    bool ilk = true;
    for (int i = 0; i < ham.size(); ++i) {
        YapistirilanSatir y;
        if (!ayir(ham[i], &y.kod, &y.miktar))
            continue;
        // Column captions over the list ("Stok Kodu;Miktar").
        const bool baslik = ilk && !y.miktar.isEmpty() && !rakamVar(y.miktar);
        ilk = false;
        if (baslik)
            continue;
        // Numbers are 1-based and count blank lines, so a line after one blank line gets number 2.
        y.no = i + 1;
        satirlar << y;
    }
    return satirlar;
}

int yapistirilanMiktar(const QString& metin)
{
    // Only one to seven ASCII digits are accepted, with no sign, decimal or separator. "12" gives
    // 12, while "1.5" and "0" give 0, the invalid marker; values above kEnFazlaMiktar also give 0.
    static const QRegularExpression rakamlar(QStringLiteral("^[0-9]{1,7}$"));
    const QString s = metin.trimmed();
    if (!rakamlar.match(s).hasMatch())
        return 0;
    const int m = s.toInt();
    return m >= 1 && m <= kEnFazlaMiktar ? m : 0;
}

QString HizliSiparisSatiri::satirMetni() const
{
    QStringList s;
    for (int n : satirlar)
        s << QString::number(n);
    return s.join(QStringLiteral(", "));
}

QString HizliSiparisSonucu::metin() const
{
    return QStringLiteral("%1 satır eklendi, %2 satır güncellendi, %3 satır eklenmedi")
        .arg(eklenen)
        .arg(guncellenen)
        .arg(eklenmeyen);
}

// ---------------------------------------------------------------- matching

namespace {

// A product the quick search found for a code.
struct Aday {
    QString stokKodu;
    QString stokAdi;
    QString ureticiKodu;
    double listeFiyat = 0;
    // minimum comes from br1_payda and koli from br2_payda; the multiple check and the case
    // question use them.
    int minimum = 0;
    int koli = 0;
    QString birim;
    QString uyari;
};

// What one code found: the products, and the one taken (-1: none or several).
struct Eslesme {
    QVector<Aday> adaylar;
    // An index into adaylar, kept valid after adaylar is narrowed.
    int secilen = -1;
};

// Products checked for an OEM number beyond the main one; past this many the
// code is too short to settle anything.
constexpr int kOemBakilacak = 20;
// Codes named in "Birden fazla ürün: ...".
constexpr int kListelenen = 5;

Eslesme eslestir(db::Connection& db, const QString& kod, const QString& cariKodu)
{
    Eslesme e;
    // A code without a letter or digit would ask for the whole catalogue.
    const QString aranan = catalogue::aramaKodu(kod);
    // No search is run; the empty candidate list is reported by the caller as code not found.
    if (aranan.isEmpty())
        return e;
    catalogue::AramaIstegi istek;
    istek.prosedur = catalogue::kListeProseduru;
    istek.METIN = kod;
    istek.CARIKOD = cariKodu;
    db::Query q(db, catalogue::aramaKomutu(istek.prosedur));
    catalogue::bagla(q, istek);
    const db::RowSet rows = q.open();
    for (int r = 0; r < rows.rowCount(); ++r) {
        Aday a;
        a.stokKodu = rows.text(r, QStringLiteral("stok_kodu"));
        a.stokAdi = rows.text(r, QStringLiteral("stok_adi"));
        a.ureticiKodu = rows.text(r, QStringLiteral("uretici_kodu"));
        a.listeFiyat = rows.toDouble(r, QStringLiteral("LISTE_FIAT"));
        a.minimum = rows.toInt(r, QStringLiteral("br1_payda"));
        a.koli = rows.toInt(r, QStringLiteral("br2_payda"));
        a.birim = rows.text(r, QStringLiteral("olcu_br1"));
        a.uyari = rows.text(r, QStringLiteral("UYARI"));
        e.adaylar << a;
    }
    // Returns the indexes of the candidates that satisfy the condition, in search order.
    const auto esit = [&](const std::function<bool(const Aday&)>& kosul) {
        QVector<int> bulunan;
        for (int i = 0; i < e.adaylar.size(); ++i)
            if (kosul(e.adaylar[i])) bulunan << i;
        return bulunan;
    };
    // The code or the main OEM number as pasted.
    QVector<int> tam = esit([&](const Aday& a) {
        return catalogue::aramaKodu(a.stokKodu) == aranan || catalogue::aramaKodu(a.ureticiKodu) == aranan;
    });
    // Another OEM number of the product as pasted.
    if (tam.isEmpty() && e.adaylar.size() > 1 && e.adaylar.size() <= kOemBakilacak) {
        tam = esit([&](const Aday& a) {
            db::Query oem(db, QStringLiteral("exec ap_GetStokOEM :STOKKODU"));
            oem.bindText(QStringLiteral("STOKKODU"), a.stokKodu);
            const db::RowSet o = oem.open();
            for (int r = 0; r < o.rowCount(); ++r)
                if (catalogue::aramaKodu(o.text(r, QStringLiteral("BILGI"))) == aranan) return true;
            return false;
        });
    }
    // One equal candidate is taken. Several equal ones narrow the list to themselves, none taken,
    // so the error names only them. No equal one but a single search result takes that result.
    // Anything else leaves none taken.
    if (tam.size() == 1) {
        e.secilen = tam.first();
    } else if (tam.size() > 1) {
        // Only the equal ones are in question.
        QVector<Aday> esitler;
        for (int i : tam)
            esitler << e.adaylar[i];
        e.adaylar = esitler;
    } else if (e.adaylar.size() == 1) {
        e.secilen = 0;
    }
    return e;
}

QString birdenFazla(const QVector<Aday>& adaylar)
{
    QStringList kodlar;
    // At most kListelenen codes are named, with an ellipsis when more were found.
    for (int i = 0; i < adaylar.size() && i < kListelenen; ++i)
        kodlar << adaylar[i].stokKodu;
    QString m = kBirdenFazlaUrun + kodlar.join(QStringLiteral(", "));
    if (adaylar.size() > kListelenen)
        m += QStringLiteral(", …");
    return m;
}

void hata(HizliSiparisSatiri& s, const QString& neden)
{
    // Hata overrides any earlier status; the reason is appended.
    s.durum = HizliDurum::Hata;
    s.aciklamalar << neden;
}

void uyar(HizliSiparisSatiri& s, const QString& neden)
{
    // Only raises Tamam to Uyari, so a warning never hides an error.
    if (s.durum == HizliDurum::Tamam)
        s.durum = HizliDurum::Uyari;
    s.aciklamalar << neden;
}

// The one question for every row a case could complete.
QString koliSorusuMetni(const QVector<HizliSiparisSatiri>& satirlar, const QVector<int>& koliler,
                        const QHash<QString, Aday>& urunler)
{
    // One row gets a short question. Several get a list showing each row's quantity before and
    // after completion.
    if (koliler.size() == 1) {
        const HizliSiparisSatiri& s = satirlar[koliler.first()];
        // Every row in koliler has its stock code in urunler, because both are filled together in
        // phase 1.
        const Aday& a = urunler[s.stokKodu];
        return s.stokKodu + QStringLiteral(": Ürünün Kolisi ") + QString::number(a.koli) + QLatin1Char(' ') + a.birim
            + QStringLiteral(" Koliye tamamlamak istermisiniz..");
    }
    QString m = QStringLiteral("Koliye tamamlanabilecek ürünler:");
    for (int i : koliler) {
        const HizliSiparisSatiri& s = satirlar[i];
        const Aday& a = urunler[s.stokKodu];
        m += QLatin1Char('\n') + s.stokKodu + QStringLiteral(": Kolisi ") + QString::number(a.koli)
            + QLatin1Char(' ') + a.birim + QStringLiteral(" (") + grid::generalNumber(s.miktar) + QStringLiteral(" → ")
            + grid::generalNumber(koliyeTamamla(s.miktar, a.koli)) + QLatin1Char(')');
    }
    return m + QStringLiteral("\nKoliye tamamlamak istermisiniz..");
}

}  // namespace

QVector<HizliSiparisSatiri> hizliSiparisKontrol(shell::AppContext& ctx, const QString& metin)
{
    // Both the company connection and the user are dereferenced without checks.
    db::Connection& db = *ctx.company;
    const data::TProgramUser& user = *ctx.user;

    QVector<HizliSiparisSatiri> sonuc;
    QHash<QString, Eslesme> eslesmeler;  // by the code's search form
    QHash<QString, Aday> urunler;        // by stock code
    QHash<QString, int> urunSatiri;      // stock code -> its row in sonuc

    // 1. Each line's product; lines of one product make one row.
    for (const YapistirilanSatir& y : yapistirilanSatirlar(metin)) {
        HizliSiparisSatiri s;
        s.satirlar = {y.no};
        s.kod = y.kod;
        s.miktarMetni = y.miktar;
        // Lines whose codes give the same search key share one match, so each distinct key is
        // searched once.
        const QString anahtar = catalogue::aramaKodu(y.kod);
        if (!eslesmeler.contains(anahtar))
            eslesmeler.insert(anahtar, eslestir(db, y.kod, user.CariKodu));
        const Eslesme& e = eslesmeler[anahtar];
        if (e.adaylar.isEmpty()) {
            hata(s, kKodBulunamadi);
        } else if (e.secilen < 0) {
            hata(s, birdenFazla(e.adaylar));
        } else {
            const Aday& a = e.adaylar[e.secilen];
            s.stokKodu = a.stokKodu;
            s.stokAdi = a.stokAdi;
            s.minimum = a.minimum;
            s.koli = a.koli;
            // The quantity is checked only after a product was chosen, so a row carries one error
            // at most from this phase.
            const int miktar = yapistirilanMiktar(y.miktar);
            if (miktar == 0) {
                hata(s, kMiktarGecersiz);
            } else if (const auto onceki = urunSatiri.constFind(a.stokKodu); onceki != urunSatiri.cend()) {
                sonuc[*onceki].miktar += miktar;
                sonuc[*onceki].satirlar << y.no;
                continue;
            } else {
                s.miktar = miktar;
                urunler.insert(a.stokKodu, a);
                // The new row's index is the current size, because the row is appended just below.
                urunSatiri.insert(a.stokKodu, int(sonuc.size()));
            }
        }
        // Error rows are appended too, and never merged even when they name the same product.
        sonuc << s;
    }

    // 2. The rules of a basket line, on each product's sum.
    const bool bekleyenSor = ctx.properties && ctx.properties->SiparisUyarisi;
    QVector<int> koliler;
    // Only merged product rows are visited; phase-1 error rows keep their error. The hash order is
    // arbitrary, which is why koliler is sorted afterwards.
    for (auto it = urunSatiri.cbegin(); it != urunSatiri.cend(); ++it) {
        HizliSiparisSatiri& s = sonuc[it.value()];
        const Aday& a = urunler[it.key()];
        if (s.satirlar.size() > 1)
            s.aciklamalar << QString::number(s.satirlar.size()) + QStringLiteral(" satır toplandı");
        // Each failing rule records one error and skips the remaining rules for that row.
        if (s.miktar > kEnFazlaMiktar) {
            hata(s, kMiktarGecersiz);
            continue;
        }
        if (a.listeFiyat == 0) {
            hata(s, kSifirFiyatMesaji);
            continue;
        }
        if (!minimumKatiMi(s.miktar, a.minimum)) {
            hata(s, kMinimumKatiMesaji);
            continue;
        }
        catalogue::TStokBilgi sepet;
        sepet.StokKodu = s.stokKodu;
        sepet.GonderimYeri = kGonderimSepet;
        sepet.SepetKotrol(db, user.CariKodu, ctx.dialogs);
        // A product already in the basket is only noted with its basket quantity; the row's own
        // quantity is not changed here.
        if (!sepet.Yeni) {
            s.sepetteki = sepet.SiparisMiktar;
            s.aciklamalar << QStringLiteral("Sepette ") + grid::generalNumber(sepet.SiparisMiktar);
        }
        if (!a.uyari.trimmed().isEmpty())
            uyar(s, a.uyari.trimmed());
        if (bekleyenSor) {
            const double bekleyen = catalogue::bekleyenSiparisMiktari(db, s.stokKodu, user.CariKodu);
            if (bekleyen > 0)
                uyar(s, QStringLiteral("Sipariş bakiyesi: ") + grid::generalNumber(bekleyen) + QStringLiteral(" adet"));
        }
        // A case completion is offered only when the completed quantity stays within
        // kEnFazlaMiktar.
        if (koliSorusu(s.miktar, a.koli) && koliyeTamamla(s.miktar, a.koli) <= kEnFazlaMiktar)
            koliler << it.value();
    }

    // 3. Completing cases: one question for all.
    std::sort(koliler.begin(), koliler.end());
    // No question is asked without candidates; refusing leaves every quantity as summed.
    if (!koliler.isEmpty() && ctx.dialogs.confirm(koliSorusuMetni(sonuc, koliler, urunler))) {
        for (int i : koliler) {
            HizliSiparisSatiri& s = sonuc[i];
            const double tamam = koliyeTamamla(s.miktar, urunler[s.stokKodu].koli);
            s.aciklamalar << QStringLiteral("Koliye tamamlandı (") + grid::generalNumber(s.miktar)
                    + QStringLiteral(" → ") + grid::generalNumber(tamam) + QLatin1Char(')');
            s.miktar = tamam;
        }
    }

    // Only Tamam rows start selected; rows with warnings or errors start unselected.
    for (HizliSiparisSatiri& s : sonuc)
        s.secili = s.durum == HizliDurum::Tamam;
    return sonuc;
}

// ---------------------------------------------------------------- writing

HizliSiparisSonucu hizliSiparisYaz(shell::AppContext& ctx, const QVector<HizliSiparisSatiri>& satirlar)
{
    db::Connection& db = *ctx.company;
    const data::TProgramUser& user = *ctx.user;
    HizliSiparisSonucu sonuc;
    // Every row is written inside this one transaction and committed only after the loop.
    db::Transaction islem(db);
    for (const HizliSiparisSatiri& s : satirlar) {
        // Unselected, unwritable, productless or non-positive rows all count as not added.
        if (!s.secili || !s.yazilabilir() || s.stokKodu.isEmpty() || s.miktar <= 0) {
            ++sonuc.eklenmeyen;
            continue;
        }
        // The basket as it stands now, not as it stood at the check.
        catalogue::TStokBilgi sepet;
        sepet.StokKodu = s.stokKodu;
        sepet.GonderimYeri = kGonderimSepet;
        sepet.SepetKotrol(db, user.CariKodu, ctx.dialogs);
        SepetSatiri satir;
        satir.cariKodu = user.CariKodu;
        satir.stokKodu = s.stokKodu;
        satir.miktar = s.miktar;
        // A new product is added. An existing line is updated with s.miktar while keeping its own
        // CepIsk, SatirNot and OzelFiyat.
        if (sepet.Yeni) {
            sepeteEkle(db, user, satir);
            ++sonuc.eklenen;
        } else {
            satir.cepIsk = sepet.CepIsk;
            satir.not_ = sepet.SatirNot;
            satir.ozelFiyat = sepet.OzelFiyat;
            sepetGuncelle(db, user, sepet.KayitNumarasi, satir);
            ++sonuc.guncellenen;
        }
    }
    // Committed once, after all the rows.
    islem.commit();
    return sonuc;
}

}  // namespace orders
