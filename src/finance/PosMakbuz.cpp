/*
 * Builds the one-page credit-card receipt for a single row of a receipt list. makbuzBasligi reads
 * the heading's address and logo from the installation settings, and kartNoMaskele hides most of
 * the card number. PosMakbuzRaporu copies the row's fields into report variables and lays out a
 * title band and a summary band. The labels in those bands carry the variable names in brackets.
 * tarihMetni turns the list's transaction date into the printed form, whether it arrives as a date
 * or as text.
 */
#include "finance/PosMakbuz.h"

#include "platform/db/RowSet.h"
#include "platform/grid/DisplayFormat.h"
#include "platform/report/Report.h"
#include "shell/AyarlarIni.h"

#include <QDateTime>
#include <QRectF>

namespace finance {

namespace {

using report::Element;

// A date of the list as the receipt prints it: "31.12.2026 14:05".
QString tarihMetni(const QVariant& deger)
{
    QDateTime t = deger.toDateTime();
    // When the value does not convert to a date directly, it is read as text. Text shaped
    // "yyyy-MM-dd HH:mm:ss.zzz" is trimmed and its space becomes "T", so it parses as ISO with
    // milliseconds. Text without milliseconds is caught by the second parse.
    if (!t.isValid()) {
        QString metin = deger.toString().trimmed();
        metin.replace(QLatin1Char(' '), QLatin1Char('T'));
        t = QDateTime::fromString(metin, Qt::ISODateWithMs);
        if (!t.isValid()) t = QDateTime::fromString(metin, Qt::ISODate);
    }
    // A value that neither form can read is printed as it came, rather than left blank.
    return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : deger.toString();
}

}  // namespace

MakbuzBasligi makbuzBasligi(const QString& firmaUnvan)
{
    MakbuzBasligi b;
    b.firmaUnvan = firmaUnvan;
    // Each call reads the settings anew; an empty Logo setting leaves the image null, and the
    // heading then starts with the name.
    const shell::AyarlarIni ini;
    b.adres = ini.readString(QStringLiteral("Makbuz"), QStringLiteral("Adres"));
    const QString logo = ini.readString(QStringLiteral("Makbuz"), QStringLiteral("Logo"));
    if (!logo.isEmpty()) b.logo.load(logo);
    return b;
}

QString kartNoMaskele(const QString& kartNo)
{
    QString rakamlar;
    // Spaces and dashes are dropped, while any other non-digit becomes a star and still counts
    // toward the length.
    for (const QChar c : kartNo)
        if (c.isDigit()) rakamlar += c;
        else if (c != QLatin1Char(' ') && c != QLatin1Char('-')) rakamlar += QLatin1Char('*');
    const int n = int(rakamlar.size());
    // The first six and last four characters stay visible, so more than ten characters are needed
    // to show any; at ten or fewer, everything is starred. For "1234 5678 9012 3456" the sixteen
    // digits give "123456******3456".
    if (n <= 10) return QString(n, QLatin1Char('*'));
    return rakamlar.left(6) + QString(n - 10, QLatin1Char('*')) + rakamlar.right(4);
}

report::Report PosMakbuzRaporu(const db::RowSet& m, int satir, const MakbuzBasligi& baslik)
{
    report::Report r;
    r.setTitle(QStringLiteral("Kredi Kartı Makbuzu"));
    r.setAuthor(baslik.firmaUnvan);
    // The transaction number in the file name gives each receipt's PDF its own name.
    r.setFileName(QStringLiteral("Kredi Kartı Makbuzu %1.pdf").arg(m.text(satir, QStringLiteral("ISLEMNO"))));

    // The amount is formatted once, so the amount row and the closing sentence show the same text.
    const QString tutar = grid::formatNumber(m.toDouble(satir, QStringLiteral("TUTAR")), QStringLiteral("#,##0.00"));
    r.setVariable(QStringLiteral("FirmaUnvan"), baslik.firmaUnvan);
    r.setVariable(QStringLiteral("FirmaAdres"), baslik.adres);
    r.setVariable(QStringLiteral("TARIH"), tarihMetni(m.value(satir, QStringLiteral("ISLEMTARIHI"))));
    r.setVariable(QStringLiteral("ISLEMNO"), m.text(satir, QStringLiteral("ISLEMNO")));
    r.setVariable(QStringLiteral("ONAYKODU"), m.text(satir, QStringLiteral("ONAYKODU")));
    r.setVariable(QStringLiteral("CARI_KOD"), m.text(satir, QStringLiteral("CARI_KOD")));
    r.setVariable(QStringLiteral("CARI_ISIM"), m.text(satir, QStringLiteral("CARI_ISIM")));
    r.setVariable(QStringLiteral("KARTUZERINDEKIISIM"), m.text(satir, QStringLiteral("KARTUZERINDEKIISIM")));
    // The list may carry the whole number; the receipt never prints it.
    r.setVariable(QStringLiteral("KARTNO"), kartNoMaskele(m.text(satir, QStringLiteral("KARTNO"))));
    r.setVariable(QStringLiteral("TUTAR"), tutar);
    // The closing sentence, in three lines: texts are not wrapped on the page.
    r.setVariable(QStringLiteral("Aciklama1"), QStringLiteral("Bu işlem ile ") + tutar + QStringLiteral(" TL lik tutar ") +
                                                  m.text(satir, QStringLiteral("TAKSITSAYISI")) +
                                                  QStringLiteral(" Taksit ile ilgili cari tarafından "));
    r.setVariable(QStringLiteral("Aciklama2"), m.text(satir, QStringLiteral("IPADRES")) +
                                                  QStringLiteral(" Ip Adresinden Bağlanılarak ödenmiştir."));
    r.setVariable(QStringLiteral("Aciklama3"),
                  baslik.firmaUnvan + QStringLiteral("'deki hesabına alacak olarak kaydedilmiştir."));

    // g is the page's usable width. The right block is 95 wide for its captions plus 135 for its
    // values, so starting it at g - 230 ends it exactly at the right margin. The name and address
    // stop 10 short of the block.
    const double g = r.contentSize().width();
    const double sag = g - 230;  // the date, transaction and approval block
    // The logo at the top left, the legal name and the address under it.
    double ust = 0;
    if (!baslik.logo.isNull()) {
        r.titleBand.elements << Element::image(QRectF(0, 0, 110, 60), baslik.logo);
        // The logo is 60 high, and the name starts 4 below it.
        ust = 64;
    }
    r.titleBand.elements << Element::label(QRectF(0, ust, sag - 10, 18), QStringLiteral("[FirmaUnvan]"),
                                           Qt::AlignLeft | Qt::AlignVCenter, 11, true)
                         << Element::label(QRectF(0, ust + 18, sag - 10, 16), QStringLiteral("[FirmaAdres]"));
    // This moves past the name (18 high), the address (16 high) and a 6 gap to where the title
    // sits. The band ends 44 lower, after the 26-high title and the rule at +32. With a logo: name
    // at 64, title at 104, rule at 136, band height 148. Without a logo: title at 40, band height
    // 84.
    ust += 40;
    r.titleBand.height = ust + 44;
    const struct {
        const char* baslik;
        const char* alan;
    } sagBlok[] = {{"TARİH", "[TARIH]"}, {"İŞLEM NO", "[ISLEMNO]"}, {"PROVİZYON NO", "[ONAYKODU]"}};
    double y = 0;
    for (const auto& s : sagBlok) {
        r.titleBand.elements << Element::label(QRectF(sag, y, 95, 18), QString::fromUtf8(s.baslik),
                                               Qt::AlignLeft | Qt::AlignVCenter, 9, true)
                             << Element::label(QRectF(sag + 95, y, 135, 18), QString::fromLatin1(s.alan));
        // The rows are 18 high and 20 apart, at y 0, 20 and 40.
        y += 20;
    }
    r.titleBand.elements << Element::label(QRectF(0, ust, g, 26), QStringLiteral("Kredi Kartı Makbuzu"),
                                           Qt::AlignCenter, 14, true)
                         << Element::line(QRectF(0, ust + 32, g, 1));

    const struct {
        const char* baslik;
        const char* alan;
    } govde[] = {{"CARİ KOD", "[CARI_KOD]"},
                 {"CARİ ÜNVAN", "[CARI_ISIM]"},
                 {"K.KART SAHİBİ", "[KARTUZERINDEKIISIM]"},
                 {"K.KART NO", "[KARTNO]"}};
    // The body sits in the summary band: four caption/value rows 22 apart at y 0, 22, 44 and 66.
    // The values run from x 130 to the right edge.
    report::BandDef& s = r.summary;
    y = 0;
    for (const auto& satirTanimi : govde) {
        s.elements << Element::label(QRectF(0, y, 120, 20), QString::fromUtf8(satirTanimi.baslik),
                                     Qt::AlignLeft | Qt::AlignVCenter, 10, true)
                   << Element::label(QRectF(130, y, g - 130, 20), QString::fromLatin1(satirTanimi.alan),
                                     Qt::AlignLeft | Qt::AlignVCenter, 10);
        y += 22;
    }
    // The amount row follows at y 88, with the figure right-aligned in x 130..250 and "TL" just
    // after it.
    s.elements << Element::label(QRectF(0, y, 120, 20), QStringLiteral("TUTAR "), Qt::AlignLeft | Qt::AlignVCenter, 10,
                                 true)
               << Element::label(QRectF(130, y, 120, 20), QStringLiteral("[TUTAR]"), Qt::AlignRight | Qt::AlignVCenter,
                                 10, true)
               << Element::label(QRectF(255, y, 40, 20), QStringLiteral("TL"), Qt::AlignLeft | Qt::AlignVCenter, 10,
                                 true);
    // A 14 gap follows the amount row. The three sentence lines then sit at 122, 140 and 158, and
    // the band ends 10 below the last, at 186.
    y += 34;
    for (const char* ad : {"[Aciklama1]", "[Aciklama2]", "[Aciklama3]"}) {
        s.elements << Element::label(QRectF(0, y, g, 18), QString::fromLatin1(ad));
        y += 18;
    }
    s.height = y + 10;
    return r;
}

}  // namespace finance
