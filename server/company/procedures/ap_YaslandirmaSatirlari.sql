-- The open debts of one account, for the two aging procedures
-- (ap_GetYaslandirma, ap_GetYaslandirmaRNK): it fills the temporary table
-- yas_satir of the connection and returns no rows itself.
--
-- Every credit of the account (ALACAK of TBLCAHAR) pays the debits in
-- document order (TARIH, then the movement's key), oldest first; what is left
-- open of each debit is a row:
--   SIRA      1, 2, ... in document order
--   TUTAR     the part of the debit still open, 2 decimals
--   VADE      the due date (the document date when the movement has none)
--   GUN       days from the due date to today: positive when late, 0 on the
--             day it falls due, negative before
--   ADAT      TUTAR x GUN, 2 decimals
--   TOPLAM    running total of TUTAR, 2 decimals: the open debt so far
-- An account whose credits cover its debits has no row.
-- PARAM @CARIKOD text
DECLARE @BUGUN text = GETDATE();
DECLARE @ALACAK float = 0;
SELECT @ALACAK = IFNULL(SUM(ALACAK), 0) FROM TBLCAHAR WHERE CARI_KOD = @CARIKOD;
DROP TABLE IF EXISTS temp.yas_satir;
CREATE TEMP TABLE yas_satir (
    SIRA      INTEGER PRIMARY KEY,
    TARIH     DATETIME,
    FISNO     TEXT,
    ACIKLAMA  TEXT,
    VADE      DATETIME,
    TUTAR     REAL,
    GUN       INTEGER,
    ADAT      REAL,
    TOPLAM    REAL
);
INSERT INTO temp.yas_satir (SIRA, TARIH, FISNO, ACIKLAMA, VADE, TUTAR, GUN)
SELECT ROW_NUMBER() OVER (ORDER BY d.TARIH, d.INC_KEY_NUMARASI), d.TARIH, d.BELGE_NO, d.ACIKLAMA, d.VADE,
       ROUND(MIN(d.BORC, d.KUMULATIF - @ALACAK), 2),
       CAST(julianday(date(@BUGUN)) - julianday(date(d.VADE)) AS INTEGER)
FROM (SELECT h.INC_KEY_NUMARASI, h.TARIH, h.BELGE_NO, h.ACIKLAMA, IFNULL(h.VADE_TARIHI, h.TARIH) AS VADE, h.BORC,
             SUM(h.BORC) OVER (ORDER BY h.TARIH, h.INC_KEY_NUMARASI ROWS UNBOUNDED PRECEDING) AS KUMULATIF
      FROM TBLCAHAR h
      WHERE h.CARI_KOD = @CARIKOD AND h.BORC > 0) d
WHERE d.KUMULATIF - @ALACAK >= 0.005;
UPDATE temp.yas_satir
SET ADAT = ROUND(TUTAR * GUN, 2),
    TOPLAM = ROUND((SELECT SUM(o.TUTAR) FROM temp.yas_satir o WHERE o.SIRA <= temp.yas_satir.SIRA), 2);
