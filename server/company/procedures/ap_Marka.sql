-- Supplier brands for the search panel's brand list, by name.
SELECT MARKA, KISA_KOD, ULKE
FROM tb_marka
WHERE AKTIF = 'E'
ORDER BY MARKA;
