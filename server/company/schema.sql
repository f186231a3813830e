-- Company (ordering) database, embedded stand-in.
--
-- Tables are named as the client names them (SQLite compares names without
-- regard to case). Types follow one rule set so that values behave as they do
-- on SQL Server:
--   INTEGER  counters, ids, codes that are numbers
--   REAL     money, quantities, rates (never NUMERIC: 7.0 must stay a float)
--   TEXT COLLATE NOCASE  texts (the server's collation ignores case)
--   DATETIME text 'YYYY-MM-DD HH:MM:SS.zzz'; pure dates carry 00:00:00.000
--   BIT      true boolean columns, 0/1
--   'E'/'H'  yes/no letters in TEXT columns
-- Primary keys live here; secondary indexes are in indexes.sql, which the
-- demo generator applies after the bulk load. Narrow tables keyed by codes
-- are WITHOUT ROWID: one B-tree instead of a table and its key index.

------------------------------------------------------------------------------
-- Settings
------------------------------------------------------------------------------

-- The one settings row the client reads with "select * from tb_ayarlar".
CREATE TABLE tb_ayarlar (
    ID                            INTEGER PRIMARY KEY CHECK (ID = 1),
    -- switches read as booleans
    ISKATALOG                     BIT NOT NULL DEFAULT 0,
    DOVIZ_ISVISIBLE               BIT NOT NULL DEFAULT 0,
    HDOKUM_ISPASSWORD             BIT NOT NULL DEFAULT 0,
    ISIRSALIYE                    BIT NOT NULL DEFAULT 0,
    FATURA_KILIT                  BIT NOT NULL DEFAULT 0,
    ISSEPETSORGU                  BIT NOT NULL DEFAULT 0,
    ISPRINTCHECK                  BIT NOT NULL DEFAULT 0,
    TUM_KILIT                     BIT NOT NULL DEFAULT 0,
    ISMINSIPARIS                  BIT NOT NULL DEFAULT 0,
    ISPLSCHANGE                   BIT NOT NULL DEFAULT 0,
    IS_SIPARISLIMIT               BIT NOT NULL DEFAULT 0,
    IS_KARGOLIMIT                 BIT NOT NULL DEFAULT 0,
    YASLANDIRMA                   BIT NOT NULL DEFAULT 0,
    IRSALIYE_OZELDIZAYN           BIT NOT NULL DEFAULT 0,
    KDVDAHIL                      BIT NOT NULL DEFAULT 0,
    ISSIPARISBAKIYE               BIT NOT NULL DEFAULT 0,
    WEBOEM                        BIT NOT NULL DEFAULT 0,
    VADE_UYARI                    BIT NOT NULL DEFAULT 0,
    ISBAKIYETAKIBI                BIT NOT NULL DEFAULT 0,
    ISKALEMNOT                    BIT NOT NULL DEFAULT 0,
    COKLUCARI                     BIT NOT NULL DEFAULT 0,
    IS_PROJE                      BIT NOT NULL DEFAULT 0,
    IS_AKTARIM                    BIT NOT NULL DEFAULT 0,
    MUADILVARYOK                  BIT NOT NULL DEFAULT 0,
    EKRAN_KARARTMA                BIT NOT NULL DEFAULT 0,
    MUADIL_AYRIEKRAN              BIT NOT NULL DEFAULT 0,
    YOKSA_MUADILGOSTER            BIT NOT NULL DEFAULT 0,
    IS_COKLUSUBE                  BIT NOT NULL DEFAULT 0,
    PUAN_AKTIF                    BIT NOT NULL DEFAULT 0,
    PUAN_URUN                     BIT NOT NULL DEFAULT 0,
    MUADILCOKLUEKLEME             BIT NOT NULL DEFAULT 0,
    SIPARIS_DEGISIM               BIT NOT NULL DEFAULT 0,
    SIPARIS_ISKONTODEGISTIREMESIN BIT NOT NULL DEFAULT 0,
    SANALPOS_EXTERNAL             BIT NOT NULL DEFAULT 0,
    IADE_AKTIF                    BIT NOT NULL DEFAULT 0,
    CEKSENET_BUGUN_UYARI          BIT NOT NULL DEFAULT 0,
    SEPET_HIZLICARI               BIT NOT NULL DEFAULT 0,
    AYLIKBORC_GOSTER              BIT NOT NULL DEFAULT 0,
    ISKAMPANYA                    BIT NOT NULL DEFAULT 0,
    SEPET_KARSILANABILIR          BIT NOT NULL DEFAULT 0,
    IS_YOLDASIPMIKTARI            BIT NOT NULL DEFAULT 0,
    NETSISAKTARIM_YAZDIRMA        BIT NOT NULL DEFAULT 0,
    NETSISAKTARIM_HATAGEC         BIT NOT NULL DEFAULT 0,
    KATALOG_GORUNUM               BIT NOT NULL DEFAULT 0,
    SANALPOS_ISACTIVE             BIT NOT NULL DEFAULT 0,
    PROGRAMMUSTERI_ISPASSIVE      BIT NOT NULL DEFAULT 0,
    PROGRAMPLASIYER_ISPASSIVE     BIT NOT NULL DEFAULT 0,
    -- yes/no letters
    SERIOTOGELSIN                 TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',
    MUHASEBEONAY                  TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',
    YASLANDIRMACIKSIN             TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',
    MUSTERIISIM                   TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',
    YURUYENYAZI                   TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',
    ALTBANNER                     TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',
    FIYATSEKMESI                  TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',
    MUADILGELSIN                  TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',
    SIPARIS_UYARISI               TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',
    USTBANNER                     TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',
    -- texts
    teccat_adres                  TEXT COLLATE NOCASE,
    KATALOG_NAME                  TEXT COLLATE NOCASE,
    VTSUNUCU_ADRES                TEXT COLLATE NOCASE,
    VTSUNUCU_USER                 TEXT COLLATE NOCASE,
    VTSUNUCU_PASSWORD             TEXT COLLATE NOCASE,   -- in the client's text encoding
    vtsunucu_dbase                TEXT COLLATE NOCASE,
    WEBADRESI                     TEXT COLLATE NOCASE,
    SERINO                        TEXT COLLATE NOCASE,
    VERSIYON                      TEXT COLLATE NOCASE,
    ISK1NAME                      TEXT COLLATE NOCASE,
    ISK2NAME                      TEXT COLLATE NOCASE,
    ISK3NAME                      TEXT COLLATE NOCASE,
    ISK4NAME                      TEXT COLLATE NOCASE,
    ISK5NAME                      TEXT COLLATE NOCASE,
    ISK6NAME                      TEXT COLLATE NOCASE,
    ISK7NAME                      TEXT COLLATE NOCASE,
    KMPISKONTOSU                  TEXT COLLATE NOCASE,
    CEPISKNAME                    TEXT COLLATE NOCASE,
    FATURA_MESAJ                  TEXT COLLATE NOCASE,
    TUM_MESAJ                     TEXT COLLATE NOCASE,
    PRG_BASLIK                    TEXT COLLATE NOCASE,
    SIPARIS_LIMITMESAJ            TEXT COLLATE NOCASE,
    KARGO_LIMITMESAJ              TEXT COLLATE NOCASE,
    VADE_MESAJ                    TEXT COLLATE NOCASE,
    PROJE_KODU                    TEXT COLLATE NOCASE,
    AKTARIM_TIPI                  TEXT COLLATE NOCASE,
    DEK_SERINO                    TEXT COLLATE NOCASE,
    PRG_BILGI                     TEXT COLLATE NOCASE,
    IADEURL                       TEXT COLLATE NOCASE,
    STOKBAKIYECAPTION1            TEXT COLLATE NOCASE,
    STOKBAKIYECAPTION2            TEXT COLLATE NOCASE,
    STOKBAKIYECAPTION3            TEXT COLLATE NOCASE,
    STOKBAKIYECAPTION4            TEXT COLLATE NOCASE,
    KAMPANYA_ADRES                TEXT COLLATE NOCASE,
    DUYURU_ADRES                  TEXT COLLATE NOCASE,
    SANALPOS_WEB_ADRESYENI        TEXT COLLATE NOCASE,
    PROGRAMPASSIVE_MESSAGE        TEXT COLLATE NOCASE,
    SUBE_KODU                     TEXT COLLATE NOCASE,   -- the branch used without multi-branch
    DEPO_KODU                     TEXT COLLATE NOCASE,
    SUBE_ADI                      TEXT COLLATE NOCASE,
    -- numbers
    YAZIHIZI                      INTEGER NOT NULL DEFAULT 0,
    BANNER_SURE                   INTEGER NOT NULL DEFAULT 0,     -- seconds
    BANNER_TEKRAR                 INTEGER NOT NULL DEFAULT 0,
    YAZI_TEKRAR                   INTEGER NOT NULL DEFAULT 0,
    VADE_GECMISGUN                INTEGER NOT NULL DEFAULT 0,
    STOKBAKIYECOLON               INTEGER NOT NULL DEFAULT 1,     -- warehouses shown, 1..3
    SIPARIS_LIMITTUTAR            REAL NOT NULL DEFAULT 0,
    KARGO_LIMITTUTAR              REAL NOT NULL DEFAULT 0,
    VADE_ALTLIMIT                 REAL NOT NULL DEFAULT 0,
    RENK1                         INTEGER,                        -- 0x00BBGGRR, null: default colour
    RENK2                         INTEGER,
    RENK3                         INTEGER,
    POS_IMAGE                     BLOB                            -- PNG
);

-- Messages pushed to the users (ap_GetMessage). YERI: "A" start-up notice,
-- "P" periodic pop-up. TIP: "M" text, "R" picture (RESIM, PNG). An empty
-- CARI_KOD / PLASIYER_KODU addresses everybody. A periodic message with
-- TEKRAR_DAKIKA > 0 is shown again (ap_GetMessage2) once that many minutes
-- have passed since the user last saw it.
CREATE TABLE tb_reklam (
    INCKEYNO       INTEGER PRIMARY KEY,
    TIP            TEXT COLLATE NOCASE NOT NULL DEFAULT 'M',
    ACIKLAMA       TEXT COLLATE NOCASE,
    RESIM          BLOB,
    YERI           TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    CARI_KOD       TEXT COLLATE NOCASE,
    PLASIYER_KODU  TEXT COLLATE NOCASE,
    AKTIF          BIT NOT NULL DEFAULT 1,
    TEKRAR_DAKIKA  INTEGER NOT NULL DEFAULT 0
);

-- One row per message shown to a terminal and user (musteri_id: the
-- customer code for a customer, the salesman code for a salesman). The
-- client inserts the row at the first showing and stamps GOSTERIM_ZAMANI at
-- every repeat; KAYIT_ZAMANI is the first showing.
CREATE TABLE tb_reklamdetay (
    reklam_id        INTEGER NOT NULL,
    terminal_no      INTEGER NOT NULL,
    musteri_id       TEXT COLLATE NOCASE NOT NULL,
    GOSTERIM_ZAMANI  DATETIME,
    KAYIT_ZAMANI     DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))
);

