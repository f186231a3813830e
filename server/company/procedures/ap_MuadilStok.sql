-- The equivalents of a group for the equivalents-order dialog: every product
-- whose equivalence id is @MUADILID, priced for the customer @CARIKOD and
-- given its states, balances and marks exactly as the search gives them
-- (IMG, STOK_KODU, STOK_ADI, MARKA, URETICI_KODU, BR1_PAYDA, BR2_PAYDA,
-- STOKICON, STOK_DURUM … STOK_DURUM2, STOK_BAKIYE … STOK_BAKIYE2,
-- NETMALIYET, KDVNETMALIYET among the search's columns), in stock-code
-- order. Salesmen (@ISPLASIYER) also see products closed to sale. An id that
-- is not a positive number gives no row.
-- PARAM @CARIKOD text
-- PARAM @MUADILID text
-- PARAM @ISPLASIYER bool
EXEC ap_Liste @METIN = '', @MARKA = '', @CARIKOD = @CARIKOD, @ANAGRUP = '', @ALTGRUP1 = '', @ALTGRUP2 = '',
     @ARACMARKA = '', @ARACMODEL = '', @MUADIL = @MUADILID, @TAMAMLAYICI = '', @STOKDURUM = '', @KMP = 0, @YENI = 0,
     @ISPLASIYER = @ISPLASIYER;
