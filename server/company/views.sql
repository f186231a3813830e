-- Views of the company database, embedded stand-in. Plain SQLite only (no
-- functions registered by the program), so the file also opens in the
-- sqlite3 shell. A view may read only tables of this database: SQLite does not
-- let a stored view reach into the attached ERP file.

------------------------------------------------------------------------------
-- Products
------------------------------------------------------------------------------

-- One row per product with its brand, groups, lira list price, stock and
-- stock state in the four warehouses (in tb_depo.SIRA order) and at the
-- factory. The stock state of a warehouse, best first:
--   3ARA  the product's stock is given by phone only
--   1VAR  balance above the critical level
--   2KRT  balance above 0 but not above the critical level
--   3MAL  nothing on the shelf, goods waiting at goods receipt
--   3YOL  nothing on the shelf, goods on the way
--   3TOP  nothing in the warehouse, the factory has it
--   4SU   brought in on order only
--   5YOK  not available
-- The search procedures build their rows on this view.
CREATE VIEW vw_liste AS
SELECT
    s.stok_kodu                                   AS stok_kodu,
    s.Stok_adi                                    AS stok_adi,
    s.ARAMA_KODU                                  AS ARAMA_KODU,
    s.URETICI_KODU                                AS uretici_kodu,
    s.MARKA                                       AS MARKA,
    s.GRUP_KODU                                   AS grup_kodu,
    g1.GRUP_ADI                                   AS GRUP_ADI,
    s.ALT_GRUP_KODU                               AS ALT_GRUP_KODU,
    g2.GRUP_ADI                                   AS ALT_GRUP_ADI,
    s.ALT_GRUP2_KODU                              AS ALT_GRUP2_KODU,
    s.KOD_1                                       AS kod_1,
    s.KOD_2                                       AS kod_2,
    s.KOD_3                                       AS kod_3,
    s.KOD_4                                       AS kod_4,
    s.KOD_5                                       AS kod_5,
    s.MUADILID                                    AS MUADIL_GRUP,
    s.MUADILID                                    AS muadil_kod,
    s.ONCEKI_KOD                                  AS ONCEKI_KOD,
    s.ARAC_MARKA                                  AS arac_marka,
    s.ACIKLAMA                                    AS ACIKLAMA,
    s.ACIKLAMA1                                   AS ACIKLAMA1,
    s.ACIKLAMA2                                   AS ACIKLAMA2,
    s.OLCU_BR1                                    AS olcu_br1,
    s.BR1_PAYDA                                   AS br1_payda,
    s.BR2_PAYDA                                   AS br2_payda,
    s.KDV_ORANI                                   AS kdv_orani,
    s.KULL1S                                      AS raf_kodu,
    s.DOVIZ_ID                                    AS DOVIZ_ID,
    CASE WHEN s.DOVIZ_ID = 0 THEN 'TL' ELSE dv.DOVIZ_KODU END AS DOVIZ_ACIKLAMA,
    CASE WHEN s.DOVIZ_ID = 0 THEN 0.0 ELSE s.SATIS_FIAT1 END   AS DOV_FIAT,
    ROUND(CASE WHEN s.DOVIZ_ID = 0 THEN s.SATIS_FIAT1
               ELSE s.SATIS_FIAT1 * IFNULL(dv.DOVIZ_DEGER, 0) END, 2) AS LISTE_FIAT,
    s.SATIS_FIAT1                                 AS SATIS_FIAT1,
    s.SATIS_FIAT2                                 AS SATIS_FIAT2,
    s.ONCEKI_FIAT                                 AS ONCEKI_FIAT,
    s.FIAT_DEGISIM_TARIHI                         AS FIAT_DEGISIM_TARIHI,
    s.alis_fiat1                                  AS alis_fiat1,
    s.ALIS_FIAT2                                  AS ALIS_FIAT2,
    s.ASGARI_STOK                                 AS asgari_stok,
    s.AZAMI_STOK                                  AS azami_stok,
    s.ISKONTO_KISIT                               AS KISIT,
    s.STOKPUAN                                    AS STOKPUAN,
    s.UYARI                                       AS UYARI,
    s.YENI                                        AS YENI,
    s.FIRSAT                                      AS FIRSAT,
    s.RENK                                        AS RENK1,
    CASE WHEN s.RESIM_SAYISI > 0 THEN 1 ELSE 0 END AS IMG,
    CASE WHEN IFNULL(s.STOK_NOTU, '') <> '' THEN 1 ELSE 0 END AS STOKNOT,
    CASE WHEN s.MUADILID <> 0 THEN 1 ELSE 0 END   AS MUADILVAR,
    IFNULL(d1.BAKIYE, 0)                          AS stok_bakiye,
    IFNULL(d2.BAKIYE, 0)                          AS stok_bakiye1,
    IFNULL(d3.BAKIYE, 0)                          AS stok_bakiye2,
    IFNULL(d4.BAKIYE, 0)                          AS stok_bakiye3,
    IFNULL(d1.BAKIYE, 0) + IFNULL(d2.BAKIYE, 0)
      + IFNULL(d3.BAKIYE, 0) + IFNULL(d4.BAKIYE, 0) AS TOPLAM_BAKIYE,
    IFNULL(d1.YOLDAKI, 0)                         AS YOLDAKI,
    IFNULL(d1.GIRIS_MIK, 0)                       AS GIRISMIK,
    IFNULL(d1.CIKIS_MIK, 0)                       AS CIKISMIK,
    IFNULL(t.MIKTAR, 0)                           AS FABRIKA_MIKTAR,
    CASE WHEN IFNULL(t.MIKTAR, 0) > 0 THEN '1' ELSE '0' END AS TSTOKDURUM,
    CASE WHEN s.ARAYINIZ = 'E' THEN '3ARA'
         WHEN IFNULL(d1.BAKIYE, 0) > s.ASGARI_STOK THEN '1VAR'
         WHEN IFNULL(d1.BAKIYE, 0) > 0 THEN '2KRT'
         WHEN IFNULL(d1.MALKABUL, 0) > 0 THEN '3MAL'
         WHEN IFNULL(d1.YOLDAKI, 0) > 0 THEN '3YOL'
         WHEN IFNULL(t.MIKTAR, 0) > 0 THEN '3TOP'
         WHEN s.SIPARISLE = 'E' THEN '4SU'
         ELSE '5YOK' END                          AS stok_durum,
    CASE WHEN s.ARAYINIZ = 'E' THEN '3ARA'
         WHEN IFNULL(d2.BAKIYE, 0) > s.ASGARI_STOK THEN '1VAR'
         WHEN IFNULL(d2.BAKIYE, 0) > 0 THEN '2KRT'
         WHEN IFNULL(d2.MALKABUL, 0) > 0 THEN '3MAL'
         WHEN IFNULL(d2.YOLDAKI, 0) > 0 THEN '3YOL'
         WHEN IFNULL(t.MIKTAR, 0) > 0 THEN '3TOP'
         WHEN s.SIPARISLE = 'E' THEN '4SU'
         ELSE '5YOK' END                          AS stok_durum1,
    CASE WHEN s.ARAYINIZ = 'E' THEN '3ARA'
         WHEN IFNULL(d3.BAKIYE, 0) > s.ASGARI_STOK THEN '1VAR'
         WHEN IFNULL(d3.BAKIYE, 0) > 0 THEN '2KRT'
         WHEN IFNULL(d3.MALKABUL, 0) > 0 THEN '3MAL'
         WHEN IFNULL(d3.YOLDAKI, 0) > 0 THEN '3YOL'
         WHEN IFNULL(t.MIKTAR, 0) > 0 THEN '3TOP'
         WHEN s.SIPARISLE = 'E' THEN '4SU'
         ELSE '5YOK' END                          AS stok_durum2,
    CASE WHEN s.ARAYINIZ = 'E' THEN '3ARA'
         WHEN IFNULL(d4.BAKIYE, 0) > s.ASGARI_STOK THEN '1VAR'
         WHEN IFNULL(d4.BAKIYE, 0) > 0 THEN '2KRT'
         WHEN IFNULL(d4.MALKABUL, 0) > 0 THEN '3MAL'
         WHEN IFNULL(d4.YOLDAKI, 0) > 0 THEN '3YOL'
         WHEN IFNULL(t.MIKTAR, 0) > 0 THEN '3TOP'
         WHEN s.SIPARISLE = 'E' THEN '4SU'
         ELSE '5YOK' END                          AS stok_durum3,
    s.AKTIF                                       AS AKTIF
