-- The factory stock note of a product: the supplier's delivery text; a
-- salesman also sees the quantity at the factory. No row when the factory
-- has none.
-- PARAM @STOKKODU text
-- PARAM @PLASIYERMI bool
SELECT CASE WHEN IFNULL(@PLASIYERMI, 0) <> 0
            THEN 'Fabrika stoğu: ' || CAST(CAST(MIKTAR AS INTEGER) AS TEXT) || ' adet. ' || IFNULL(ACIKLAMA, '')
            ELSE IFNULL(ACIKLAMA, 'Fabrikada mevcut.') END AS ACIKLAMA
FROM tb_tedarikcistok
WHERE stok_kodu = @STOKKODU AND MIKTAR > 0;
