-- What a salesman's customers searched for between two days, both whole
-- days (either end NULL: open), newest first: the search log TB_ARAMA of the
-- logins whose KULLID is a customer of the salesman (the customer's own
-- tb_carisabit.PLASIYER_KODU; NULL: every customer). KISIT1 is the search as
-- the log wrote it, SONUC the number of rows it found.
-- PARAM @PLAKODU text
-- PARAM @BASTARIH date
-- PARAM @BITTARIH date
SELECT a.KULLID      AS KULLID,
       c.CARI_ISIM   AS cari_isim,
       a.TARIH       AS ZAMANI,
       a.KISIT1      AS KISIT1,
       a.SONUC       AS SONUC
FROM TB_ARAMA a
JOIN tb_carisabit c ON c.cari_kod = a.KULLID
WHERE (@PLAKODU IS NULL OR c.PLASIYER_KODU = @PLAKODU)
  AND (@BASTARIH IS NULL OR substr(a.TARIH, 1, 10) >= substr(@BASTARIH, 1, 10))
  AND (@BITTARIH IS NULL OR substr(a.TARIH, 1, 10) <= substr(@BITTARIH, 1, 10))
ORDER BY a.TARIH DESC, a.INCKEYNO DESC;
