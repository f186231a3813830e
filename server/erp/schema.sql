-- ERP database, embedded stand-in: the TBL* tables the client reads and the
-- ERP adapter writes. The file is attached as schema "erp" to the company
-- connection, whose statements name these tables without a prefix, so no
-- name here may repeat a company table or view.
--
-- Types follow the company schema's rules: INTEGER counters, REAL money and
-- quantities, TEXT COLLATE NOCASE texts, DATETIME as text
-- 'YYYY-MM-DD HH:MM:SS.zzz'. Narrow tables keyed by codes are WITHOUT ROWID.
--
-- Codes used throughout:
--   FTIRSIP / STHAR_FTIRSIP / FKOD (document kind): '1' sales invoice,
--     '2' purchase invoice, '3' sales dispatch note, '4' purchase dispatch
--     note, '6' customer order, '7' supplier order
--   STHAR_GCKOD: 'G' goods in, 'C' goods out
--   order line STHAR_HTUR: 'H' open, 'K' closed
--   movement line (TBLSTHAR) STHAR_HTUR, the movement's type: 'A' goods
--     bought in, 'J' goods sold, 'H' goods delivered against a customer
--     order (STHAR_SIPNUM names it)
--   STHAR_DOVTIP: the currency's TB_DOVIZ.DOVIZ_ID, 0 for lira
--   STHAR_TARIH falls in the year whose data source TB_STOKTABLO lists; the
--     stand-in holds every year's movements in the one TBLSTHAR. Movements
--     of years before a product's code changed carry its previous code
--     (tb_stoksabit.ONCEKI_KOD), which has no stock card of its own
--
-- Money, one representation per column, the same on every document kind
-- (TBLSIPAMAS/TBLSIPATRA, TBLFATUIRS/TBLSTHAR), and the ordering side's
-- rounding: every amount is in lira rounded to kuruş per line, halves away
-- from zero.
--   STHAR_BF        gross unit price: the list price in lira (a product priced
--                   in a foreign currency at the day's rate)
--   STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3 .. STRA_SATISK6
--                   the line's discount rates 1..6 in percent, as the order
--                   line carries them; they describe the price, they do not
--                   make it
--   STHAR_NF        net unit price without VAT: what one unit costs after
--                   every term of the line (rates, a net-price campaign, a
--                   special price, a pocket discount), in kuruş. It is the
--                   price of the line: the line's net amount is
--                   ROUND(STHAR_GCMIK x STHAR_NF, 2)
--   STHAR_KDV       VAT rate in percent; the line's VAT is
--                   ROUND(net amount x STHAR_KDV / 100, 2) (with KDV_DAHILMI
--                   'E' the net amount already holds it: ROUND(amount -
--                   amount / (1 + STHAR_KDV / 100), 2))
--   STHAR_DOVTIP, STHAR_DOVFIAT
--                   the stock card's currency and the price in it,
--                   informative only
--   header BRUTTUTAR   sum of ROUND(STHAR_GCMIK x STHAR_BF, 2)
--          SAT_ISKT    BRUTTUTAR - the sum of the lines' net amounts
--          KDV         sum of the lines' VAT
--          GENELTOPLAM net amounts + KDV (+ NAKLIYETUTAR); equals the order's
--                      genel_toplam and the basket's "Genel Toplam"
--          GEN_ISK1O .. GEN_ISK3O
--                      the general discount rates in percent (orders and
--                      invoices alike); GEN_ISK1T .. GEN_ISK3T their amounts
--                      in lira, taken off after the line discounts (an order
--                      keeps them out of SAT_ISKT; the demo's invoices carry
--                      none)
--          FAT_ALTM1, FAT_ALTM2
--                      the invoice's two extra cost amounts in lira
--                      (informative: GENELTOPLAM does not add them)
--   Procedures that hand a line's first discount rate to the invoice detail
--   (ap_FaturaDetay) give it as a fraction of 100 000 (STHAR_SATISK / 100000),
--   since that screen multiplies it by 100 000; the column itself stays in
--   percent. The open-order lists of the closing and merging screens select
--   STHAR_SATISK*100000 AS STHAR_SATISK1 as the client sends it; that alias
--   is no percentage here, so those screens show and deliver discount 1 from
--   STHAR_SATISK itself.

------------------------------------------------------------------------------
-- Stock
------------------------------------------------------------------------------

-- Stock master. GRUP_KODU holds the supplier brand, as the order check sheet
-- prints it.
CREATE TABLE TBLSTSABIT (
    STOK_KODU       TEXT COLLATE NOCASE PRIMARY KEY,
    STOK_ADI        TEXT COLLATE NOCASE NOT NULL,
    GRUP_KODU       TEXT COLLATE NOCASE,
    KOD_1           TEXT COLLATE NOCASE,
    KOD_2           TEXT COLLATE NOCASE,
    KOD_3           TEXT COLLATE NOCASE,
    KOD_4           TEXT COLLATE NOCASE,
    KOD_5           TEXT COLLATE NOCASE,
    URETICI_KODU    TEXT COLLATE NOCASE,
    OLCU_BR1        TEXT COLLATE NOCASE NOT NULL DEFAULT 'ADET',
    PAY_1           REAL NOT NULL DEFAULT 1,
    SATIS_FIAT1     REAL NOT NULL DEFAULT 0,
    SATIS_FIAT2     REAL NOT NULL DEFAULT 0,
    SATIS_FIAT3     REAL NOT NULL DEFAULT 0,
    SATIS_FIAT4     REAL NOT NULL DEFAULT 0,
    ALIS_FIAT1      REAL NOT NULL DEFAULT 0,
    ALIS_FIAT2      REAL NOT NULL DEFAULT 0,
    DOV_TIP         INTEGER NOT NULL DEFAULT 0,
    DOV_SATIS_FIAT  REAL NOT NULL DEFAULT 0,
    KDV_ORANI       REAL NOT NULL DEFAULT 20,
    ASGARI_STOK     REAL NOT NULL DEFAULT 0,
    AZAMI_STOK      REAL NOT NULL DEFAULT 0,
    SUBE_KODU       INTEGER NOT NULL DEFAULT 0,
    KAYITTARIHI     DATETIME
);

-- User fields of the stock card; KULL1S is the shelf code.
CREATE TABLE TBLSTSABITEK (
    STOK_KODU  TEXT COLLATE NOCASE PRIMARY KEY,
    KULL1S     TEXT COLLATE NOCASE,
    KULL2S     TEXT COLLATE NOCASE,
    KULL3S     TEXT COLLATE NOCASE,
    KULL4S     TEXT COLLATE NOCASE,
    KULL5S     TEXT COLLATE NOCASE,
    KULL6S     TEXT COLLATE NOCASE,
    KULL7S     TEXT COLLATE NOCASE,
    KULL8S     TEXT COLLATE NOCASE
) WITHOUT ROWID;

-- Stock totals per product and warehouse, with the open order quantities.
CREATE TABLE TBLSTOKPH (
    STOK_KODU      TEXT COLLATE NOCASE NOT NULL,
    DEPO_KODU      INTEGER NOT NULL,
    TOP_GIRIS_MIK  REAL NOT NULL DEFAULT 0,
    TOP_CIKIS_MIK  REAL NOT NULL DEFAULT 0,
    SIP_MUS_MIK    REAL NOT NULL DEFAULT 0,   -- open customer orders
    SIP_SAT_MIK    REAL NOT NULL DEFAULT 0,   -- open supplier orders
    PRIMARY KEY (STOK_KODU, DEPO_KODU)
) WITHOUT ROWID;

-- Free information text of a product.
CREATE TABLE TBLSTOKBIL (
    STOK_KODU  TEXT COLLATE NOCASE PRIMARY KEY,
    BILGI      TEXT COLLATE NOCASE
) WITHOUT ROWID;

-- Documents attached to cards; for stock cards KOD is the stock code and
-- BILGI the file's bytes (product pictures).
CREATE TABLE TBLEVRAK (
    EVRAKNO      INTEGER PRIMARY KEY,
    KOD          TEXT COLLATE NOCASE NOT NULL,
    KART_TIPI    TEXT COLLATE NOCASE NOT NULL DEFAULT 'S',   -- 'S' stock card, 'C' customer card
    SIRA         INTEGER NOT NULL DEFAULT 1,
    DOSYAADI     TEXT COLLATE NOCASE NOT NULL,
    BILGI        BLOB,
    KAYITTARIHI  DATETIME
);

-- Stock movements (invoice and dispatch-note lines, receipts).
CREATE TABLE TBLSTHAR (
    INCKEYNO        INTEGER PRIMARY KEY,
    STOK_KODU       TEXT COLLATE NOCASE NOT NULL,
    FISNO           TEXT COLLATE NOCASE NOT NULL,
    STHAR_FTIRSIP   TEXT COLLATE NOCASE NOT NULL,
    STHAR_GCKOD     TEXT COLLATE NOCASE NOT NULL,
    STHAR_HTUR      TEXT COLLATE NOCASE,
    STHAR_TARIH     DATETIME NOT NULL,
    STHAR_GCMIK     REAL NOT NULL DEFAULT 0,
    STHAR_GCMIK2    REAL NOT NULL DEFAULT 0,
    STHAR_NF        REAL NOT NULL DEFAULT 0,
    STHAR_BF        REAL NOT NULL DEFAULT 0,
    STHAR_KDV       REAL NOT NULL DEFAULT 0,
    STHAR_DOVTIP    INTEGER NOT NULL DEFAULT 0,
    STHAR_DOVFIAT   REAL NOT NULL DEFAULT 0,
    STHAR_SATISK    REAL NOT NULL DEFAULT 0,
    STHAR_SATISK2   REAL NOT NULL DEFAULT 0,
    STRA_SATISK3    REAL NOT NULL DEFAULT 0,
    STRA_SATISK4    REAL NOT NULL DEFAULT 0,
    STRA_SATISK5    REAL NOT NULL DEFAULT 0,
    STRA_SATISK6    REAL NOT NULL DEFAULT 0,
    STHAR_MALFISK   REAL NOT NULL DEFAULT 0,
    STHAR_ODEGUN    INTEGER NOT NULL DEFAULT 0,
    STHAR_ACIKLAMA  TEXT COLLATE NOCASE,
    STHAR_CARIKOD   TEXT COLLATE NOCASE,
    STHAR_SIPNUM    TEXT COLLATE NOCASE,          -- order the line delivers
    STHAR_SIP_TURU  TEXT COLLATE NOCASE,
    STRA_SIPKONT    INTEGER,                      -- line key within that order
    SUBE_KODU       INTEGER NOT NULL DEFAULT 0,
    DEPO_KODU       INTEGER NOT NULL DEFAULT 1,
    PLASIYER_KODU   TEXT COLLATE NOCASE,
    IRSALIYE_NO     TEXT COLLATE NOCASE,
    IRSALIYE_TARIH  DATETIME,
    VADE_TARIHI     DATETIME,
    EKALAN          TEXT COLLATE NOCASE,          -- line note
    S_YEDEK2        TEXT COLLATE NOCASE,          -- distributor code
    PROJE_KODU      TEXT COLLATE NOCASE
);

------------------------------------------------------------------------------
-- Orders
------------------------------------------------------------------------------

-- Order headers (FTIRSIP '6' customer orders, '7' supplier orders).
-- ACIKLAMA carries the ordering program's order number.
CREATE TABLE TBLSIPAMAS (
    INCKEYNO        INTEGER PRIMARY KEY,
    SUBE_KODU       INTEGER NOT NULL DEFAULT 0,
    FTIRSIP         TEXT COLLATE NOCASE NOT NULL,
    FATIRS_NO       TEXT COLLATE NOCASE NOT NULL,
    CARI_KODU       TEXT COLLATE NOCASE NOT NULL,
    TARIH           DATETIME NOT NULL,
    TIPI            INTEGER NOT NULL DEFAULT 2,
    BRUTTUTAR       REAL NOT NULL DEFAULT 0,
    SAT_ISKT        REAL NOT NULL DEFAULT 0,
    GEN_ISK1T       REAL NOT NULL DEFAULT 0,
    GEN_ISK2T       REAL NOT NULL DEFAULT 0,
    GEN_ISK3T       REAL NOT NULL DEFAULT 0,
    GEN_ISK1O       REAL NOT NULL DEFAULT 0,
    GEN_ISK2O       REAL NOT NULL DEFAULT 0,
    GEN_ISK3O       REAL NOT NULL DEFAULT 0,
    KDV             REAL NOT NULL DEFAULT 0,
    GENELTOPLAM     REAL NOT NULL DEFAULT 0,
    NAKLIYETUTAR    REAL NOT NULL DEFAULT 0,
    ACIKLAMA        TEXT COLLATE NOCASE,
    KOD1            TEXT COLLATE NOCASE,
    KOD2            TEXT COLLATE NOCASE,
    ODEMEGUNU       INTEGER NOT NULL DEFAULT 0,
    ODEMETARIHI     DATETIME,
    KDV_DAHILMI     TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',
    FATKALEM_ADEDI  INTEGER NOT NULL DEFAULT 0,
    PLA_KODU        TEXT COLLATE NOCASE,
    PROJE_KODU      TEXT COLLATE NOCASE,
    UPDATE_KODU     TEXT COLLATE NOCASE,
    KAYITYAPANKUL   TEXT COLLATE NOCASE,
    KAYITTARIHI     DATETIME,
    UNIQUE (FTIRSIP, FATIRS_NO, CARI_KODU)
);

-- Order lines. Delivered quantities are kept in FIRMA_DOVTUT (and free goods
-- in FIRMA_DOVMAL); a line is open while STHAR_HTUR is 'H' and something is
-- left to deliver. STHAR_ACIKLAMA holds the customer code.
CREATE TABLE TBLSIPATRA (
    INCKEYNO        INTEGER PRIMARY KEY,
    STOK_KODU       TEXT COLLATE NOCASE NOT NULL,
    FISNO           TEXT COLLATE NOCASE NOT NULL,
    STRA_SIPKONT    INTEGER NOT NULL,             -- line key within the document
    STHAR_FTIRSIP   TEXT COLLATE NOCASE NOT NULL,
    STHAR_GCKOD     TEXT COLLATE NOCASE NOT NULL,
    STHAR_HTUR      TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',
    STHAR_TARIH     DATETIME NOT NULL,
    STHAR_TESTAR    DATETIME,                     -- promised delivery date
    STHAR_GCMIK     REAL NOT NULL DEFAULT 0,
    STHAR_GCMIK2    REAL NOT NULL DEFAULT 0,
    FIRMA_DOVTUT    REAL NOT NULL DEFAULT 0,
    FIRMA_DOVMAL    REAL NOT NULL DEFAULT 0,
    STHAR_MALFISK   REAL NOT NULL DEFAULT 0,
    KKMALF          REAL NOT NULL DEFAULT 0,
    L_YEDEK9        INTEGER NOT NULL DEFAULT 0,   -- -1: second-unit quantities apply
    C_YEDEK6        TEXT COLLATE NOCASE,          -- 'P': withheld
    F_YEDEK1        REAL NOT NULL DEFAULT 0,      -- quantity on supplier order for the line
    STHAR_NF        REAL NOT NULL DEFAULT 0,
    STHAR_BF        REAL NOT NULL DEFAULT 0,
    STHAR_KDV       REAL NOT NULL DEFAULT 20,
    STHAR_DOVTIP    INTEGER NOT NULL DEFAULT 0,
    STHAR_DOVFIAT   REAL NOT NULL DEFAULT 0,
    STHAR_SATISK    REAL NOT NULL DEFAULT 0,
    STHAR_SATISK2   REAL NOT NULL DEFAULT 0,
    STRA_SATISK3    REAL NOT NULL DEFAULT 0,
    STRA_SATISK4    REAL NOT NULL DEFAULT 0,
    STRA_SATISK5    REAL NOT NULL DEFAULT 0,
    STRA_SATISK6    REAL NOT NULL DEFAULT 0,
    STHAR_ODEGUN    INTEGER NOT NULL DEFAULT 0,
    VADE_TARIHI     DATETIME,
    STHAR_ACIKLAMA  TEXT COLLATE NOCASE,
    STHAR_CARIKOD   TEXT COLLATE NOCASE,          -- delivery account
    KOSULKODU       TEXT COLLATE NOCASE,
    PLASIYER_KODU   TEXT COLLATE NOCASE,
    SUBE_KODU       INTEGER NOT NULL DEFAULT 0,
    DEPO_KODU       INTEGER NOT NULL DEFAULT 1,
    EKALAN1         TEXT COLLATE NOCASE,
    PROJE_KODU      TEXT COLLATE NOCASE,
    YEDEK17         DATETIME                      -- when the line was closed
);

------------------------------------------------------------------------------
-- Invoices and dispatch notes
------------------------------------------------------------------------------

CREATE TABLE TBLFATUIRS (
    INCKEYNO        INTEGER PRIMARY KEY,
    SUBE_KODU       INTEGER NOT NULL DEFAULT 0,
    FTIRSIP         TEXT COLLATE NOCASE NOT NULL,
    FATIRS_NO       TEXT COLLATE NOCASE NOT NULL,
    CARI_KODU       TEXT COLLATE NOCASE NOT NULL,
    TARIH           DATETIME NOT NULL,
    TIPI            INTEGER NOT NULL DEFAULT 2,
    BRUTTUTAR       REAL NOT NULL DEFAULT 0,
    SAT_ISKT        REAL NOT NULL DEFAULT 0,
    GEN_ISK1T       REAL NOT NULL DEFAULT 0,
    GEN_ISK2T       REAL NOT NULL DEFAULT 0,
    GEN_ISK3T       REAL NOT NULL DEFAULT 0,
    GEN_ISK1O       REAL NOT NULL DEFAULT 0,
    GEN_ISK2O       REAL NOT NULL DEFAULT 0,
    GEN_ISK3O       REAL NOT NULL DEFAULT 0,
    FAT_ALTM1       REAL NOT NULL DEFAULT 0,
    FAT_ALTM2       REAL NOT NULL DEFAULT 0,
    KDV             REAL NOT NULL DEFAULT 0,
    GENELTOPLAM     REAL NOT NULL DEFAULT 0,
    NAKLIYETUTAR    REAL NOT NULL DEFAULT 0,
    KOSULKODU       TEXT COLLATE NOCASE,
    ACIKLAMA        TEXT COLLATE NOCASE,
    KOD1            TEXT COLLATE NOCASE,
    KOD2            TEXT COLLATE NOCASE,
    ODEMEGUNU       INTEGER NOT NULL DEFAULT 0,
    ODEMETARIHI     DATETIME,
    KDV_DAHILMI     TEXT COLLATE NOCASE NOT NULL DEFAULT 'H',
    FATKALEM_ADEDI  INTEGER NOT NULL DEFAULT 0,
    PLA_KODU        TEXT COLLATE NOCASE,
    PROJE_KODU      TEXT COLLATE NOCASE,
    IRSALIYE_NO     TEXT COLLATE NOCASE,
    IRSALIYE_TARIH  DATETIME,
    EBELGE_UUID     TEXT COLLATE NOCASE,    -- the electronic document's id (UUID text); NULL: none
    KAYITYAPANKUL   TEXT COLLATE NOCASE,
    KAYITTARIHI     DATETIME,
    UNIQUE (FTIRSIP, FATIRS_NO, CARI_KODU)
);

-- Extra header texts of orders, invoices and dispatch notes. On an invoice,
-- ACIK15 is the address of its cargo-tracking page (an http/https address or
-- a local .htm/.html file) and ACIK16 the kind of its electronic document as
-- the e-document portal names it ('EFATURA', 'EARSIV').
CREATE TABLE TBLFATUEK (
    SUBE_KODU  INTEGER NOT NULL DEFAULT 0,
    FKOD       TEXT COLLATE NOCASE NOT NULL,
    FATIRSNO   TEXT COLLATE NOCASE NOT NULL,
    CKOD       TEXT COLLATE NOCASE NOT NULL,
    ACIK1      TEXT COLLATE NOCASE,
    ACIK2      TEXT COLLATE NOCASE,
    ACIK3      TEXT COLLATE NOCASE,
    ACIK4      TEXT COLLATE NOCASE,
    ACIK5      TEXT COLLATE NOCASE,
    ACIK6      TEXT COLLATE NOCASE,
    ACIK7      TEXT COLLATE NOCASE,
    ACIK8      TEXT COLLATE NOCASE,
    ACIK9      TEXT COLLATE NOCASE,
    ACIK10     TEXT COLLATE NOCASE,
    ACIK11     TEXT COLLATE NOCASE,
    ACIK12     TEXT COLLATE NOCASE,
    ACIK13     TEXT COLLATE NOCASE,
    ACIK14     TEXT COLLATE NOCASE,
    ACIK15     TEXT COLLATE NOCASE,
    ACIK16     TEXT COLLATE NOCASE,
    PRIMARY KEY (SUBE_KODU, FKOD, FATIRSNO, CKOD)
);

-- Document parameters per branch; C_YEDEK16 'E' applies customer conditions.
CREATE TABLE TBLSFATUPRM (
    SUBE_KODU  INTEGER PRIMARY KEY,
    C_YEDEK16  TEXT COLLATE NOCASE NOT NULL DEFAULT 'H'
);

-- Document number series: the next number of a series is SERI followed by
-- SON_NUMARA + 1, zero-padded to 15 characters.
CREATE TABLE TBLBELGESERI (
    SUBE_KODU   INTEGER NOT NULL DEFAULT 0,
    BELGE_TIPI  INTEGER NOT NULL,                 -- document kind of the automation interface
    SERI        TEXT COLLATE NOCASE NOT NULL,
    SON_NUMARA  INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (SUBE_KODU, BELGE_TIPI, SERI)
);

------------------------------------------------------------------------------
-- Accounts
------------------------------------------------------------------------------

-- Account master.
CREATE TABLE TBLCASABIT (
    CARI_KOD         TEXT COLLATE NOCASE PRIMARY KEY,
    CARI_ISIM        TEXT COLLATE NOCASE NOT NULL,
    CARI_TIP         TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    CARI_ADRES       TEXT COLLATE NOCASE,
    CARI_IL          TEXT COLLATE NOCASE,
    CARI_ILCE        TEXT COLLATE NOCASE,
    CARI_TEL         TEXT COLLATE NOCASE,
    EMAIL            TEXT COLLATE NOCASE,
    VERGI_DAIRESI    TEXT COLLATE NOCASE,
    VERGI_NUMARASI   TEXT COLLATE NOCASE,
    PLASIYER_KODU    TEXT COLLATE NOCASE,
    GRUP_KODU        TEXT COLLATE NOCASE,
    RAPOR_KODU1      TEXT COLLATE NOCASE,
    KOSULKODU        TEXT COLLATE NOCASE,
    VADE_GUNU        INTEGER NOT NULL DEFAULT 0,
    RISK_SINIRI      REAL NOT NULL DEFAULT 0,
    SUBE_KODU        INTEGER NOT NULL DEFAULT 0
);

-- Account movements. HAREKET_TURU: 'B' sales invoice, 'C' purchase or
-- return invoice, 'D' collection, 'E' cheque, 'F' payment, 'K' transfer.
CREATE TABLE TBLCAHAR (
    INC_KEY_NUMARASI  INTEGER PRIMARY KEY,
    CARI_KOD          TEXT COLLATE NOCASE NOT NULL,
    TARIH             DATETIME NOT NULL,
    VADE_TARIHI       DATETIME,
    BELGE_NO          TEXT COLLATE NOCASE,
    ACIKLAMA          TEXT COLLATE NOCASE,
    HAREKET_TURU      TEXT COLLATE NOCASE NOT NULL,
    BORC              REAL NOT NULL DEFAULT 0,
    ALACAK            REAL NOT NULL DEFAULT 0,
    PLASIYER_KODU     TEXT COLLATE NOCASE,
    SUBE_KODU         INTEGER NOT NULL DEFAULT 0,
    DOVIZ_TURU        INTEGER NOT NULL DEFAULT 0,
    DOVIZ_TUTAR       REAL NOT NULL DEFAULT 0,
    KAYITTARIHI       DATETIME
);

-- Sales regions: the region code of an account (TBLCASABIT.RAPOR_KODU1) and
-- its name, as the region aging list shows it.
CREATE TABLE TBLCARIBOLGE (
    BOLGE_KODU        TEXT COLLATE NOCASE PRIMARY KEY,
    KOD_ACIKLAMA      TEXT COLLATE NOCASE NOT NULL
) WITHOUT ROWID;

-- Free fields of an account whose meaning is the installation's: KULL2S ..
-- KULL8S texts, KULL8N a number. The on-screen aging shows them.
CREATE TABLE TBLCASABITEK (
    CARI_KOD          TEXT COLLATE NOCASE PRIMARY KEY,
    KULL2S            TEXT COLLATE NOCASE,
    KULL3S            TEXT COLLATE NOCASE,
    KULL4S            TEXT COLLATE NOCASE,
    KULL6S            TEXT COLLATE NOCASE,
    KULL8S            TEXT COLLATE NOCASE,
    KULL8N            REAL NOT NULL DEFAULT 0
) WITHOUT ROWID;

-- The portfolio of cheques and promissory notes the customers gave.
--   EVRAK_TIPI      'C' cheque, 'S' promissory note
--   DURUM           'P' in the portfolio, 'E' endorsed to a third party
--                   (CIRO_TARIH, CIRO_ISIM), 'T' paid, 'K' returned unpaid;
--                   'P' and 'E' are pending: not yet paid
--   VADETARIH       due date, midnight
--   ASIL_BORCLU     the principal debtor (the drawer of a cheque, the maker
--                   of a note): the customer itself or whoever the customer
--                   had it from
--   BANKA           the bank of a cheque; empty for a note
--   DUZENLEME_YERI  where a note was made out; empty for a cheque
--   TUTAR           amount in lira
CREATE TABLE TBLCEKSENET (
    INC_KEY_NUMARASI  INTEGER PRIMARY KEY,
    CARI_KOD          TEXT COLLATE NOCASE NOT NULL,
    EVRAK_TIPI        TEXT COLLATE NOCASE NOT NULL CHECK (EVRAK_TIPI IN ('C', 'S')),
    EVRAKNO           TEXT COLLATE NOCASE NOT NULL,
    SERINO            TEXT COLLATE NOCASE,
    VADETARIH         DATETIME NOT NULL,
    ASIL_BORCLU       TEXT COLLATE NOCASE,
    BANKA             TEXT COLLATE NOCASE,
    DUZENLEME_YERI    TEXT COLLATE NOCASE,
    TUTAR             REAL NOT NULL DEFAULT 0,
    DURUM             TEXT COLLATE NOCASE NOT NULL DEFAULT 'P' CHECK (DURUM IN ('P', 'E', 'T', 'K')),
    CIRO_TARIH        DATETIME,
    CIRO_ISIM         TEXT COLLATE NOCASE
);
