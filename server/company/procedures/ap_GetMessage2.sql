-- A periodic message to show this terminal and user again: one they have
-- seen already (a tb_reklamdetay row exists) whose repeat period
-- (TEKRAR_DAKIKA minutes) has passed since they last saw it, the repeat
-- stamp GOSTERIM_ZAMANI or, before the first repeat, the first showing.
-- Messages without a repeat period are shown once only. The one most
-- overdue comes first.
-- PARAM @PLAKODU text
-- PARAM @CARIKOD text
-- PARAM @TERMINALNO int
DECLARE @KIM text = CASE WHEN IFNULL(@PLAKODU, '') <> '' THEN @PLAKODU ELSE IFNULL(@CARIKOD, '') END;
SELECT r.INCKEYNO, r.TIP, r.ACIKLAMA, r.RESIM
FROM tb_reklam r
JOIN (SELECT reklam_id, MAX(IFNULL(GOSTERIM_ZAMANI, KAYIT_ZAMANI)) AS SON
      FROM tb_reklamdetay
      WHERE terminal_no = @TERMINALNO AND musteri_id = @KIM
      GROUP BY reklam_id) d ON d.reklam_id = r.INCKEYNO
WHERE r.AKTIF = 1 AND r.YERI = 'P' AND r.TEKRAR_DAKIKA > 0
  AND (IFNULL(r.CARI_KOD, '') = '' OR r.CARI_KOD = @CARIKOD)
  AND (IFNULL(r.PLASIYER_KODU, '') = '' OR r.PLASIYER_KODU = @PLAKODU)
  AND DATEDIFF('minute', d.SON, GETDATE()) >= r.TEKRAR_DAKIKA
ORDER BY DATEDIFF('minute', d.SON, GETDATE()) - r.TEKRAR_DAKIKA DESC, r.INCKEYNO DESC
LIMIT 1;
