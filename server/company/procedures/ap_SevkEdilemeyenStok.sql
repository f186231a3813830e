-- Order lines that cannot ship: the open lines of customer orders in the ERP
-- (open as ap_MSiparisBak has it) whose product has no stock in the first
-- warehouse (vw_liste.stok_bakiye 0 or less). Beside the columns of
-- ap_SevkeHazirStok without the stock state and balance, stok_satsipmik is
-- what is still to come of the product on open supplier orders (FTIRSIP
-- '7'). By region, customer, then oldest order first.
SELECT c.KOD1                          AS kod1,
       c.PLASIYER_KODU                 AS PLASIYER_KODU,
       m.CARI_KODU                     AS cari_kod,
       c.CARI_ISIM                     AS cari_isim,
       t.FISNO                         AS fisno,
       t.STHAR_TARIH                   AS tarih,
       t.STOK_KODU                     AS stok_kodu,
       v.stok_adi                      AS stok_adi,
       v.uretici_kodu                  AS uretici_kodu,
       v.MARKA                         AS marka,
       v.grup_kodu                     AS grup_kodu,
       v.kod_1                         AS kod_1,
       v.kod_2                         AS kod_2,
       v.kod_3                         AS kod_3,
       t.GCMIK                         AS miktar,
       t.FIRMA_DOVTUT                  AS TESLIMMIK,
       t.GCMIK - t.FIRMA_DOVTUT        AS KALANMIK,
       IFNULL((SELECT SUM(a.STHAR_GCMIK - a.FIRMA_DOVTUT) FROM TBLSIPATRA a
               WHERE a.STOK_KODU = t.STOK_KODU AND a.STHAR_FTIRSIP = '7' AND a.STHAR_HTUR = 'H'
                 AND a.STHAR_GCMIK > a.FIRMA_DOVTUT), 0) AS stok_satsipmik,
       ROUND((t.GCMIK - t.FIRMA_DOVTUT) * t.STHAR_NF, 2) AS kalantutar
FROM (SELECT x.*, CASE WHEN x.L_YEDEK9 = -1 THEN x.STHAR_GCMIK2 ELSE x.STHAR_GCMIK END AS GCMIK
      FROM TBLSIPATRA x) t
JOIN TBLSIPAMAS m ON m.FATIRS_NO = t.FISNO AND m.FTIRSIP = t.STHAR_FTIRSIP
JOIN tb_carisabit c ON c.cari_kod = m.CARI_KODU
JOIN vw_liste v ON v.stok_kodu = t.STOK_KODU
WHERE t.STHAR_FTIRSIP = '6' AND t.STHAR_GCKOD = 'C' AND t.STHAR_HTUR = 'H'
  AND IFNULL(t.C_YEDEK6, '') <> 'P'
  AND t.GCMIK > t.FIRMA_DOVTUT
  AND v.stok_bakiye <= 0
ORDER BY c.KOD1, c.CARI_ISIM, t.STHAR_TARIH, t.FISNO, t.STRA_SIPKONT;