-- Notices for the salesmen (ap_PlasiyerBildirim): shown from BASLANGIC to
-- BITIS (either may be empty: open-ended) while AKTIF.
CREATE TABLE tb_plasiyerbildirim (
    INCKEYNO   INTEGER PRIMARY KEY,
    BASLIK     TEXT COLLATE NOCASE NOT NULL,
    ACIKLAMA   TEXT COLLATE NOCASE,
    BASLANGIC  DATETIME,
    BITIS      DATETIME,
    AKTIF      BIT NOT NULL DEFAULT 1
);

-- Requests and suggestions the users send ("İstek Öneri"). CARI_KOD is the
-- customer worked for, KAYITID who wrote it (customer or salesman code).
CREATE TABLE TB_ISTEKSIKAYET (
    INCKEYNO      INTEGER PRIMARY KEY,
    CARI_KOD      TEXT COLLATE NOCASE,
    KAYITID       TEXT COLLATE NOCASE,
    MESSAGE       TEXT COLLATE NOCASE,
    KAYIT_ZAMANI  DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))
);

-- Search-word corrections: a correct word and the wrong spellings users type
-- for it. Both are kept in capitals with the Turkish letters folded to plain
-- Latin ones ("ŞAFT" is stored "SAFT").
CREATE TABLE tb_robot (
    inckeyno  INTEGER PRIMARY KEY,
    d_kelime  TEXT COLLATE NOCASE NOT NULL,
    y_kelime  TEXT COLLATE NOCASE
);

-- Ticker texts scrolled across the search page. KIME says who sees a text:
-- 'H' everyone, 'M' customers only, 'P' salesmen only; CARI_KOD or
-- PLASIYER_KODU narrows it to one customer or one salesman. A text shows
-- from BASLANGIC to BITIS (either may be empty) for SURE seconds at a time.
CREATE TABLE tb_yuruyenyazi (
    INCKEYNO       INTEGER PRIMARY KEY,
    YAZI           TEXT COLLATE NOCASE NOT NULL,
    SURE           INTEGER NOT NULL DEFAULT 10,
    KIME           TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',
    CARI_KOD       TEXT COLLATE NOCASE,
    PLASIYER_KODU  TEXT COLLATE NOCASE,
    BASLANGIC      DATETIME,
    BITIS          DATETIME,
    SIRA           INTEGER NOT NULL DEFAULT 0,
    AKTIF          BIT NOT NULL DEFAULT 1
);

-- Exchange rates against the lira. DOVIZ_ID 1 is the US dollar, 2 the euro.
CREATE TABLE TB_DOVIZ (
    DOVIZ_ID     INTEGER PRIMARY KEY,
    DOVIZ_KODU   TEXT COLLATE NOCASE NOT NULL,   -- USD, EUR, ...
    DOVIZ_ADI    TEXT COLLATE NOCASE NOT NULL,
    DOVIZ_DEGER  REAL NOT NULL,                  -- lira per unit
    TARIH        DATETIME
);

-- Branches and the warehouse each ships from. SUBE_KODU is one digit: the
-- client sends the first character of SUBE_KODU||DEPO_KODU as the branch.
CREATE TABLE TB_SUBELER (
    SUBE_KODU  INTEGER NOT NULL,
    DEPO_KODU  INTEGER NOT NULL,
    SUBE_ADI   TEXT COLLATE NOCASE NOT NULL,
    ADRES      TEXT COLLATE NOCASE,
    TEL        TEXT COLLATE NOCASE,
    PRIMARY KEY (SUBE_KODU, DEPO_KODU)
);

