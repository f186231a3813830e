-- How many of a product lie in the baskets of customers other than
-- @CARIKODU (the "farklı sepetlerde n adet" hint). Always one row.
-- PARAM @STOKKODU text
-- PARAM @CARIKODU text
SELECT IFNULL(SUM(miktar), 0) AS MIKTAR
FROM tb_sepet
WHERE stok_kodu = @STOKKODU AND cari_kodu <> IFNULL(@CARIKODU, '');
