-- The receipts of a customer: the successful card payments of the account,
-- oldest first, with the account's name for the printed receipt.
-- PARAM @KOD text
SELECT k.ISLEMTARIHI, k.BANKAADI, k.TAKSITSAYISI, k.KARTUZERINDEKIISIM, k.CepTelefonu, k.ONAYKODU, k.ISLEMNO,
       k.KOMISYONLUTUTAR, k.CARI_KOD, c.CARI_ISIM, k.KARTNO, k.TUTAR, k.IPADRES
FROM tb_snlps_KrediKartiOdeme k
LEFT JOIN tb_carisabit c ON c.cari_kod = k.CARI_KOD
WHERE k.CARI_KOD = @KOD AND k.BASARILI = 1
ORDER BY k.ISLEMTARIHI, k.ID;