-- Warehouses. SIRA places a warehouse in the stock columns of the lists:
-- 1..4 give stok_bakiye, stok_bakiye1, stok_bakiye2, stok_bakiye3.
CREATE TABLE tb_depo (
    DEPO_KODU  INTEGER PRIMARY KEY,
    DEPO_ADI   TEXT COLLATE NOCASE NOT NULL,
    SUBE_KODU  INTEGER NOT NULL,
    SIRA       INTEGER NOT NULL UNIQUE,
    KISA_ADI   TEXT COLLATE NOCASE
);

-- Years of stock movements and the data source holding each year.
CREATE TABLE TB_STOKTABLO (
    YIL     INTEGER PRIMARY KEY,
    SIRKET  TEXT COLLATE NOCASE NOT NULL
);

-- Named number sequences (order numbers, payment and return requests).
CREATE TABLE tb_sayac (
    ADI    TEXT COLLATE NOCASE PRIMARY KEY,
    DEGER  INTEGER NOT NULL DEFAULT 0
);

------------------------------------------------------------------------------
-- Customers, salesmen, logins
------------------------------------------------------------------------------

-- Pricing terms: the three general discounts a customer gets on everything.
CREATE TABLE tb_kosul (
    KOSUL_KODU  TEXT COLLATE NOCASE PRIMARY KEY,
    ACIKLAMA    TEXT COLLATE NOCASE NOT NULL,
    ISK1        REAL NOT NULL DEFAULT 0,
    ISK2        REAL NOT NULL DEFAULT 0,
    ISK3        REAL NOT NULL DEFAULT 0,
    VADE_GUNU   INTEGER NOT NULL DEFAULT 0
);

-- Line discounts of a pricing term per supplier brand and, optionally, per
-- product group (empty GRUP_KODU: every group of the brand).
CREATE TABLE tb_kosuliskonto (
    INCKEYNO    INTEGER PRIMARY KEY,
    KOSUL_KODU  TEXT COLLATE NOCASE NOT NULL,
    MARKA       TEXT COLLATE NOCASE NOT NULL,
    GRUP_KODU   TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    ISK4        REAL NOT NULL DEFAULT 0,
    ISK6        REAL NOT NULL DEFAULT 0,
    ISK7        REAL NOT NULL DEFAULT 0,
    UNIQUE (KOSUL_KODU, MARKA, GRUP_KODU)
);

-- Customer (dealer) master. sifre1..sifre12 hold, per terminal number, the
-- upper-case hex MD5 of the password's 8-bit text. kl_* is the column profile:
-- 0 off, 1 on, 2 withheld.
CREATE TABLE tb_carisabit (
    cari_kod            TEXT COLLATE NOCASE PRIMARY KEY,
    CARI_ISIM           TEXT COLLATE NOCASE NOT NULL,
    ADRES1              TEXT COLLATE NOCASE,
    ADRES2              TEXT COLLATE NOCASE,
    IL                  TEXT COLLATE NOCASE,
    ILCE                TEXT COLLATE NOCASE,
    TEL1                TEXT COLLATE NOCASE,
    TEL2                TEXT COLLATE NOCASE,
    EMAIL               TEXT COLLATE NOCASE,
    VERGI_DAIRESI       TEXT COLLATE NOCASE,
    VERGI_NO            TEXT COLLATE NOCASE,
    PLASIYER_KODU       TEXT COLLATE NOCASE,
    KOSUL_KODU          TEXT COLLATE NOCASE,
    GRUBU               TEXT COLLATE NOCASE,             -- customer group (BAYI, SERVIS, ...)
    KOD1                TEXT COLLATE NOCASE,             -- sales region
    CARI_DURUMU         TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',  -- 'B' invoice lock, 'C' full lock
    AYNICARI            TEXT COLLATE NOCASE NOT NULL DEFAULT '',   -- accounts of one owner share it
    IS_KARGOLIMIT       BIT NOT NULL DEFAULT 0,
    CARICARPAN          REAL NOT NULL DEFAULT 1,         -- price multiplier for the ERP transfer
    RISK_LIMITI         REAL NOT NULL DEFAULT 0,
    VADE_GUNU           INTEGER NOT NULL DEFAULT 0,
    ODEME_YONLENDIR     TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',  -- 'E': orders are paid first
    AKTIF               TEXT COLLATE NOCASE NOT NULL DEFAULT 'E',
    KAYIT_TARIHI        DATETIME,
    sifre1              TEXT COLLATE NOCASE,
    sifre2              TEXT COLLATE NOCASE,
    sifre3              TEXT COLLATE NOCASE,
    sifre4              TEXT COLLATE NOCASE,
    sifre5              TEXT COLLATE NOCASE,
    sifre6              TEXT COLLATE NOCASE,
    sifre7              TEXT COLLATE NOCASE,
    sifre8              TEXT COLLATE NOCASE,
    sifre9              TEXT COLLATE NOCASE,
    sifre10             TEXT COLLATE NOCASE,
    sifre11             TEXT COLLATE NOCASE,
    sifre12             TEXT COLLATE NOCASE,
    kl_baslik                 TEXT COLLATE NOCASE DEFAULT 'SATIŞ FİYATINIZ',
    kl_carpan                 REAL DEFAULT 1,
    kl_iskcarpan              REAL DEFAULT 0,
    kl_resim                  INTEGER DEFAULT 1,
    kl_stok_kodu              INTEGER DEFAULT 1,
    kl_stok_adi               INTEGER DEFAULT 1,
    kl_marka                  INTEGER DEFAULT 1,
    kl_arac                   INTEGER DEFAULT 1,
    kl_ureticikodu            INTEGER DEFAULT 1,
    kl_muadil                 INTEGER DEFAULT 1,
    kl_stoknot                INTEGER DEFAULT 1,
    kl_tamamlayici            INTEGER DEFAULT 1,
    kl_birim                  INTEGER DEFAULT 1,
    kl_min_siparisadet        INTEGER DEFAULT 1,
    KL_KOLIADEDI              INTEGER DEFAULT 1,
    kl_stok_durumu            INTEGER DEFAULT 1,
    kl_bakiye                 INTEGER DEFAULT 1,
    kl_kampanya               INTEGER DEFAULT 1,
    kl_liste_fiyati           INTEGER DEFAULT 1,
    kl_kampanya_fiyati        INTEGER DEFAULT 1,
    kl_dovizfiat              INTEGER DEFAULT 1,
    kl_doviztipi              INTEGER DEFAULT 1,
    kl_isk1                   INTEGER DEFAULT 1,
    kl_isk2                   INTEGER DEFAULT 1,
    kl_isk3                   INTEGER DEFAULT 1,
    kl_isk4                   INTEGER DEFAULT 1,
    kl_isk5                   INTEGER DEFAULT 1,
    kl_isk6                   INTEGER DEFAULT 1,
    kl_isk7                   INTEGER DEFAULT 1,
    kl_net_maliyet            INTEGER DEFAULT 1,
    kl_kdv_dahil_net_maliyet  INTEGER DEFAULT 1,
    kl_sizin_fiyatiniz        INTEGER DEFAULT 1,
    kl_isk_fiat               INTEGER DEFAULT 1,    -- may hold '' after a save
    kl_rafkodu                INTEGER DEFAULT 1,
    kl_TedarikciDurum         INTEGER DEFAULT 1
);

