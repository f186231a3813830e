-- What the customer @CARIKOD bought: its sales lines in TBLSTHAR
-- (STHAR_GCKOD 'C', STHAR_HTUR 'J' or 'H', STHAR_CARIKOD the customer) of
-- products that have a stock card, newest first, at most 500; one row per
-- line with its quantity (STHAR_GCMIK) and date (STHAR_TARIH), and the
-- product list columns of ap_BUGUNGIREN. An empty or unknown customer gives
-- no rows.
-- PARAM @CARIKOD text
SELECT v.IMG                    AS IMG,
       v.stok_kodu              AS stok_kodu,
       v.stok_adi               AS stok_adi,
       v.uretici_kodu           AS uretici_kodu,
       v.stok_durum             AS stok_durum,
       v.MARKA                  AS marka,
       v.arac_marka             AS arac_marka,
       h.STHAR_GCMIK            AS STHAR_GCMIK,
       h.STHAR_TARIH            AS STHAR_TARIH,
       v.LISTE_FIAT             AS LISTE_FIAT
FROM TBLSTHAR h
JOIN vw_liste v ON v.stok_kodu = h.STOK_KODU
WHERE h.STHAR_CARIKOD = @CARIKOD AND IFNULL(@CARIKOD, '') <> ''
  AND h.STHAR_GCKOD = 'C' AND h.STHAR_HTUR IN ('J', 'H')
ORDER BY h.STHAR_TARIH DESC, h.INCKEYNO DESC
LIMIT 500;
