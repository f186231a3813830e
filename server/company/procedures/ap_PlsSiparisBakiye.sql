-- Open order balances of a salesman's customers: the open lines of customer
-- orders in the ERP as ap_MSiparisBak lists them, for every customer whose
-- salesman (tb_carisabit.PLASIYER_KODU) is @PLASIYERKODU, or for every
-- customer when it is NULL or empty; @SUBEKODU, when given, keeps the orders
-- of that branch only. By salesman, customer, then oldest order first.
-- PARAM @PLASIYERKODU text
-- PARAM @SUBEKODU int
SELECT c.PLASIYER_KODU                 AS PLASIYER_KODU,
       m.CARI_KODU                     AS cari_kod,
       c.CARI_ISIM                     AS cari_isim,
       c.IL                            AS il,
       c.ILCE                          AS ilce,
       t.FISNO                         AS fisno,
       t.STHAR_TARIH                   AS tarih,
       t.STOK_KODU                     AS stok_kodu,
       IFNULL(s.Stok_adi, '')          AS stok_adi,
       t.GCMIK                         AS STHAR_GCMIK,
       t.FIRMA_DOVTUT                  AS TESLIMMIK,
       t.GCMIK - t.FIRMA_DOVTUT        AS KALANMIK,
       ROUND((t.GCMIK - t.FIRMA_DOVTUT) * t.STHAR_NF, 2) AS KALANTUTAR
FROM (SELECT x.*, CASE WHEN x.L_YEDEK9 = -1 THEN x.STHAR_GCMIK2 ELSE x.STHAR_GCMIK END AS GCMIK
      FROM TBLSIPATRA x) t
JOIN TBLSIPAMAS m ON m.FATIRS_NO = t.FISNO AND m.FTIRSIP = t.STHAR_FTIRSIP
JOIN tb_carisabit c ON c.cari_kod = m.CARI_KODU
LEFT JOIN tb_stoksabit s ON s.stok_kodu = t.STOK_KODU
WHERE t.STHAR_FTIRSIP = '6' AND t.STHAR_GCKOD = 'C' AND t.STHAR_HTUR = 'H'
  AND IFNULL(t.C_YEDEK6, '') <> 'P'
  AND t.GCMIK > t.FIRMA_DOVTUT
  AND (IFNULL(@PLASIYERKODU, '') = '' OR c.PLASIYER_KODU = @PLASIYERKODU)
  AND (@SUBEKODU IS NULL OR m.SUBE_KODU = @SUBEKODU)
ORDER BY c.PLASIYER_KODU, c.CARI_ISIM, t.STHAR_TARIH, t.FISNO, t.STRA_SIPKONT;