-- Terminals (workstations) of a customer and what each may do. The terminal
-- permissions are what ap_CariYetkiGetir answers.
CREATE TABLE tb_caridetay (
    cari_kod           TEXT COLLATE NOCASE NOT NULL,
    terminalno         INTEGER NOT NULL CHECK (terminalno BETWEEN 1 AND 12),
    ACIKLAMA           TEXT COLLATE NOCASE,
    AKTIF              TEXT COLLATE NOCASE NOT NULL DEFAULT 'E',
    SIPARIS_GECME      BIT NOT NULL DEFAULT 1,
    ARAMA_YAPSIN       BIT NOT NULL DEFAULT 1,
    HAREKET_GORME      BIT NOT NULL DEFAULT 1,
    YASLANDIRMA_GORME  BIT NOT NULL DEFAULT 1,
    POS_KULLANIM       BIT NOT NULL DEFAULT 1,
    BEKLEMEVRAK_GORME  BIT NOT NULL DEFAULT 1,
    ENCOKSATAN_GORME   BIT NOT NULL DEFAULT 1,
    REPXPERT_GORME     BIT NOT NULL DEFAULT 1,
    RESIM_GOSTER       BIT NOT NULL DEFAULT 1,
    MUADIL_GOSTER      BIT NOT NULL DEFAULT 1,
    MIKTAR_GOSTERME    BIT NOT NULL DEFAULT 0,
    SON_GIRIS          DATETIME,
    PRIMARY KEY (cari_kod, terminalno)
) WITHOUT ROWID;

-- Account balance per customer as the ERP last reported it; the lookups
-- show it without reading the ERP's movement table.
CREATE TABLE tb_caribakiye (
    cari_kod         TEXT COLLATE NOCASE PRIMARY KEY,
    BORC             REAL NOT NULL DEFAULT 0,
    ALACAK           REAL NOT NULL DEFAULT 0,
    VADESI_GECMIS    REAL NOT NULL DEFAULT 0,
    GUNCELLEME       DATETIME
) WITHOUT ROWID;

-- The distributor's bank accounts that the finance page lists for payments;
-- rows with aktif 'H' are kept but not shown. sira orders the list.
CREATE TABLE tb_bankahesap (
    id          INTEGER PRIMARY KEY,
    banka_adi   TEXT COLLATE NOCASE NOT NULL,
    subesi      TEXT COLLATE NOCASE,
    hesap_no    TEXT COLLATE NOCASE,
    iban_no     TEXT COLLATE NOCASE,
    aciklama    TEXT COLLATE NOCASE,
    sira        INTEGER NOT NULL DEFAULT 0,
    aktif       TEXT COLLATE NOCASE NOT NULL DEFAULT 'E'
);

-- Loyalty points given or taken by hand (a campaign's bonus, points spent
-- on a gift: negative). Points earned by buying come from the invoices and
-- the products' STOKPUAN and are not stored.
CREATE TABLE tb_puanhareket (
    id          INTEGER PRIMARY KEY,
    cari_kod    TEXT COLLATE NOCASE NOT NULL,
    tarih       DATETIME NOT NULL,
    belge_no    TEXT COLLATE NOCASE,
    aciklama    TEXT COLLATE NOCASE,
    puan        REAL NOT NULL DEFAULT 0
);

-- Salesmen and the distributor's other staff who log in on salesman
-- terminals. KULLANICITIPI: 1 salesman, 2 order desk (sales support),
-- 3 and 4 staff whose password is kept like a customer's. PLASIYER_KODU is
-- the salesman code on customer cards; PLSKISIT the condition that limits
-- which customers the user may pick (empty: all).
CREATE TABLE tb_plasiyer (
    plasiyer_giris_kodu  TEXT COLLATE NOCASE PRIMARY KEY,
    sifre                TEXT COLLATE NOCASE,            -- upper-case hex MD5
    PLASIYER_KODU        TEXT COLLATE NOCASE,
    PLASIYER_ADI         TEXT COLLATE NOCASE NOT NULL,
    KULLANICITIPI        INTEGER NOT NULL DEFAULT 1,
    ticariset_user       TEXT COLLATE NOCASE,            -- ERP user
    ticariset_password   TEXT COLLATE NOCASE,            -- ERP password, client text encoding
    ISK_ISACTIVE         BIT NOT NULL DEFAULT 0,         -- may give a pocket discount
    ISKKISIT_ISACTIVE    BIT NOT NULL DEFAULT 0,         -- the pocket discount is limited
    PLSKISIT             TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    SIPARIS_MESSAGE      BIT NOT NULL DEFAULT 0,
    POS_MESSAGE          BIT NOT NULL DEFAULT 0,
    ISOZELFIYAT          BIT NOT NULL DEFAULT 0,
    IADEYETKI            TEXT COLLATE NOCASE,
    CEPTEL               TEXT COLLATE NOCASE,
    EMAIL                TEXT COLLATE NOCASE,
    AKTIF                TEXT COLLATE NOCASE NOT NULL DEFAULT 'E',
    kl_baslik                 TEXT COLLATE NOCASE DEFAULT 'SATIŞ FİYATINIZ',
    kl_carpan                 REAL DEFAULT 1,
    kl_iskcarpan              REAL DEFAULT 0,
    kl_resim                  INTEGER DEFAULT 1,
    kl_stok_kodu              INTEGER DEFAULT 1,
    kl_stok_adi               INTEGER DEFAULT 1,
    kl_marka                  INTEGER DEFAULT 1,
    kl_arac                   INTEGER DEFAULT 1,
    kl_ureticikodu            INTEGER DEFAULT 1,
    kl_muadil                 INTEGER DEFAULT 1,
    kl_stoknot                INTEGER DEFAULT 1,
    kl_tamamlayici            INTEGER DEFAULT 1,
    kl_birim                  INTEGER DEFAULT 1,
    kl_min_siparisadet        INTEGER DEFAULT 1,
    KL_KOLIADEDI              INTEGER DEFAULT 1,
    kl_stok_durumu            INTEGER DEFAULT 1,
    kl_bakiye                 INTEGER DEFAULT 1,
    kl_kampanya               INTEGER DEFAULT 1,
    kl_liste_fiyati           INTEGER DEFAULT 1,
    kl_kampanya_fiyati        INTEGER DEFAULT 1,
    kl_dovizfiat              INTEGER DEFAULT 1,
    kl_doviztipi              INTEGER DEFAULT 1,
    kl_isk1                   INTEGER DEFAULT 1,
    kl_isk2                   INTEGER DEFAULT 1,
    kl_isk3                   INTEGER DEFAULT 1,
    kl_isk4                   INTEGER DEFAULT 1,
    kl_isk5                   INTEGER DEFAULT 1,
    kl_isk6                   INTEGER DEFAULT 1,
    kl_isk7                   INTEGER DEFAULT 1,
    kl_net_maliyet            INTEGER DEFAULT 1,
    kl_kdv_dahil_net_maliyet  INTEGER DEFAULT 1,
    kl_sizin_fiyatiniz        INTEGER DEFAULT 1,
    kl_isk_fiat               INTEGER DEFAULT 1,
    kl_rafkodu                INTEGER DEFAULT 1,
    kl_TedarikciDurum         INTEGER DEFAULT 1
);

