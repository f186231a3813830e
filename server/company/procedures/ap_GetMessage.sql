-- The newest active message for this place that the terminal and user have
-- not been shown yet. A message addressed to a customer or a salesman goes
-- to that one only.
-- PARAM @PLAKODU text
-- PARAM @CARIKOD text
-- PARAM @TERMINALNO int
-- PARAM @YERI text
SELECT INCKEYNO, TIP, ACIKLAMA, RESIM
FROM tb_reklam r
WHERE r.AKTIF = 1 AND r.YERI = @YERI
  AND (IFNULL(r.CARI_KOD, '') = '' OR r.CARI_KOD = @CARIKOD)
  AND (IFNULL(r.PLASIYER_KODU, '') = '' OR r.PLASIYER_KODU = @PLAKODU)
  AND NOT EXISTS (SELECT 1 FROM tb_reklamdetay d
                  WHERE d.reklam_id = r.INCKEYNO AND d.terminal_no = @TERMINALNO
                    AND d.musteri_id = CASE WHEN @PLAKODU <> '' THEN @PLAKODU ELSE @CARIKOD END)
ORDER BY r.INCKEYNO DESC
LIMIT 1;
