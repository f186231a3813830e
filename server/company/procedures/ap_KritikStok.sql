-- The critical-stock report: every active product with a critical level
-- (ASGARI_STOK above 0) whose stock over all warehouses (STOK_BAKIYE) is at
-- that level or below. GIRIS_MIK and CIKIS_MIK are the warehouses' goods in
-- and out; STOK_MUSSIPMIK what customers still have on open order lines of
-- the ERP (TBLSIPATRA, customer orders, not withheld) and stok_satsipmik what
-- is still due on open supplier orders. Prices as the stock card holds them
-- (SATIS_FIAT1 list, SATIS_FIAT2 campaign, ALIS_FIAT1 and ALIS_FIAT2
-- purchase). Lowest stock against its level first, then by stock code.
WITH acik AS (
    SELECT t.STOK_KODU,
           SUM(CASE WHEN t.STHAR_FTIRSIP = '6' THEN
                    CASE WHEN t.L_YEDEK9 = -1 THEN t.STHAR_GCMIK2 - t.FIRMA_DOVTUT
                         ELSE t.STHAR_GCMIK - t.FIRMA_DOVTUT END ELSE 0 END) AS MUSTERI,
           SUM(CASE WHEN t.STHAR_FTIRSIP = '7' THEN
                    CASE WHEN t.L_YEDEK9 = -1 THEN t.STHAR_GCMIK2 - t.FIRMA_DOVTUT
                         ELSE t.STHAR_GCMIK - t.FIRMA_DOVTUT END ELSE 0 END) AS SATICI
    FROM TBLSIPATRA t
    WHERE t.STHAR_HTUR = 'H' AND IFNULL(t.C_YEDEK6, '') <> 'P'
      AND CASE WHEN t.L_YEDEK9 = -1 THEN t.STHAR_GCMIK2 > t.FIRMA_DOVTUT
               ELSE t.STHAR_GCMIK > t.FIRMA_DOVTUT END
    GROUP BY t.STOK_KODU),
hareket AS (
    SELECT stok_kodu, SUM(GIRIS_MIK) AS GIRIS, SUM(CIKIS_MIK) AS CIKIS
    FROM tb_stokdepo GROUP BY stok_kodu)
SELECT v.stok_kodu              AS stok_kodu,
       v.stok_adi               AS stok_adi,
       v.uretici_kodu           AS uretici_kodu,
       v.MARKA                  AS marka,
       v.kod_2                  AS KOD_2,
       v.kod_3                  AS KOD_3,
       IFNULL(m.GIRIS, 0)       AS GIRIS_MIK,
       IFNULL(m.CIKIS, 0)       AS CIKIS_MIK,
       v.TOPLAM_BAKIYE          AS STOK_BAKIYE,
       v.asgari_stok            AS asgari_stok,
       v.azami_stok             AS AZAMI_STOK,
       IFNULL(a.MUSTERI, 0)     AS STOK_MUSSIPMIK,
       IFNULL(a.SATICI, 0)      AS stok_satsipmik,
       v.SATIS_FIAT1            AS SATIS_FIAT1,
       v.SATIS_FIAT2            AS SATIS_FIAT2,
       v.alis_fiat1             AS ALIS_FIAT1,
       v.ALIS_FIAT2             AS ALIS_FIAT2
FROM vw_liste v
LEFT JOIN hareket m ON m.stok_kodu = v.stok_kodu
LEFT JOIN acik a ON a.STOK_KODU = v.stok_kodu
WHERE v.AKTIF = 'E' AND v.asgari_stok > 0 AND v.TOPLAM_BAKIYE <= v.asgari_stok
ORDER BY v.TOPLAM_BAKIYE - v.asgari_stok, v.stok_kodu;
