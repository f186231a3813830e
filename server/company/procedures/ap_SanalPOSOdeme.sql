-- The salesman's card-payment report: successful card payments between two
-- days (both included) of the customers the salesman looks after (every
-- customer when @PLASIYERKODU is NULL), oldest first.
-- PARAM @PLASIYERKODU text
-- PARAM @BASLAMA date
-- PARAM @BITIS date
SELECT k.CARI_KOD AS cari_kod, c.CARI_ISIM AS cari_isim, c.PLASIYER_KODU, k.ISLEMTARIHI, k.BANKAADI,
       k.TAKSITSAYISI, k.KARTUZERINDEKIISIM, CASE WHEN k.IS3D <> 0 THEN 'E' ELSE 'H' END AS IS3D, k.TUTAR
FROM tb_snlps_KrediKartiOdeme k
JOIN tb_carisabit c ON c.cari_kod = k.CARI_KOD
WHERE k.BASARILI = 1
  AND (@PLASIYERKODU IS NULL OR c.PLASIYER_KODU = @PLASIYERKODU)
  AND date(k.ISLEMTARIHI) BETWEEN date(@BASLAMA) AND date(@BITIS)
ORDER BY k.ISLEMTARIHI, k.ID;
