-- A customer's orders for the orders tab, newest first. @ONAY 'H': orders
-- not in the ERP yet (waiting or failed); 'E': transferred. Deleted orders
-- ('S') are on neither page.
-- PARAM @CARIKOD text
-- PARAM @ONAY text
SELECT s.siparis_no       AS siparis_no,
       s.tarih            AS tarih,
       s.genel_toplam     AS genel_toplam,
       s.siparis_not      AS siparis_not,
       s.onaylanmis       AS onaylanmis,
       s.entegre_no       AS entegre_no,
       s.onaylayan        AS onaylayan,
       s.aktaran          AS aktaran,
       s.onay_tarih       AS onay_tarih,
       s.siparis_yanit    AS siparis_yanit
FROM tb_siparis s
WHERE s.cari_kodu = @CARIKOD
  AND ((@ONAY = 'E' AND s.onaylanmis = 'E') OR (@ONAY <> 'E' AND s.onaylanmis IN ('H', 'X')))
ORDER BY s.siparis_no DESC;
