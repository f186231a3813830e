-- Empties a basket scope: every line of the customer with @TUMU on, else the
-- lines written from this login (plasiyermi, plasiyer_kodu, terminal_no),
-- ticked or not.
-- PARAM @CARIKOD text
-- PARAM @PLASIYERMI text
-- PARAM @PLASIYERKODU text
-- PARAM @TERMINALNO int
-- PARAM @TUMU bool
DELETE FROM tb_sepet
WHERE cari_kodu = @CARIKOD
  AND (IFNULL(@TUMU, 0) <> 0
       OR (plasiyermi = @PLASIYERMI AND IFNULL(plasiyer_kodu, '') = IFNULL(@PLASIYERKODU, '')
           AND terminal_no = @TERMINALNO));
