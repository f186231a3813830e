-- The lines of one order for the order desk, in their order: what the ERP
-- transfer sends (STOK_KODU, MIKTAR, DEPO_KODU, KDV_ORANI, isk1..isk6,
-- brutfiyat, DEGISIKLIK_KODU, sp_not) and what the order detail screen shows
-- beside it (name, brand, codes, shelf, general discounts, net values and the
-- balance of the line's warehouse).
-- PARAM @siparis_no int
SELECT d.inckeyno                              AS inckeyno,
       d.sira                                  AS SIRA,
       d.siparis_no                            AS siparis_no,
       d.cari_kodu                             AS cari_kodu,
       d.stok_kodu                             AS STOK_KODU,
       IFNULL(s.Stok_adi, '')                  AS STOK_ADI,
       s.MARKA                                 AS MARKA,
       s.URETICI_KODU                          AS URETICI_KODU,
       s.KULL1S                                AS RAF_KODU,
       d.sp_not                                AS sp_not,
       d.brutfiyat                             AS brutfiyat,
       d.miktar                                AS MIKTAR,
       o.genel_isk1o                           AS genel_isk1o,
       o.genel_isk2o                           AS genel_isk2o,
       o.genel_isk3o                           AS genel_isk3o,
       d.isk1 AS isk1, d.isk2 AS isk2, d.isk3 AS isk3, d.isk4 AS isk4, d.isk5 AS isk5, d.isk6 AS isk6,
       d.kdv_orani                             AS KDV_ORANI,
       d.netfiyat                              AS netfiyat,
       ROUND(d.netfiyat * d.miktar, 2)         AS NETTOPLAM,
       d.DEPO_KODU                             AS DEPO_KODU,
       d.DEGISIKLIK_KODU                       AS DEGISIKLIK_KODU,
       d.DEGISTIREN_KODU                       AS DEGISTIREN_KODU,
       d.DEGISIM_TARIH                         AS DEGISIM_TARIH,
       IFNULL(b.BAKIYE, 0)                     AS STOK_BAKIYE
FROM tb_siparisdetay d
JOIN tb_siparis o        ON o.siparis_no = d.siparis_no
LEFT JOIN tb_stoksabit s ON s.stok_kodu = d.stok_kodu
LEFT JOIN tb_stokdepo b  ON b.stok_kodu = d.stok_kodu AND b.DEPO_KODU = d.DEPO_KODU
WHERE d.siparis_no = @siparis_no
ORDER BY d.sira, d.inckeyno;
