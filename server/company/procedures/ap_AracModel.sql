-- The models of a vehicle make, by name; the first column is what the
-- search's @ARACMODEL receives.
-- PARAM @MARKA text
SELECT mo.MODEL, mo.YIL_BAS, mo.YIL_SON, mo.ARACMODEL_ID
FROM tb_aracmodel mo
JOIN tb_aracmarka am ON am.ARACMARKA_ID = mo.ARACMARKA_ID
WHERE am.MARKA = @MARKA
ORDER BY mo.MODEL;
