-- The premium a salesman earned between two days, both whole days (either
-- end NULL: open), one row per ERP account movement that earns or costs
-- premium, oldest first:
--   sales invoices (TBLCAHAR HAREKET_TURU 'B'): TIPI 'Satis Prim', the
--     invoiced amount (BORC), 1 % of it;
--   returns (HAREKET_TURU 'C'): TIPI 'Iade Prim', the returned amount
--     (ALACAK) as a negative amount, 1 % of it taken back;
--   collections (HAREKET_TURU 'D' payments, 'E' cheques): TIPI 'Tahsilat
--     Prim', the amount collected (ALACAK), 0,5 % of it.
-- Other movements (transfers, payments made) earn nothing. Premiums are
-- rounded to kuruş per movement. The salesman is the one the movement was
-- booked for (TBLCAHAR.PLASIYER_KODU), else the customer's own; NULL lists
-- every salesman. HAREKET_TURU is passed on; BELGE_NO, TARIH and CARI_KOD
-- name the invoice behind a sales or return row.
-- PARAM @PLASIYERKODU text
-- PARAM @BASLAMA date
-- PARAM @BITIS date
WITH hareket AS (
    SELECT h.INC_KEY_NUMARASI AS NO, h.HAREKET_TURU, h.TARIH, h.VADE_TARIHI, h.BELGE_NO, h.CARI_KOD,
           h.ACIKLAMA, h.BORC, h.ALACAK,
           IFNULL(NULLIF(h.PLASIYER_KODU, ''), c.PLASIYER_KODU) AS PLASIYER_KODU,
           IFNULL(c.CARI_ISIM, e.CARI_ISIM) AS CARI_ISIM
    FROM TBLCAHAR h
    LEFT JOIN tb_carisabit c ON c.cari_kod = h.CARI_KOD
    LEFT JOIN TBLCASABIT e   ON e.CARI_KOD = h.CARI_KOD
    WHERE h.HAREKET_TURU IN ('B', 'C', 'D', 'E')
      AND (@BASLAMA IS NULL OR substr(h.TARIH, 1, 10) >= substr(@BASLAMA, 1, 10))
      AND (@BITIS IS NULL OR substr(h.TARIH, 1, 10) <= substr(@BITIS, 1, 10)))
SELECT CASE HAREKET_TURU WHEN 'B' THEN 'Satis Prim' WHEN 'C' THEN 'Iade Prim' ELSE 'Tahsilat Prim' END AS TIPI,
       BELGE_NO                                                     AS BELGE_NO,
       TARIH                                                        AS TARIH,
       VADE_TARIHI                                                  AS VADE_TARIHI,
       CARI_KOD                                                     AS CARI_KOD,
       CARI_ISIM                                                    AS CARI_ISIM,
       ACIKLAMA                                                     AS ACIKLAMA,
       CASE HAREKET_TURU WHEN 'B' THEN BORC WHEN 'C' THEN -ALACAK ELSE ALACAK END AS TUTAR,
       CASE HAREKET_TURU WHEN 'B' THEN ROUND(BORC * 0.01, 2)
                         WHEN 'C' THEN -ROUND(ALACAK * 0.01, 2)
                         ELSE ROUND(ALACAK * 0.005, 2) END          AS PRIM,
       HAREKET_TURU                                                 AS HAREKET_TURU,
       PLASIYER_KODU                                                AS PLASIYER_KODU
FROM hareket
WHERE @PLASIYERKODU IS NULL OR PLASIYER_KODU = @PLASIYERKODU
ORDER BY TARIH, NO;
