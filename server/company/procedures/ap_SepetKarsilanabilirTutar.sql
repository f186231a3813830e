-- What stock can cover of the ticked lines of a basket scope: each ticked
-- line counts with the part of its quantity the first warehouse's balance
-- covers (none when the balance is 0 or below), at the line's net price.
-- One row: TOPLAMTUTAR (net) and KDVTUTAR (its VAT); 0 and 0 when nothing is
-- covered or nothing is ticked. Prices and scope as in ap_Sepet.
-- PARAM @CARIKOD text
-- PARAM @PLASIYERMI text
-- PARAM @PLASIYERKODU text
-- PARAM @TERMINALNO int
-- PARAM @TUMU bool
EXEC ap_SepetSatirlari @CARIKOD = @CARIKOD, @PLASIYERMI = @PLASIYERMI, @PLASIYERKODU = @PLASIYERKODU,
     @TERMINALNO = @TERMINALNO, @TUMU = @TUMU;
SELECT ROUND(IFNULL(SUM(k.TUTAR), 0), 2) AS TOPLAMTUTAR,
       ROUND(IFNULL(SUM(ROUND(k.TUTAR * k.KDV_ORANI / 100.0, 2)), 0), 2) AS KDVTUTAR
FROM (SELECT ROUND(MIN(miktar, MAX(STOK_BAKIYE, 0)) * NETMALIYET, 2) AS TUTAR, KDV_ORANI
      FROM temp.sepet_satir
      WHERE sp_onay = 1) k;
