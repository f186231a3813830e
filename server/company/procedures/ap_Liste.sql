-- The product search behind the result grid: one row per product, priced
-- for the customer @CARIKOD, at most @AZAMI rows in stock-code order.
-- ap_ListeNew (catalogue view) and ap_StokBilgiGetir (one product for the
-- basket dialog) answer through this procedure too.
--
-- What matches. The quick-search text @METIN finds a product when
--   * its stock code begins with the text, or one of its OEM numbers does;
--     both sides are compared in their search form (af_AramaKodu: Turkish
--     letters folded, blanks, dots, dashes and slashes dropped), so
--     "1k0 615-301" finds 1K0615301AA; or
--   * every word of the text begins a word of its name (folded the same way,
--     so DİSK, DISK and disk all find "FREN DİSKİ").
-- Every other criterion that is set narrows the result further:
--   @MARKA       supplier brand
--   @ANAGRUP     main-group pattern, the group code followed by '%'
--   @ALTGRUP1    sub-group code; 'E' asks for products whose list price
--                was cut ("Dip": below the previous list price)
--   @ALTGRUP2    vehicle class; 'E' asks for the opportunity products
--   @ARACMARKA   vehicle make: a model of the make or an OEM number of it
--   @ARACMODEL   vehicle model (of that make, when a make is given)
--   @MUADIL      equivalence group id
--   @TAMAMLAYICI " ('code','code',...)": only the listed products. The list
--                is read character by character as data; nothing of it is
--                ever run as SQL, and text outside the quotes is ignored.
--   @STOKDURUM   S1 … S8: the state of the first warehouse is 1VAR, 2KRT,
--                3YOL, 4SU, 5YOK, 3ARA, 3MAL, 3TOP; blank: any state
--   @KMP         only products in an active campaign
--   @YENI        only new products
--   @ISPLASIYER  salesmen also see products closed to sale (AKTIF 'H')
--   @RESIM       (ap_ListeNew) STOK_IMG carries the first picture
--   @STOKKODU    (ap_StokBilgiGetir) exactly this product
--
-- Prices. LISTE_FIAT is the list price in lira (foreign-currency prices at
-- TB_DOVIZ's rate). The customer's pricing term (tb_carisabit.KOSUL_KODU)
-- gives oran1..oran3 (tb_kosul) and oran4, ORAN6, ORAN7 (tb_kosuliskonto for
-- the brand: a row for the product's sub-group wins over one for its main
-- group, which wins over the brand-wide row); ORAN5 is the rate of an active
-- percentage campaign. netmaliyet is the list price through the seven rates
-- in turn. An active net-price campaign replaces the chain by its net price
-- (all rates 0, KAMPANYA 1) only when that price is not above what the chain
-- gives: the customer gets the lower of the two, and a product whose chain
-- is cheaper shows its chain and no campaign. KDVNETMALIYET adds the
-- product's VAT. sizin_fiat is the
-- dealer's own sales price, the VAT-inclusive cost times the profile's
-- kl_carpan, and ISKFIAT that price less kl_iskcarpan percent. A point
-- (STOKPUAN) is worth one percent of the net cost (STOKPUANDEGER). An unknown
-- customer gets list prices.
--
-- Stock. stok_durum, stok_durum1, stok_durum2 are the states of the
-- warehouses in tb_depo.SIRA order 1..3 and stok_bakiye … stok_bakiye3 the
-- balances of 1..4. A warehouse's state, the first rule that holds:
--   3ARA  the product's stock is given by phone only (ARAYINIZ)
--   1VAR  balance above the critical level (ASGARI_STOK)
--   2KRT  balance above 0, at most the critical level
--   3MAL  nothing on the shelf, goods at goods receipt
--   3YOL  nothing on the shelf, goods on the way: YOLDAKI, or an open
--         incoming order line of the ERP (TBLSIPATRA) for the warehouse
--   3TOP  the supplier's factory has it (tb_tedarikcistok)
--   4SU   brought in on order only (SIPARISLE)
--   5YOK  none of these
-- STOKICON holds, in this order, 1 when the customer was invoiced the
-- product this year, 2 last year, 3 when it is in the customer's basket and
-- 4 when it is in another customer's basket.
--
-- How it runs. The first criterion set in this order reads candidates from
-- its index (@SURUCU): text (code, OEM and word indexes), exact code,
-- equivalence group, complementary list, vehicle model, vehicle make,
-- sub-group, vehicle class, brand, main group, campaign, new, opportunity,
-- cut price; with none of them (a stock state alone, or only the blank state)
-- the products are read in stock-code order. Each candidate is checked against
-- every criterion and the reading stops at @AZAMI that pass, so when more
-- match, which ones are shown follows that index. The first @AZAMI of them by
-- stock code are kept, and only those are priced and given their states and
-- marks.
-- PARAM @METIN text
-- PARAM @MARKA text
-- PARAM @CARIKOD text
-- PARAM @ANAGRUP text
-- PARAM @ALTGRUP1 text
-- PARAM @ALTGRUP2 text
-- PARAM @ARACMARKA text
-- PARAM @ARACMODEL text
-- PARAM @MUADIL text
-- PARAM @TAMAMLAYICI text
-- PARAM @STOKDURUM text
-- PARAM @KMP bool
-- PARAM @YENI bool
-- PARAM @ISPLASIYER bool
-- PARAM @RESIM bool = 0
-- PARAM @STOKKODU text = ''
DECLARE @AZAMI int = 1000;
DECLARE @KOD text = af_AramaKodu(IFNULL(@METIN, ''));
DECLARE @TEKKOD text = trim(IFNULL(@STOKKODU, ''));
DECLARE @MARKAADI text = trim(IFNULL(@MARKA, ''));
DECLARE @GRUPDESEN text = trim(IFNULL(@ANAGRUP, ''));
DECLARE @GRUPONEK text = rtrim(trim(IFNULL(@ANAGRUP, '')), '%');
DECLARE @ALTGRUP text = trim(IFNULL(@ALTGRUP1, ''));
DECLARE @SINIF text = trim(IFNULL(@ALTGRUP2, ''));
DECLARE @ARAC text = trim(IFNULL(@ARACMARKA, ''));
DECLARE @MODEL text = trim(IFNULL(@ARACMODEL, ''));
DECLARE @LISTE text = trim(IFNULL(@TAMAMLAYICI, ''));
-- An equivalence id that is not a positive number finds nothing.
DECLARE @MUADILGRUP int = CASE
    WHEN trim(IFNULL(@MUADIL, '')) = '' THEN NULL
    WHEN trim(@MUADIL) GLOB '[1-9]*' AND NOT trim(@MUADIL) GLOB '*[^0-9]*' THEN CAST(trim(@MUADIL) AS INTEGER)
    ELSE -1 END;
DECLARE @DURUM text = CASE upper(trim(IFNULL(@STOKDURUM, '')))
    WHEN '' THEN '' WHEN 'S1' THEN '1VAR' WHEN 'S2' THEN '2KRT' WHEN 'S3' THEN '3YOL' WHEN 'S4' THEN '4SU'
    WHEN 'S5' THEN '5YOK' WHEN 'S6' THEN '3ARA' WHEN 'S7' THEN '3MAL' WHEN 'S8' THEN '3TOP'
    ELSE '-' END;
DECLARE @SIMDI text = GETDATE();
DECLARE @BUYIL text = substr(@SIMDI, 1, 4) || '-01-01';
DECLARE @GECENYIL text = (CAST(substr(@SIMDI, 1, 4) AS INTEGER) - 1) || '-01-01';
DECLARE @SURUCU int = CASE
    WHEN @KOD <> '' THEN 1
    WHEN @TEKKOD <> '' THEN 2
    WHEN @MUADILGRUP IS NOT NULL THEN 3
    WHEN @LISTE <> '' THEN 4
    WHEN @MODEL <> '' THEN 5
    WHEN @ARAC <> '' THEN 6
    WHEN @ALTGRUP NOT IN ('', 'E') THEN 7
    WHEN @SINIF NOT IN ('', 'E') THEN 8
    WHEN @MARKAADI <> '' THEN 9
    WHEN @GRUPONEK <> '' THEN 10
    WHEN IFNULL(@KMP, 0) <> 0 THEN 11
    WHEN IFNULL(@YENI, 0) <> 0 THEN 12
    WHEN @SINIF = 'E' THEN 13
    WHEN @ALTGRUP = 'E' THEN 14
    ELSE 0 END;

WITH RECURSIVE
-- The customer's pricing term and profile multipliers; list prices for an
-- unknown customer.
musteri AS (
    SELECT IFNULL(k.ISK1, 0) AS ISK1, IFNULL(k.ISK2, 0) AS ISK2, IFNULL(k.ISK3, 0) AS ISK3,
           IFNULL(c.KOSUL_KODU, '') AS KOSUL, IFNULL(c.kl_carpan, 1) AS CARPAN,
           IFNULL(c.kl_iskcarpan, 0) AS ISKCARPAN
    FROM (SELECT 1) bir
    LEFT JOIN tb_carisabit c ON c.cari_kod = @CARIKOD
    LEFT JOIN tb_kosul k ON k.KOSUL_KODU = c.KOSUL_KODU),
-- The complementary list, one character at a time: i the position, ic 1
-- inside quotes, kod the code read so far, bitti a code just closed. Two
-- quotes inside quotes stand for one.
harf(i, ic, kod, bitti) AS (
    SELECT 1, 0, '', NULL WHERE @LISTE <> ''
    UNION ALL
    SELECT CASE WHEN ic = 1 AND substr(@LISTE, i, 2) = '''''' THEN i + 2 ELSE i + 1 END,
           CASE WHEN substr(@LISTE, i, 1) <> '''' THEN ic
                WHEN ic = 1 AND substr(@LISTE, i, 2) = '''''' THEN 1
                ELSE 1 - ic END,
           CASE WHEN ic = 0 OR (substr(@LISTE, i, 1) = '''' AND substr(@LISTE, i, 2) <> '''''') THEN ''
                WHEN substr(@LISTE, i, 2) = '''''' THEN kod || ''''
                ELSE kod || substr(@LISTE, i, 1) END,
           CASE WHEN ic = 1 AND substr(@LISTE, i, 1) = '''' AND substr(@LISTE, i, 2) <> '''''' THEN kod END
    FROM harf
    WHERE i <= min(length(@LISTE), 20000)),
liste(kod, arama) AS MATERIALIZED (
    SELECT DISTINCT bitti, af_AramaKodu(bitti) FROM harf WHERE bitti <> ''),
-- Stock state, balance and movement totals of a product (rowid rid) in the
-- warehouse of column SIRA.
depodurum(rid, SIRA, BAKIYE, GIRIS, CIKIS, DURUM) AS NOT MATERIALIZED (
    SELECT s.rowid, w.SIRA, IFNULL(d.BAKIYE, 0.0), IFNULL(d.GIRIS_MIK, 0.0), IFNULL(d.CIKIS_MIK, 0.0),
           CASE WHEN s.ARAYINIZ = 'E' THEN '3ARA'
                WHEN IFNULL(d.BAKIYE, 0) > s.ASGARI_STOK THEN '1VAR'
                WHEN IFNULL(d.BAKIYE, 0) > 0 THEN '2KRT'
                WHEN IFNULL(d.MALKABUL, 0) > 0 THEN '3MAL'
                WHEN IFNULL(d.YOLDAKI, 0) > 0 OR EXISTS (
                    SELECT 1 FROM TBLSIPATRA g
                    WHERE g.STOK_KODU = s.stok_kodu AND g.STHAR_GCKOD = 'G' AND g.STHAR_HTUR = 'H'
                      AND g.DEPO_KODU = w.DEPO_KODU AND IFNULL(g.C_YEDEK6, '') <> 'P'
                      AND CASE WHEN g.L_YEDEK9 = -1
                               THEN g.STHAR_GCMIK2 > g.FIRMA_DOVTUT OR g.KKMALF <> g.FIRMA_DOVMAL
                               ELSE g.STHAR_GCMIK > g.FIRMA_DOVTUT OR g.STHAR_MALFISK <> g.FIRMA_DOVMAL END)
                     THEN '3YOL'
                WHEN EXISTS (SELECT 1 FROM tb_tedarikcistok t WHERE t.stok_kodu = s.stok_kodu AND t.MIKTAR > 0)
                     THEN '3TOP'
                WHEN s.SIPARISLE = 'E' THEN '4SU'
                ELSE '5YOK' END
    FROM tb_stoksabit s
    JOIN tb_depo w
    LEFT JOIN tb_stokdepo d ON d.stok_kodu = s.stok_kodu AND d.DEPO_KODU = w.DEPO_KODU),
-- Campaigns running now.
kampanya AS NOT MATERIALIZED (
    SELECT kd.stok_kodu, k.KAMPANYA_ID, k.TIPI
    FROM tb_kampanyadetay kd
    JOIN tb_kampanya k ON k.KAMPANYA_ID = kd.KAMPANYA_ID
    WHERE k.AKTIF = 'E' AND k.BASLAMA <= @SIMDI AND k.BITIS >= @SIMDI),
-- The typed words in the word index's form, n = 1, 2, ...
kelime(n, k) AS (
    SELECT 1, af_AramaKelimesi(@METIN, 1) WHERE @SURUCU = 1
    UNION ALL
    SELECT n + 1, af_AramaKelimesi(@METIN, n + 1) FROM kelime WHERE k IS NOT NULL AND n < 16),
-- The index words each typed word stands for: those it begins (a word of one
-- character only itself).
terim(n, t) AS (
    SELECT w.n, v.term FROM kelime w
    CROSS JOIN tb_stokara_kelime v ON v.term >= w.k AND v.term < w.k || char(1114111)
    WHERE length(w.k) > 1
    UNION
    SELECT w.n, w.k FROM kelime w WHERE length(w.k) = 1),
-- The word index query: every typed word, each as one of its index words.
-- None when some typed word begins no word of any name; the search then asks
-- the index for the empty phrase, which no product has.
adsorgu(q) AS (
    SELECT group_concat(g, ' AND ') FROM (
        SELECT '(' || group_concat('"' || t || '"', ' OR ') || ')' AS g FROM terim GROUP BY n)
    HAVING count(*) = (SELECT count(*) FROM kelime WHERE k IS NOT NULL)),
-- Products that meet every criterion but the text; checked one product at a
-- time, for the candidates only.
uygun(rid) AS NOT MATERIALIZED (
    SELECT s.rowid FROM tb_stoksabit s
    WHERE (s.AKTIF = 'E' OR IFNULL(@ISPLASIYER, 0) <> 0)
      AND (@TEKKOD = '' OR s.stok_kodu = @TEKKOD)
      AND (@MARKAADI = '' OR s.MARKA = @MARKAADI)
      AND (@GRUPDESEN = '' OR s.GRUP_KODU LIKE @GRUPDESEN)
      AND (@ALTGRUP = '' OR (@ALTGRUP = 'E' AND s.ONCEKI_FIAT > s.SATIS_FIAT1) OR s.ALT_GRUP_KODU = @ALTGRUP)
      AND (@SINIF = '' OR (@SINIF = 'E' AND s.FIRSAT = 'E') OR s.ALT_GRUP2_KODU = @SINIF)
      AND (@MUADILGRUP IS NULL OR (s.MUADILID = @MUADILGRUP AND s.MUADILID <> 0))
      AND (@LISTE = '' OR EXISTS (
               SELECT 1 FROM liste l
               WHERE l.arama = s.ARAMA_KODU AND af_EngChange(l.kod, '') = af_EngChange(s.stok_kodu, '')))
      AND (@ARAC = '' OR EXISTS (
               SELECT 1 FROM tb_stokarac sa
               JOIN tb_aracmodel mo ON mo.ARACMODEL_ID = sa.ARACMODEL_ID
               JOIN tb_aracmarka am ON am.ARACMARKA_ID = mo.ARACMARKA_ID
               WHERE sa.stok_kodu = s.stok_kodu AND am.MARKA = @ARAC)
           OR EXISTS (SELECT 1 FROM tb_stokoem o WHERE o.stok_kodu = s.stok_kodu AND o.ARAC_MARKA = @ARAC))
      AND (@MODEL = '' OR EXISTS (
               SELECT 1 FROM tb_stokarac sa
               JOIN tb_aracmodel mo ON mo.ARACMODEL_ID = sa.ARACMODEL_ID
               JOIN tb_aracmarka am ON am.ARACMARKA_ID = mo.ARACMARKA_ID
               WHERE sa.stok_kodu = s.stok_kodu AND mo.MODEL = @MODEL AND (@ARAC = '' OR am.MARKA = @ARAC)))
      AND (IFNULL(@KMP, 0) = 0 OR EXISTS (SELECT 1 FROM kampanya k WHERE k.stok_kodu = s.stok_kodu))
      AND (IFNULL(@YENI, 0) = 0 OR s.YENI = 'E')
      AND (@DURUM = '' OR (SELECT d.DURUM FROM depodurum d WHERE d.rid = s.rowid AND d.SIRA = 1) = @DURUM)),
-- Candidates: what the leading criterion's index yields, read until @AZAMI
-- of them meet every criterion. When more match, which ones are taken
-- follows that index (codes in code order, names in catalogue order).
aday(rid) AS MATERIALIZED (
    SELECT rid FROM (
        SELECT s.rowid AS rid FROM tb_stoksabit s
        WHERE @SURUCU = 1 AND s.ARAMA_KODU >= @KOD AND s.ARAMA_KODU < @KOD || char(1114111)
          AND EXISTS (SELECT 1 FROM uygun u WHERE u.rid = s.rowid)
        ORDER BY s.ARAMA_KODU LIMIT @AZAMI)
    UNION
    SELECT rid FROM (
        SELECT s.rowid AS rid FROM tb_stokoem o JOIN tb_stoksabit s ON s.stok_kodu = o.stok_kodu
        WHERE @SURUCU = 1 AND o.OEM_ARAMA >= @KOD AND o.OEM_ARAMA < @KOD || char(1114111)
          AND EXISTS (SELECT 1 FROM uygun u WHERE u.rid = s.rowid)
        ORDER BY o.OEM_ARAMA LIMIT @AZAMI)
    UNION
    SELECT rid FROM (
        SELECT rowid AS rid FROM tb_stokara
        WHERE tb_stokara MATCH IFNULL((SELECT q FROM adsorgu), '""')
          AND EXISTS (SELECT 1 FROM uygun u WHERE u.rid = tb_stokara.rowid)
        ORDER BY rowid LIMIT @AZAMI)
    UNION
    SELECT rid FROM (
        SELECT s.rowid AS rid FROM tb_stoksabit s
        WHERE @SURUCU = 2 AND s.stok_kodu = @TEKKOD AND EXISTS (SELECT 1 FROM uygun u WHERE u.rid = s.rowid))
    UNION
    SELECT rid FROM (
        SELECT s.rowid AS rid FROM tb_stoksabit s
        WHERE @SURUCU = 3 AND s.MUADILID = @MUADILGRUP AND s.MUADILID <> 0
          AND EXISTS (SELECT 1 FROM uygun u WHERE u.rid = s.rowid)
        LIMIT @AZAMI)
    UNION
    SELECT rid FROM (
        SELECT s.rowid AS rid FROM tb_stoksabit s
        WHERE @SURUCU = 4 AND s.ARAMA_KODU IN (SELECT l.arama FROM liste l)
          AND EXISTS (SELECT 1 FROM uygun u WHERE u.rid = s.rowid)
        LIMIT @AZAMI)
    UNION
    SELECT rid FROM (
        SELECT s.rowid AS rid FROM tb_aracmodel mo
        JOIN tb_stokarac sa ON sa.ARACMODEL_ID = mo.ARACMODEL_ID
        JOIN tb_stoksabit s ON s.stok_kodu = sa.stok_kodu
        WHERE @SURUCU = 5 AND mo.MODEL = @MODEL AND EXISTS (SELECT 1 FROM uygun u WHERE u.rid = s.rowid)
        LIMIT @AZAMI)
    UNION
    SELECT rid FROM (
        SELECT s.rowid AS rid FROM tb_aracmarka am
        JOIN tb_aracmodel mo ON mo.ARACMARKA_ID = am.ARACMARKA_ID
        JOIN tb_stokarac sa ON sa.ARACMODEL_ID = mo.ARACMODEL_ID
        JOIN tb_stoksabit s ON s.stok_kodu = sa.stok_kodu
        WHERE @SURUCU = 6 AND am.MARKA = @ARAC AND EXISTS (SELECT 1 FROM uygun u WHERE u.rid = s.rowid)
        LIMIT @AZAMI)
    UNION
    SELECT rid FROM (
        SELECT s.rowid AS rid FROM tb_stokoem o JOIN tb_stoksabit s ON s.stok_kodu = o.stok_kodu
        WHERE @SURUCU = 6 AND o.ARAC_MARKA = @ARAC AND EXISTS (SELECT 1 FROM uygun u WHERE u.rid = s.rowid)
        LIMIT @AZAMI)
    UNION
    SELECT rid FROM (
        SELECT s.rowid AS rid FROM tb_stoksabit s
        WHERE @SURUCU = 7 AND s.ALT_GRUP_KODU = @ALTGRUP AND EXISTS (SELECT 1 FROM uygun u WHERE u.rid = s.rowid)
        LIMIT @AZAMI)
    UNION
    SELECT rid FROM (
        SELECT s.rowid AS rid FROM tb_stoksabit s
        WHERE @SURUCU = 8 AND s.ALT_GRUP2_KODU = @SINIF AND EXISTS (SELECT 1 FROM uygun u WHERE u.rid = s.rowid)
        LIMIT @AZAMI)
    UNION
    SELECT rid FROM (
        SELECT s.rowid AS rid FROM tb_stoksabit s
        WHERE @SURUCU = 9 AND s.MARKA = @MARKAADI AND EXISTS (SELECT 1 FROM uygun u WHERE u.rid = s.rowid)
        LIMIT @AZAMI)
    UNION
    SELECT rid FROM (
        SELECT s.rowid AS rid FROM tb_stoksabit s
        WHERE @SURUCU = 10 AND s.GRUP_KODU >= @GRUPONEK AND s.GRUP_KODU < @GRUPONEK || char(1114111)
          AND EXISTS (SELECT 1 FROM uygun u WHERE u.rid = s.rowid)
        LIMIT @AZAMI)
    UNION
    SELECT rid FROM (
        SELECT s.rowid AS rid FROM kampanya k JOIN tb_stoksabit s ON s.stok_kodu = k.stok_kodu
        WHERE @SURUCU = 11 AND EXISTS (SELECT 1 FROM uygun u WHERE u.rid = s.rowid)
        LIMIT @AZAMI)
    UNION
    SELECT rid FROM (
        SELECT s.rowid AS rid FROM tb_stoksabit s
        WHERE @SURUCU = 12 AND s.YENI = 'E' AND EXISTS (SELECT 1 FROM uygun u WHERE u.rid = s.rowid)
        LIMIT @AZAMI)
    UNION
    SELECT rid FROM (
        SELECT s.rowid AS rid FROM tb_stoksabit s
        WHERE @SURUCU = 13 AND s.FIRSAT = 'E' AND EXISTS (SELECT 1 FROM uygun u WHERE u.rid = s.rowid)
        LIMIT @AZAMI)
    UNION
    SELECT rid FROM (
        SELECT s.rowid AS rid FROM tb_stoksabit s
        WHERE @SURUCU = 14 AND s.ONCEKI_FIAT > s.SATIS_FIAT1
          AND EXISTS (SELECT 1 FROM uygun u WHERE u.rid = s.rowid)
        LIMIT @AZAMI)
    UNION
    SELECT rid FROM (
        SELECT s.rowid AS rid FROM tb_stoksabit s
        WHERE @SURUCU = 0 AND EXISTS (SELECT 1 FROM uygun u WHERE u.rid = s.rowid)
        ORDER BY s.stok_kodu LIMIT @AZAMI)),
-- The rows of the result: the first @AZAMI candidates by stock code.
secim(rid) AS MATERIALIZED (
    SELECT s.rowid FROM aday a CROSS JOIN tb_stoksabit s ON s.rowid = a.rid
    ORDER BY s.stok_kodu
    LIMIT @AZAMI),
-- Their stock in every warehouse, worked out once per product and warehouse.
depolar AS MATERIALIZED (
    SELECT d.rid, d.SIRA, d.BAKIYE, d.GIRIS, d.CIKIS, d.DURUM
    FROM secim x CROSS JOIN depodurum d ON d.rid = x.rid)
SELECT f.IMG, f.STOK_IMG, f.stok_kodu, f.stok_adi, f.STOKNOT, f.uretici_kodu, f.Marka,
       f.ACIKLAMA, f.ACIKLAMA1, f.ACIKLAMA2, f.STOKICON, f.arac_marka, f.muadil, f.muadil_kod, f.tamamlayici,
       f.KMP_ACIKLAMA, f.olcu_br1, f.br1_payda, f.br2_payda,
       f.stok_durum, f.stok_durum1, f.stok_durum2, f.TSTOKDURUM, f.GIRISMIK, f.CIKISMIK,
       f.stok_bakiye, f.stok_bakiye1, f.stok_bakiye2, f.stok_bakiye3,
       f.KAMPANYA, f.DOV_FIAT, f.DOVIZ_ACIKLAMA, f.LISTE_FIAT, f.STOKPUAN,
       ROUND(f.netmaliyet * f.STOKPUAN / 100.0, 2) AS STOKPUANDEGER,
       f.oran1, f.oran2, f.oran3, f.oran4, f.ORAN5, f.ORAN6, f.ORAN7,
       f.netmaliyet, f.KDVNETMALIYET,
       ROUND(f.KDVNETMALIYET * f.CARPAN, 2) AS sizin_fiat,
       ROUND(ROUND(f.KDVNETMALIYET * f.CARPAN, 2) * (1 - f.ISKCARPAN / 100.0), 2) AS ISKFIAT,
       f.raf_kodu, f.RENK1, f.KDV_ORANI, f.KISIT, f.UYARI
FROM (
    SELECT p.*, ROUND(p.netmaliyet * (1 + p.KDV_ORANI / 100.0), 2) AS KDVNETMALIYET
    FROM (
        -- The net-price campaign holds only where it is not dearer than the chain.
        SELECT c.stok_kodu, c.stok_adi, c.IMG, c.STOK_IMG, c.STOKNOT, c.uretici_kodu, c.Marka, c.ACIKLAMA,
               c.ACIKLAMA1, c.ACIKLAMA2, c.STOKICON, c.arac_marka, c.muadil, c.muadil_kod, c.tamamlayici,
               c.KMP_ACIKLAMA, c.olcu_br1, c.br1_payda, c.br2_payda, c.stok_durum, c.stok_durum1, c.stok_durum2,
               c.TSTOKDURUM, c.GIRISMIK, c.CIKISMIK, c.stok_bakiye, c.stok_bakiye1, c.stok_bakiye2, c.stok_bakiye3,
               CASE WHEN c.KMPGECER THEN 1 WHEN c.KAMPANYA = 1 THEN 0 ELSE c.KAMPANYA END AS KAMPANYA,
               c.DOV_FIAT, c.DOVIZ_ACIKLAMA, c.LISTE_FIAT, c.STOKPUAN,
               CASE WHEN c.KMPGECER THEN 0.0 ELSE c.oran1 END AS oran1,
               CASE WHEN c.KMPGECER THEN 0.0 ELSE c.oran2 END AS oran2,
               CASE WHEN c.KMPGECER THEN 0.0 ELSE c.oran3 END AS oran3,
               CASE WHEN c.KMPGECER THEN 0.0 ELSE c.oran4 END AS oran4,
               c.ORAN5,
               CASE WHEN c.KMPGECER THEN 0.0 ELSE c.ORAN6 END AS ORAN6,
               CASE WHEN c.KMPGECER THEN 0.0 ELSE c.ORAN7 END AS ORAN7,
               c.CARPAN, c.ISKCARPAN, c.raf_kodu, c.RENK1, c.KDV_ORANI, c.KISIT, c.UYARI,
               CASE WHEN c.KMPGECER THEN c.KMPNET ELSE c.ZINCIRNET END AS netmaliyet
        FROM (
        SELECT r.*,
               ROUND(r.LISTE_FIAT * (1 - r.oran1 / 100.0) * (1 - r.oran2 / 100.0) * (1 - r.oran3 / 100.0)
                     * (1 - r.oran4 / 100.0) * (1 - r.ORAN5 / 100.0) * (1 - r.ORAN6 / 100.0)
                     * (1 - r.ORAN7 / 100.0), 2) AS ZINCIRNET,
               r.KMPNET IS NOT NULL AND r.KMPNET <= ROUND(r.LISTE_FIAT * (1 - r.oran1 / 100.0)
                     * (1 - r.oran2 / 100.0) * (1 - r.oran3 / 100.0) * (1 - r.oran4 / 100.0)
                     * (1 - r.ORAN5 / 100.0) * (1 - r.ORAN6 / 100.0) * (1 - r.ORAN7 / 100.0), 2) AS KMPGECER
        FROM (
            SELECT s.stok_kodu AS stok_kodu,
                   s.Stok_adi AS stok_adi,
                   CASE WHEN s.RESIM_SAYISI > 0 THEN 1 ELSE 0 END AS IMG,
                   CASE WHEN IFNULL(@RESIM, 0) <> 0 AND s.RESIM_SAYISI > 0 THEN (
                       SELECT e.BILGI FROM TBLEVRAK e
                       WHERE e.KOD = s.stok_kodu AND e.KART_TIPI = 'S' ORDER BY e.SIRA LIMIT 1) END AS STOK_IMG,
                   CASE WHEN IFNULL(s.STOK_NOTU, '') <> '' THEN 1 ELSE 0 END AS STOKNOT,
                   s.URETICI_KODU AS uretici_kodu,
                   s.MARKA AS Marka,
                   s.ACIKLAMA AS ACIKLAMA,
                   s.ACIKLAMA1 AS ACIKLAMA1,
                   s.ACIKLAMA2 AS ACIKLAMA2,
                   CASE WHEN EXISTS (
                            SELECT 1 FROM TBLSTHAR h
                            WHERE h.STHAR_CARIKOD = @CARIKOD AND h.STOK_KODU = s.stok_kodu
                              AND h.STHAR_TARIH >= @BUYIL AND h.STHAR_FTIRSIP = '1') THEN '1' ELSE '' END
                   || CASE WHEN EXISTS (
                            SELECT 1 FROM TBLSTHAR h
                            WHERE h.STHAR_CARIKOD = @CARIKOD AND h.STOK_KODU = s.stok_kodu
                              AND h.STHAR_TARIH >= @GECENYIL AND h.STHAR_TARIH < @BUYIL
                              AND h.STHAR_FTIRSIP = '1') THEN '2' ELSE '' END
                   || CASE WHEN EXISTS (
                            SELECT 1 FROM tb_sepet b WHERE b.cari_kodu = @CARIKOD AND b.stok_kodu = s.stok_kodu)
                           THEN '3' ELSE '' END
                   || CASE WHEN EXISTS (
                            SELECT 1 FROM tb_sepet b WHERE b.stok_kodu = s.stok_kodu AND b.cari_kodu <> @CARIKOD)
                           THEN '4' ELSE '' END AS STOKICON,
                   s.ARAC_MARKA AS arac_marka,
                   CASE WHEN s.MUADILID = 0 THEN 0
                        WHEN EXISTS (
                            SELECT 1 FROM tb_stoksabit e JOIN tb_stokdepo ed ON ed.stok_kodu = e.stok_kodu
                            WHERE e.MUADILID = s.MUADILID AND e.MUADILID <> 0 AND e.stok_kodu <> s.stok_kodu
                              AND e.AKTIF = 'E' AND ed.BAKIYE > 0) THEN 1
                        WHEN EXISTS (
                            SELECT 1 FROM tb_stoksabit e
                            WHERE e.MUADILID = s.MUADILID AND e.MUADILID <> 0 AND e.stok_kodu <> s.stok_kodu
                              AND e.AKTIF = 'E') THEN 2
                        ELSE 0 END AS muadil,
                   s.MUADILID AS muadil_kod,
                   CASE WHEN EXISTS (
                            SELECT 1 FROM tb_tamamlayici_urundetay t1
                            JOIN tb_tamamlayici_urundetay t2
                              ON t2.tamamlayici_id = t1.tamamlayici_id AND t2.stok_kodu <> t1.stok_kodu
                            WHERE t1.stok_kodu = s.stok_kodu) THEN 1 ELSE 0 END AS tamamlayici,
                   CASE WHEN k.KAMPANYA_ID IS NULL THEN 0 ELSE 1 END AS KMP_ACIKLAMA,
                   s.OLCU_BR1 AS olcu_br1,
                   s.BR1_PAYDA AS br1_payda,
                   s.BR2_PAYDA AS br2_payda,
                   d1.DURUM AS stok_durum,
                   d2.DURUM AS stok_durum1,
                   d3.DURUM AS stok_durum2,
                   CASE WHEN IFNULL(t.MIKTAR, 0) > 0 THEN '1' ELSE '0' END AS TSTOKDURUM,
                   d1.GIRIS AS GIRISMIK,
                   d1.CIKIS AS CIKISMIK,
                   IFNULL(d1.BAKIYE, 0.0) AS stok_bakiye,
                   IFNULL(d2.BAKIYE, 0.0) AS stok_bakiye1,
                   IFNULL(d3.BAKIYE, 0.0) AS stok_bakiye2,
                   IFNULL(d4.BAKIYE, 0.0) AS stok_bakiye3,
                   IFNULL(k.TIPI, 0) AS KAMPANYA,
                   CASE WHEN s.DOVIZ_ID = 0 THEN 0.0 ELSE s.SATIS_FIAT1 END AS DOV_FIAT,
                   CASE WHEN s.DOVIZ_ID = 0 THEN 'TL' ELSE dv.DOVIZ_KODU END AS DOVIZ_ACIKLAMA,
                   ROUND(CASE WHEN s.DOVIZ_ID = 0 THEN s.SATIS_FIAT1
                              ELSE s.SATIS_FIAT1 * IFNULL(dv.DOVIZ_DEGER, 0) END, 2) AS LISTE_FIAT,
                   s.STOKPUAN AS STOKPUAN,
                   m.ISK1 AS oran1,
                   m.ISK2 AS oran2,
                   m.ISK3 AS oran3,
                   IFNULL(ki.ISK4, 0) AS oran4,
                   CASE WHEN k.TIPI = 2 THEN kd.ISKONTO_ORANI ELSE 0.0 END AS ORAN5,
                   IFNULL(ki.ISK6, 0) AS ORAN6,
                   IFNULL(ki.ISK7, 0) AS ORAN7,
                   CASE WHEN k.TIPI = 1 THEN kd.NET_FIYAT END AS KMPNET,
                   m.CARPAN AS CARPAN,
                   m.ISKCARPAN AS ISKCARPAN,
                   s.KULL1S AS raf_kodu,
                   s.RENK AS RENK1,
                   s.KDV_ORANI AS KDV_ORANI,
                   s.ISKONTO_KISIT AS KISIT,
                   s.UYARI AS UYARI
            FROM secim x
            CROSS JOIN tb_stoksabit s ON s.rowid = x.rid
            CROSS JOIN musteri m
            LEFT JOIN depolar d1 ON d1.rid = x.rid AND d1.SIRA = 1
            LEFT JOIN depolar d2 ON d2.rid = x.rid AND d2.SIRA = 2
            LEFT JOIN depolar d3 ON d3.rid = x.rid AND d3.SIRA = 3
            LEFT JOIN depolar d4 ON d4.rid = x.rid AND d4.SIRA = 4
            LEFT JOIN TB_DOVIZ dv ON dv.DOVIZ_ID = s.DOVIZ_ID
            LEFT JOIN tb_tedarikcistok t ON t.stok_kodu = s.stok_kodu
            LEFT JOIN tb_kosuliskonto ki ON ki.INCKEYNO = (
                SELECT i.INCKEYNO FROM tb_kosuliskonto i
                WHERE i.KOSUL_KODU = m.KOSUL AND i.MARKA = s.MARKA
                  AND i.GRUP_KODU IN (IFNULL(s.ALT_GRUP_KODU, ''), IFNULL(s.GRUP_KODU, ''), '')
                ORDER BY length(i.GRUP_KODU) DESC
                LIMIT 1)
            LEFT JOIN tb_kampanyadetay kd ON kd.stok_kodu = s.stok_kodu AND kd.KAMPANYA_ID = (
                SELECT MIN(k2.KAMPANYA_ID) FROM kampanya k2 WHERE k2.stok_kodu = s.stok_kodu)
            LEFT JOIN tb_kampanya k ON k.KAMPANYA_ID = kd.KAMPANYA_ID
        ) r
        ) c
    ) p
) f
ORDER BY f.stok_kodu;
