-- Products whose list price changed during the last @DAY days, today
-- included (tb_stoksabit.FIAT_DEGISIM_TARIHI; a day count below 1 counts as
-- 1) and differs from the price before (ONCEKI_FIAT). FIAT1 is that previous
-- price in lira, converted as LISTE_FIAT is; newest change first, then by
-- stock code. The other columns are the product list columns of
-- ap_BUGUNGIREN. @CARIKOD names who asks.
-- PARAM @CARIKOD text
-- PARAM @DAY int
DECLARE @GUN int = CASE WHEN IFNULL(@DAY, 0) < 1 THEN 1 ELSE @DAY END;
DECLARE @BAS text = date(GETDATE(), '-' || (@GUN - 1) || ' days');
SELECT v.IMG                    AS IMG,
       v.stok_kodu              AS stok_kodu,
       v.stok_adi               AS stok_adi,
       v.uretici_kodu           AS uretici_kodu,
       v.stok_durum             AS stok_durum,
       v.MARKA                  AS marka,
       v.arac_marka             AS arac_marka,
       ROUND(CASE WHEN v.DOVIZ_ID = 0 THEN v.ONCEKI_FIAT
                  ELSE v.ONCEKI_FIAT * IFNULL(dv.DOVIZ_DEGER, 0) END, 2) AS FIAT1,
       v.LISTE_FIAT             AS LISTE_FIAT,
       v.FIAT_DEGISIM_TARIHI    AS FIAT_DEGISIM_TARIHI
FROM vw_liste v
LEFT JOIN TB_DOVIZ dv ON dv.DOVIZ_ID = v.DOVIZ_ID
WHERE v.AKTIF = 'E' AND v.FIAT_DEGISIM_TARIHI >= @BAS
  AND v.ONCEKI_FIAT > 0 AND v.ONCEKI_FIAT <> v.SATIS_FIAT1
ORDER BY v.FIAT_DEGISIM_TARIHI DESC, v.stok_kodu;
