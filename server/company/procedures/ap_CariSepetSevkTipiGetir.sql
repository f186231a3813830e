-- The shipping types the order-information dialog offers, in SIRA order.
-- @TIP true: a salesman is ordering (PLASIYER = 'E' rows), else a customer
-- (MUSTERI = 'E' rows). The first row is the "choose one" entry; its detail
-- names the shipping type and date of the customer's last order. Every other
-- row's detail is the date and number of the customer's last order sent
-- with that type, empty when there was none. Deleted orders do not count.
-- PARAM @CARIKOD text
-- PARAM @TIP bool
DECLARE @PLASIYER int = CASE WHEN IFNULL(@TIP, 0) <> 0 THEN 1 ELSE 0 END;
DECLARE @ILKSIRA int;
DECLARE @SONSIPARIS text = '';
SELECT @ILKSIRA = MIN(SIRA) FROM tb_sevktipi
    WHERE (@PLASIYER = 1 AND PLASIYER = 'E') OR (@PLASIYER = 0 AND MUSTERI = 'E');
SELECT @SONSIPARIS = IFNULL(SEVKFIRMA, '') || ' - ' || strftime('%d.%m.%Y', tarih)
    FROM (SELECT SEVKFIRMA, tarih FROM tb_siparis
          WHERE cari_kodu = @CARIKOD AND onaylanmis <> 'S'
          ORDER BY tarih DESC, siparis_no DESC LIMIT 1) son;
SELECT t.SEVK_TIPI                   AS SEVK_TIPI,
       IFNULL(t.SEVK_ACIKLAMA, '')   AS SEVK_ACIKLAMA,
       CASE WHEN t.SIRA = @ILKSIRA THEN @SONSIPARIS
            ELSE IFNULL((SELECT strftime('%d.%m.%Y', s.tarih) || ' - ' || s.siparis_no
                         FROM tb_siparis s
                         WHERE s.cari_kodu = @CARIKOD AND s.SEVKFIRMA = t.SEVK_TIPI AND s.onaylanmis <> 'S'
                         ORDER BY s.tarih DESC, s.siparis_no DESC LIMIT 1), '') END AS SEVK_DETAY
FROM tb_sevktipi t
WHERE (@PLASIYER = 1 AND t.PLASIYER = 'E') OR (@PLASIYER = 0 AND t.MUSTERI = 'E')
ORDER BY t.SIRA;
