-- The visits of a salesman's customers between two days, both whole days
-- (either end NULL: open), one row per customer and day with the amount
-- collected that day (TAHSILAT, 0 without collections). A day with
-- collections but no visit row is listed too, so no collection is missing
-- from the list. @PLSKODU NULL lists every salesman's customers; the
-- salesman is the customer's own (tb_carisabit.PLASIYER_KODU). TARIH is the
-- day as a pure date. Newest day first, then by customer code.
-- PARAM @PLSKODU text
-- PARAM @BAS date
-- PARAM @BIT date
WITH gun AS (
    SELECT cari_kod AS CARI_KOD, substr(tarih, 1, 10) AS GUN FROM TB_ZIYARET
    UNION
    SELECT TL_CARIKOD, substr(TL_TARIH, 1, 10) FROM TB_TAHSILATLISTESI),
tahsilat AS (
    SELECT TL_CARIKOD AS CARI_KOD, substr(TL_TARIH, 1, 10) AS GUN, ROUND(SUM(TL_MIKTAR), 2) AS TUTAR
    FROM TB_TAHSILATLISTESI
    GROUP BY TL_CARIKOD, substr(TL_TARIH, 1, 10))
SELECT c.PLASIYER_KODU              AS PLASIYER_KODU,
       g.GUN || ' 00:00:00.000'     AS TARIH,
       g.CARI_KOD                   AS CARI_KOD,
       c.CARI_ISIM                  AS CARI_ISIM,
       c.IL                         AS IL,
       c.ILCE                       AS ILCE,
       IFNULL(t.TUTAR, 0)           AS TAHSILAT
FROM gun g
LEFT JOIN tb_carisabit c ON c.cari_kod = g.CARI_KOD
LEFT JOIN tahsilat t ON t.CARI_KOD = g.CARI_KOD AND t.GUN = g.GUN
WHERE (@PLSKODU IS NULL OR c.PLASIYER_KODU = @PLSKODU)
  AND (@BAS IS NULL OR g.GUN >= substr(@BAS, 1, 10))
  AND (@BIT IS NULL OR g.GUN <= substr(@BIT, 1, 10))
ORDER BY g.GUN DESC, g.CARI_KOD;