-- One row per login; BAGLANTIID is what the login procedure returns and the
-- logout procedure closes.
CREATE TABLE tb_baglanti (
    BAGLANTIID      INTEGER PRIMARY KEY AUTOINCREMENT,
    KULLANICI_KODU  TEXT COLLATE NOCASE NOT NULL,
    CARI_KOD        TEXT COLLATE NOCASE,
    TERMINALNO      INTEGER NOT NULL DEFAULT 0,
    ISPLASIYER      BIT NOT NULL DEFAULT 0,
    WANIP           TEXT COLLATE NOCASE,
    LANIP           TEXT COLLATE NOCASE,
    SONUC           INTEGER NOT NULL DEFAULT 0,
    GIRIS_ZAMANI    DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')),
    CIKIS_ZAMANI    DATETIME
);

------------------------------------------------------------------------------
-- Catalogue
------------------------------------------------------------------------------

-- Supplier brands ("Tedarikçi" on the search panel).
CREATE TABLE tb_marka (
    MARKA       TEXT COLLATE NOCASE PRIMARY KEY,
    KISA_KOD    TEXT COLLATE NOCASE NOT NULL UNIQUE,   -- prefix of the brand's stock codes
    ULKE        TEXT COLLATE NOCASE,
    DOVIZ_ID    INTEGER NOT NULL DEFAULT 0,            -- price list currency, 0 = lira
    SIRA        INTEGER NOT NULL DEFAULT 0,
    AKTIF       TEXT COLLATE NOCASE NOT NULL DEFAULT 'E'
);

-- Product groups in three levels. Level 1 is the main group ("Ürün Ana
-- Kategori"), level 2 its sub-groups, whose codes begin with the main group's
-- code (the search passes main code + '%'), level 3 the vehicle class.
CREATE TABLE tb_stokgrup (
    GRUP_KODU      TEXT COLLATE NOCASE PRIMARY KEY,
    GRUP_ADI       TEXT COLLATE NOCASE NOT NULL,
    SEVIYE         INTEGER NOT NULL CHECK (SEVIYE BETWEEN 1 AND 3),
    UST_GRUP_KODU  TEXT COLLATE NOCASE,
    SIRA           INTEGER NOT NULL DEFAULT 0
);

-- Vehicle makes and models.
CREATE TABLE tb_aracmarka (
    ARACMARKA_ID  INTEGER PRIMARY KEY,
    MARKA         TEXT COLLATE NOCASE NOT NULL UNIQUE,
    SIRA          INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE tb_aracmodel (
    ARACMODEL_ID  INTEGER PRIMARY KEY,
    ARACMARKA_ID  INTEGER NOT NULL,
    MODEL         TEXT COLLATE NOCASE NOT NULL,
    YIL_BAS       INTEGER,
    YIL_SON       INTEGER,
    UNIQUE (ARACMARKA_ID, MODEL)
);

-- Product (stock card) master.
CREATE TABLE tb_stoksabit (
    stok_kodu         TEXT COLLATE NOCASE PRIMARY KEY,
    Stok_adi          TEXT COLLATE NOCASE NOT NULL,
    ARAMA_KODU        TEXT COLLATE NOCASE,            -- stock code without separators, for search
    -- The name as the name search reads it: Turkish letters and their 8-bit
    -- stand-ins folded to Latin capitals, as af_EngChange folds typed text.
    ARAMA_ADI         TEXT GENERATED ALWAYS AS (upper(
        replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(
        replace(replace(replace(replace(replace(replace(replace(replace(replace(Stok_adi,
            'ş', 'S'), 'Ş', 'S'), 'þ', 'S'), 'Þ', 'S'), 'ı', 'I'), 'İ', 'I'), 'ý', 'I'), 'Ý', 'I'), 'i', 'I'),
            'ğ', 'G'), 'Ğ', 'G'), 'ð', 'G'), 'Ð', 'G'), 'ü', 'U'), 'Ü', 'U'), 'ö', 'O'), 'Ö', 'O'),
            'ç', 'C'), 'Ç', 'C'))) VIRTUAL,
    URETICI_KODU      TEXT COLLATE NOCASE,            -- main OEM (original part) number
    MARKA             TEXT COLLATE NOCASE,            -- supplier brand
    GRUP_KODU         TEXT COLLATE NOCASE,            -- main group (level 1)
    ALT_GRUP_KODU     TEXT COLLATE NOCASE,            -- sub-group (level 2)
    ALT_GRUP2_KODU    TEXT COLLATE NOCASE,            -- vehicle class (level 3)
    KOD_1             TEXT COLLATE NOCASE,            -- position (ÖN, ARKA, ...)
    KOD_2             TEXT COLLATE NOCASE,            -- supplier's own part number
    KOD_3             TEXT COLLATE NOCASE,            -- country of origin
    KOD_4             TEXT COLLATE NOCASE,
    KOD_5             TEXT COLLATE NOCASE,
    KULL1S            TEXT COLLATE NOCASE,            -- shelf code
    KULL2S            TEXT COLLATE NOCASE,
    KULL3S            TEXT COLLATE NOCASE,
    KULL4S            TEXT COLLATE NOCASE,
    KULL5S            TEXT COLLATE NOCASE,
    KULL6S            TEXT COLLATE NOCASE,
    KULL7S            TEXT COLLATE NOCASE,
    KULL8S            TEXT COLLATE NOCASE,
    ARAC_MARKA        TEXT COLLATE NOCASE,            -- vehicle makes the part fits, as shown
    ACIKLAMA          TEXT COLLATE NOCASE,
    ACIKLAMA1         TEXT COLLATE NOCASE,
    ACIKLAMA2         TEXT COLLATE NOCASE,
    OLCU_BR1          TEXT COLLATE NOCASE NOT NULL DEFAULT 'ADET',
    BR1_PAYDA         REAL NOT NULL DEFAULT 1,        -- minimum order quantity
    BR2_PAYDA         REAL NOT NULL DEFAULT 1,        -- units per carton
    KDV_ORANI         REAL NOT NULL DEFAULT 20,
    DOVIZ_ID          INTEGER NOT NULL DEFAULT 0,     -- currency of SATIS_FIAT1, 0 = lira
    SATIS_FIAT1       REAL NOT NULL DEFAULT 0,        -- list price in DOVIZ_ID
    SATIS_FIAT2       REAL NOT NULL DEFAULT 0,        -- campaign price
    ONCEKI_FIAT       REAL NOT NULL DEFAULT 0,        -- list price before the last change
    FIAT_DEGISIM_TARIHI DATETIME,
    alis_fiat1        REAL NOT NULL DEFAULT 0,        -- purchase price, lira
    ALIS_FIAT2        REAL NOT NULL DEFAULT 0,
    ASGARI_STOK       REAL NOT NULL DEFAULT 0,        -- critical level per warehouse
    AZAMI_STOK        REAL NOT NULL DEFAULT 0,
    MUADILID          INTEGER NOT NULL DEFAULT 0,     -- equivalence group, 0 = none
    ONCEKI_KOD        TEXT COLLATE NOCASE,
    ISKONTO_KISIT     REAL NOT NULL DEFAULT 0,        -- largest pocket discount allowed
    STOKPUAN          REAL NOT NULL DEFAULT 0,
    STOK_NOTU         TEXT COLLATE NOCASE,            -- note shown as the note hint
    UYARI             TEXT COLLATE NOCASE,            -- question asked before ordering
    YENI              TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',
    FIRSAT            TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',   -- opportunity product
    SIPARISLE         TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',   -- brought in on order only
    ARAYINIZ          TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',   -- stock is given by phone
    RENK              INTEGER NOT NULL DEFAULT 0,     -- row colour class 1..3, 0 none
    RESIM_SAYISI      INTEGER NOT NULL DEFAULT 0,     -- pictures in the ERP document store
    AKTIF             TEXT COLLATE NOCASE NOT NULL DEFAULT 'E',
    KAYIT_TARIHI      DATETIME
);

