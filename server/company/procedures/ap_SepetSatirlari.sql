-- The priced lines of one basket scope, for the basket view (ap_Sepet), what
-- stock can cover (ap_SepetKarsilanabilirTutar) and the order
-- (ap_SiparisKaydetDepo): it fills the temporary table sepet_satir of the
-- connection, one row per tb_sepet row of the scope, and answers the totals
-- of the ticked rows (sp_onay = 1) in its outputs. It returns no rows itself.
--
-- Scope: the customer's rows; with @TUMU off only those written from this
-- login (same plasiyermi, plasiyer_kodu and terminal_no). A @KAYIT_ID that is
-- not empty keeps the rows that writer recorded.
--
-- Prices are the search's: the products are priced by ap_Liste for the
-- customer (list price, the seven rates, net cost, VAT), so a basket line
-- shows the net price the result list showed. On top of that the line's own
-- terms apply: a special price (OZELFIYAT above 0) replaces the net cost, and
-- the salesman's pocket discount (cep_isk, percent) comes off either.
--   NETMALIYET      unit net price, 2 decimals
--   KDVNETMALIYET   NETMALIYET with the product's VAT, 2 decimals
--   NETTOPLAM       miktar x NETMALIYET, 2 decimals
--   KDVLINETTOPLAM  NETTOPLAM + its VAT (NETTOPLAM x KDV_ORANI / 100, 2 decimals)
--   BRUTTOPLAM      miktar x list price, 2 decimals
--   GENELTOPLAM     BRUTTOPLAM after the general rates 1..3 only, 2 decimals
-- Totals over the ticked rows:
--   @BRUTTUTAR  sum of BRUTTOPLAM
--   @TOPLAMISK  @BRUTTUTAR - sum of NETTOPLAM: every discount together
--   @SATIRISK   sum of GENELTOPLAM - NETTOPLAM: what the line rates 4..7, a
--               net-price campaign, a special price and the pocket discount
--               take off beyond the general rates
--   @KDV        sum of KDVLINETTOPLAM - NETTOPLAM
-- No ticked row: all 0. A product the catalogue no longer has is shown with
-- its code and zero prices.
--
-- The products go to ap_Liste as its list of codes, which reads at most
-- 20000 characters and answers at most 1000 products: a scope with more
-- different products than that (some 800 with long codes) leaves the rest
-- unpriced.
-- PARAM @CARIKOD text
-- PARAM @PLASIYERMI text
-- PARAM @PLASIYERKODU text
-- PARAM @TERMINALNO int
-- PARAM @TUMU bool
-- PARAM @KAYIT_ID text = NULL
-- PARAM @BRUTTUTAR float out
-- PARAM @SATIRISK float out
-- PARAM @TOPLAMISK float out
-- PARAM @KDV float out
CREATE TEMP TABLE IF NOT EXISTS sepet_urun (
    stok_kodu TEXT COLLATE NOCASE, stok_adi TEXT, IMG INTEGER, uretici_kodu TEXT, Marka TEXT, muadil INTEGER,
    muadil_kod INTEGER, olcu_br1 TEXT, stok_durum TEXT, stok_durum1 TEXT, stok_durum2 TEXT, TSTOKDURUM TEXT,
    stok_bakiye REAL, stok_bakiye1 REAL, stok_bakiye2 REAL, stok_bakiye3 REAL, KAMPANYA INTEGER, LISTE_FIAT REAL,
    oran1 REAL, oran2 REAL, oran3 REAL, oran4 REAL, ORAN5 REAL, ORAN6 REAL, ORAN7 REAL, netmaliyet REAL,
    raf_kodu TEXT, RENK1 INTEGER, KDV_ORANI REAL);
