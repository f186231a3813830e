-- Sub-groups of the main groups matching @KOD (the main group's code
-- followed by '%'): code and name.
-- PARAM @KOD text
SELECT GRUP_KODU, GRUP_ADI
FROM tb_stokgrup
WHERE SEVIYE = 2 AND UST_GRUP_KODU LIKE @KOD
ORDER BY UST_GRUP_KODU, SIRA, GRUP_ADI;