-- OEM (original part) numbers of a product; OEM_ARAMA is the number without
-- blanks, dots and dashes.
CREATE TABLE tb_stokoem (
    INCKEYNO    INTEGER PRIMARY KEY,
    stok_kodu   TEXT COLLATE NOCASE NOT NULL,
    OEM_KODU    TEXT COLLATE NOCASE NOT NULL,
    OEM_ARAMA   TEXT COLLATE NOCASE NOT NULL,
    ARAC_MARKA  TEXT COLLATE NOCASE
);

-- Word index of the product names for the quick search (ap_Liste): every
-- word of ARAMA_ADI, by the product's rowid (so tb_stoksabit must keep its
-- rowid and cannot become WITHOUT ROWID). Only the words are kept, not
-- their positions. indexes.sql fills it after the bulk load and keeps it in
-- step with tb_stoksabit by triggers; after a VACUUM (which may renumber
-- rowids) run INSERT INTO tb_stokara(tb_stokara) VALUES('rebuild').
CREATE VIRTUAL TABLE tb_stokara USING fts5(
    ARAMA_ADI, content = 'tb_stoksabit', tokenize = 'unicode61', detail = 'none', columnsize = 0);
-- The distinct words of that index (term, doc: products with the word); the
-- search turns a typed word into the index words it begins.
CREATE VIRTUAL TABLE tb_stokara_kelime USING fts5vocab(tb_stokara, 'row');

-- Vehicle models a product fits.
CREATE TABLE tb_stokarac (
    stok_kodu     TEXT COLLATE NOCASE NOT NULL,
    ARACMODEL_ID  INTEGER NOT NULL,
    MOTOR         TEXT COLLATE NOCASE,
    PRIMARY KEY (stok_kodu, ARACMODEL_ID)
) WITHOUT ROWID;

-- Stock per product and warehouse. YOLDAKI is on the way from the supplier,
-- MALKABUL waiting at goods receipt.
CREATE TABLE tb_stokdepo (
    stok_kodu  TEXT COLLATE NOCASE NOT NULL,
    DEPO_KODU  INTEGER NOT NULL,
    BAKIYE     REAL NOT NULL DEFAULT 0,
    YOLDAKI    REAL NOT NULL DEFAULT 0,
    MALKABUL   REAL NOT NULL DEFAULT 0,
    GIRIS_MIK  REAL NOT NULL DEFAULT 0,
    CIKIS_MIK  REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (stok_kodu, DEPO_KODU)
) WITHOUT ROWID;

-- Stock at the supplier's factory.
CREATE TABLE tb_tedarikcistok (
    stok_kodu       TEXT COLLATE NOCASE PRIMARY KEY,
    MIKTAR          REAL NOT NULL DEFAULT 0,
    TEDARIK_GUN     INTEGER NOT NULL DEFAULT 0,
    ACIKLAMA        TEXT COLLATE NOCASE,
    GUNCELLEME      DATETIME
) WITHOUT ROWID;

-- Campaigns: TIPI 1 net-price campaign, 2 percentage campaign.
CREATE TABLE tb_kampanya (
    KAMPANYA_ID  INTEGER PRIMARY KEY,
    ACIKLAMA     TEXT COLLATE NOCASE NOT NULL,
    TIPI         INTEGER NOT NULL CHECK (TIPI IN (1, 2)),
    BASLAMA      DATETIME NOT NULL,
    BITIS        DATETIME NOT NULL,
    AKTIF        TEXT COLLATE NOCASE NOT NULL DEFAULT 'E'
);

CREATE TABLE tb_kampanyadetay (
    KAMPANYA_ID    INTEGER NOT NULL,
    stok_kodu      TEXT COLLATE NOCASE NOT NULL,
    NET_FIYAT      REAL NOT NULL DEFAULT 0,     -- lira, net-price campaigns
    ISKONTO_ORANI  REAL NOT NULL DEFAULT 0,     -- percent, percentage campaigns
    MIN_MIKTAR     REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (KAMPANYA_ID, stok_kodu)
) WITHOUT ROWID;

-- Complementary product groups and their member stock codes.
CREATE TABLE tb_tamamlayici_urun (
    tamamlayici_id  INTEGER PRIMARY KEY,
    aciklama        TEXT COLLATE NOCASE NOT NULL
);

CREATE TABLE tb_tamamlayici_urundetay (
    inckeyno        INTEGER PRIMARY KEY,
    tamamlayici_id  INTEGER NOT NULL,
    stok_kodu       TEXT COLLATE NOCASE NOT NULL CHECK (length(stok_kodu) <= 35)
);

-- Watch list: products a customer waits for.
CREATE TABLE tb_stoktakiplistesi (
    INCKEYNO       INTEGER PRIMARY KEY,
    CARI_KODU      TEXT COLLATE NOCASE NOT NULL,
    STOK_KODU      TEXT COLLATE NOCASE NOT NULL,
    MIKTAR         REAL NOT NULL DEFAULT 0,
    onay           INTEGER NOT NULL DEFAULT 0,
    PLASIYER_KODU  TEXT COLLATE NOCASE,
    KAYIT_ZAMANI   DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))
);

-- Search log, one row per search.
CREATE TABLE TB_ARAMA (
    INCKEYNO    INTEGER PRIMARY KEY,
    KULLID      TEXT COLLATE NOCASE,
    TERMINALNO  INTEGER,
    KISIT1      TEXT COLLATE NOCASE,
    SONUC       INTEGER,
    AKTIFSURE   REAL,
    LOGINID     INTEGER,
    TARIH       DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))
);

-- Rotating pictures of the search page: two banners (KONUM 'L' left, 'R'
-- right). An entry is shown from BASLAMA_ZAMANI on and through the whole day
-- of BITIS_ZAMANI. RESIM is a JPEG. A double click runs a catalogue search
-- with ARAMATEXT and the supplier brand MARKA (ISLINK 'A') or opens the web
-- address LINK (ISLINK 'W'); any other ISLINK does nothing.
CREATE TABLE TB_BANNER (
    INCKEYNO        INTEGER PRIMARY KEY,
    KONUM           TEXT COLLATE NOCASE NOT NULL,
    RESIM           BLOB,
    ARAMATEXT       TEXT COLLATE NOCASE,
    MARKA           TEXT COLLATE NOCASE,
    LINK            TEXT COLLATE NOCASE,
    ISLINK          TEXT COLLATE NOCASE,
    BASLAMA_ZAMANI  DATETIME NOT NULL,
    BITIS_ZAMANI    DATETIME NOT NULL
);

