-- The basket view: one row per basket line of the scope, priced as
-- ap_SepetSatirlari prices them (the search's prices and the line's own
-- terms), and the totals of the ticked lines in the outputs (all 0 when no
-- line is ticked). The client reads the outputs after the rows.
--
-- Scope: the customer's whole basket with @TUMU on, else the lines written
-- from this login (plasiyermi, plasiyer_kodu, terminal_no). A @KAYIT_ID that
-- is not empty keeps the lines that writer recorded; the basket tab sends
-- NULL. Lines come in the order they were put into the basket.
-- PARAM @CARIKOD text
-- PARAM @PLASIYERMI text
-- PARAM @PLASIYERKODU text
-- PARAM @TERMINALNO int
-- PARAM @TUMU bool
-- PARAM @BRUTTUTAR float out
-- PARAM @SATIRISK float out
-- PARAM @TOPLAMISK float out
-- PARAM @KDV float out
-- PARAM @KAYIT_ID text = NULL
EXEC ap_SepetSatirlari @CARIKOD = @CARIKOD, @PLASIYERMI = @PLASIYERMI, @PLASIYERKODU = @PLASIYERKODU,
     @TERMINALNO = @TERMINALNO, @TUMU = @TUMU, @KAYIT_ID = @KAYIT_ID, @BRUTTUTAR = @BRUTTUTAR OUTPUT,
     @SATIRISK = @SATIRISK OUTPUT, @TOPLAMISK = @TOPLAMISK OUTPUT, @KDV = @KDV OUTPUT;
SELECT sp_onay, stok_kodu, STOK_ADI, IMG, sp_not, sepet_kayit, uretici_kodu, kayit_zamani, marka, muadil,
       muadil_kod, miktar, stok_durum, stok_durum1, stok_durum2, stok_durum3, TSTOKDURUM, STOK_BAKIYE,
       STOK_BAKIYE1, STOK_BAKIYE2, STOK_BAKIYE3, olcu_br1, Liste_fiat, ORAN1, ORAN2, ORAN3, ORAN4, ORAN5, ORAN6,
       ORAN7, cep_isk, OZELFIYAT, NETMALIYET, KDVNETMALIYET, NETTOPLAM, KDVLINETTOPLAM, raf_kodu, KAMPANYA,
       RENK1, INCKEYNO, STOK_ADI AS stok_adi, KDV_ORANI, cari_kodu, plasiyermi, plasiyer_kodu, terminal_no,
       kayit_id
FROM temp.sepet_satir
ORDER BY kayit_zamani, INCKEYNO;