CREATE TEMP TABLE IF NOT EXISTS sepet_satir (
    INCKEYNO INTEGER, sp_onay INTEGER, cari_kodu TEXT, stok_kodu TEXT, STOK_ADI TEXT, IMG TEXT, sp_not TEXT,
    sepet_kayit TEXT, uretici_kodu TEXT, kayit_zamani DATETIME, marka TEXT, muadil INTEGER, muadil_kod INTEGER,
    miktar REAL, stok_durum TEXT, stok_durum1 TEXT, stok_durum2 TEXT, stok_durum3 TEXT, TSTOKDURUM TEXT,
    STOK_BAKIYE REAL, STOK_BAKIYE1 REAL, STOK_BAKIYE2 REAL, STOK_BAKIYE3 REAL, olcu_br1 TEXT, Liste_fiat REAL,
    ORAN1 REAL, ORAN2 REAL, ORAN3 REAL, ORAN4 REAL, ORAN5 REAL, ORAN6 REAL, ORAN7 REAL, cep_isk REAL,
    OZELFIYAT REAL, NETMALIYET REAL, KDVNETMALIYET REAL, KDV_ORANI REAL, raf_kodu TEXT, KAMPANYA INTEGER,
    RENK1 INTEGER, plasiyermi TEXT, plasiyer_kodu TEXT, terminal_no INTEGER, kayit_id TEXT, NETTOPLAM REAL,
    KDVLINETTOPLAM REAL, BRUTTOPLAM REAL, GENELTOPLAM REAL);
DELETE FROM temp.sepet_urun;
DELETE FROM temp.sepet_satir;

-- The scope's products as ap_Liste's list of codes: " ('A','B',...)".
DECLARE @LISTE text;
SELECT @LISTE = ' (' || group_concat('''' || replace(k.stok_kodu, '''', '''''') || '''', ',') || ')'
FROM (SELECT DISTINCT b.stok_kodu FROM tb_sepet b
      WHERE b.cari_kodu = @CARIKOD
        AND (IFNULL(@TUMU, 0) <> 0
             OR (b.plasiyermi = @PLASIYERMI AND IFNULL(b.plasiyer_kodu, '') = IFNULL(@PLASIYERKODU, '')
                 AND b.terminal_no = @TERMINALNO))
        AND (IFNULL(@KAYIT_ID, '') = '' OR b.kayit_id = @KAYIT_ID)) k;
IF (IFNULL(@LISTE, '') <> '')
    INSERT INTO temp.sepet_urun
    EXEC ap_Liste @METIN = '', @MARKA = '', @CARIKOD = @CARIKOD, @ANAGRUP = '', @ALTGRUP1 = '', @ALTGRUP2 = '',
         @ARACMARKA = '', @ARACMODEL = '', @MUADIL = '', @TAMAMLAYICI = @LISTE, @STOKDURUM = '', @KMP = 0,
         @YENI = 0, @ISPLASIYER = 1;

INSERT INTO temp.sepet_satir
SELECT x.*,
       ROUND(x.NETTOPLAM + ROUND(x.NETTOPLAM * x.KDV_ORANI / 100.0, 2), 2) AS KDVLINETTOPLAM,
       ROUND(x.miktar * x.Liste_fiat, 2) AS BRUTTOPLAM,
       ROUND(x.miktar * x.Liste_fiat * (1 - x.ORAN1 / 100.0) * (1 - x.ORAN2 / 100.0) * (1 - x.ORAN3 / 100.0), 2)
           AS GENELTOPLAM
