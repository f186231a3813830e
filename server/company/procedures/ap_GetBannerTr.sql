-- One page of ten of the banners of a position that are shown now: started,
-- and ending today or later (the whole day of the end counts). @IPOS is the
-- number of entries skipped; entries come in INCKEYNO order.
-- PARAM @KONUM text
-- PARAM @IPOS int
SELECT INCKEYNO, RESIM, IFNULL(ARAMATEXT, '') AS ARAMATEXT, IFNULL(MARKA, '') AS MARKA,
       IFNULL(LINK, '') AS LINK, IFNULL(ISLINK, '') AS ISLINK
FROM TB_BANNER
WHERE KONUM = @KONUM
  AND BASLAMA_ZAMANI <= GETDATE()
  AND BITIS_ZAMANI >= date(GETDATE())
ORDER BY INCKEYNO
LIMIT 10 OFFSET @IPOS;
