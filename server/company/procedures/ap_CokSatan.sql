-- The best sellers: the 100 products sold in the largest quantities over the
-- last 365 days (sales lines of TBLSTHAR, STHAR_GCKOD 'C', STHAR_HTUR 'J',
-- to any customer), most sold first, ties by stock code. SATIS_MIK is the
-- quantity sold. The other columns are those of the product lists
-- (ap_BUGUNGIREN); the manufacturer's code is URETICI_KODU here. @CARIKOD
-- names who asks. Products closed to sale are left out.
-- PARAM @CARIKOD text
SELECT v.IMG                    AS IMG,
       v.stok_kodu              AS stok_kodu,
       v.stok_adi               AS stok_adi,
       v.uretici_kodu           AS URETICI_KODU,
       v.stok_durum             AS stok_durum,
       v.MARKA                  AS marka,
       v.arac_marka             AS arac_marka,
       v.LISTE_FIAT             AS LISTE_FIAT,
       s.MIKTAR                 AS SATIS_MIK
FROM (SELECT h.STOK_KODU, SUM(h.STHAR_GCMIK) AS MIKTAR
      FROM TBLSTHAR h
      WHERE h.STHAR_GCKOD = 'C' AND h.STHAR_HTUR = 'J'
        AND h.STHAR_TARIH >= date(GETDATE(), '-365 days')
      GROUP BY h.STOK_KODU) s
JOIN vw_liste v ON v.stok_kodu = s.STOK_KODU
WHERE v.AKTIF = 'E'
ORDER BY s.MIKTAR DESC, v.stok_kodu
LIMIT 100;
