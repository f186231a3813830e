-- The lines of every order ap_SiparisAnaliz lists for the same salesman and
-- days; the screen shows those of the current order (siparis_no). STOK_DURUM
-- is the product's stock state in the order's warehouse (the codes of
-- vw_liste); net_fiat is the net unit price, nettutar the line's net amount
-- and kdvnettutar that amount with VAT. KAYIT_ID wrote the line, GONDEREN_ID
-- sent the order.
-- PARAM @PLASIYERKODU text
-- PARAM @BASLANGIC date
-- PARAM @BITIS date
SELECT d.siparis_no                                         AS siparis_no,
       d.stok_kodu                                          AS stok_kodu,
       IFNULL(k.Stok_adi, '')                               AS stok_adi,
       d.cari_kodu                                          AS CARI_KODU,
       d.miktar                                             AS miktar,
       CASE WHEN k.stok_kodu IS NULL THEN '5YOK'
            WHEN k.ARAYINIZ = 'E' THEN '3ARA'
            WHEN IFNULL(sd.BAKIYE, 0) > k.ASGARI_STOK THEN '1VAR'
            WHEN IFNULL(sd.BAKIYE, 0) > 0 THEN '2KRT'
            WHEN IFNULL(sd.MALKABUL, 0) > 0 THEN '3MAL'
            WHEN IFNULL(sd.YOLDAKI, 0) > 0 THEN '3YOL'
            WHEN IFNULL(t.MIKTAR, 0) > 0 THEN '3TOP'
            WHEN k.SIPARISLE = 'E' THEN '4SU'
            ELSE '5YOK' END                                 AS STOK_DURUM,
       d.isk1                                               AS ISK1,
       d.isk2                                               AS ISK2,
       d.isk3                                               AS ISK3,
       d.isk4                                               AS ISK4,
       d.isk5                                               AS ISK5,
       d.isk6                                               AS ISK6,
       d.KAYIT_ID                                           AS KAYIT_ID,
       d.GONDEREN_ID                                        AS GONDEREN_ID,
       d.netfiyat                                           AS net_fiat,
       ROUND(d.netfiyat * d.miktar, 2)                      AS nettutar,
       ROUND(d.netfiyat * d.miktar * (1 + d.kdv_orani / 100.0), 2) AS kdvnettutar
FROM tb_siparisdetay d
JOIN tb_siparis s            ON s.siparis_no = d.siparis_no
JOIN tb_carisabit c          ON c.cari_kod = s.cari_kodu
LEFT JOIN tb_stoksabit k     ON k.stok_kodu = d.stok_kodu
LEFT JOIN tb_stokdepo sd     ON sd.stok_kodu = d.stok_kodu AND sd.DEPO_KODU = d.DEPO_KODU
LEFT JOIN tb_tedarikcistok t ON t.stok_kodu = d.stok_kodu
WHERE s.onaylanmis <> 'S'
  AND (@PLASIYERKODU IS NULL OR c.PLASIYER_KODU = @PLASIYERKODU)
  AND (@BASLANGIC IS NULL OR substr(s.tarih, 1, 10) >= substr(@BASLANGIC, 1, 10))
  AND (@BITIS IS NULL OR substr(s.tarih, 1, 10) <= substr(@BITIS, 1, 10))
ORDER BY d.siparis_no DESC, d.sira, d.inckeyno;
