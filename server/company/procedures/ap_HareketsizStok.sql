-- Slow movers: products with stock (stok_bakiye, all warehouses) that went
-- out to no one (no TBLSTHAR line with STHAR_GCKOD 'C') during the last @DAY
-- days, today included; a day count below 1 counts as 1. In stock-code order,
-- with the product list columns of ap_BUGUNGIREN. @CARIKOD names who asks.
-- PARAM @CARIKOD text
-- PARAM @DAY int
DECLARE @GUN int = CASE WHEN IFNULL(@DAY, 0) < 1 THEN 1 ELSE @DAY END;
DECLARE @BAS text = date(GETDATE(), '-' || (@GUN - 1) || ' days');
SELECT v.IMG                    AS IMG,
       v.stok_kodu              AS stok_kodu,
       v.stok_adi               AS stok_adi,
       v.uretici_kodu           AS uretici_kodu,
       v.TOPLAM_BAKIYE          AS stok_bakiye,
       v.MARKA                  AS marka,
       v.arac_marka             AS arac_marka,
       v.LISTE_FIAT             AS LISTE_FIAT
FROM vw_liste v
WHERE v.AKTIF = 'E' AND v.TOPLAM_BAKIYE > 0
  AND NOT EXISTS (SELECT 1 FROM TBLSTHAR h
                  WHERE h.STOK_KODU = v.stok_kodu AND h.STHAR_GCKOD = 'C' AND h.STHAR_TARIH >= @BAS)
ORDER BY v.stok_kodu;
