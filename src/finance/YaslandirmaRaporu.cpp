/*
 * Builds and shows a customer's printable aging. yaslandirmaOku runs the stored procedure and
 * gathers its rows and output values, and yaslandirmaToplamKontrolu checks that the running totals
 * add up. YaslandirmaReport lays out the title, column, summary and footer bands over those rows.
 * YaslandirmaRaporu runs these steps in that order and opens the preview through the application's
 * dialogs.
 */
#include "finance/YaslandirmaRaporu.h"

#include "data/ProgramUser.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/DisplayFormat.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/Properties.h"

#include <QDateTime>
#include <QDialog>

#include <cmath>
#include <exception>

namespace finance {

namespace {

constexpr const char* kPara = ",0.00;-,0.00";

QDate tarihDegeri(const QVariant& v)
{
    // Accepts a date, a date-time (its date part), or text whose first ten characters are
    // yyyy-MM-dd or dd.MM.yyyy. Anything else gives an invalid date, which the report prints as an
    // empty payment date.
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    const QString s = v.toString();
    const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d : QDate::fromString(s.left(10), QStringLiteral("dd.MM.yyyy"));
}

QString para(double v) { return grid::formatNumber(v, QString::fromLatin1(kPara)); }

}  // namespace

void yaslandirmaParametreleri(db::StoredProc& sp, const QString& cariKod)
{
    sp.setTimeout(90);
    // Each text output gets its size here; the aging page's RNK call adds its own outputs after
    // these.
    sp.addInput(QStringLiteral("@CARIKOD"), db::ParamType::Text, cariKod)
        .addOutput(QStringLiteral("@GECIKMEGUN"), db::ParamType::Int32)
        .addOutput(QStringLiteral("@ODEMEVADE"), db::ParamType::DateTime)
        .addOutput(QStringLiteral("@CARIISIM"), db::ParamType::Text, 100)
        .addOutput(QStringLiteral("@CARIADRES"), db::ParamType::Text, 100)
        .addOutput(QStringLiteral("@CARIL"), db::ParamType::Text, 30)
        .addOutput(QStringLiteral("@CARIILCE"), db::ParamType::Text, 30)
        .addOutput(QStringLiteral("@CARITEL"), db::ParamType::Text, 30)
        .addOutput(QStringLiteral("@CARIKOSULKOD"), db::ParamType::Text, 12);
}

YaslandirmaVerisi yaslandirmaOku(shell::AppContext& ctx, const QString& cariKod)
{
    db::StoredProc sp(*ctx.company, QStringLiteral("ap_GetYaslandirma"));
    yaslandirmaParametreleri(sp, cariKod);
    YaslandirmaVerisi v;
    v.cariKod = cariKod;
    v.satirlar = sp.execute();
    // With no rows the outputs are not read, so the card fields stay empty and the delay stays 0.
    if (v.satirlar.isEmpty()) return v;
    // Only the delay and the payment date are inside the try; an exception reading a card field
    // below leaves this function.
    try {
        v.gecikmeGun = sp.output(QStringLiteral("@GECIKMEGUN")).toInt();
        v.odemeVade = tarihDegeri(sp.output(QStringLiteral("@ODEMEVADE")));
    } catch (const std::exception& e) {
        ctx.dialogs.message(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), shell::MessageKind::Attention);
    }
    v.cariIsim = sp.output(QStringLiteral("@CARIISIM")).toString();
    v.cariAdres = sp.output(QStringLiteral("@CARIADRES")).toString();
    v.cariIl = sp.output(QStringLiteral("@CARIL")).toString();
    v.cariIlce = sp.output(QStringLiteral("@CARIILCE")).toString();
    v.cariTel = sp.output(QStringLiteral("@CARITEL")).toString();
    v.kosulKodu = sp.output(QStringLiteral("@CARIKOSULKOD")).toString();
    return v;
}

QString yaslandirmaToplamKontrolu(const db::RowSet& satirlar)
{
    double onceki = 0;
    for (int i = 0; i < satirlar.rowCount(); ++i) {
        // The first row is compared against 0 plus its TUTAR, so its TOPLAM must equal its TUTAR.
        const double beklenen = onceki + satirlar.toDouble(i, QStringLiteral("TUTAR"));
        const double bulunan = satirlar.toDouble(i, QStringLiteral("TOPLAM"));
        // Half a kuruş, with room for the binary fractions of the sums.
        if (std::fabs(beklenen - bulunan) >= 0.005 - 1e-9) {
            return QStringLiteral("Yaşlandırma toplamları tutmuyor: %1. satır (belge %2) için toplam %3 olmalı, "
                                  "%4 bulundu. Rapor hazırlanmadı.")
                .arg(i + 1)
                .arg(satirlar.text(i, QStringLiteral("FISNO")), para(beklenen), para(bulunan));
        }
        // Carrying the reported total forward, not the expected one, keeps accepted sub-half-kuruş
        // differences from adding up over many rows.
        onceki = bulunan;
    }
    return {};
}

