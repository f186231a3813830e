-- Last calendar year's debit and credit sums of one customer, in that order
-- (the client reads them by position); 0 and 0 for a year without movements.
-- PARAM @CARIKOD text
DECLARE @YIL int = CAST(SUBSTR(GETDATE(), 1, 4) AS integer) - 1;
SELECT ROUND(IFNULL(SUM(BORC), 0), 2) AS TOPLAMBORC, ROUND(IFNULL(SUM(ALACAK), 0), 2) AS TOPLAMALACAK
FROM TBLCAHAR
WHERE CARI_KOD = @CARIKOD
  AND TARIH >= printf('%04d-01-01', @YIL) AND TARIH < printf('%04d-01-01', @YIL + 1);
