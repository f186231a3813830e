-- The on-screen aging of one account: the rows of the printable aging
-- (ap_YaslandirmaSatirlari, oldest document first) with
--   ORTALAMA   the amount-weighted mean of GUN over the rows so far
--   KirmiziMi  1 for a row that is due (its due date is today or past)
--   telafi     the days the row is late, 0 for a row not yet due
-- and the account's card and free fields (TBLCASABITEK) in the outputs;
-- @GECIKMEGUN and @ODEMEVADE as ap_GetYaslandirma computes them.
-- PARAM @CARIKOD text
-- PARAM @GECIKMEGUN int out
-- PARAM @ODEMEVADE date out
-- PARAM @CARIISIM text out
-- PARAM @CARIADRES text out
-- PARAM @CARIL text out
-- PARAM @CARIILCE text out
-- PARAM @CARITEL text out
-- PARAM @CARIKOSULKOD text out
-- PARAM @KULL2S text out
-- PARAM @KULL3S text out
-- PARAM @KULL4S text out
-- PARAM @KULL6S text out
-- PARAM @KULL8S text out
-- PARAM @KULL8N float out
EXEC ap_YaslandirmaSatirlari @CARIKOD = @CARIKOD;
DECLARE @BUGUN text = GETDATE();
DECLARE @ORTGUN float;
SELECT @ORTGUN = SUM(ADAT) / SUM(TUTAR) FROM temp.yas_satir HAVING SUM(TUTAR) > 0;
SET @GECIKMEGUN = CASE WHEN @ORTGUN IS NULL OR @ORTGUN < 0 THEN 0 ELSE CAST(ROUND(@ORTGUN) AS INTEGER) END;
SET @ODEMEVADE = CASE WHEN @ORTGUN IS NULL THEN NULL
                      ELSE date(@BUGUN, printf('%+d days', -CAST(ROUND(@ORTGUN) AS INTEGER))) END;
SELECT @CARIISIM = SUBSTR(IFNULL(CARI_ISIM, ''), 1, 100), @CARIADRES = SUBSTR(IFNULL(CARI_ADRES, ''), 1, 100),
       @CARIL = SUBSTR(IFNULL(CARI_IL, ''), 1, 30), @CARIILCE = SUBSTR(IFNULL(CARI_ILCE, ''), 1, 30),
       @CARITEL = SUBSTR(IFNULL(CARI_TEL, ''), 1, 30), @CARIKOSULKOD = SUBSTR(IFNULL(KOSULKODU, ''), 1, 12)
FROM TBLCASABIT WHERE CARI_KOD = @CARIKOD;
SELECT @KULL2S = IFNULL(KULL2S, ''), @KULL3S = IFNULL(KULL3S, ''), @KULL4S = IFNULL(KULL4S, ''),
       @KULL6S = IFNULL(KULL6S, ''), @KULL8S = IFNULL(KULL8S, ''), @KULL8N = IFNULL(KULL8N, 0)
FROM TBLCASABITEK WHERE CARI_KOD = @CARIKOD;
SELECT y.TARIH AS tarih, y.FISNO AS fisno, y.ACIKLAMA AS aciklama, y.VADE AS vade, y.TUTAR AS tutar, y.GUN AS gun,
       y.ADAT AS ADAT, y.TOPLAM AS TOPLAM,
       ROUND((SELECT SUM(o.ADAT) / SUM(o.TUTAR) FROM temp.yas_satir o WHERE o.SIRA <= y.SIRA), 2) AS ORTALAMA,
       CASE WHEN y.GUN >= 0 THEN 1 ELSE 0 END AS KirmiziMi,
       CASE WHEN y.GUN > 0 THEN y.GUN ELSE 0 END AS telafi
FROM temp.yas_satir y
ORDER BY y.SIRA;