FROM tb_stoksabit s
LEFT JOIN TB_DOVIZ dv     ON dv.DOVIZ_ID = s.DOVIZ_ID
LEFT JOIN tb_stokgrup g1  ON g1.GRUP_KODU = s.GRUP_KODU
LEFT JOIN tb_stokgrup g2  ON g2.GRUP_KODU = s.ALT_GRUP_KODU
LEFT JOIN tb_depo w1      ON w1.SIRA = 1
LEFT JOIN tb_stokdepo d1  ON d1.stok_kodu = s.stok_kodu AND d1.DEPO_KODU = w1.DEPO_KODU
LEFT JOIN tb_depo w2      ON w2.SIRA = 2
LEFT JOIN tb_stokdepo d2  ON d2.stok_kodu = s.stok_kodu AND d2.DEPO_KODU = w2.DEPO_KODU
LEFT JOIN tb_depo w3      ON w3.SIRA = 3
LEFT JOIN tb_stokdepo d3  ON d3.stok_kodu = s.stok_kodu AND d3.DEPO_KODU = w3.DEPO_KODU
LEFT JOIN tb_depo w4      ON w4.SIRA = 4
LEFT JOIN tb_stokdepo d4  ON d4.stok_kodu = s.stok_kodu AND d4.DEPO_KODU = w4.DEPO_KODU
LEFT JOIN tb_tedarikcistok t ON t.stok_kodu = s.stok_kodu;

