-- Whether an order must be paid by card before it is placed, and how much.
-- Customers flagged ODEME_YONLENDIR = 'E' pay their own orders first; a
-- salesman's order for them goes on account and is not redirected. The
-- amount is the order total (@TUTAR); the freight flag does not change it.
-- Always one row: ODEMEYONLENDIR (bit), TUTAR (0 when not redirected).
-- PARAM @CARIKOD text
-- PARAM @TUTAR float
-- PARAM @NAKLIYE bool
-- PARAM @PLASIYERMI bool
DECLARE @YONLENDIR int = 0;
SELECT @YONLENDIR = 1 FROM tb_carisabit
    WHERE cari_kod = @CARIKOD AND ODEME_YONLENDIR = 'E' AND IFNULL(@PLASIYERMI, 0) = 0
      AND IFNULL(@TUTAR, 0) > 0;
SELECT CAST(@YONLENDIR AS BIT) AS ODEMEYONLENDIR,
       CASE WHEN @YONLENDIR = 1 THEN ROUND(IFNULL(@TUTAR, 0), 2) ELSE 0.0 END AS TUTAR;
