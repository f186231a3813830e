-- The account statement of one customer: every ERP account movement, oldest
-- first, with the running balance (debit minus credit) after each line. An
-- invoice movement ('B' sales, 'C' purchase or return) shows "Getir" under
-- EBELGE when its document carries an e-document id (TBLFATUIRS.EBELGE_UUID),
-- and under KARGO when its extra texts name a cargo-tracking page
-- (TBLFATUEK.ACIK15; ACIK16 is the e-document's kind). The outputs are the
-- sums of the lines' debits and credits.
-- PARAM @CARIKOD text
-- PARAM @TBORC float out
-- PARAM @TALACAK float out
SELECT @TBORC = ROUND(IFNULL(SUM(BORC), 0), 2), @TALACAK = ROUND(IFNULL(SUM(ALACAK), 0), 2)
FROM TBLCAHAR WHERE CARI_KOD = @CARIKOD;
SELECT h.TARIH                                                   AS TARIH,
       h.BELGE_NO                                                AS BELGE_NO,
       h.ACIKLAMA                                                AS ACIKLAMA,
       h.PLASIYER_KODU                                           AS PLASIYER_KODU,
       h.VADE_TARIHI                                             AS VADE_TARIHI,
       h.BORC                                                    AS BORC,
       h.ALACAK                                                  AS ALACAK,
       ROUND(SUM(h.BORC - h.ALACAK) OVER (ORDER BY h.TARIH, h.INC_KEY_NUMARASI
                                         ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW), 2) AS BAKIYE,
       CASE WHEN IFNULL(f.EBELGE_UUID, '') <> '' THEN 'Getir' ELSE '' END AS EBELGE,
       CASE WHEN IFNULL(e.ACIK15, '') <> '' THEN 'Getir' ELSE '' END      AS KARGO,
       f.EBELGE_UUID                                             AS UUID,
       e.ACIK16                                                  AS TIP,
       e.ACIK15                                                  AS KARGOHTML,
       h.HAREKET_TURU                                            AS HAREKET_TURU
FROM TBLCAHAR h
LEFT JOIN TBLFATUIRS f ON h.HAREKET_TURU IN ('B', 'C')
                      AND f.FTIRSIP = CASE h.HAREKET_TURU WHEN 'B' THEN '1' ELSE '2' END
                      AND f.FATIRS_NO = h.BELGE_NO AND f.CARI_KODU = h.CARI_KOD
LEFT JOIN TBLFATUEK e ON e.SUBE_KODU = f.SUBE_KODU AND e.FKOD = f.FTIRSIP AND e.FATIRSNO = f.FATIRS_NO
                     AND e.CKOD = f.CARI_KODU
WHERE h.CARI_KOD = @CARIKOD
ORDER BY h.TARIH, h.INC_KEY_NUMARASI;