-- Supplier brands for the brand look-up.
CREATE VIEW VW_MARKA AS
SELECT MARKA, KISA_KOD, ULKE, SIRA
FROM tb_marka
WHERE AKTIF = 'E';

-- For a stock code, the complementary groups it belongs to.
CREATE VIEW vw_tamamlayici_grupstok AS
SELECT d.stok_kodu       AS stok_kodu,
       d.tamamlayici_id  AS tamamlayici_id,
       u.aciklama        AS aciklama
FROM tb_tamamlayici_urundetay d
JOIN tb_tamamlayici_urun u ON u.tamamlayici_id = d.tamamlayici_id;

------------------------------------------------------------------------------
-- Customers
------------------------------------------------------------------------------

-- Customer as the client loads it (select * from VW_CARI where cari_kod=...).
CREATE VIEW VW_CARI AS
SELECT c.cari_kod        AS cari_kod,
       c.CARI_ISIM       AS cari_isim,
       c.ADRES1          AS adres1,
       c.ADRES2          AS adres2,
       c.IL              AS il,
       c.ILCE            AS ilce,
       c.TEL1            AS tel1,
       c.TEL2            AS tel2,
       c.EMAIL           AS EMAIL,
       c.CARI_DURUMU     AS cari_durumu,
       c.AYNICARI        AS AYNICARI,
       c.IS_KARGOLIMIT   AS IS_KARGOLIMIT,
       c.KOSUL_KODU      AS KOSUL_KODU,
       c.PLASIYER_KODU   AS PLASIYER_KODU,
       c.GRUBU           AS GRUBU,
       c.KOD1            AS KOD1,
       c.VADE_GUNU       AS VADE_GUNU
FROM tb_carisabit c
WHERE c.AKTIF = 'E';

-- Customer look-up with the account balance (debit minus credit) as the ERP
-- last reported it.
CREATE VIEW VW_CARIBAKIYE AS
SELECT c.cari_kod                                           AS cari_kod,
       c.CARI_ISIM                                          AS cari_isim,
       c.TEL1                                               AS tel1,
       c.IL                                                 AS il,
       c.ILCE                                               AS ilce,
       ROUND(IFNULL(b.BORC, 0) - IFNULL(b.ALACAK, 0), 2)    AS BAKIYE_R,
       IFNULL(b.BORC, 0) - IFNULL(b.ALACAK, 0)              AS BAKIYE,
       IFNULL(b.VADESI_GECMIS, 0)                           AS GECIKME,
       c.PLASIYER_KODU                                      AS PLASIYER_KODU,
       c.KOSUL_KODU                                         AS Kosul_Kodu,
       c.GRUBU                                              AS GRUBU,
       c.AYNICARI                                           AS AYNICARI,
       c.CARI_DURUMU                                        AS cari_durumu
FROM tb_carisabit c
LEFT JOIN tb_caribakiye b ON b.cari_kod = c.cari_kod
WHERE c.AKTIF = 'E';

------------------------------------------------------------------------------
-- Open baskets
------------------------------------------------------------------------------

