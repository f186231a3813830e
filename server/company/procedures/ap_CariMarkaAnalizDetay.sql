-- The products behind ap_CariMarkaAnaliz for the same customer and months:
-- one row per brand and product with the total quantity bought (MIKTAR);
-- the screen shows those of the current brand (MARKA). A line under a
-- product's previous code counts for the product as it is coded today.
-- PARAM @CARIKOD text
-- PARAM @STARTMONTH int
-- PARAM @ENDMONTH int
DECLARE @YIL text = substr(GETDATE(), 1, 4);
SELECT IFNULL(IFNULL(k.MARKA, o.MARKA), '')              AS MARKA,
       IFNULL(IFNULL(k.stok_kodu, o.stok_kodu), h.STOK_KODU) AS STOK_KODU,
       IFNULL(IFNULL(k.Stok_adi, o.Stok_adi), '')        AS STOK_ADI,
       SUM(h.STHAR_GCMIK)                                 AS MIKTAR
FROM TBLSTHAR h
LEFT JOIN tb_stoksabit k ON k.stok_kodu = h.STOK_KODU
LEFT JOIN tb_stoksabit o ON k.stok_kodu IS NULL AND o.ONCEKI_KOD = h.STOK_KODU
WHERE h.STHAR_FTIRSIP = '1' AND h.STHAR_GCKOD = 'C'
  AND h.STHAR_CARIKOD = @CARIKOD
  AND substr(h.STHAR_TARIH, 1, 4) = @YIL
  AND CAST(substr(h.STHAR_TARIH, 6, 2) AS INTEGER) BETWEEN @STARTMONTH AND @ENDMONTH
GROUP BY 1, 2, 3
ORDER BY 1, MIKTAR DESC, 2;
