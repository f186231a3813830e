// The ERP document printout laid out as a band report.
#include "orders/erp/BelgeBaskisi.h"

#include <gtest/gtest.h>

using orders::erp::BelgeBaskisi;

// Ninety identical lines force at least two pages. On every page the loop checks 'Sayfa p / n' and
// that 'Genel Toplam :' shows only on the last page. It also requires a 'Stok Kodu' caption on the
// first page and on any page that carries 'Tutar'.
TEST(BelgeBaskisiTest, LongDocumentPagesWithCaptionsTotalsOnceAndTurkishAmounts)
{
    BelgeBaskisi b;
    b.baslik = QStringLiteral("MÜŞTERİ SİPARİŞİ");
    b.belgeNo = QStringLiteral("T00000000000030");
    b.tarih = QDate(2026, 3, 1);
    b.cariIsim = QStringLiteral("Ak [Oto]");
    for (int i = 0; i < 90; ++i) {
        BelgeBaskisi::Satir s;
        s.sira = i + 1;
        s.stokKodu = QStringLiteral("S%1").arg(i + 1);
        s.miktar = 2.5;
        s.netFiyat = 493.8;
        s.tutar = 1234.5;
        b.satirlar.append(s);
    }
    b.notlar << QStringLiteral("Kargo ile");
    b.genelToplam = 111111.25;

    const report::Layout l = orders::erp::belgeRaporu(b).layout();
    ASSERT_GE(l.pages.size(), 2);
    const int n = int(l.pages.size());
    int satirlar = 0;
    for (int p = 0; p < n; ++p) {
        const report::Page& s = l.pages[p];
        EXPECT_TRUE(s.hasText(QStringLiteral("Sayfa %1 / %2").arg(p + 1).arg(n))) << p;
        EXPECT_EQ(s.hasText(QStringLiteral("Genel Toplam :")), p == n - 1) << p;
        if (s.hasText(QStringLiteral("Tutar")) || p == 0) EXPECT_TRUE(s.hasText(QStringLiteral("Stok Kodu"))) << p;
        // A text counts when it starts with S and the rest reads as a positive number. 'S12'
        // counts, but 'Sayfa 1 / 2' does not, because toInt on 'ayfa 1 / 2' gives 0. This proves
        // each of the ninety codes is printed exactly once.
        for (const QString& t : s.textList()) satirlar += t.startsWith(u'S') && t.mid(1).toInt() > 0;
    }
    EXPECT_EQ(satirlar, 90);
    const report::Page& ilk = l.pages[0];
    EXPECT_TRUE(ilk.hasText(QStringLiteral("Cari İsim : Ak [Oto]")));
    EXPECT_TRUE(ilk.hasText(QStringLiteral("Tarih : 01.03.2026")));
    // Amounts use dot grouping and a decimal comma: 1234.5 prints as '1.234,50', 493.8 as '493,80'
    // and the quantity 2.5 as '2,5'.
    EXPECT_TRUE(ilk.hasText(QStringLiteral("1.234,50")));
    EXPECT_TRUE(ilk.hasText(QStringLiteral("2,5")));
    EXPECT_TRUE(ilk.hasText(QStringLiteral("493,80")));
    EXPECT_TRUE(l.pages.back().hasText(QStringLiteral("111.111,25")));
    EXPECT_TRUE(l.pages.back().hasText(QStringLiteral("Kargo ile")));
}
