-- The order desk's payment notice: the oldest successful card payment not
-- yet announced, marked as announced. No row when every payment was shown.
-- Columns by position: the account (code and name), what happened, the
-- amount charged.
DECLARE @ID int;
SELECT @ID = MIN(ID) FROM tb_snlps_KrediKartiOdeme WHERE BASARILI = 1 AND BILDIRILDI = 0;
UPDATE tb_snlps_KrediKartiOdeme SET BILDIRILDI = 1 WHERE ID = @ID;
SELECT k.CARI_KOD || ' ' || IFNULL(c.CARI_ISIM, '') AS CARI, 'kredi kartı ile ödeme yaptı.' AS ACIKLAMA,
       k.KOMISYONLUTUTAR AS TUTAR
FROM tb_snlps_KrediKartiOdeme k
LEFT JOIN tb_carisabit c ON c.cari_kod = k.CARI_KOD
WHERE k.ID = @ID;
