-- Last calendar year's account movements of one customer, oldest first, with
-- the running balance of that year alone (it starts from 0 on 1 January).
-- Columns as in ap_CariHareketDokumu.
-- PARAM @CARIKOD text
DECLARE @YIL int = CAST(SUBSTR(GETDATE(), 1, 4) AS integer) - 1;
SELECT h.TARIH AS TARIH, h.BELGE_NO AS BELGE_NO, h.ACIKLAMA AS ACIKLAMA, h.VADE_TARIHI AS VADE_TARIHI,
       h.BORC AS BORC, h.ALACAK AS ALACAK,
       ROUND(SUM(h.BORC - h.ALACAK) OVER (ORDER BY h.TARIH, h.INC_KEY_NUMARASI
                                         ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW), 2) AS BAKIYE
FROM TBLCAHAR h
WHERE h.CARI_KOD = @CARIKOD
  AND h.TARIH >= printf('%04d-01-01', @YIL) AND h.TARIH < printf('%04d-01-01', @YIL + 1)
ORDER BY h.TARIH, h.INC_KEY_NUMARASI;
