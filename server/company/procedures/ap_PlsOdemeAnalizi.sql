-- How a salesman's collections and returns compare with his sales over the
-- months @BAS to @BIT (1..12, both included) of the current year: each kind
-- as a percentage of the sales, rounded to two decimals. Sales are the sales
-- invoices (TBLCAHAR HAREKET_TURU 'B', BORC) and returns the return
-- invoices (HAREKET_TURU 'C', ALACAK) of the salesman's customer accounts;
-- collections are the rows of TB_TAHSILATLISTESI recorded in those months,
-- by method ('Çek', 'Senet', 'Nakit', 'Havale', and 'K.Kartı' with
-- 'Taksitli K.Kartı' together; 'Virman' moves no money and is left out).
-- The salesman is the customer's own (tb_carisabit.PLASIYER_KODU); NULL
-- takes every customer. Always the six kinds in a fixed order; every one is
-- 0 when the months hold no sales (or @BAS is after @BIT).
-- PARAM @PLASIYERKODU text
-- PARAM @BAS int
-- PARAM @BIT int
DECLARE @YIL text = substr(GETDATE(), 1, 4);
WITH cari AS (
    SELECT cari_kod FROM tb_carisabit WHERE @PLASIYERKODU IS NULL OR PLASIYER_KODU = @PLASIYERKODU),
hareket AS (
    SELECT h.HAREKET_TURU, h.BORC, h.ALACAK
    FROM TBLCAHAR h JOIN cari c ON c.cari_kod = h.CARI_KOD
    WHERE substr(h.TARIH, 1, 4) = @YIL
      AND CAST(substr(h.TARIH, 6, 2) AS INTEGER) BETWEEN @BAS AND @BIT),
satis AS (
    SELECT IFNULL(SUM(CASE WHEN HAREKET_TURU = 'B' THEN BORC ELSE 0 END), 0) AS SATIS,
           IFNULL(SUM(CASE WHEN HAREKET_TURU = 'C' THEN ALACAK ELSE 0 END), 0) AS IADE
    FROM hareket),
tahsilat AS (
    SELECT CASE t.TL_TAHSILATSEKLI
               WHEN 'Çek' THEN 'CEKODEMEYUZDE'
               WHEN 'Senet' THEN 'SENETODEMEYUZDE'
               WHEN 'Nakit' THEN 'NAKITODEMEYUZDE'
               WHEN 'Havale' THEN 'HAVALEODEMEYUZDE'
               WHEN 'K.Kartı' THEN 'KKARTIODEMEYUZDE'
               WHEN 'Taksitli K.Kartı' THEN 'KKARTIODEMEYUZDE'
           END AS ISLEM,
           SUM(t.TL_MIKTAR) AS TUTAR
    FROM TB_TAHSILATLISTESI t JOIN cari c ON c.cari_kod = t.TL_CARIKOD
    WHERE substr(t.TL_TARIH, 1, 4) = @YIL
      AND CAST(substr(t.TL_TARIH, 6, 2) AS INTEGER) BETWEEN @BAS AND @BIT
    GROUP BY 1),
tur (SIRA, ISLEM) AS (
    VALUES (1, 'IADEYUZDE'), (2, 'CEKODEMEYUZDE'), (3, 'SENETODEMEYUZDE'), (4, 'NAKITODEMEYUZDE'),
           (5, 'HAVALEODEMEYUZDE'), (6, 'KKARTIODEMEYUZDE'))
SELECT k.ISLEM AS ISLEM,
       CASE WHEN s.SATIS > 0
            THEN ROUND(100.0 * CASE WHEN k.ISLEM = 'IADEYUZDE' THEN s.IADE ELSE IFNULL(t.TUTAR, 0) END / s.SATIS, 2)
            ELSE 0 END AS MIKTAR
FROM tur k
CROSS JOIN satis s
LEFT JOIN tahsilat t ON t.ISLEM = k.ISLEM
ORDER BY k.SIRA;