report::Report YaslandirmaReport(const YaslandirmaVerisi& v, const QString& firmaUnvan, const QString& kosul,
                                 const QDate& bugun)
{
    using report::Element;
    report::Report r;
    r.setPage(QPageSize(QPageSize::A4), QMarginsF(10, 10, 10, 10));
    r.setTitle(QStringLiteral("Yaşlandırma ") + v.cariKod);
    r.setAuthor(firmaUnvan);
    // The proposed file name uses the date passed in, not the clock.
    r.setFileName(QStringLiteral("Yaslandirma_%1_%2.pdf").arg(v.cariKod, bugun.toString(QStringLiteral("yyyyMMdd"))));
    // Every horizontal position below is a share of this content width.
    const double g = r.contentSize().width();
    const QString fmt = QString::fromLatin1(kPara);

    // The labels below refer to these variables by the name in square brackets.
    r.setVariable(QStringLiteral("CariKod"), v.cariKod);
    r.setVariable(QStringLiteral("CariIsim"), v.cariIsim);
    r.setVariable(QStringLiteral("CariAdres"), v.cariAdres);
    r.setVariable(QStringLiteral("CariIL"), v.cariIl);
    r.setVariable(QStringLiteral("CariILCE"), v.cariIlce);
    r.setVariable(QStringLiteral("CariTEL"), v.cariTel);
    r.setVariable(QStringLiteral("FirmaUnvan"), firmaUnvan);
    r.setVariable(QStringLiteral("KOSUL"), kosul);
    r.setVariable(QStringLiteral("CariGun"), QString::number(v.gecikmeGun));
    // The debt is the running total of the last row as the procedure gives it.
    const int son = v.satirlar.rowCount() - 1;
    // With no rows the debt is 0; YaslandirmaRaporu stops before that, but the report itself
    // allows it.
    r.setVariable(QStringLiteral("BorcToplami"), son >= 0 ? v.satirlar.toDouble(son, QStringLiteral("TOPLAM")) : 0.0);
    r.setVariable(QStringLiteral("OdemeTarihi"),
                  v.odemeVade.isValid() ? v.odemeVade.toString(QStringLiteral("dd.MM.yyyy")) : QString());

    constexpr double h = 14;
    r.titleBand.height = 124;
    r.titleBand.elements << Element::label(QRectF(0, 0, g, 22), QStringLiteral("[FirmaUnvan]"),
                                           Qt::AlignHCenter | Qt::AlignVCenter, 13, true);
    const double etiket = 70;
    // The left block has a 70-wide label column and values up to 62% of the width. An empty label,
    // as on the district and province line, draws only the value.
    const struct {
        const char* etiket;
        const char* deger;
    } sol[] = {{"Kod        :", "[CariKod]"},
               {"Sayın     :", "[CariIsim]"},
               {"Adres    :", "[CariAdres]"},
               {"", "[CariILCE] / [CariIL]"}};
    double y = 30;
    for (const auto& s : sol) {
        if (*s.etiket) r.titleBand.elements << Element::label(QRectF(0, y, etiket, h), QString::fromUtf8(s.etiket));
        r.titleBand.elements << Element::label(QRectF(etiket, y, g * 0.62 - etiket, h), QString::fromUtf8(s.deger));
        y += h + 2;
    }
    // The right block starts at 66% of the width, leaving a gap after the left values.
    const double sag = g * 0.66;
    r.titleBand.elements << Element::label(QRectF(sag, 30, 44, h), QStringLiteral("Tel  :"))
                         << Element::label(QRectF(sag + 44, 30, g - sag - 44, h), QStringLiteral("[CariTEL]"))
                         << Element::label(QRectF(sag, 30 + h + 2, 44, h), QStringLiteral("Koşul :"))
                         << Element::label(QRectF(sag + 44, 30 + h + 2, g - sag - 44, h), QStringLiteral("[KOSUL]"));

    // Columns: document date, number, text, due date, amount, days, running total.
    const struct {
        const char* baslik;
        const char* alan;
        double oran;
        bool sayi;
        const char* bicim;
    } kolonlar[] = {{"Tarih", "[tarih]", 0.10, false, nullptr},   {"Fiş No", "[fisno]", 0.14, false, nullptr},
                    {"Açıklama", "[aciklama]", 0.32, false, nullptr}, {"Vade Tarihi", "[vade]", 0.11, false, nullptr},
                    {"Tutar", "[TUTAR]", 0.13, true, kPara},        {"Gün", "[gun]", 0.07, true, ",0"},
                    {"Tutar", "[TOPLAM]", 0.13, true, kPara}};
    r.columnHeader.height = 20;
    r.dataBand.height = h;
    double x = 0;
    double tutarX = 0, tutarW = 0, gunX = 0, gunW = 0;
    int k = 0;
    for (const auto& c : kolonlar) {
        const double w = c.oran * g;
        const Qt::Alignment hiza = (c.sayi ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        r.columnHeader.elements << Element::label(QRectF(x + 2, 0, w - 4, 18), QString::fromUtf8(c.baslik), hiza, 8, true);
        // Each field sits 2 inside its column on both sides, the same as its header.
        Element alan = Element::label(QRectF(x + 2, 0, w - 4, h), QString::fromUtf8(c.alan), hiza, 8);
        if (c.bicim) alan.format = QString::fromLatin1(c.bicim);
        r.dataBand.elements << alan;
        // The positions of the fifth column (TUTAR) and the sixth (Gün) are kept so the summary's
        // debt and delay line up under them.
        if (k == 4) tutarX = x, tutarW = w;
        if (k == 5) gunX = x, gunW = w;
        x += w;
        ++k;
    }
    r.columnHeader.elements << Element::line(QRectF(0, 18, g, 0));

    // Fields are found without regard to case: "fisno" is the procedure's FISNO.
    r.setDataSet(QStringLiteral("frxYaslandirma"), report::DataSet::fromRowSet(v.satirlar));
    r.setDataBand(QStringLiteral("frxYaslandirma"));

    r.summary.height = 64;
    r.summary.elements << Element::line(QRectF(0, 4, g, 0))
                       << Element::number(QRectF(tutarX + 2, 6, tutarW - 4, h), QStringLiteral("[BorcToplami]"), fmt, 8, true)
                       << Element::label(QRectF(gunX + 2, 6, gunW - 4, h), QStringLiteral("[CariGun]"),
                                         Qt::AlignRight | Qt::AlignVCenter, 8, true)
                       << Element::label(QRectF(0, 28, 200, h), QStringLiteral("Toplam Gecikme Günü               :"))
                       << Element::label(QRectF(200, 28, 120, h), QStringLiteral("[CariGun]"))
                       << Element::label(QRectF(0, 28 + h + 2, 200, h), QStringLiteral("Kabul Edilebilir Ödeme Tarihi    :"))
                       << Element::label(QRectF(200, 28 + h + 2, 120, h), QStringLiteral("[OdemeTarihi]"));

    r.pageFooter.height = 22;
    r.pageFooter.elements << Element::label(QRectF(0, 6, g, h), QStringLiteral("Sayfa [Page#] / [TotalPages#]"),
                                            Qt::AlignRight | Qt::AlignVCenter, 8);
    return r;
}

void YaslandirmaRaporu(shell::AppContext& ctx, const QString& cariKod)
{
    const YaslandirmaVerisi v = yaslandirmaOku(ctx, cariKod);
    if (v.satirlar.isEmpty()) {
        ctx.dialogs.message(QStringLiteral("Müşterinin borcu bulunmamaktadır."), shell::MessageKind::Positive);
        return;
    }
    // Nothing reaches the preview or a PDF unless the running totals add up.
    const QString hata = yaslandirmaToplamKontrolu(v.satirlar);
    if (!hata.isEmpty()) {
        ctx.dialogs.message(hata, shell::MessageKind::Warning);
        return;
    }
    // With no user, or a user who is not a salesman, KOSUL is empty.
    const QString kosul = ctx.user && ctx.user->isSalesman() ? v.kosulKodu : QString();
    const report::Report r = YaslandirmaReport(v, ctx.properties->FirmaUnvan, kosul, QDate::currentDate());
    // The preview runs its dialogs, file choice and error messages through the application's
    // dialogs.
    report::PreviewHooks kancalar;
    kancalar.exec = [&ctx](QDialog& d) { return ctx.dialogs.exec(d); };
    kancalar.saveFileName = [&ctx](const QString& baslik, const QString& filtre, const QString& ad) {
        return ctx.dialogs.saveFileName(baslik, filtre, ad);
    };
    kancalar.error = [&ctx](const QString& metin) { ctx.dialogs.message(metin, shell::MessageKind::Warning); };
    report::preview(r, QStringLiteral("frmYaslandirmaOnizleme"), kancalar);
}

}  // namespace finance
