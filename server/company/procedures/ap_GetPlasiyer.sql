-- The salesmen an order can be booked to in the ERP (the order detail's
-- salesman choice): every salesman login with a salesman code.
SELECT PLASIYER_KODU, PLASIYER_ADI
FROM tb_plasiyer
WHERE KULLANICITIPI = 1 AND IFNULL(PLASIYER_KODU, '') <> ''
ORDER BY PLASIYER_KODU;
