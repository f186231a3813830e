-- What one terminal of a customer may do. No row for an unknown terminal:
-- the client then keeps everything granted.
-- PARAM @CARIKOD text
-- PARAM @TERMINALNO int
SELECT SIPARIS_GECME, ARAMA_YAPSIN, HAREKET_GORME, YASLANDIRMA_GORME, POS_KULLANIM, BEKLEMEVRAK_GORME,
       ENCOKSATAN_GORME, REPXPERT_GORME, RESIM_GOSTER, MUADIL_GOSTER, MIKTAR_GOSTERME
FROM tb_caridetay
WHERE cari_kod = @CARIKOD AND terminalno = @TERMINALNO;