-- Open baskets per customer and writer: PLASIYER_KODU is the salesman who
-- wrote the lines (empty for lines the customer wrote). TUTAR values the
-- lines at the special price or the lira list price, less the pocket
-- discount.
CREATE VIEW vw_pls_aciksepet AS
SELECT sp.cari_kodu                            AS cari_kodu,
       c.CARI_ISIM                             AS cari_isim,
       c.ILCE                                  AS ilce,
       c.IL                                    AS il,
       IFNULL(sp.plasiyer_kodu, '')            AS PLASIYER_KODU,
       COUNT(*)                                AS KALEMADET,
       ROUND(SUM(sp.miktar
                 * CASE WHEN sp.OZELFIYAT > 0 THEN sp.OZELFIYAT
                        WHEN s.DOVIZ_ID = 0 THEN s.SATIS_FIAT1
                        ELSE s.SATIS_FIAT1 * IFNULL(dv.DOVIZ_DEGER, 0) END
                 * (1 - sp.cep_isk / 100.0)), 2) AS TUTAR,
       -- The bare column takes the row of the one MAX() below (SQLite's
       -- rule), so KAYITTARIH is the latest line's time and keeps the
       -- DATETIME type that an aggregate would drop.
       sp.kayit_zamani                         AS KAYITTARIH,
       MAX(sp.kayit_zamani)                    AS SON_KAYIT
FROM tb_sepet sp
JOIN tb_carisabit c       ON c.cari_kod = sp.cari_kodu
LEFT JOIN tb_stoksabit s  ON s.stok_kodu = sp.stok_kodu
LEFT JOIN TB_DOVIZ dv     ON dv.DOVIZ_ID = s.DOVIZ_ID
GROUP BY sp.cari_kodu, IFNULL(sp.plasiyer_kodu, '');

-- Open baskets per customer; PLASIYER_KODU is the customer's salesman, so a
-- salesman's customer restriction applies to it.
CREATE VIEW vw_musteri_aciksepet AS
SELECT sp.cari_kodu                            AS cari_kodu,
       c.CARI_ISIM                             AS cari_isim,
       c.ILCE                                  AS ilce,
       c.IL                                    AS il,
       c.PLASIYER_KODU                         AS PLASIYER_KODU,
       c.GRUBU                                 AS GRUBU,
       sp.kayit_zamani                         AS KAYITTARIH,  -- latest line, as above
       MAX(sp.kayit_zamani)                    AS SON_KAYIT,
       COUNT(*)                                AS KALEMADET,
       ROUND(SUM(sp.miktar
                 * CASE WHEN sp.OZELFIYAT > 0 THEN sp.OZELFIYAT
                        WHEN s.DOVIZ_ID = 0 THEN s.SATIS_FIAT1
                        ELSE s.SATIS_FIAT1 * IFNULL(dv.DOVIZ_DEGER, 0) END
                 * (1 - sp.cep_isk / 100.0)), 2) AS TUTAR
FROM tb_sepet sp
JOIN tb_carisabit c       ON c.cari_kod = sp.cari_kodu
LEFT JOIN tb_stoksabit s  ON s.stok_kodu = sp.stok_kodu
LEFT JOIN TB_DOVIZ dv     ON dv.DOVIZ_ID = s.DOVIZ_ID
GROUP BY sp.cari_kodu;

------------------------------------------------------------------------------
-- Orders
------------------------------------------------------------------------------

-- Orders still waiting for the ERP (waiting or failed).
CREATE VIEW VW_SIPARIS_TESLIM AS
SELECT o.siparis_no     AS sipno,
       o.cari_kodu      AS cari_kod,
       c.CARI_ISIM      AS cari_isim,
       o.tarih          AS Tarih,
       o.genel_toplam   AS genel_toplam,
       o.onaylanmis     AS onaylanmis,
       o.plasiyer_kodu  AS PLASIYER_KODU
FROM tb_siparis o
JOIN tb_carisabit c ON c.cari_kod = o.cari_kodu
WHERE o.onaylanmis IN ('H', 'X');

-- Customers' orders that reached the ERP, by their ERP document number.
CREATE VIEW VW_MUSTERI_SIPARIS AS
SELECT o.entegre_no     AS FATIRS_NO,
       o.cari_kodu      AS CARI_KOD,
       c.CARI_ISIM      AS CARI_ISIM,
       o.tarih          AS TARIH,
       o.siparis_no     AS SIPARIS_NO,
       o.genel_toplam   AS GENEL_TOPLAM,
       c.PLASIYER_KODU  AS PLASIYER_KODU
FROM tb_siparis o
JOIN tb_carisabit c ON c.cari_kod = o.cari_kodu
WHERE o.onaylanmis = 'E' AND IFNULL(o.entegre_no, '') <> '';
