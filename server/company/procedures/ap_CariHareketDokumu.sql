-- The statement printout of one customer: the lines of ap_CariHareket (the
-- columns the report prints: TARIH, BELGE_NO, ACIKLAMA, VADE_TARIHI, BORC,
-- ALACAK, BAKIYE), their debit and credit sums, and the account's name,
-- address, province, district and telephone from the ERP account card
-- (cut to the sizes the client reserves). An unknown account gives no rows,
-- zero sums and empty texts.
-- PARAM @CARIKOD text
-- PARAM @TBORC float out
-- PARAM @TALACAK float out
-- PARAM @CARIISIM text out
-- PARAM @CARIADRES text out
-- PARAM @CARIL text out
-- PARAM @CARIILCE text out
-- PARAM @CARITEL text out
SELECT @CARIISIM = SUBSTR(IFNULL(CARI_ISIM, ''), 1, 100), @CARIADRES = SUBSTR(IFNULL(CARI_ADRES, ''), 1, 100),
       @CARIL = SUBSTR(IFNULL(CARI_IL, ''), 1, 30), @CARIILCE = SUBSTR(IFNULL(CARI_ILCE, ''), 1, 30),
       @CARITEL = SUBSTR(IFNULL(CARI_TEL, ''), 1, 30)
FROM TBLCASABIT WHERE CARI_KOD = @CARIKOD;
SELECT @TBORC = ROUND(IFNULL(SUM(BORC), 0), 2), @TALACAK = ROUND(IFNULL(SUM(ALACAK), 0), 2)
FROM TBLCAHAR WHERE CARI_KOD = @CARIKOD;
SELECT h.TARIH AS TARIH, h.BELGE_NO AS BELGE_NO, h.ACIKLAMA AS ACIKLAMA, h.VADE_TARIHI AS VADE_TARIHI,
       h.BORC AS BORC, h.ALACAK AS ALACAK,
       ROUND(SUM(h.BORC - h.ALACAK) OVER (ORDER BY h.TARIH, h.INC_KEY_NUMARASI
                                         ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW), 2) AS BAKIYE
FROM TBLCAHAR h
WHERE h.CARI_KOD = @CARIKOD
ORDER BY h.TARIH, h.INC_KEY_NUMARASI;
