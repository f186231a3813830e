-- One product for the add-to-basket dialog, priced for the customer exactly
-- as the search prices it: LISTE_FIAT, NETMALIYET, KDVNETMALIYET, the states
-- STOK_DURUM … STOK_DURUM2, TSTOKDURUM, STOK_ADI, BR1_PAYDA, KISIT (largest
-- pocket discount), OLCU_BR1, BR2_PAYDA, IMG and UYARI (a question to
-- confirm before ordering). No row for an unknown product or one closed to
-- sale.
-- PARAM @STOK_KODU text
-- PARAM @CARIKOD text
EXEC ap_Liste @METIN = '', @MARKA = '', @CARIKOD = @CARIKOD, @ANAGRUP = '', @ALTGRUP1 = '', @ALTGRUP2 = '',
     @ARACMARKA = '', @ARACMODEL = '', @MUADIL = '', @TAMAMLAYICI = '', @STOKDURUM = '', @KMP = 0, @YENI = 0,
     @ISPLASIYER = 0, @STOKKODU = @STOK_KODU;
