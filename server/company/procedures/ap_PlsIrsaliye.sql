-- Dispatch notes not yet invoiced: sales dispatch notes in the ERP
-- (TBLFATUIRS, FTIRSIP '3') that no sales invoice line takes over (a
-- TBLSTHAR line of kind '1' naming it in IRSALIYE_NO), of the salesman
-- @PLASIYERKODU (PLA_KODU), or of every salesman when it is NULL or empty.
-- ACIK4 of the extra texts is the shipping type, ACIKLAMA the shipment
-- number. Newest first.
-- PARAM @PLASIYERKODU text
SELECT f.TARIH                     AS TARIH,
       f.FATIRS_NO                 AS FATIRS_NO,
       e.ACIK4                     AS ACIK4,
       f.CARI_KODU                 AS CARI_KODU,
       COALESCE(c.CARI_ISIM, k.CARI_ISIM, '') AS CARI_ISIM,
       f.PLA_KODU                  AS PLA_KODU,
       f.ACIKLAMA                  AS ACIKLAMA,
       f.FATKALEM_ADEDI            AS FATKALEM_ADEDI,
       f.GENELTOPLAM               AS GENELTOPLAM
FROM TBLFATUIRS f
LEFT JOIN TBLFATUEK e ON e.SUBE_KODU = f.SUBE_KODU AND e.FKOD = f.FTIRSIP AND e.FATIRSNO = f.FATIRS_NO
                     AND e.CKOD = f.CARI_KODU
LEFT JOIN TBLCASABIT c ON c.CARI_KOD = f.CARI_KODU
LEFT JOIN tb_carisabit k ON k.cari_kod = f.CARI_KODU
WHERE f.FTIRSIP = '3'
  AND (IFNULL(@PLASIYERKODU, '') = '' OR f.PLA_KODU = @PLASIYERKODU)
  AND NOT EXISTS (SELECT 1 FROM TBLSTHAR h
                  WHERE h.STHAR_FTIRSIP = '1' AND h.IRSALIYE_NO = f.FATIRS_NO AND h.STHAR_CARIKOD = f.CARI_KODU)
ORDER BY f.TARIH DESC, f.FATIRS_NO DESC;
