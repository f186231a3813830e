-- Main product groups: code (the search sends it followed by '%') and name.
SELECT GRUP_KODU, GRUP_ADI
FROM tb_stokgrup
WHERE SEVIYE = 1
ORDER BY SIRA, GRUP_ADI;
