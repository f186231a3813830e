-- Moves the ticked basket lines (sp_onay 1) of customer @EskiCariKod to
-- customer @YeniCariKod: the lines of the whole basket with @TumSepet on,
-- else only the lines the salesman @PLASIYERKODU wrote. A product the new
-- customer already has in the basket gets the moved quantity added to its
-- (first) line and the moved line goes, so a customer keeps one line per
-- product. Nothing moves to the same customer or to one that is unknown or
-- closed (tb_carisabit.AKTIF).
-- PARAM @EskiCariKod text
-- PARAM @YeniCariKod text
-- PARAM @PLASIYERKODU text
-- PARAM @TumSepet bool
CREATE TEMP TABLE IF NOT EXISTS sepet_aktarim (inckeyno INTEGER, stok_kodu TEXT COLLATE NOCASE, miktar REAL);
DELETE FROM temp.sepet_aktarim;
INSERT INTO temp.sepet_aktarim (inckeyno, stok_kodu, miktar)
SELECT sp.inckeyno, sp.stok_kodu, sp.miktar
FROM tb_sepet sp
WHERE sp.cari_kodu = @EskiCariKod
  AND sp.sp_onay = 1
  AND (IFNULL(@TumSepet, 0) <> 0
       OR (sp.plasiyermi = 'E' AND IFNULL(sp.plasiyer_kodu, '') = IFNULL(@PLASIYERKODU, '')))
  AND IFNULL(@YeniCariKod, '') <> ''
  AND @YeniCariKod <> @EskiCariKod
  AND EXISTS (SELECT 1 FROM tb_carisabit c WHERE c.cari_kod = @YeniCariKod AND c.AKTIF = 'E');
UPDATE tb_sepet
SET miktar = miktar + (SELECT SUM(a.miktar) FROM temp.sepet_aktarim a WHERE a.stok_kodu = tb_sepet.stok_kodu)
WHERE cari_kodu = @YeniCariKod
  AND inckeyno = (SELECT MIN(y.inckeyno) FROM tb_sepet y
                  WHERE y.cari_kodu = @YeniCariKod AND y.stok_kodu = tb_sepet.stok_kodu)
  AND stok_kodu IN (SELECT a.stok_kodu FROM temp.sepet_aktarim a);
DELETE FROM tb_sepet
WHERE inckeyno IN (SELECT a.inckeyno FROM temp.sepet_aktarim a
                   WHERE EXISTS (SELECT 1 FROM tb_sepet y
                                 WHERE y.cari_kodu = @YeniCariKod AND y.stok_kodu = a.stok_kodu));
UPDATE tb_sepet SET cari_kodu = @YeniCariKod
WHERE inckeyno IN (SELECT a.inckeyno FROM temp.sepet_aktarim a);
DELETE FROM temp.sepet_aktarim;
