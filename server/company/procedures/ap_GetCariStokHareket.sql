-- The stock movements of one product with one customer account in one year,
-- oldest first: what the customer bought (goods out) and sent back (goods
-- in). @YIL is the year's data source as TB_STOKTABLO names it (SIRKET); a
-- source the table does not list gives no rows, and so does an empty
-- customer code. @PLASIYERKODU names the asking salesman and narrows
-- nothing. The columns are those of ap_GetStokHareket; BAKIYE and YBAKIYE
-- here follow the customer's lines only.
-- PARAM @STOKKODU text
-- PARAM @CARIKOD text
-- PARAM @YIL text
-- PARAM @PLASIYERKODU text = NULL
-- An empty code stands for no account at all.
DECLARE @HESAP text = CASE WHEN trim(IFNULL(@CARIKOD, '')) = '' THEN char(1) ELSE @CARIKOD END;
EXEC ap_GetStokHareket @STOKKODU = @STOKKODU, @SUBEKODU = 0, @YIL = @YIL, @PLASIYERKODU = @PLASIYERKODU,
     @CARIKOD = @HESAP;
