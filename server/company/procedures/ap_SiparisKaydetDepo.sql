-- Places the order of a basket scope: in one go it numbers a new order from
-- the sequence SIPARIS (always above every order number in use), writes the
-- header tb_siparis (waiting: onaylanmis 'H', not locked: kilitli 'H') and
-- one tb_siparisdetay line per ticked basket line of the scope, takes those
-- lines out of the basket and answers " Sipariş No : <number>" in @MESAJ.
-- Unticked lines stay in the basket. Any failure leaves basket and orders as
-- they were.
--
-- Lines and totals are the basket's own (ap_SepetSatirlari): a line carries
-- the list price (brutfiyat), the rates 1..6 (the sixth with the seventh
-- folded into it), the VAT rate, the pocket discount, the special price and
-- its unit net price (netfiyat). The header's brut_toplam, iskonto and kdv
-- are the basket's @BRUTTUTAR, @TOPLAMISK and @KDV of the same lines, and
-- genel_toplam = brut_toplam - iskonto + kdv, the basket's "Genel Toplam".
-- Summed over the lines: miktar x brutfiyat (2 decimals each) is brut_toplam,
-- miktar x netfiyat (2 decimals each) is brut_toplam - iskonto, and the VAT of
-- each such net (2 decimals each) is kdv.
--
-- No ticked line in the scope: the error "Sepette siparişe gönderilecek
-- işaretli ürün yok." and nothing is written; an empty order never exists.
-- A ticked line that has no price (its list or net price became 0, or its
-- product left the catalogue) cannot be ordered either: the error names
-- those products and nothing is written.
--
-- @SUBEKODU is the branch digit of the shipping place, @DEPOKODU its
-- warehouse; @NAKLIYE marks an order below the cargo limit that pays the
-- freight; @SEVKTIPI is the balance tracking choice (BVAR, BYOK or empty),
-- @SEVKFIRMA the shipping type; @GONDERENID who sent it.
-- PARAM @CARIKOD text
-- PARAM @PLASIYERMI text
-- PARAM @PLASIYERKODU text
-- PARAM @TERMINALNO int
-- PARAM @TUMU bool
-- PARAM @SIPARISNOT text
-- PARAM @SEVKTIPI text
-- PARAM @SEVKFIRMA text
-- PARAM @NAKLIYE bool
-- PARAM @SUBEKODU text
-- PARAM @DEPOKODU int
-- PARAM @MESAJ text out
-- PARAM @GONDERENID text
DECLARE @BRUT float = 0;
DECLARE @SATIRISK float = 0;
DECLARE @ISK float = 0;
DECLARE @KDV float = 0;
DECLARE @ADET int = 0;
DECLARE @NO int = 0;
EXEC ap_SepetSatirlari @CARIKOD = @CARIKOD, @PLASIYERMI = @PLASIYERMI, @PLASIYERKODU = @PLASIYERKODU,
     @TERMINALNO = @TERMINALNO, @TUMU = @TUMU, @BRUTTUTAR = @BRUT OUTPUT, @SATIRISK = @SATIRISK OUTPUT,
     @TOPLAMISK = @ISK OUTPUT, @KDV = @KDV OUTPUT;
SELECT @ADET = COUNT(*) FROM temp.sepet_satir WHERE sp_onay = 1;
IF (@ADET = 0) RAISERROR('Sepette siparişe gönderilecek işaretli ürün yok.', 16, 1);
DECLARE @FIYATSIZ text;
SELECT @FIYATSIZ = group_concat(stok_kodu, ', ')
FROM (SELECT DISTINCT stok_kodu FROM temp.sepet_satir
      WHERE sp_onay = 1 AND (IFNULL(Liste_fiat, 0) <= 0 OR IFNULL(NETMALIYET, 0) <= 0)
      ORDER BY stok_kodu) k;
IF (@FIYATSIZ IS NOT NULL)
    RAISERROR('Fiyatı olmayan ya da satıştan kalkmış ürünler sipariş edilemez: ' || @FIYATSIZ
              || '. Bu ürünleri sepetten çıkarıp tekrar deneyiniz.', 16, 1);

INSERT INTO tb_sayac (ADI, DEGER)
SELECT 'SIPARIS', 0 WHERE NOT EXISTS (SELECT 1 FROM tb_sayac WHERE ADI = 'SIPARIS');
UPDATE tb_sayac
SET DEGER = MAX(DEGER, (SELECT IFNULL(MAX(siparis_no), 0) FROM tb_siparis)) + 1
WHERE ADI = 'SIPARIS';
SELECT @NO = DEGER FROM tb_sayac WHERE ADI = 'SIPARIS';

INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, tarih, plasiyermi, plasiyer_kodu, terminal_no,
                        kosul_kodu, siparis_not, SEVKTIPI, SEVKFIRMA, SUBE_KODU, DEPO_KODU, ISNAKLIYE,
                        NAKLIYE_TUTAR, vade, brut_toplam, iskonto, kdv, genel_toplam, muhasebe_onay, onaylanmis,
                        kilitli, entegre, GONDEREN_ID)
SELECT @NO, @CARIKOD, @CARIKOD, GETDATE(), @PLASIYERMI, IFNULL(@PLASIYERKODU, ''), @TERMINALNO, c.KOSUL_KODU,
       IFNULL(@SIPARISNOT, ''), IFNULL(@SEVKTIPI, ''), IFNULL(@SEVKFIRMA, ''),
       CAST(IFNULL(NULLIF(trim(@SUBEKODU), ''), '0') AS INTEGER), IFNULL(@DEPOKODU, 1),
       CASE WHEN IFNULL(@NAKLIYE, 0) <> 0 THEN 1 ELSE 0 END, 0, IFNULL(c.VADE_GUNU, 0),
       @BRUT, @ISK, @KDV, ROUND(@BRUT - @ISK + @KDV, 2), 'H', 'H', 'H', 'H', @GONDERENID
FROM (SELECT 1) bir
LEFT JOIN tb_carisabit c ON c.cari_kod = @CARIKOD;

INSERT INTO tb_siparisdetay (siparis_no, sira, cari_kodu, stok_kodu, miktar, brutfiyat, isk1, isk2, isk3, isk4,
                             isk5, isk6, kdv_orani, netfiyat, DEPO_KODU, sp_not, cep_isk, OZELFIYAT, KAYIT_ID,
                             GONDEREN_ID)
SELECT @NO, row_number() OVER (ORDER BY kayit_zamani, INCKEYNO), @CARIKOD, stok_kodu, miktar, Liste_fiat,
       ORAN1, ORAN2, ORAN3, ORAN4, ORAN5,
       ROUND(100 - (100 - ORAN6) * (100 - ORAN7) / 100.0, 4), KDV_ORANI, NETMALIYET, IFNULL(@DEPOKODU, 1),
       sp_not, cep_isk, OZELFIYAT, kayit_id, @GONDERENID
FROM temp.sepet_satir
WHERE sp_onay = 1;

DELETE FROM tb_sepet WHERE inckeyno IN (SELECT INCKEYNO FROM temp.sepet_satir WHERE sp_onay = 1);
SET @MESAJ = ' Sipariş No : ' || @NO;
