-- The customer's debits of the last twelve months (this one included), one
-- row per month that has any, newest first: SURE is the month as a period
-- ("01.11.2026 - 30.11.2026"), BORCT the sum of the month's debits.
-- PARAM @CARIKOD text
DECLARE @BAS text = date(SUBSTR(GETDATE(), 1, 7) || '-01', '-11 months');
SELECT strftime('%d.%m.%Y', a.AY) || ' - ' || strftime('%d.%m.%Y', date(a.AY, '+1 month', '-1 day')) AS SURE,
       a.BORCT AS BORCT
FROM (SELECT SUBSTR(TARIH, 1, 7) || '-01' AS AY, ROUND(SUM(BORC), 2) AS BORCT
      FROM TBLCAHAR
      WHERE CARI_KOD = @CARIKOD AND BORC <> 0 AND TARIH >= @BAS
      GROUP BY SUBSTR(TARIH, 1, 7)) a
ORDER BY a.AY DESC;
