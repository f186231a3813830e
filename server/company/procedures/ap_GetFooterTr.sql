-- One page of ten of the footer pictures shown now: started, and ending
-- today or later (the whole day of the end counts). @IPOS is the number of
-- entries skipped; the newest entry (highest INCKEYNO) comes first.
-- PARAM @IPOS int
SELECT INCKEYNO, RESIM, IFNULL(ARAMATEXT, '') AS ARAMATEXT, IFNULL(MARKA, '') AS MARKA,
       IFNULL(LINK, '') AS LINK, IFNULL(ISLINK, '') AS ISLINK
FROM TB_FOOTER
WHERE BASLAMA_ZAMANI <= GETDATE()
  AND BITIS_ZAMANI >= date(GETDATE())
ORDER BY INCKEYNO DESC
LIMIT 10 OFFSET @IPOS;
