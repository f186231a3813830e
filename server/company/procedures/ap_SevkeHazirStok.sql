-- Order lines ready to ship: the open lines of customer orders in the ERP
-- (open as ap_MSiparisBak has it) whose product has stock in the first
-- warehouse (vw_liste.stok_bakiye above 0). Each row names the customer
-- with its region (kod1) and salesman, the product with its groups, its
-- stock state (DURUMU) and balance (BAKIYE), the ordered, delivered and
-- remaining quantities and the remaining value at the line's net price
-- (kalantutar). By region, customer, then oldest order first.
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
       v.stok_durum                    AS DURUMU,
       v.stok_bakiye                   AS BAKIYE,
       t.GCMIK                         AS miktar,
       t.FIRMA_DOVTUT                  AS TESLIMMIK,
       t.GCMIK - t.FIRMA_DOVTUT        AS KALANMIK,
       ROUND((t.GCMIK - t.FIRMA_DOVTUT) * t.STHAR_NF, 2) AS kalantutar
FROM (SELECT x.*, CASE WHEN x.L_YEDEK9 = -1 THEN x.STHAR_GCMIK2 ELSE x.STHAR_GCMIK END AS GCMIK
      FROM TBLSIPATRA x) t
JOIN TBLSIPAMAS m ON m.FATIRS_NO = t.FISNO AND m.FTIRSIP = t.STHAR_FTIRSIP
JOIN tb_carisabit c ON c.cari_kod = m.CARI_KODU
JOIN vw_liste v ON v.stok_kodu = t.STOK_KODU
WHERE t.STHAR_FTIRSIP = '6' AND t.STHAR_GCKOD = 'C' AND t.STHAR_HTUR = 'H'
  AND IFNULL(t.C_YEDEK6, '') <> 'P'
  AND t.GCMIK > t.FIRMA_DOVTUT
  AND v.stok_bakiye > 0
ORDER BY c.KOD1, c.CARI_ISIM, t.STHAR_TARIH, t.FISNO, t.STRA_SIPKONT;
