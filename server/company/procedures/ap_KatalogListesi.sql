-- The external catalogues for the "Kataloglar" page: name and web address,
-- in the distributor's order (SIRA), then by name.
SELECT k.katalogisim  AS katalogisim,
       k.katalogadres AS katalogadres
FROM tb_katalog k
ORDER BY k.SIRA, k.katalogisim;
