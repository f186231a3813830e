-- A customer's purchases from the distributor by supplier brand over the
-- months @STARTMONTH to @ENDMONTH (1..12, both included) of the current
-- year: the net amounts (ROUND(STHAR_GCMIK x STHAR_NF, 2) per line) of the
-- sales invoice lines to the account (TBLSTHAR STHAR_FTIRSIP '1', goods
-- out), largest first. A line under a product's previous code counts for the
-- product's brand.
-- PARAM @CARIKOD text
-- PARAM @STARTMONTH int
-- PARAM @ENDMONTH int
DECLARE @YIL text = substr(GETDATE(), 1, 4);
SELECT IFNULL(IFNULL(k.MARKA, o.MARKA), '')      AS marka,
       ROUND(SUM(ROUND(h.STHAR_GCMIK * h.STHAR_NF, 2)), 2) AS satis_tutari
FROM TBLSTHAR h
LEFT JOIN tb_stoksabit k ON k.stok_kodu = h.STOK_KODU
LEFT JOIN tb_stoksabit o ON k.stok_kodu IS NULL AND o.ONCEKI_KOD = h.STOK_KODU
WHERE h.STHAR_FTIRSIP = '1' AND h.STHAR_GCKOD = 'C'
  AND h.STHAR_CARIKOD = @CARIKOD
  AND substr(h.STHAR_TARIH, 1, 4) = @YIL
  AND CAST(substr(h.STHAR_TARIH, 6, 2) AS INTEGER) BETWEEN @STARTMONTH AND @ENDMONTH
GROUP BY 1
ORDER BY satis_tutari DESC, marka;
