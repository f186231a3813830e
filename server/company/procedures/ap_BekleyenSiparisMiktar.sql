-- How many of a product the customer @CARIKODU still has on order: the
-- lines of the customer's orders that wait in this database (onaylanmis 'H'
-- waiting, 'X' transfer failed and to be sent again), plus the open balance
-- of the customer's order lines in the ERP (TBLSIPATRA, customer orders still
-- open and not withheld). Orders already in the ERP ('E') count only there,
-- deleted orders ('S') not at all. Always one row.
-- PARAM @STOKKODU text
-- PARAM @CARIKODU text
SELECT IFNULL((
           SELECT SUM(d.miktar)
           FROM tb_siparisdetay d
           JOIN tb_siparis s ON s.siparis_no = d.siparis_no
           WHERE d.stok_kodu = @STOKKODU AND s.cari_kodu = @CARIKODU AND s.onaylanmis IN ('H', 'X')), 0)
     + IFNULL((
           SELECT SUM(CASE WHEN t.L_YEDEK9 = -1 THEN t.STHAR_GCMIK2 - t.FIRMA_DOVTUT
                           ELSE t.STHAR_GCMIK - t.FIRMA_DOVTUT END)
           FROM TBLSIPATRA t
           JOIN TBLSIPAMAS m ON m.FATIRS_NO = t.FISNO AND m.FTIRSIP = t.STHAR_FTIRSIP
           WHERE t.STOK_KODU = @STOKKODU AND m.CARI_KODU = @CARIKODU
             AND t.STHAR_GCKOD = 'C' AND t.STHAR_HTUR = 'H' AND IFNULL(t.C_YEDEK6, '') <> 'P'
             AND CASE WHEN t.L_YEDEK9 = -1 THEN t.STHAR_GCMIK2 > t.FIRMA_DOVTUT
                      ELSE t.STHAR_GCMIK > t.FIRMA_DOVTUT END), 0) AS MIKTAR;
