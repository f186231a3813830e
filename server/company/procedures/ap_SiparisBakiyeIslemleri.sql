-- The balance decisions the desk still has to work through: every active
-- operation (durum 'A') of tb_siparisbakiyeislem, cancellations ('IPTAL')
-- and shipments ('SEVK') alike, with the customer's and the product's name.
-- Oldest decision first.
SELECT b.cari_kod                  AS cari_kod,
       IFNULL(c.CARI_ISIM, '')     AS cari_isim,
       b.islem_tarih               AS islem_tarih,
       b.stok_kodu                 AS stok_kodu,
       IFNULL(s.Stok_adi, '')      AS stok_adi,
       b.siparis_no                AS siparis_no,
       b.kalan_miktar              AS kalan_miktar,
       b.islem                     AS islem,
       b.ACIKLAMA                  AS ACIKLAMA,
       b.KAYITID                   AS KAYITID,
       b.inc_key_no                AS inc_key_no
FROM tb_siparisbakiyeislem b
LEFT JOIN tb_carisabit c ON c.cari_kod = b.cari_kod
LEFT JOIN tb_stoksabit s ON s.stok_kodu = b.stok_kodu
WHERE b.durum = 'A'
ORDER BY b.islem_tarih, b.inc_key_no;
