-- Views the installation provides in the ERP database; statements on the
-- ERP connection read products through them.

-- Balance per product and warehouse, one column per warehouse (1..4).
CREATE VIEW BRENKO_VW_STOKBAKIYE AS
SELECT STOK_KODU,
       SUM(CASE WHEN DEPO_KODU = 1 THEN TOP_GIRIS_MIK - TOP_CIKIS_MIK ELSE 0 END) AS DEPO1,
       SUM(CASE WHEN DEPO_KODU = 2 THEN TOP_GIRIS_MIK - TOP_CIKIS_MIK ELSE 0 END) AS DEPO2,
       SUM(CASE WHEN DEPO_KODU = 3 THEN TOP_GIRIS_MIK - TOP_CIKIS_MIK ELSE 0 END) AS DEPO3,
       SUM(CASE WHEN DEPO_KODU = 4 THEN TOP_GIRIS_MIK - TOP_CIKIS_MIK ELSE 0 END) AS DEPO4,
       SUM(TOP_GIRIS_MIK - TOP_CIKIS_MIK)                                         AS TOPLAM
FROM TBLSTOKPH
GROUP BY STOK_KODU;

-- Product with its shelf code and the balance of the main warehouse (1).
CREATE VIEW BRENKO_VW_STOKSABIT AS
SELECT s.STOK_KODU                                         AS STOK_KODU,
       s.STOK_ADI                                          AS STOK_ADI,
       s.GRUP_KODU                                         AS MARKA,
       s.URETICI_KODU                                      AS URETICI_KODU,
       s.KOD_1                                             AS KOD_1,
       s.KOD_2                                             AS KOD_2,
       s.OLCU_BR1                                          AS OLCU_BR1,
       s.SATIS_FIAT1                                       AS SATIS_FIAT1,
       s.KDV_ORANI                                         AS KDV_ORANI,
       e.KULL1S                                            AS RAF_KODU,
       IFNULL(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK, 0)        AS STOK_BAKIYE
FROM TBLSTSABIT s
LEFT JOIN TBLSTSABITEK e ON e.STOK_KODU = s.STOK_KODU
LEFT JOIN TBLSTOKPH p    ON p.STOK_KODU = s.STOK_KODU AND p.DEPO_KODU = 1;
