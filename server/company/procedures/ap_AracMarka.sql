-- Vehicle makes for the search panel, by name.
SELECT MARKA, ARACMARKA_ID
FROM tb_aracmarka
ORDER BY MARKA;
