-- The stock note of a product (the note hint). No row without a note.
-- PARAM @STOKKODU text
SELECT STOK_NOTU
FROM tb_stoksabit
WHERE stok_kodu = @STOKKODU AND IFNULL(STOK_NOTU, '') <> '';
