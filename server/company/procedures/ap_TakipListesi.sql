-- A customer's watch list: every product @CARIKOD watches, with the wanted
-- quantity, the product's name, brand and manufacturer code and the state
-- of its first warehouse, oldest entry first. INCKEYNO is the entry's key.
-- PARAM @CARIKOD text
SELECT t.INCKEYNO         AS INCKEYNO,
       t.CARI_KODU        AS CARI_KODU,
       t.STOK_KODU        AS STOK_KODU,
       IFNULL(v.stok_adi, '') AS STOK_ADI,
       v.MARKA            AS MARKA,
       v.uretici_kodu     AS URETICI_KODU,
       t.MIKTAR           AS MIKTAR,
       v.stok_durum       AS STOK_DURUM,
       v.stok_bakiye      AS STOK_BAKIYE,
       t.onay             AS onay,
       t.KAYIT_ZAMANI     AS KAYIT_ZAMANI
FROM tb_stoktakiplistesi t
LEFT JOIN vw_liste v ON v.stok_kodu = t.STOK_KODU
WHERE t.CARI_KODU = @CARIKOD
ORDER BY t.KAYIT_ZAMANI, t.INCKEYNO;
