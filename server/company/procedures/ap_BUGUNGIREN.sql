-- Products that came in between two days: the goods-in lines of purchases
-- (TBLSTHAR, STHAR_GCKOD 'G', STHAR_HTUR 'A') dated from the day of @ILK to
-- the day of @SON, both whole days, one row per product with the quantity
-- received (STHAR_GCMIK). Each row carries what the product lists show:
-- IMG (1 with pictures), stock state of the first warehouse (stok_durum),
-- brand, vehicle makes, the lira list price, and the equivalents mark as the
-- search gives it (muadil: 1 an equivalent is in stock, 2 equivalents exist
-- but none is in stock, 0 none; muadil_kod the group). Salesmen and dealers
-- see the same rows; @CARIKOD names who asks. Products closed to sale are
-- left out. In stock-code order.
-- PARAM @CARIKOD text
-- PARAM @ILK date
-- PARAM @SON date
SELECT v.IMG                    AS IMG,
       v.stok_kodu              AS stok_kodu,
       v.stok_adi               AS stok_adi,
       v.uretici_kodu           AS uretici_kodu,
       g.MIKTAR                 AS STHAR_GCMIK,
       CASE WHEN v.muadil_kod = 0 THEN 0
            WHEN EXISTS (SELECT 1 FROM tb_stoksabit e JOIN tb_stokdepo ed ON ed.stok_kodu = e.stok_kodu
                         WHERE e.MUADILID = v.muadil_kod AND e.stok_kodu <> v.stok_kodu
                           AND e.AKTIF = 'E' AND ed.BAKIYE > 0) THEN 1
            WHEN EXISTS (SELECT 1 FROM tb_stoksabit e
                         WHERE e.MUADILID = v.muadil_kod AND e.stok_kodu <> v.stok_kodu AND e.AKTIF = 'E') THEN 2
            ELSE 0 END          AS muadil,
       v.muadil_kod             AS muadil_kod,
       v.stok_durum             AS stok_durum,
       v.MARKA                  AS marka,
       v.arac_marka             AS arac_marka,
       v.LISTE_FIAT             AS LISTE_FIAT
FROM (SELECT h.STOK_KODU, SUM(h.STHAR_GCMIK) AS MIKTAR
      FROM TBLSTHAR h
      WHERE h.STHAR_GCKOD = 'G' AND h.STHAR_HTUR = 'A'
        AND h.STHAR_TARIH >= substr(@ILK, 1, 10)
        AND h.STHAR_TARIH < date(substr(@SON, 1, 10), '+1 day')
      GROUP BY h.STOK_KODU) g
JOIN vw_liste v ON v.stok_kodu = g.STOK_KODU
WHERE v.AKTIF = 'E'
ORDER BY v.stok_kodu;
