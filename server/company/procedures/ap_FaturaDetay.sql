-- The lines of one ERP document for the invoice detail, in entry order: the
-- movement lines of the customer's document of that kind, number and branch
-- that go the direction @GCKOD names ('C' out, 'G' in). @BGTIP says what the
-- caller takes the document for, 'F' an invoice (kinds '1', '2') or 'I' a
-- dispatch note (kinds '3', '4'); a document of the other sort gives no
-- lines, as does an empty @GCKOD.
--   STHAR_SATISK    the first discount rate as a fraction of 100 000 (the
--                   screen multiplies it by 100 000 into percent); the
--                   other rates come in percent, as the lines hold them
--   BRUT_TUTAR      quantity x gross price, NETTUTAR quantity x net price,
--                   each rounded to kuruş
-- PARAM @CARIKOD text
-- PARAM @FTIRSIP text
-- PARAM @GCKOD text
-- PARAM @BGTIP text = ''
-- PARAM @FATIRSNO text
-- PARAM @SUBEKODU int = 0
SELECT h.STOK_KODU                                  AS STOK_KODU,
       s.STOK_ADI                                   AS STOK_ADI,
       s.URETICI_KODU                               AS URETICI_KODU,
       h.STHAR_GCMIK                                AS STHAR_GCMIK,
       h.STHAR_BF                                   AS STHAR_BF,
       h.STHAR_NF                                   AS STHAR_NF,
       h.STHAR_SATISK / 100000.0                    AS STHAR_SATISK,
       h.STHAR_SATISK2                              AS STHAR_SATISK2,
       h.STRA_SATISK3                               AS STRA_SATISK3,
       h.STRA_SATISK4                               AS STRA_SATISK4,
       h.STRA_SATISK5                               AS STRA_SATISK5,
       h.STRA_SATISK6                               AS STRA_SATISK6,
       ROUND(h.STHAR_GCMIK * h.STHAR_BF, 2)         AS BRUT_TUTAR,
       ROUND(h.STHAR_GCMIK * h.STHAR_NF, 2)         AS NETTUTAR
FROM TBLSTHAR h
LEFT JOIN TBLSTSABIT s ON s.STOK_KODU = h.STOK_KODU
WHERE h.FISNO = @FATIRSNO
  AND h.STHAR_FTIRSIP = @FTIRSIP
  AND h.STHAR_GCKOD = @GCKOD
  AND h.STHAR_CARIKOD = @CARIKOD
  AND h.SUBE_KODU = IFNULL(@SUBEKODU, 0)
  AND ((@BGTIP = 'F' AND @FTIRSIP IN ('1', '2')) OR (@BGTIP = 'I' AND @FTIRSIP IN ('3', '4')))
ORDER BY h.INCKEYNO;
