-- The printable aging of one account: its open debts (ap_YaslandirmaSatirlari)
-- oldest first, with the account's card in the outputs.
--   @GECIKMEGUN  the delay of the open debt in days: the days of the rows
--                weighted by their amounts, rounded; 0 when it is not late
--   @ODEMEVADE   the acceptable payment date: the amount-weighted mean of the
--                rows' due dates
-- Without open debt there is no row, the delay is 0 and the date stays empty.
-- PARAM @CARIKOD text
-- PARAM @GECIKMEGUN int out
-- PARAM @ODEMEVADE date out
-- PARAM @CARIISIM text out
-- PARAM @CARIADRES text out
-- PARAM @CARIL text out
-- PARAM @CARIILCE text out
-- PARAM @CARITEL text out
-- PARAM @CARIKOSULKOD text out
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
SELECT FISNO, ACIKLAMA, VADE, TUTAR, ADAT, GUN, TOPLAM, TARIH
FROM temp.yas_satir
ORDER BY SIRA;
