-- Records a return request before the web portal takes it over and answers
-- its number in @IADENO: the customer, the returns role of the user, who
-- asks (a dealer's terminal number or a salesman's code), the dealer's name
-- and whether a salesman asks.
-- PARAM @CARIKOD text
-- PARAM @ROLE text
-- PARAM @KULLID text
-- PARAM @KULLISIM text
-- PARAM @PLASIYERMI bool
-- PARAM @IADENO int out
INSERT INTO tb_iadeistek (CARI_KOD, ROLE, KULLID, KULLISIM, PLASIYERMI)
VALUES (@CARIKOD, @ROLE, @KULLID, @KULLISIM, CASE WHEN IFNULL(@PLASIYERMI, 0) <> 0 THEN 1 ELSE 0 END);
SET @IADENO = last_insert_rowid();
