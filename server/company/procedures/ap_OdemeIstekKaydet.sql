-- Records a card payment request (a prepaid order or a direct payment from
-- the POS page) and answers its number in @ODEMENO. The request waits
-- (DURUM 'B') until the payment site reports the payment; a prepaid order is
-- created from the basket values stored here after payment.
-- PARAM @CARIKOD text
-- PARAM @PLASIYERMI text
-- PARAM @PLASIYERKODU text
-- PARAM @TERMINALNO int
-- PARAM @TUMU bool
-- PARAM @SIPARISNOT text
-- PARAM @SEVKTIPI text
-- PARAM @SEVKFIRMA text
-- PARAM @GONDERENID text
-- PARAM @NAKLIYE float
-- PARAM @SUBEKODU text
-- PARAM @DEPOKODU text
-- PARAM @TUTAR float
-- PARAM @ODEMENO int out
INSERT INTO tb_odemeistek (CARI_KOD, PLASIYERMI, PLASIYER_KODU, TERMINALNO, TUMU, SIPARISNOT, SEVKTIPI, SEVKFIRMA,
                           GONDERENID, NAKLIYE, SUBE_KODU, DEPO_KODU, TUTAR, DURUM)
VALUES (@CARIKOD, IFNULL(@PLASIYERMI, 'H'), @PLASIYERKODU, IFNULL(@TERMINALNO, 0),
        CASE WHEN IFNULL(@TUMU, 0) <> 0 THEN 1 ELSE 0 END, @SIPARISNOT, @SEVKTIPI, @SEVKFIRMA, @GONDERENID,
        CASE WHEN IFNULL(@NAKLIYE, 0) <> 0 THEN 1 ELSE 0 END, @SUBEKODU, @DEPOKODU, ROUND(IFNULL(@TUTAR, 0), 2), 'B');
SET @ODEMENO = last_insert_rowid();