-- The picture strip across the bottom of the main window; the columns mean
-- what they mean for TB_BANNER.
CREATE TABLE TB_FOOTER (
    INCKEYNO        INTEGER PRIMARY KEY,
    RESIM           BLOB,
    ARAMATEXT       TEXT COLLATE NOCASE,
    MARKA           TEXT COLLATE NOCASE,
    LINK            TEXT COLLATE NOCASE,
    ISLINK          TEXT COLLATE NOCASE,
    BASLAMA_ZAMANI  DATETIME NOT NULL,
    BITIS_ZAMANI    DATETIME NOT NULL
);

------------------------------------------------------------------------------
-- Basket and orders
------------------------------------------------------------------------------

-- Basket lines. A line belongs to a customer; plasiyermi, plasiyer_kodu and
-- terminal_no say which login wrote it.
CREATE TABLE tb_sepet (
    inckeyno       INTEGER PRIMARY KEY,
    cari_kodu      TEXT COLLATE NOCASE NOT NULL,
    stok_kodu      TEXT COLLATE NOCASE NOT NULL,
    miktar         REAL NOT NULL DEFAULT 0,
    plasiyermi     TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',
    plasiyer_kodu  TEXT COLLATE NOCASE,
    terminal_no    INTEGER NOT NULL DEFAULT 0,
    cep_isk        REAL NOT NULL DEFAULT 0,
    kayit_id       TEXT COLLATE NOCASE,
    sp_not         TEXT COLLATE NOCASE,
    OZELFIYAT      REAL NOT NULL DEFAULT 0,
    sp_onay        INTEGER NOT NULL DEFAULT 1,
    kayit_zamani   DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))
);

-- Shipping types offered by the order-information dialog. The first row in
-- SIRA order is the "choose one" entry.
CREATE TABLE tb_sevktipi (
    SEVK_TIPI      TEXT COLLATE NOCASE PRIMARY KEY,
    SEVK_ACIKLAMA  TEXT COLLATE NOCASE,
    SIRA           INTEGER NOT NULL DEFAULT 0,
    PLASIYER       TEXT COLLATE NOCASE NOT NULL DEFAULT 'E',   -- offered to salesmen
    MUSTERI        TEXT COLLATE NOCASE NOT NULL DEFAULT 'E'    -- offered to customers
);

-- Order header. onaylanmis: 'H' waiting, 'E' in the ERP, 'X' transfer
-- failed, 'S' deleted. kilitli: 'E' locked by the order desk.
CREATE TABLE tb_siparis (
    siparis_no       INTEGER PRIMARY KEY,
    cari_kodu        TEXT COLLATE NOCASE NOT NULL,
    kayit_carikodu   TEXT COLLATE NOCASE NOT NULL,   -- the account the order is booked to
    tarih            DATETIME NOT NULL,
    plasiyermi       TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',
    plasiyer_kodu    TEXT COLLATE NOCASE,
    terminal_no      INTEGER NOT NULL DEFAULT 0,
    kosul_kodu       TEXT COLLATE NOCASE,
    siparis_not      TEXT COLLATE NOCASE,
    SEVKTIPI         TEXT COLLATE NOCASE,            -- balance tracking: BVAR / BYOK / ''
    SEVKFIRMA        TEXT COLLATE NOCASE,            -- shipping type
    SUBE_KODU        INTEGER NOT NULL DEFAULT 0,
    DEPO_KODU        INTEGER NOT NULL DEFAULT 1,
    ISNAKLIYE        BIT NOT NULL DEFAULT 0,
    NAKLIYE_TUTAR    REAL NOT NULL DEFAULT 0,
    vade             INTEGER NOT NULL DEFAULT 0,     -- payment days
    brut_toplam      REAL NOT NULL DEFAULT 0,
    iskonto          REAL NOT NULL DEFAULT 0,
    kdv              REAL NOT NULL DEFAULT 0,
    genel_toplam     REAL NOT NULL DEFAULT 0,
    genel_isk1o      REAL NOT NULL DEFAULT 0,
    genel_isk2o      REAL NOT NULL DEFAULT 0,
    genel_isk3o      REAL NOT NULL DEFAULT 0,
    genel_isk1t      REAL NOT NULL DEFAULT 0,
    genel_isk2t      REAL NOT NULL DEFAULT 0,
    genel_isk3t      REAL NOT NULL DEFAULT 0,
    muhasebe_onay    TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',
    onaylayan        TEXT COLLATE NOCASE,
    onaylanmis       TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',
    onay_tarih       DATETIME,
    kilitli          TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',
    kilit_sifre      TEXT COLLATE NOCASE,
    kilit_aciklama   TEXT COLLATE NOCASE,
    kilit_kullanici  TEXT COLLATE NOCASE,
    entegre          TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',
    entegre_no       TEXT COLLATE NOCASE,            -- ERP document number
    aktaran          TEXT COLLATE NOCASE,
    siparis_yanit    TEXT COLLATE NOCASE,
    HATAACK          TEXT COLLATE NOCASE,
    GONDEREN_ID      TEXT COLLATE NOCASE,
    ODEMENO          INTEGER                         -- payment request that produced the order
);

-- Order lines.
CREATE TABLE tb_siparisdetay (
    inckeyno         INTEGER PRIMARY KEY,
    siparis_no       INTEGER NOT NULL,
    sira             INTEGER NOT NULL DEFAULT 0,
    cari_kodu        TEXT COLLATE NOCASE NOT NULL,
    stok_kodu        TEXT COLLATE NOCASE NOT NULL,
    miktar           REAL NOT NULL DEFAULT 0,
    brutfiyat        REAL NOT NULL DEFAULT 0,
    isk1             REAL NOT NULL DEFAULT 0,
    isk2             REAL NOT NULL DEFAULT 0,
    isk3             REAL NOT NULL DEFAULT 0,
    isk4             REAL NOT NULL DEFAULT 0,
    isk5             REAL NOT NULL DEFAULT 0,
    isk6             REAL NOT NULL DEFAULT 0,
    kdv_orani        REAL NOT NULL DEFAULT 20,
    netfiyat         REAL NOT NULL DEFAULT 0,
    DEPO_KODU        INTEGER NOT NULL DEFAULT 1,
    sp_not           TEXT COLLATE NOCASE,
    cep_isk          REAL NOT NULL DEFAULT 0,
    OZELFIYAT        REAL NOT NULL DEFAULT 0,
    KAYIT_ID         TEXT COLLATE NOCASE,
    GONDEREN_ID      TEXT COLLATE NOCASE,
    DEGISIKLIK_KODU  TEXT COLLATE NOCASE,
    DEGISTIREN_KODU  TEXT COLLATE NOCASE,
    DEGISIM_TARIH    DATETIME
);

-- Lines of orders not yet delivered, removed when a dispatch note takes them.
CREATE TABLE tb_siparis_temp (
    inckeyno    INTEGER PRIMARY KEY,
    siparis_no  INTEGER NOT NULL,
    cari_kodu   TEXT COLLATE NOCASE,
    stok_kodu   TEXT COLLATE NOCASE NOT NULL,
    miktar      REAL NOT NULL DEFAULT 0
);

