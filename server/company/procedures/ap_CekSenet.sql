-- The pending cheques and promissory notes of one customer: those still in
-- the portfolio or endorsed onward and not yet paid (TBLCEKSENET.DURUM 'P'
-- or 'E'), soonest due first. EVRAK_TIPI reads "Çek" or "Senet";
-- EVRAK_BILGI is a cheque's bank or the place a note was made out.
-- PARAM @CARIKOD text
SELECT CASE c.EVRAK_TIPI WHEN 'C' THEN 'Çek' ELSE 'Senet' END AS EVRAK_TIPI, c.EVRAKNO, c.VADETARIH,
       c.ASIL_BORCLU, c.TUTAR,
       CASE c.EVRAK_TIPI WHEN 'C' THEN IFNULL(c.BANKA, '') ELSE IFNULL(c.DUZENLEME_YERI, '') END AS EVRAK_BILGI,
       c.CIRO_TARIH, c.CIRO_ISIM, c.SERINO
FROM TBLCEKSENET c
WHERE c.CARI_KOD = @CARIKOD AND c.DURUM IN ('P', 'E')
ORDER BY c.VADETARIH, c.INC_KEY_NUMARASI;
