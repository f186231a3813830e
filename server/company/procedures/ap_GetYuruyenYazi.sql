-- The ticker texts of one reader, in the distributor's order. A customer
-- asks with an empty salesman code and sees the texts for everyone or for
-- customers, unless a text names another customer; a salesman asks with an
-- empty customer code and sees the texts for everyone or for salesmen,
-- unless a text names another salesman. Only active texts whose period
-- covers today.
-- PARAM @PLAKODU text
-- PARAM @CARIKOD text
SELECT y.YAZI AS yazi, y.SURE AS sure
FROM tb_yuruyenyazi y
WHERE y.AKTIF = 1
  AND (y.BASLANGIC IS NULL OR date(y.BASLANGIC) <= date(GETDATE()))
  AND (y.BITIS IS NULL OR date(y.BITIS) >= date(GETDATE()))
  AND CASE WHEN IFNULL(@PLAKODU, '') <> ''
           THEN y.KIME IN ('H', 'P') AND IFNULL(y.CARI_KOD, '') = ''
                AND (IFNULL(y.PLASIYER_KODU, '') = '' OR y.PLASIYER_KODU = @PLAKODU)
           ELSE y.KIME IN ('H', 'M') AND IFNULL(y.PLASIYER_KODU, '') = ''
                AND (IFNULL(y.CARI_KOD, '') = '' OR y.CARI_KOD = @CARIKOD)
      END
ORDER BY y.SIRA, y.INCKEYNO;
