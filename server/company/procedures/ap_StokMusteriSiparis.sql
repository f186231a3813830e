-- Who still waits for a product: the open lines of customer orders in the
-- ERP for @STOKKODU (open as ap_MSiparisBak has it), one row per line with
-- the customer. @SUBEKODU 0 or NULL lists every branch's orders; another
-- value the orders of that branch. Oldest order first.
-- PARAM @STOKKODU text
-- PARAM @SUBEKODU int
SELECT t.STHAR_TARIH                   AS STHAR_TARIH,
       t.FISNO                         AS FISNO,
       t.STOK_KODU                     AS STOK_KODU,
       m.CARI_KODU                     AS CARI_KOD,
       COALESCE(c.CARI_ISIM, e.CARI_ISIM, '') AS CARI_ISIM,
       t.GCMIK                         AS STHAR_GCMIK,
       t.FIRMA_DOVTUT                  AS TESLIMMIK,
       t.GCMIK - t.FIRMA_DOVTUT        AS KALANMIK
FROM (SELECT x.*, CASE WHEN x.L_YEDEK9 = -1 THEN x.STHAR_GCMIK2 ELSE x.STHAR_GCMIK END AS GCMIK
      FROM TBLSIPATRA x WHERE x.STOK_KODU = @STOKKODU) t
JOIN TBLSIPAMAS m ON m.FATIRS_NO = t.FISNO AND m.FTIRSIP = t.STHAR_FTIRSIP
LEFT JOIN tb_carisabit c ON c.cari_kod = m.CARI_KODU
LEFT JOIN TBLCASABIT e ON e.CARI_KOD = m.CARI_KODU
WHERE t.STHAR_FTIRSIP = '6' AND t.STHAR_GCKOD = 'C' AND t.STHAR_HTUR = 'H'
  AND IFNULL(t.C_YEDEK6, '') <> 'P'
  AND t.GCMIK > t.FIRMA_DOVTUT
  AND (IFNULL(@SUBEKODU, 0) = 0 OR m.SUBE_KODU = @SUBEKODU)
ORDER BY t.STHAR_TARIH, t.FISNO, t.STRA_SIPKONT;
