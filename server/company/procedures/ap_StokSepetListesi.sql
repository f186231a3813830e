-- In whose baskets a product lies now: every basket line of @STOKKODU with
-- the customer, who wrote it and from which terminal. Newest line first.
-- PARAM @STOKKODU text
SELECT sp.kayit_zamani             AS KAYIT_ZAMANI,
       sp.stok_kodu                AS STOK_KODU,
       IFNULL(s.Stok_adi, '')      AS STOK_ADI,
       sp.cari_kodu                AS CARI_KODU,
       IFNULL(c.CARI_ISIM, '')     AS CARI_ISIM,
       sp.miktar                   AS MIKTAR,
       sp.terminal_no              AS TERMINAL_NO,
       sp.kayit_id                 AS KAYIT_ID,
       sp.plasiyermi               AS PLASIYERMI,
       sp.sp_not                   AS SP_NOT
FROM tb_sepet sp
LEFT JOIN tb_carisabit c ON c.cari_kod = sp.cari_kodu
LEFT JOIN tb_stoksabit s ON s.stok_kodu = sp.stok_kodu
WHERE sp.stok_kodu = @STOKKODU
ORDER BY sp.kayit_zamani DESC, sp.inckeyno DESC;
