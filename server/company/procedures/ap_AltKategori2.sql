-- Second-level sub-groups (vehicle classes): code and name.
SELECT GRUP_KODU, GRUP_ADI
FROM tb_stokgrup
WHERE SEVIYE = 3
ORDER BY SIRA, GRUP_ADI;