-- Decisions on order balances: islem 'IPTAL' or 'SEVK'; durum 'A' active,
-- 'K' closed. siparis_no is the ERP order number.
CREATE TABLE tb_siparisbakiyeislem (
    inc_key_no         INTEGER PRIMARY KEY,
    cari_kod           TEXT COLLATE NOCASE NOT NULL,
    islem_tarih        DATETIME NOT NULL,
    stok_kodu          TEXT COLLATE NOCASE NOT NULL,
    siparis_no         TEXT COLLATE NOCASE NOT NULL,
    kalan_miktar       REAL NOT NULL DEFAULT 0,
    islem              TEXT COLLATE NOCASE NOT NULL,
    durum              TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    ACIKLAMA           TEXT COLLATE NOCASE,
    KAYITID            TEXT COLLATE NOCASE,
    TERMINALNO         INTEGER,
    kapatan_kullanici  TEXT COLLATE NOCASE,
    kapatma_tarihi     DATETIME
);

-- Payment requests: an order that must be paid first waits here until the
-- virtual POS reports the payment.
CREATE TABLE tb_odemeistek (
    ODEMENO        INTEGER PRIMARY KEY,
    CARI_KOD       TEXT COLLATE NOCASE NOT NULL,
    PLASIYERMI     TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',
    PLASIYER_KODU  TEXT COLLATE NOCASE,
    TERMINALNO     INTEGER NOT NULL DEFAULT 0,
    TUMU           BIT NOT NULL DEFAULT 1,
    SIPARISNOT     TEXT COLLATE NOCASE,
    SEVKTIPI       TEXT COLLATE NOCASE,
    SEVKFIRMA      TEXT COLLATE NOCASE,
    GONDERENID     TEXT COLLATE NOCASE,
    NAKLIYE        BIT NOT NULL DEFAULT 0,
    SUBE_KODU      TEXT COLLATE NOCASE,
    DEPO_KODU      TEXT COLLATE NOCASE,
    TUTAR          REAL NOT NULL DEFAULT 0,
    DURUM          TEXT COLLATE NOCASE NOT NULL DEFAULT 'B',   -- 'B' waiting, 'O' paid, 'I' cancelled
    SIPARIS_NO     INTEGER,
    TARIH          DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))
);

-- Card payments the payment site reported, one row per transaction. The
-- site never hands over a whole card number: KARTNO keeps the first six and
-- the last four digits with stars between them. TUTAR is what the customer's
-- account is credited with, KOMISYONLUTUTAR what the card was charged
-- (instalment commission included). BILDIRILDI: the order desk's payment
-- notice has shown the row.
CREATE TABLE tb_snlps_KrediKartiOdeme (
    ID                  INTEGER PRIMARY KEY,
    ODEMENO             INTEGER,                                    -- tb_odemeistek request paid
    CARI_KOD            TEXT COLLATE NOCASE NOT NULL,
    ISLEMTARIHI         DATETIME NOT NULL,
    BANKAADI            TEXT COLLATE NOCASE,
    TAKSITSAYISI        INTEGER NOT NULL DEFAULT 1,
    KARTUZERINDEKIISIM  TEXT COLLATE NOCASE,
    CepTelefonu         TEXT COLLATE NOCASE,
    ONAYKODU            TEXT COLLATE NOCASE,                        -- provision number
    ISLEMNO             TEXT COLLATE NOCASE,
    KARTNO              TEXT COLLATE NOCASE,                        -- masked: 454360******1234
    TUTAR               REAL NOT NULL DEFAULT 0,
    KOMISYONLUTUTAR     REAL NOT NULL DEFAULT 0,
    IPADRES             TEXT COLLATE NOCASE,
    IS3D                BIT NOT NULL DEFAULT 1,
    BASARILI            BIT NOT NULL DEFAULT 1,                     -- 0: declined, no receipt
    BILDIRILDI          BIT NOT NULL DEFAULT 0
);

-- Further payment sites the client can show beside the first one
-- (SISTEM_ADI 'TELEODEME': the "Sanal Pos 2" tab); URL is the site's base
-- address and ends with a slash.
CREATE TABLE tb_snlps_DigerOdemeSistemleri (
    ID          INTEGER PRIMARY KEY,
    SISTEM_ADI  TEXT COLLATE NOCASE NOT NULL,
    URL         TEXT COLLATE NOCASE NOT NULL,
    ISAKTIF     BIT NOT NULL DEFAULT 0
);

-- Return requests handed over to the web portal.
CREATE TABLE tb_iadeistek (
    IADENO      INTEGER PRIMARY KEY,
    CARI_KOD    TEXT COLLATE NOCASE NOT NULL,
    ROLE        TEXT COLLATE NOCASE,
    KULLID      TEXT COLLATE NOCASE,
    KULLISIM    TEXT COLLATE NOCASE,
    PLASIYERMI  BIT NOT NULL DEFAULT 0,
    TARIH       DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))
);

-- External web catalogues listed on the "Kataloglar" page.
CREATE TABLE tb_katalog (
    INCKEYNO      INTEGER PRIMARY KEY,
    katalogisim   TEXT COLLATE NOCASE NOT NULL,
    katalogadres  TEXT COLLATE NOCASE NOT NULL,
    SIRA          INTEGER NOT NULL DEFAULT 0
);

------------------------------------------------------------------------------
-- Collections and visits
------------------------------------------------------------------------------

-- Payments a salesman collected from a customer. TL_TARIH is the day it was
-- recorded (a pure date); TL_VADE its due date (a pure date; the day itself
-- for cash, transfer, card and offset). TL_TAHSILATSEKLI is the method as the
-- form lists it: 'Nakit', 'Çek', 'Senet', 'Havale', 'K.Kartı',
-- 'Taksitli K.Kartı', 'Virman'. TL_KAYDEDEN is the recording salesman's code.
CREATE TABLE TB_TAHSILATLISTESI (
    TL_INCKEYNO       INTEGER PRIMARY KEY,
    TL_CARIKOD        TEXT COLLATE NOCASE NOT NULL,
    TL_TARIH          DATETIME NOT NULL,
    TL_TAHSILATSEKLI  TEXT COLLATE NOCASE NOT NULL,
    TL_VADE           DATETIME NOT NULL,
    TL_MIKTAR         REAL NOT NULL DEFAULT 0,
    TL_NOT            TEXT COLLATE NOCASE,
    TL_KAYDEDEN       TEXT COLLATE NOCASE
);

-- A salesman's visit to a customer, one per customer and day: tarih the day
-- (a pure date), giristarih arrival and cikistarih departure (date and time).
CREATE TABLE TB_ZIYARET (
    cari_kod    TEXT COLLATE NOCASE NOT NULL,
    tarih       DATETIME NOT NULL,
    giristarih  DATETIME,
    cikistarih  DATETIME,
    notlar      TEXT COLLATE NOCASE,
    PRIMARY KEY (cari_kod, tarih)
) WITHOUT ROWID;

-- The representative card of a salesman as customers see it in the
-- representative box: his name, mobile phone and e-mail, by salesman code.
CREATE TABLE TB_PLSKAYIT (
    KOD         TEXT COLLATE NOCASE PRIMARY KEY,
    ACIKLAMA    TEXT COLLATE NOCASE,
    CEPTEL      TEXT COLLATE NOCASE,
    EMAIL       TEXT COLLATE NOCASE
) WITHOUT ROWID;