FROM (
    SELECT y.*, ROUND(y.miktar * y.NETMALIYET, 2) AS NETTOPLAM
    FROM (
        SELECT b.inckeyno AS INCKEYNO, b.sp_onay AS sp_onay, b.cari_kodu AS cari_kodu, b.stok_kodu AS stok_kodu,
               IFNULL(u.stok_adi, s.Stok_adi) AS STOK_ADI, CAST(IFNULL(u.IMG, 0) AS TEXT) AS IMG,
               b.sp_not AS sp_not, b.kayit_id AS sepet_kayit, u.uretici_kodu AS uretici_kodu,
               b.kayit_zamani AS kayit_zamani, u.Marka AS marka, IFNULL(u.muadil, 0) AS muadil,
               IFNULL(u.muadil_kod, 0) AS muadil_kod, b.miktar AS miktar,
               u.stok_durum AS stok_durum, u.stok_durum1 AS stok_durum1, u.stok_durum2 AS stok_durum2,
               NULL AS stok_durum3, IFNULL(u.TSTOKDURUM, '0') AS TSTOKDURUM,
               IFNULL(u.stok_bakiye, 0.0) AS STOK_BAKIYE, IFNULL(u.stok_bakiye1, 0.0) AS STOK_BAKIYE1,
               IFNULL(u.stok_bakiye2, 0.0) AS STOK_BAKIYE2, IFNULL(u.stok_bakiye3, 0.0) AS STOK_BAKIYE3,
               IFNULL(u.olcu_br1, s.OLCU_BR1) AS olcu_br1, IFNULL(u.LISTE_FIAT, 0.0) AS Liste_fiat,
               IFNULL(u.oran1, 0.0) AS ORAN1, IFNULL(u.oran2, 0.0) AS ORAN2, IFNULL(u.oran3, 0.0) AS ORAN3,
               IFNULL(u.oran4, 0.0) AS ORAN4, IFNULL(u.ORAN5, 0.0) AS ORAN5, IFNULL(u.ORAN6, 0.0) AS ORAN6,
               IFNULL(u.ORAN7, 0.0) AS ORAN7, b.cep_isk AS cep_isk, b.OZELFIYAT AS OZELFIYAT,
               ROUND(CASE WHEN b.OZELFIYAT > 0 THEN b.OZELFIYAT ELSE IFNULL(u.netmaliyet, 0.0) END
                     * (1 - b.cep_isk / 100.0), 2) AS NETMALIYET,
               ROUND(ROUND(CASE WHEN b.OZELFIYAT > 0 THEN b.OZELFIYAT ELSE IFNULL(u.netmaliyet, 0.0) END
                           * (1 - b.cep_isk / 100.0), 2)
                     * (1 + IFNULL(u.KDV_ORANI, s.KDV_ORANI) / 100.0), 2) AS KDVNETMALIYET,
               IFNULL(u.KDV_ORANI, IFNULL(s.KDV_ORANI, 0.0)) AS KDV_ORANI, u.raf_kodu AS raf_kodu,
               IFNULL(u.KAMPANYA, 0) AS KAMPANYA, IFNULL(u.RENK1, 0) AS RENK1, b.plasiyermi AS plasiyermi,
               IFNULL(b.plasiyer_kodu, '') AS plasiyer_kodu, b.terminal_no AS terminal_no, b.kayit_id AS kayit_id
        FROM tb_sepet b
        LEFT JOIN temp.sepet_urun u ON u.stok_kodu = b.stok_kodu
        LEFT JOIN tb_stoksabit s ON s.stok_kodu = b.stok_kodu
        WHERE b.cari_kodu = @CARIKOD
          AND (IFNULL(@TUMU, 0) <> 0
               OR (b.plasiyermi = @PLASIYERMI AND IFNULL(b.plasiyer_kodu, '') = IFNULL(@PLASIYERKODU, '')
                   AND b.terminal_no = @TERMINALNO))
          AND (IFNULL(@KAYIT_ID, '') = '' OR b.kayit_id = @KAYIT_ID)
    ) y
) x;

SELECT @BRUTTUTAR = ROUND(IFNULL(SUM(BRUTTOPLAM), 0), 2),
       @TOPLAMISK = ROUND(IFNULL(SUM(BRUTTOPLAM), 0) - IFNULL(SUM(NETTOPLAM), 0), 2),
       @SATIRISK = ROUND(IFNULL(SUM(GENELTOPLAM), 0) - IFNULL(SUM(NETTOPLAM), 0), 2),
       @KDV = ROUND(IFNULL(SUM(KDVLINETTOPLAM), 0) - IFNULL(SUM(NETTOPLAM), 0), 2)
FROM temp.sepet_satir
WHERE sp_onay = 1;
