-- PARAM @A int = 2
-- PARAM @B text out
-- PARAM @C bool
DECLARE @X int = @A * 2, @Y text = 'ğ';
SET @B = @Y || @X;
IF (@X > 3) SELECT @B = b FROM t WHERE a = 1;
INSERT INTO temp.r EXEC ap_Kucuk @A = @X, @B = @B OUTPUT;
EXEC ap_Kucuk @A = 1;
IF (@C = 1) RAISERROR('durdu %s', 16, 1);
RETURN;
SELECT 1;
