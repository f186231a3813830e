-- Deletes one basket line by its key.
-- PARAM @KEY int
DELETE FROM tb_sepet WHERE inckeyno = @KEY;
