-- The watch lists a salesman sees: the entries of every customer whose
-- salesman (tb_carisabit.PLASIYER_KODU) is @PLASIYERKODU, or of every
-- customer when it is NULL or empty. The salesman is the customer's, since
-- an entry records none of its own. Newest entry first.
-- PARAM @PLASIYERKODU text
SELECT c.cari_kod          AS cari_kod,
       c.CARI_ISIM         AS cari_isim,
       t.STOK_KODU         AS STOK_KODU,
       IFNULL(v.stok_adi, '') AS STOK_ADI,
       v.uretici_kodu      AS URETICI_KODU,
       c.PLASIYER_KODU     AS PLASIYER_KODU,
       t.KAYIT_ZAMANI      AS KAYIT_ZAMANI,
       v.MARKA             AS marka,
       IFNULL(v.stok_bakiye, 0) AS STOK_BAKIYE,
       IFNULL(v.LISTE_FIAT, 0)  AS LISTE_FIAT,
       t.MIKTAR            AS miktar,
       t.INCKEYNO          AS INCKEYNO
FROM tb_stoktakiplistesi t
JOIN tb_carisabit c ON c.cari_kod = t.CARI_KODU
LEFT JOIN vw_liste v ON v.stok_kodu = t.STOK_KODU
WHERE IFNULL(@PLASIYERKODU, '') = '' OR c.PLASIYER_KODU = @PLASIYERKODU
ORDER BY t.KAYIT_ZAMANI DESC, t.INCKEYNO DESC;
