-- The region aging list: every customer account of the salesman (all
-- customer accounts when @PLASIYERKODU is NULL) with its region
-- (TBLCARIBOLGE by TBLCASABIT.RAPOR_KODU1), its balance and the balance split
-- by age. The open debts are found as ap_YaslandirmaSatirlari finds them (the
-- credits pay the debits in document order) and go into the bucket of their
-- days past due:
--   S1 up to 0 (not yet due, or due today), S2 1..15, S3 16..30, S4 31..45,
--   S5 46..90, S6 91 and over.
-- A credit balance (credits beyond the debits) goes into S1 as a negative
-- amount, so S1 .. S6 always add up to BAKIYE. VADE is the account's payment
-- term in days; KILIT is 'E' for an account locked for invoices or for
-- everything (tb_carisabit.CARI_DURUMU 'B' or 'C').
-- PARAM @PLASIYERKODU text
DECLARE @BUGUN text = GETDATE();
WITH hesap AS (
    SELECT c.CARI_KOD, IFNULL(SUM(h.BORC), 0) AS BORC, IFNULL(SUM(h.ALACAK), 0) AS ALACAK
    FROM TBLCASABIT c LEFT JOIN TBLCAHAR h ON h.CARI_KOD = c.CARI_KOD
    WHERE c.CARI_TIP = 'A' AND (@PLASIYERKODU IS NULL OR c.PLASIYER_KODU = @PLASIYERKODU)
    GROUP BY c.CARI_KOD),
borc AS (
    SELECT h.CARI_KOD, h.BORC,
           CAST(julianday(date(@BUGUN)) - julianday(date(IFNULL(h.VADE_TARIHI, h.TARIH))) AS INTEGER) AS GUN,
           SUM(h.BORC) OVER (PARTITION BY h.CARI_KOD ORDER BY h.TARIH, h.INC_KEY_NUMARASI
                             ROWS UNBOUNDED PRECEDING) AS KUMULATIF
    FROM TBLCAHAR h JOIN hesap a ON a.CARI_KOD = h.CARI_KOD
    WHERE h.BORC > 0),
acik AS (
    SELECT b.CARI_KOD, b.GUN, ROUND(MIN(b.BORC, b.KUMULATIF - a.ALACAK), 2) AS TUTAR
    FROM borc b JOIN hesap a ON a.CARI_KOD = b.CARI_KOD
    WHERE b.KUMULATIF - a.ALACAK >= 0.005),
kova AS (
    SELECT CARI_KOD,
           SUM(CASE WHEN GUN <= 0 THEN TUTAR ELSE 0 END) AS S1,
           SUM(CASE WHEN GUN BETWEEN 1 AND 15 THEN TUTAR ELSE 0 END) AS S2,
           SUM(CASE WHEN GUN BETWEEN 16 AND 30 THEN TUTAR ELSE 0 END) AS S3,
           SUM(CASE WHEN GUN BETWEEN 31 AND 45 THEN TUTAR ELSE 0 END) AS S4,
           SUM(CASE WHEN GUN BETWEEN 46 AND 90 THEN TUTAR ELSE 0 END) AS S5,
           SUM(CASE WHEN GUN >= 91 THEN TUTAR ELSE 0 END) AS S6,
           SUM(TUTAR) AS ACIK
    FROM acik GROUP BY CARI_KOD)
SELECT IFNULL(b.KOD_ACIKLAMA, IFNULL(c.RAPOR_KODU1, '')) AS KOD_ACIKLAMA, c.PLASIYER_KODU AS PLASIYER_KODU,
       c.CARI_IL AS IL, c.CARI_ILCE AS ILCE, c.CARI_KOD AS CARI_KOD, c.CARI_ISIM AS CARI_ISIM,
       c.KOSULKODU AS KOSUL_KODU, c.VADE_GUNU AS VADE, ROUND(a.BORC - a.ALACAK, 2) AS BAKIYE,
       CASE WHEN s.CARI_DURUMU IN ('B', 'C') THEN 'E' ELSE 'H' END AS KILIT,
       ROUND(IFNULL(k.S1, 0) + ROUND(a.BORC - a.ALACAK, 2) - ROUND(IFNULL(k.ACIK, 0), 2), 2) AS S1,
       ROUND(IFNULL(k.S2, 0), 2) AS S2, ROUND(IFNULL(k.S3, 0), 2) AS S3, ROUND(IFNULL(k.S4, 0), 2) AS S4,
       ROUND(IFNULL(k.S5, 0), 2) AS S5, ROUND(IFNULL(k.S6, 0), 2) AS S6
FROM hesap a
JOIN TBLCASABIT c ON c.CARI_KOD = a.CARI_KOD
LEFT JOIN TBLCARIBOLGE b ON b.BOLGE_KODU = c.RAPOR_KODU1
LEFT JOIN tb_carisabit s ON s.cari_kod = c.CARI_KOD
LEFT JOIN kova k ON k.CARI_KOD = a.CARI_KOD
ORDER BY KOD_ACIKLAMA, c.CARI_KOD;
