-- Secondary indexes of the company database. Kept apart from schema.sql so
-- that the demo generator can build them once, after the bulk load.

-- customers and logins
CREATE INDEX ix_carisabit_plasiyer   ON tb_carisabit (PLASIYER_KODU);
CREATE INDEX ix_carisabit_aynicari   ON tb_carisabit (AYNICARI);
CREATE INDEX ix_carisabit_isim       ON tb_carisabit (CARI_ISIM);
CREATE INDEX ix_plasiyer_kodu        ON tb_plasiyer (PLASIYER_KODU);
CREATE INDEX ix_baglanti_kullanici   ON tb_baglanti (KULLANICI_KODU, GIRIS_ZAMANI);

-- catalogue: every code a search looks up
CREATE INDEX ix_stoksabit_arama      ON tb_stoksabit (ARAMA_KODU);
CREATE INDEX ix_stoksabit_uretici    ON tb_stoksabit (URETICI_KODU);
CREATE INDEX ix_stoksabit_marka      ON tb_stoksabit (MARKA, GRUP_KODU);
CREATE INDEX ix_stoksabit_grup       ON tb_stoksabit (GRUP_KODU, ALT_GRUP_KODU);
CREATE INDEX ix_stoksabit_altgrup    ON tb_stoksabit (ALT_GRUP_KODU);
CREATE INDEX ix_stoksabit_muadil     ON tb_stoksabit (MUADILID) WHERE MUADILID <> 0;
CREATE INDEX ix_stoksabit_onceki     ON tb_stoksabit (ONCEKI_KOD) WHERE ONCEKI_KOD IS NOT NULL;
CREATE INDEX ix_stoksabit_yeni       ON tb_stoksabit (YENI) WHERE YENI = 'E';
CREATE INDEX ix_stoksabit_firsat     ON tb_stoksabit (FIRSAT) WHERE FIRSAT = 'E';
CREATE INDEX ix_stoksabit_fiyat      ON tb_stoksabit (FIAT_DEGISIM_TARIHI) WHERE FIAT_DEGISIM_TARIHI IS NOT NULL;
CREATE INDEX ix_stokoem_arama        ON tb_stokoem (OEM_ARAMA);
CREATE INDEX ix_stokoem_stok         ON tb_stokoem (stok_kodu);
CREATE INDEX ix_stokoem_marka        ON tb_stokoem (ARAC_MARKA);
CREATE INDEX ix_stoksabit_sinif      ON tb_stoksabit (ALT_GRUP2_KODU);
CREATE INDEX ix_stoksabit_indirim    ON tb_stoksabit (stok_kodu) WHERE ONCEKI_FIAT > SATIS_FIAT1;
CREATE INDEX ix_stokarac_model       ON tb_stokarac (ARACMODEL_ID);
CREATE INDEX ix_aracmodel_marka      ON tb_aracmodel (ARACMARKA_ID, MODEL);
CREATE INDEX ix_stokgrup_ust         ON tb_stokgrup (UST_GRUP_KODU);
CREATE INDEX ix_kampanyadetay_stok   ON tb_kampanyadetay (stok_kodu);
CREATE INDEX ix_tamamlayici_stok     ON tb_tamamlayici_urundetay (stok_kodu);
CREATE INDEX ix_tamamlayici_grup     ON tb_tamamlayici_urundetay (tamamlayici_id);
CREATE INDEX ix_takip_cari           ON tb_stoktakiplistesi (CARI_KODU, STOK_KODU);
CREATE INDEX ix_arama_kull           ON TB_ARAMA (KULLID, TARIH);

-- basket and orders
CREATE INDEX ix_sepet_cari_stok      ON tb_sepet (cari_kodu, stok_kodu);
CREATE INDEX ix_sepet_stok           ON tb_sepet (stok_kodu);
CREATE INDEX ix_siparis_cari         ON tb_siparis (cari_kodu, onaylanmis);
CREATE INDEX ix_siparis_durum        ON tb_siparis (onaylanmis, kilitli);
CREATE INDEX ix_siparis_entegre      ON tb_siparis (entegre_no) WHERE entegre_no IS NOT NULL;
CREATE INDEX ix_siparisdetay_no      ON tb_siparisdetay (siparis_no);
CREATE INDEX ix_siparisdetay_stok    ON tb_siparisdetay (stok_kodu, cari_kodu);
CREATE INDEX ix_siparis_temp_no      ON tb_siparis_temp (siparis_no, stok_kodu);
CREATE INDEX ix_bakiyeislem_cari     ON tb_siparisbakiyeislem (cari_kod, stok_kodu, siparis_no);
CREATE INDEX ix_bakiyeislem_durum    ON tb_siparisbakiyeislem (durum, islem);
CREATE INDEX ix_odemeistek_cari      ON tb_odemeistek (CARI_KOD, DURUM);

-- collections and visits
CREATE INDEX ix_tahsilat_cari_tarih   ON TB_TAHSILATLISTESI (TL_CARIKOD, TL_TARIH);

-- The name search's word index: filled once from the loaded products, then
-- kept in step with every later change of a product.
INSERT INTO tb_stokara (tb_stokara) VALUES ('rebuild');
INSERT INTO tb_stokara (tb_stokara) VALUES ('optimize');
CREATE TRIGGER tr_stokara_ekle AFTER INSERT ON tb_stoksabit BEGIN
    INSERT INTO tb_stokara (rowid, ARAMA_ADI) VALUES (new.rowid, new.ARAMA_ADI);
END;
CREATE TRIGGER tr_stokara_sil AFTER DELETE ON tb_stoksabit BEGIN
    INSERT INTO tb_stokara (tb_stokara, rowid, ARAMA_ADI) VALUES ('delete', old.rowid, old.ARAMA_ADI);
END;
CREATE TRIGGER tr_stokara_degis AFTER UPDATE OF Stok_adi ON tb_stoksabit BEGIN
    INSERT INTO tb_stokara (tb_stokara, rowid, ARAMA_ADI) VALUES ('delete', old.rowid, old.ARAMA_ADI);
    INSERT INTO tb_stokara (rowid, ARAMA_ADI) VALUES (new.rowid, new.ARAMA_ADI);
END;
