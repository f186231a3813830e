/*
 * Loads five products with their stock, OEM numbers, movements and order lines into a company
 * database whose tables are empty, so the product-list tests know every row to expect.
 * urunListesiVerisi runs one SQL script statement by statement. Before that, it replaces each @Dn
 * marker with the date n days before today at 10:00, built by gunOnce. Arrival movements keep
 * fixed timestamps, while price-change dates and sales to customer 120 move with the current day.
 */
#pragma once

// A handful of products and movements, on an empty database, whose product
// lists are known in advance. Dates of the arrivals are fixed (March 2026);
// the slow movers and price changes count back from today.
#include "platform/db/Query.h"

#include <QDate>
#include <QString>

namespace testsupport {

// Gives the date gun days before today as "yyyy-MM-dd " followed by saat, which is the form the
// script's timestamps use. gunOnce(0) is today.
inline QString gunOnce(int gun, const char* saat = "10:00:00.000")
{
    return QDate::currentDate().addDays(-gun).toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(saat);
}

inline void urunListesiVerisi(db::Connection& c)
{
    // L-5 is the only product with AKTIF 'H'. L-1 and L-2 share MUADILID 7, and RESIM_SAYISI runs
    // 2, 0, 0, 1, 0 from L-1 to L-5.
    const QString sql = QStringLiteral(R"SQL(
INSERT INTO tb_depo (DEPO_KODU, DEPO_ADI, SUBE_KODU, SIRA, KISA_ADI) VALUES (1, 'MERKEZ', 0, 1, 'MRK');
INSERT INTO tb_stoksabit (stok_kodu, Stok_adi, URETICI_KODU, MARKA, KOD_2, KOD_3, SATIS_FIAT1, SATIS_FIAT2,
                          ONCEKI_FIAT, FIAT_DEGISIM_TARIHI, alis_fiat1, ALIS_FIAT2, ASGARI_STOK, AZAMI_STOK,
                          MUADILID, RESIM_SAYISI, ARAC_MARKA, AKTIF) VALUES
 ('L-1', 'FREN BALATASI', 'OE-1', 'ALFA', 'A2', 'TR', 100, 90, 80, '@D3', 50, 52, 5, 40, 7, 2, 'FIAT', 'E'),
 ('L-2', 'YAĞ FİLTRESİ', 'OE-2', 'BETA', 'B2', 'DE', 20, 0, 20, '@D3', 10, 11, 2, 20, 7, 0, 'RENAULT', 'E'),
 ('L-3', 'SİLECEK', 'OE-3', '', NULL, NULL, 30, 0, 25, '@D15', 15, 16, 0, 0, 0, 0, NULL, 'E'),
 ('L-4', 'BUJİ', 'OE-4', NULL, NULL, NULL, 12, 0, 0, NULL, 6, 7, 4, 10, 0, 1, NULL, 'E'),
 ('L-5', 'DİSK', 'OE-5', 'BORA', NULL, NULL, 300, 0, 0, NULL, 150, 160, 1, 5, 0, 0, NULL, 'H');
INSERT INTO tb_stokdepo (stok_kodu, DEPO_KODU, BAKIYE, GIRIS_MIK, CIKIS_MIK) VALUES
 ('L-1', 1, 3, 12, 9), ('L-2', 1, 10, 14, 4), ('L-3', 1, 6, 6, 0), ('L-4', 1, 0, 2, 2), ('L-5', 1, 9, 9, 0);
INSERT INTO tb_stokoem (stok_kodu, OEM_KODU, OEM_ARAMA) VALUES
 ('L-1', '77 01 206 343', '7701206343'), ('L-1', '4A0 698 151', '4A0698151'), ('L-2', '1109.AQ', '1109AQ');
INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR, STHAR_TARIH, STHAR_GCMIK,
                      STHAR_CARIKOD) VALUES
 ('L-1', 'G1', '2', 'G', 'A', '2026-03-01 00:00:00.000', 4, 'S1'),
 ('L-1', 'G2', '2', 'G', 'A', '2026-03-11 17:30:00.000', 5, 'S1'),
 ('L-2', 'G2', '2', 'G', 'A', '2026-03-11 17:30:00.000', 3, 'S1'),
 ('L-3', 'G0', '2', 'G', 'A', '2026-02-28 23:59:00.000', 6, 'S1'),
 ('L-4', 'G3', '2', 'G', 'A', '2026-03-12 08:00:00.000', 2, 'S1'),
 ('L-5', 'G2', '2', 'G', 'A', '2026-03-11 17:30:00.000', 9, 'S1'),
 ('L-2', 'I1', '1', 'G', 'J', '2026-03-05 00:00:00.000', 1, '120'),
 ('L-2', 'F1', '1', 'C', 'J', '@D2', 4, '120'),
 ('L-1', 'F2', '1', 'C', 'J', '@D40', 9, '120'),
 ('L-4', 'F3', '1', 'C', 'J', '@D1', 2, '121');
INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STRA_SIPKONT, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR, STHAR_TARIH,
                        STHAR_GCMIK, FIRMA_DOVTUT) VALUES
 ('L-1', 'S1', 1, '6', 'C', 'H', '2026-03-02 00:00:00.000', 6, 2),
 ('L-1', 'S2', 1, '6', 'C', 'K', '2026-03-02 00:00:00.000', 50, 0),
 ('L-1', 'A1', 1, '7', 'G', 'H', '2026-03-02 00:00:00.000', 20, 0);
)SQL");
    QString metin = sql;
    // Longer markers go first. Replacing @D1 before @D15 would turn @D15 into the one-day-old date
    // followed by a stray 5.
    for (int gun : {40, 15, 3, 2, 1})
        metin.replace(QStringLiteral("@D%1").arg(gun), gunOnce(gun));
    // Because the script is split on ';', no literal in it may contain a semicolon. The trimmed
    // check drops the whitespace after the last statement.
    for (const QString& s : metin.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty())
            db::Query(c, s).exec();
}

}  // namespace testsupport
