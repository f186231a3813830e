-- The overdue debt of one customer: what is left open of its debits
-- (ap_YaslandirmaSatirlari: the credits pay the oldest debits first) whose
-- due date lies more than @VADE days back. S1 is that amount, 2 decimals.
-- Without such debt there is no row.
-- PARAM @CARIKOD text
-- PARAM @VADE int
EXEC ap_YaslandirmaSatirlari @CARIKOD = @CARIKOD;
SELECT ROUND(SUM(TUTAR), 2) AS S1
FROM temp.yas_satir
WHERE GUN > @VADE
HAVING COUNT(*) > 0;
