-- The OEM (original part) numbers of one product as BILGI, in the order
-- they were recorded; none for an unknown code.
-- PARAM @STOKKODU text
SELECT o.OEM_KODU AS BILGI
FROM tb_stokoem o
WHERE o.stok_kodu = @STOKKODU
ORDER BY o.INCKEYNO;
