-- The open order balances of one customer (@CARKODS): the lines of its
-- customer orders in the ERP (TBLSIPATRA, FTIRSIP '6') that are still open
-- (STHAR_HTUR 'H', not withheld by C_YEDEK6 'P') and have something left to
-- deliver, dated from the day of @ILKTARIH to the day of @SONTARIH. With
-- second-unit quantities (L_YEDEK9 -1) the ordered quantity is STHAR_GCMIK2.
-- Delivered quantities are FIRMA_DOVTUT; KALANMIK is what is left and
-- NETTUTAR its value at the line's net price (STHAR_NF), rounded to kuruş.
-- Each row carries the product's name, OEM number, brand, equivalents mark
-- (muadil: 1 an equivalent is in stock, 2 equivalents exist but none is in
-- stock, 0 none; muadil_kod the group), the stock state and balance of the
-- first warehouse. Oldest order first, lines in document order.
-- PARAM @CARKODS text
-- PARAM @ILKTARIH date
-- PARAM @SONTARIH date
SELECT t.FISNO                                         AS FISNO,
       t.STHAR_TARIH                                   AS sthar_tarih,
       t.STOK_KODU                                     AS stok_kodu,
       IFNULL(v.stok_adi, '')                          AS stok_Adi,
       v.uretici_kodu                                  AS uretici_kodu,
       v.MARKA                                         AS marka,
       CASE WHEN IFNULL(v.muadil_kod, 0) = 0 THEN 0
            WHEN EXISTS (SELECT 1 FROM tb_stoksabit e JOIN tb_stokdepo ed ON ed.stok_kodu = e.stok_kodu
                         WHERE e.MUADILID = v.muadil_kod AND e.stok_kodu <> v.stok_kodu
                           AND e.AKTIF = 'E' AND ed.BAKIYE > 0) THEN 1
            WHEN EXISTS (SELECT 1 FROM tb_stoksabit e
                         WHERE e.MUADILID = v.muadil_kod AND e.stok_kodu <> v.stok_kodu AND e.AKTIF = 'E') THEN 2
            ELSE 0 END                                 AS muadil,
       IFNULL(v.muadil_kod, 0)                         AS muadil_kod,
       v.stok_durum                                    AS STOK_DURUM,
       IFNULL(v.stok_bakiye, 0)                        AS STOK_BAKIYE,
       t.GCMIK                                         AS STHAR_GCMIK,
       t.FIRMA_DOVTUT                                  AS TESLIMMIK,
       t.GCMIK - t.FIRMA_DOVTUT                        AS KALANMIK,
       t.STHAR_NF                                      AS STHAR_NF,
       ROUND((t.GCMIK - t.FIRMA_DOVTUT) * t.STHAR_NF, 2) AS NETTUTAR,
       t.INCKEYNO                                      AS INCKEYNO
FROM (SELECT s.*, CASE WHEN s.L_YEDEK9 = -1 THEN s.STHAR_GCMIK2 ELSE s.STHAR_GCMIK END AS GCMIK
      FROM TBLSIPATRA s) t
JOIN TBLSIPAMAS m ON m.FATIRS_NO = t.FISNO AND m.FTIRSIP = t.STHAR_FTIRSIP
LEFT JOIN vw_liste v ON v.stok_kodu = t.STOK_KODU
WHERE m.CARI_KODU = @CARKODS
  AND t.STHAR_FTIRSIP = '6' AND t.STHAR_GCKOD = 'C' AND t.STHAR_HTUR = 'H'
  AND IFNULL(t.C_YEDEK6, '') <> 'P'
  AND t.GCMIK > t.FIRMA_DOVTUT
  AND t.STHAR_TARIH >= substr(@ILKTARIH, 1, 10)
  AND t.STHAR_TARIH < date(substr(@SONTARIH, 1, 10), '+1 day')
ORDER BY t.STHAR_TARIH, t.FISNO, t.STRA_SIPKONT;
