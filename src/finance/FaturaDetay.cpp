/*
 * Supplies the invoice pieces used from the statement tab: line-type selection, invoice lines with
 * a derived discount column, cargo number and tracking address, the amount in words, and the A4
 * invoice report layout. faturaDetayGoster opens the invoice detail form. It borrows the portal
 * address and address opener from the statement page found in the host window, and the cargo
 * settings from the installation file. faturaEkranlariniYerlestir places the statement tab,
 * connects its invoice double-click to that form, then places the BaBs, bank-account and points
 * tabs.
 */
#include "finance/FaturaDetay.h"

#include "finance/BaBs.h"
#include "finance/BankaHesaplari.h"
#include "finance/CariHareketSayfasi.h"
#include "finance/PuanSayfasi.h"
#include "finance/TFrmFaturaDetay.h"
#include "platform/db/RowSet.h"
#include "shell/AmountInWords.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/Dialogs.h"
#include "shell/InstallationDefaults.h"
#include "shell/PageHost.h"

#include <QMainWindow>
#include <QUrlQuery>

namespace finance {

namespace {

const QString kTutar = QStringLiteral(",0.00;-,0.00");

}  // namespace

// Compares the trimmed code, so " 3 " gives {"C", "I"}; any code other than 1 to 4 gives an empty
// pair.
FaturaSatirSecimi faturaSatirSecimi(const QString& ftirsip)
{
    const QString k = ftirsip.trimmed();
    if (k == u"1") return {QStringLiteral("C"), QStringLiteral("F")};
    if (k == u"2") return {QStringLiteral("G"), QStringLiteral("F")};
    if (k == u"3") return {QStringLiteral("C"), QStringLiteral("I")};
    if (k == u"4") return {QStringLiteral("G"), QStringLiteral("I")};
    return {};
}

db::RowSet faturaSatirlari(const db::RowSet& p)
{
    QStringList sutunlar = p.columns();
    sutunlar << QStringLiteral("ISK1");
    db::RowSet out(sutunlar);
    // Keeps every source column and row order and appends ISK1 as the last column.
    out.reserve(p.rowCount());
    const int satisk = p.columnIndex(QStringLiteral("STHAR_SATISK"));
    for (int r = 0; r < p.rowCount(); ++r) {
        QVector<QVariant> satir = p.row(r);
        // Example: STHAR_SATISK 0.00015 gives ISK1 of about 15; a missing column or a null value
        // gives a null ISK1.
        satir << (satisk < 0 || p.value(r, satisk).isNull() ? QVariant() : QVariant(p.value(r, satisk).toDouble() * 100000.0));
        out.addRow(std::move(satir));
    }
    return out;
}

QString kargoNumarasi(const QString& belgeNo)
{
    const QString no = belgeNo.trimmed();
    // Example: " ABC1234567 " becomes "234567"; six characters or fewer come back trimmed but
    // whole.
    return no.size() <= 6 ? no : no.right(6);
}

QUrl kargoTakipAdresi(const QString& sayfa, const QString& kargoNo, const QString& musteriNo)
{
    QUrl url(sayfa.trimmed(), QUrl::StrictMode);
    const QString sema = url.scheme().toLower();
    // Only absolute http or https addresses with a host are accepted; anything else returns an
    // empty URL.
    if (!url.isValid() || (sema != u"http" && sema != u"https") || url.host().isEmpty()) return {};
    // Built from the address, so any query already in the page address is kept and the two items
    // are appended after it.
    QUrlQuery q(url);
    // Values are percent-encoded before adding, so a space in the number becomes %20 in the fully
    // encoded query.
    auto deger = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    q.addQueryItem(QStringLiteral("txtSiparisNo"), deger(kargoNo));
    q.addQueryItem(QStringLiteral("musterino"), deger(musteriNo));
    url.setQuery(q.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

QString yaziIle(double genelToplam)
{
    return QStringLiteral("YALNIZ : ") + shell::amountInWords(0, genelToplam);
}

report::Report faturaReport(const db::RowSet& baslik, const db::RowSet& satirlar, const QString& yazi)
{
    using report::Element;
    report::Report r;
    r.setPage(QPageSize(QPageSize::A4), QMarginsF(10, 10, 10, 10));
    // With an empty header row set the number is empty, giving "Fatura - " and "Fatura_.pdf".
    const QString no = baslik.isEmpty() ? QString() : baslik.text(0, QStringLiteral("FATIRS_NO"));
    r.setTitle(QStringLiteral("Fatura - ") + no);
    r.setFileName(QStringLiteral("Fatura_%1.pdf").arg(no));

    r.setDataSet(QStringLiteral("qryFatura"), report::DataSet::fromRowSet(baslik));
    r.setDataSet(QStringLiteral("qryFaturaSatir"), report::DataSet::fromRowSet(satirlar));
    r.setDataBand(QStringLiteral("qryFaturaSatir"));
    r.setVariable(QStringLiteral("YaziIle"), yazi);
    QString tarih;
    if (!baslik.isEmpty()) {
        const QVariant t = baslik.value(0, QStringLiteral("TARIH"));
        // A date-time value gives its date; otherwise the first ten characters are parsed as ISO
        // (yyyy-MM-dd). An unparseable value leaves the variable empty.
        const QDate d = t.typeId() == QMetaType::QDateTime ? t.toDateTime().date()
                                                             : QDate::fromString(t.toString().left(10), Qt::ISODate);
        tarih = d.toString(QStringLiteral("dd.MM.yyyy"));
    }
    r.setVariable(QStringLiteral("FaturaTarihi"), tarih);

    // Elements at the right are placed from the content width, so they follow the page size and
    // margins.
    const double w = r.contentSize().width();
    r.pageHeader.height = 92;
    auto etiket = [](double x, double y, double en, const QString& t, bool kalin = false) {
        return Element::label(QRectF(x, y, en, 13), t, Qt::AlignLeft | Qt::AlignVCenter, 9, kalin);
    };
    r.pageHeader.elements << etiket(0, 0, 70, QStringLiteral("Cari Kod"), true)
                          << etiket(70, 0, 260, QStringLiteral("[qryFatura.CARI_KOD]"))
                          << etiket(0, 15, 70, QStringLiteral("Ünvan"), true)
                          << etiket(70, 15, 300, QStringLiteral("[qryFatura.CARI_ISIM]"))
                          << etiket(0, 30, 70, QStringLiteral("Adres"), true)
                          << etiket(70, 30, 300, QStringLiteral("[qryFatura.ADRES1]"))
                          << etiket(70, 45, 300, QStringLiteral("[qryFatura.ILCE] / [qryFatura.IL]"))
                          << etiket(w - 190, 0, 80, QStringLiteral("Belge No"), true)
                          << etiket(w - 110, 0, 110, QStringLiteral("[qryFatura.FATIRS_NO]"))
                          << etiket(w - 190, 15, 80, QStringLiteral("Tarih"), true)
                          << etiket(w - 110, 15, 110, QStringLiteral("[FaturaTarihi]"))
                          << Element::line(QRectF(0, 66, w, 0));

    // Stok Kodu, Stok Adı, Miktar, 1.İsk., 2.İsk., 3.İsk., 4.İsk., Brüt Fiyat, Brüt Tutar.
    const double x[] = {0, 85, 225, 260, 292, 324, 356, 388, 455, w};
    // Insets each cell by 2 on both sides: column 2 (Miktar) gets x 227 and width 260 − 225 − 4 =
    // 31.
    auto kutu = [&](int i, double y, double h) { return QRectF(x[i] + 2, y, x[i + 1] - x[i] - 4, h); };
    static const char* kBasliklar[] = {"Stok Kodu", "Stok Adı", "Miktar", "İsk.1", "İsk.2", "İsk.3", "İsk.4",
                                       "Brüt Fiyat", "Brüt Tutar"};
    r.columnHeader.height = 18;
    r.columnHeader.elements << Element::shade(QRectF(0, 1, w, 16), QColor(0xD9, 0xD9, 0xD9));
    // Text columns are the first two; from the quantity onward headers are right-aligned to match
    // the numbers below.
    for (int i = 0; i < 9; ++i)
        r.columnHeader.elements << Element::label(kutu(i, 1, 16), QString::fromUtf8(kBasliklar[i]),
                                                  (i >= 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, 8, true);
    // ISK1 is the column added by faturaSatirlari; the other names must exist in the line row set.
    static const char* kAlanlar[] = {"[STOK_KODU]", "[STOK_ADI]", "[STHAR_GCMIK]", "[ISK1]", "[STHAR_SATISK2]",
                                     "[STRA_SATISK3]", "[STRA_SATISK4]", "[STHAR_BF]", "[BRUT_TUTAR]"};
    r.dataBand.height = 14;
    for (int i = 0; i < 9; ++i) {
        const QString alan = QString::fromLatin1(kAlanlar[i]);
        if (i < 2)
            r.dataBand.elements << Element::label(kutu(i, 0, 14), alan, Qt::AlignLeft | Qt::AlignVCenter, 8);
        else
            r.dataBand.elements << Element::number(kutu(i, 0, 14), alan, i == 2 ? QStringLiteral(",0.##") : kTutar, 8);
    }

    // The totals at the right, the amount in words at the left.
    r.summary.height = 150;
    const double etiketX = w - 230;
    const double tutarX = w - 100;
    r.summary.elements << Element::line(QRectF(0, 3, w, 0))
                       << Element::label(QRectF(0, 8, etiketX - 10, 28), QStringLiteral("[YaziIle]"),
                                         Qt::AlignLeft | Qt::AlignTop, 8, true);
    struct Toplam {
        const char* baslik;
        const char* oran;
        const char* tutar;
    };
    const Toplam toplamlar[] = {
        {"BRÜT TOPLAM", nullptr, "[qryFatura.BRUTTUTAR]"},
        {"SATIR İSKONTO", nullptr, "[qryFatura.SAT_ISKT]"},
        {"İSKONTO", "[qryFatura.GEN_ISK1O]", "[qryFatura.GEN_ISK1T]"},
        {"İSKONTO", "[qryFatura.GEN_ISK2O]", "[qryFatura.GEN_ISK2T]"},
        {"İSKONTO", "[qryFatura.GEN_ISK3O]", "[qryFatura.GEN_ISK3T]"},
        {"ARA TOPLAM", nullptr, "[qryFatura.ARATOPLAM]"},
        {"K.D.V.   ", nullptr, "[qryFatura.KDV]"},
        {"GENEL TOPLAM", nullptr, "[qryFatura.GENELTOPLAM]"},
    };
    double y = 8;
    for (const Toplam& t : toplamlar) {
        // Only the grand total is bold, on both its label and its amount.
        const bool kalin = QByteArray(t.baslik) == "GENEL TOPLAM";
        r.summary.elements << Element::label(QRectF(etiketX, y, 88, 14), QString::fromUtf8(t.baslik),
                                             Qt::AlignLeft | Qt::AlignVCenter, 8.5, kalin);
        // A rate cell appears only on the three general discount rows.
        if (t.oran)
            r.summary.elements << Element::number(QRectF(etiketX + 88, y, 38, 14), QString::fromLatin1(t.oran),
                                                  QStringLiteral(",0.00"), 8.5);
        r.summary.elements << Element::number(QRectF(tutarX, y, 100, 14), QString::fromLatin1(t.tutar), kTutar, 8.5,
                                              kalin);
        // Eight rows 16 apart from y 8 end at 134, inside the 150-high summary.
        y += 16;
    }

    r.pageFooter.height = 18;
    r.pageFooter.elements << Element::label(QRectF(0, 4, 120, 14), QStringLiteral("P09-FROI"),
                                            Qt::AlignLeft | Qt::AlignVCenter, 8)
                          << Element::label(QRectF(w - 150, 4, 150, 14), QStringLiteral("Sayfa [Page#] / [TotalPages#]"),
                                            Qt::AlignRight | Qt::AlignVCenter, 8);
    return r;
}

void faturaDetayGoster(shell::PageHost& host, const QString& faturaNo, const QString& cariKod, const QDate& tarih,
                       const QString& musteriAdi)
{
    shell::AppContext& ctx = host.context();
    // A modal form parented to the host window; FormShow runs before it is shown and FormClose
    // after it returns.
    TFrmFaturaDetay frm(ctx, &host.hostWindow());
    frm.FaturaNo = faturaNo;
    frm.CariKodu = cariKod;
    frm.fTarih = tarih;
    frm.setMusteriAdi(musteriAdi);
    // The e-document portal and the way addresses are opened are the
    // statement's; the cargo page and number the installation's.
    if (auto* ekstre = host.hostWindow().findChild<CariHareketSayfasi*>()) {
        frm.setEBelgePortali(ekstre->eBelgePortali());
        if (ekstre->adresAc) frm.adresAc = ekstre->adresAc;
    }
    const shell::AyarlarIni ini;
    const shell::InstallationSettings kurulum = shell::InstallationSettings::fromIni(ini);
    frm.setKargo(kurulum.kargoTakipAdresi, kurulum.kargoMusteriNo);
    // An installation that names its cargo page shows "Kargom Nerede".
    frm.setKargoGorunur(!ini.readString(shell::kurulum::kSection, shell::kurulum::kKargoTakipAdresi).isEmpty());
    frm.FormShow();
    ctx.dialogs.exec(frm);
    frm.FormClose();
}

void faturaEkranlariniYerlestir(shell::PageHost& host)
{
    // The invoice double-click is wired only when the statement page could be placed; the lambda
    // holds the host by reference.
    if (CariHareketSayfasi* ekstre = finansSayfasiniYerlestir(host)) {
        ekstre->faturaDetayi = [&host](const QString& no, const QString& cari, const QDate& tarih, const QString& ad) {
            faturaDetayGoster(host, no, cari, tarih, ad);
        };
    }
    // The other finance tabs are placed whether or not the statement page was.
    babsSekmeleriniYerlestir(host);
    BankaHesaplariSayfasi::yerlestir(host);
    PuanSayfasi::yerlestir(host);
}

}  // namespace finance
