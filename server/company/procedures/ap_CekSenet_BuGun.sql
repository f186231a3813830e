-- The pending cheques and promissory notes of one customer that fall due
-- today, with the columns of ap_CekSenet.
-- PARAM @CARIKOD text
DECLARE @BUGUN text = GETDATE();
SELECT CASE c.EVRAK_TIPI WHEN 'C' THEN 'Çek' ELSE 'Senet' END AS EVRAK_TIPI, c.EVRAKNO, c.VADETARIH,
       c.ASIL_BORCLU, c.TUTAR,
       CASE c.EVRAK_TIPI WHEN 'C' THEN IFNULL(c.BANKA, '') ELSE IFNULL(c.DUZENLEME_YERI, '') END AS EVRAK_BILGI,
       c.CIRO_TARIH, c.CIRO_ISIM, c.SERINO
FROM TBLCEKSENET c
WHERE c.CARI_KOD = @CARIKOD AND c.DURUM IN ('P', 'E') AND date(c.VADETARIH) = date(@BUGUN)
ORDER BY c.INC_KEY_NUMARASI;
