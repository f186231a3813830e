// The stand-in schema and the demo data generator, checked with SQLite
// directly so that they hold whatever the data layer above them does.

#include "server/demo/DemoData.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const QDate kToday(2026, 12, 12);

// A read-only company connection with the ERP file attached as "erp", or the
// ERP file alone.
class Db {
public:
    // erpAsMain selects the connection kind: false opens company.db and attaches erp.db, true
    // opens erp.db alone so its tables and views live in main.
    Db(const QString& dir, bool erpAsMain = false)
    {
        const QString main = QDir(dir).filePath(erpAsMain ? "erp.db" : "company.db");
        // Without SQLITE_OPEN_CREATE the open fails when the file is missing, so a generator that
        // wrote no file shows up as this exception rather than as a new empty database.
        if (sqlite3_open_v2(main.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("open failed");
        // Attached tables are reachable as erp.NAME and also unqualified when main has no object
        // of that name. This is how client statements reach ERP tables, and why the schema test
        // forbids a name in both files: main would silently win.
        if (!erpAsMain) exec("ATTACH '" + QDir(dir).filePath("erp.db").toStdString() + "' AS erp");
    }
    // Every method finalizes its statement before returning normally, so no prepared statement is
    // left open when the connection is closed here.
    ~Db() { sqlite3_close(m_db); }

    // Runs one or more statements without reading results. Any failure throws with SQLite's
    // message and the SQL appended, so the gtest report shows which statement broke.
    void exec(const std::string& sql)
    {
        char* err = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::string m = err ? err : "?";
            // SQLite allocated the message, so it is freed with sqlite3_free only after being
            // copied into m.
            sqlite3_free(err);
            throw std::runtime_error(m + " in " + sql);
        }
    }

    // Empty when the statement compiles, else SQLite's message.
    std::string prepareError(const std::string& sql)
    {
        sqlite3_stmt* st = nullptr;
        // Only compiles; the statement is never stepped, so the inserts and updates checked this
        // way change nothing. Named parameters such as :DOVIZ_ID stay unbound, which prepare
        // accepts.
        const int rc = sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr);
        // After a failed prepare st is still null, and finalizing a null statement is a harmless
        // no-op, so this line serves both outcomes.
        sqlite3_finalize(st);
        // An empty result means the statement compiled; tests compare against "" so the SQLite
        // message appears in the failure output.
        return rc == SQLITE_OK ? std::string() : std::string(sqlite3_errmsg(m_db));
    }

    // All rows as text, columns separated by '|'.
    std::vector<std::string> rows(const std::string& sql)
    {
        sqlite3_stmt* st = nullptr;
        // A compile failure throws, which gtest reports as a failure of the whole test rather than
        // of one expectation.
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(m_db)) + " in " + sql);
        std::vector<std::string> out;
        // Stepping stops at SQLITE_DONE or at any other non-row result, returning the rows read up
        // to that point.
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                // The separator goes before every column but the first, so three columns read
                // "a|b|c".
                if (c) row += '|';
                // Blobs become the lowercase hex MD5 of their bytes, so picture data can take part
                // in row-list comparisons as a short fixed-length string.
                if (sqlite3_column_type(st, c) == SQLITE_BLOB) {
                    row += QCryptographicHash::hash(
                               QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c)),
                               QCryptographicHash::Md5).toHex().toStdString();
                } else if (const unsigned char* t = sqlite3_column_text(st, c)) {
                    row += reinterpret_cast<const char*>(t);
                } else {
                    row += "<null>";
                }
            }
            out.push_back(row);
        }
        sqlite3_finalize(st);
        return out;
    }

    // Returns the first row, with its columns pipe-joined, or the marker "<no row>". An EXPECT_EQ
    // against a value then fails readably instead of touching an empty vector.
    std::string one(const std::string& sql)
    {
        const auto r = rows(sql);
        return r.empty() ? std::string("<no row>") : r.front();
    }
    // std::stoll parses the leading integer of the first row. "<no row>" or "<null>" throws
    // std::invalid_argument, and a value of 2.5 reads as 2, so this suits count(*) queries only.
    long long count(const std::string& sql) { return std::stoll(one(sql)); }

    // Returns the first column of the first row as raw bytes, or an empty array when there is no
    // row. Pictures are decoded from this, since rows() would give only their hash.
    QByteArray blob(const std::string& sql)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr);
        QByteArray b;
        if (sqlite3_step(st) == SQLITE_ROW)
            b = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
        sqlite3_finalize(st);
        return b;
    }

    // Objects of one schema: name -> "table", "view" or "virtual".
    std::map<std::string, std::string> objects(const char* schema)
    {
        // Keys are the names upper-cased, so the tests' upper-case spellings match whatever case
        // the schema used.
        std::map<std::string, std::string> out;
        // A virtual table is recorded in sqlite_master with type 'table', so the CREATE VIRTUAL
        // prefix of its SQL is what marks it. LIKE ignores ASCII case, so a lower-case create
        // statement also matches. SQLite's internal sqlite_ objects are left out.
        for (const std::string& r : rows(std::string("SELECT upper(name) || '|' || CASE WHEN sql LIKE 'CREATE VIRTUAL%' "
                                                     "THEN 'virtual' ELSE type END FROM ") + schema +
                                         ".sqlite_master WHERE type IN ('table','view') AND name NOT LIKE 'sqlite_%'")) {
            // The split is at the first bar, so the row "VW_CARI|view" becomes key VW_CARI with
            // value view.
            const auto bar = r.find('|');
            out[r.substr(0, bar)] = r.substr(bar + 1);
        }
        return out;
    }

private:
    // Owned connection handle, closed by the destructor.
    sqlite3* m_db = nullptr;
};

// Produces the upper-case hex MD5 of the text, the form the demo stores in password columns.
// DemoLoginsAndSettingsRow pins the result for "1234" to a literal digest.
std::string md5Upper(const char* text)
{
    return QCryptographicHash::hash(QByteArray(text), QCryptographicHash::Md5).toHex().toUpper().toStdString();
}

// Generates a full demo pair in dir with the given product count and seed, with today fixed, and
// returns the directory path for Db. ReplacesExistingFiles covers a second call on the same
// directory.
QString makeDemo(const QTemporaryDir& dir, int products, quint64 seed)
{
    demo::DemoOptions o;
    o.products = products;
    o.seed = seed;
    o.today = kToday;
    demo::createDemoDatabases(dir.path(), o);
    return dir.path();
}

// One demo set shared by the read-only tests of this file.
const QString& sharedDemo()
{
    // Function-local statics are built once, on the first call, and last until program exit, so
    // every caller sees the same files. dir is constructed before path and destroyed after it.
    // Callers must only read, or later tests would see their changes.
    static QTemporaryDir dir;
    static const QString path = makeDemo(dir, 700, 99);
    return path;
}

TEST(DemoSchema, EmptyDatabasesHaveEveryObjectNoRowsAndNoNameClash)
{
    QTemporaryDir dir;
    // Writes the schema alone, with no generated rows.
    demo::createEmptyDatabases(dir.path());
    Db db(dir.path());
    // Both maps are keyed by upper-case name. The ERP map comes through the attachment, so it
    // lists erp.db's own objects.
    const auto company = db.objects("main");
    const auto erp = db.objects("erp");

    // The ERP is attached to the company connection and its tables are named
    // without a prefix there: one name must never mean two objects.
    for (const auto& [name, type] : erp) EXPECT_EQ(company.count(name), 0u) << name << " exists in both files";

    // Each required company table must be present; count on a std::map is 0 or 1.
    for (const char* name : {"TB_AYARLAR", "TB_CARISABIT", "TB_CARIDETAY", "TB_PLASIYER", "TB_STOKSABIT", "TB_SEPET",
                             "TB_SIPARIS", "TB_SIPARISDETAY", "TB_SIPARISBAKIYEISLEM", "TB_SIPARIS_TEMP",
                             "TB_STOKTAKIPLISTESI", "TB_ARAMA", "TB_DOVIZ", "TB_SUBELER", "TB_STOKTABLO",
                             "TB_TAMAMLAYICI_URUN", "TB_TAMAMLAYICI_URUNDETAY"})
        EXPECT_EQ(company.count(name), 1u) << name;
    // Views must also be of type view, not a table of the same name. A missing name yields ""
    // instead of calling at(), which would throw std::out_of_range.
    for (const char* name : {"VW_LISTE", "VW_CARI", "VW_CARIBAKIYE", "VW_MARKA", "VW_PLS_ACIKSEPET",
                             "VW_MUSTERI_ACIKSEPET", "VW_SIPARIS_TESLIM", "VW_MUSTERI_SIPARIS", "VW_TAMAMLAYICI_GRUPSTOK"})
        EXPECT_EQ(company.count(name) ? company.at(name) : "", "view") << name;
    // Only presence is checked for the ERP objects, so the two BRENKO_VW_ names pass whether they
    // are tables or views.
    for (const char* name : {"TBLSTSABIT", "TBLSTSABITEK", "TBLSTOKPH", "TBLSTOKBIL", "TBLEVRAK", "TBLSTHAR",
                             "TBLSIPAMAS", "TBLSIPATRA", "TBLFATUIRS", "TBLFATUEK", "TBLCASABIT", "TBLCAHAR",
                             "TBLSFATUPRM", "TBLBELGESERI", "BRENKO_VW_STOKSABIT", "BRENKO_VW_STOKBAKIYE"})
        EXPECT_EQ(erp.count(name), 1u) << name;

    // No rows anywhere, except in the bookkeeping tables of a virtual table.
    auto empty = [&](const std::map<std::string, std::string>& objects, const std::string& schema) {
        // Every listed object is counted, views and virtual tables included, except shadow tables.
        for (const auto& [name, type] : objects) {
            bool shadow = false;
            for (const auto& [other, otherType] : objects)
                shadow = shadow || (otherType == "virtual" && type == "table" && name.rfind(other + "_", 0) == 0);
            // Names go into the SQL qualified by schema, so a company and an ERP object can never
            // be confused here.
            if (!shadow) EXPECT_EQ(db.count("SELECT count(*) FROM " + schema + "." + name), 0) << name;
        }
    };
    empty(company, "main");
    empty(erp, "erp");
}

// Statements the client sends (T-SQL functions written in their SQLite form),
// compiled against the schema: a missing column or an ambiguous unqualified
// name fails here rather than in a screen.
TEST(DemoSchema, ClientStatementsCompileAgainstTheSchema)
{
    // The client statements need only the schema, so an empty pair is enough and keeps the test
    // fast.
    QTemporaryDir dir;
    demo::createEmptyDatabases(dir.path());
    // These go to the company connection. ERP tables such as TBLSIPATRA and TBLSIPAMAS appear
    // unqualified and resolve through the attached file, so a join that leaves a column ambiguous
    // between tables fails to compile.
    const std::vector<std::string> company = {
        "SELECT DOVIZ_DEGER FROM TB_DOVIZ WHERE DOVIZ_ID = :DOVIZ_ID",
        "SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_SUBELER",
        "SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_AYARLAR",
        "SELECT PROGRAMMUSTERI_ISPASSIVE,PROGRAMPLASIYER_ISPASSIVE,PROGRAMPASSIVE_MESSAGE FROM TB_AYARLAR",
        "SELECT PLASIYER_KODU,PLASIYER_KODU AS PLS1 FROM TB_CARISABIT WHERE IFNULL(PLASIYER_KODU,'') <> '' "
        "GROUP BY (PLASIYER_KODU) ORDER BY (PLASIYER_KODU)",
        "select * from VW_CARI where cari_kod=:cari_kod",
        "select count(*) from VW_CARI where AYNICARI <> '' AND AYNICARI =:AYNIKOD",
        "select cari_kod,cari_isim,tel1,il,ilce,BAKIYE_R,PLASIYER_KODU,Kosul_Kodu,GRUBU from VW_CARIBAKIYE where 1=1 "
        "AND PLASIYER_KODU='P01' AND CARI_KOD IN (SELECT CARI_KODU FROM TB_SEPET) ORDER BY cari_kod",
        "select cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,KALEMADET,TUTAR from vw_pls_aciksepet where 1=1 "
        "and plasiyer_kodu='P01' ORDER BY cari_kodu",
        "select cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,GRUBU,KAYITTARIH,KALEMADET,TUTAR from vw_musteri_aciksepet "
        "where 1=1 ORDER BY cari_kodu",
        "select sipno,cari_kod,cari_isim,Tarih from VW_SIPARIS_TESLIM where 1=1 ORDER BY TARIH DESC",
        "select FATIRS_NO,CARI_KOD,CARI_ISIM,TARIH from VW_MUSTERI_SIPARIS WHERE 1=1 ORDER BY TARIH DESC",
        "select stok_kodu,stok_adi,grup_kodu,kod_1,kod_2,MUADIL_GRUP from vw_liste where 1=1 ORDER BY MUADIL_GRUP",
        "select TAMAMLAYICI_ID,ACIKLAMA from TB_TAMAMLAYICI_URUN WHERE 1=1 ORDER BY TAMAMLAYICI_ID",
        "select MARKA from VW_MARKA where 1=1",
        "SELECT MARKA FROM VW_LISTE where IFNULL(MARKA,'''')<>'''' GROUP BY MARKA order by MARKA",
        "select sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,sifre10,sifre11,sifre12 from tb_carisabit "
        "where cari_kod='120'",
        "update tb_carisabit set sifre3=:sifre where cari_kod=:cari_kod",
        "update tb_plasiyer set sifre=:sifre where plasiyer_giris_kodu=:kodu",
        "SELECT kl_baslik,kl_carpan,kl_iskcarpan,kl_resim,kl_stok_kodu,kl_stok_adi,kl_marka,kl_arac,kl_TedarikciDurum,"
        "kl_birim,kl_min_siparisadet,kl_stok_durumu,kl_bakiye,kl_liste_fiyati,kl_ureticikodu,kl_stoknot,kl_isk1,kl_isk2,"
        "kl_isk3,kl_isk4,kl_isk5,kl_isk6,kl_isk7,kl_net_maliyet,kl_kdv_dahil_net_maliyet,kl_sizin_fiyatiniz,kl_isk_fiat,"
        "kl_muadil,kl_tamamlayici,kl_kampanya_fiyati,kl_rafkodu,kl_kampanya,kl_dovizfiat,kl_doviztipi,KL_KOLIADEDI "
        "from tb_plasiyer where plasiyer_giris_kodu='P01'",
        "INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE,LOGINID)"
        "VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE,:LOGINID)",
        "select BILGI from TBLSTOKBIL WHERE STOK_KODU=:STOKKODU",
        "SELECT UPPER(substr(DOSYAADI,-3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD",
        "SELECT MAX(STHAR_TARIH),SUM(STHAR_GCMIK-FIRMA_DOVTUT) FROM TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = 0)\n"
        "AND (STHAR_HTUR = 'H') AND (STHAR_GCKOD='G') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> "
        "FIRMA_DOVMAL))\nAND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))"
        "AND(TBLSIPATRA.L_YEDEK9=-1)))\nAND ( IFNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND STOK_KODU=:STOKKODU\n"
        "GROUP BY STOK_KODU",
        "SELECT inckeyno,miktar,kayit_id,cep_isk,sp_not,OZELFIYAT from tb_sepet where stok_kodu=:stok_kodu\n"
        "and cari_kodu=:cari_kodu",
        "insert into tb_sepet\n(cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,kayit_id,sp_not,"
        "OZELFIYAT)\nvalues\n(:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,:terminal_no,:cep_isk,:kayit_id,"
        ":sp_not,:OZELFIYAT)",
        "update tb_sepet set\nmiktar=:miktar,\ncep_isk=:cep_isk,\nplasiyermi=:plasiyermi,\nplasiyer_kodu=:plasiyer_kodu,"
        "\nterminal_no=:terminal_no,\nkayit_id=:kayit_id,\nsp_not =:sp_not,\nOZELFIYAT =:OZELFIYAT\nwhere \n"
        "inckeyno =:inckeyno",
        "update tb_sepet set sp_onay=:onay where cari_kodu=:cari_kodu\nand plasiyermi=:plasiyermi and "
        "plasiyer_kodu=:plasiyer_kodu and terminal_no=:terminal_no",
        "SELECT MAX(MUADILID) + 1 FROM TB_STOKSABIT",
        "UPDATE TB_STOKSABIT SET MUADILID=:MUID WHERE STOK_KODU =:KOD",
        "SELECT ONCEKI_KOD FROM TB_STOKSABIT WHERE STOK_KODU = :STKODU",
        "SELECT SIRKET,YIL FROM TB_STOKTABLO ORDER BY YIL DESC",
        "SELECT  tamamlayici_id,tb_tamamlayici_urundetay.stok_kodu,Stok_adi  FROM tb_tamamlayici_urundetay,tb_stoksabit "
        "where  tb_tamamlayici_urundetay.stok_kodu=tb_stoksabit.stok_kodu and tamamlayici_id=:tamamlayici_id",
        "select * from vw_tamamlayici_grupstok where stok_kodu=:stok_kodu",
        "select inckeyno,vw_liste.stok_kodu,stok_adi,miktar,stok_durum,onay,MARKA,URETICI_KODU from "
        "tb_stoktakiplistesi,vw_liste where tb_stoktakiplistesi.stok_kodu=vw_liste.stok_kodu \n  and "
        "cari_kodu=:cari_kodu and stok_durum  IN ('1VAR','2KRT')",
        "INSERT INTO tb_stoktakiplistesi\n(CARI_KODU,STOK_KODU,MIKTAR)\nVALUES\n(:CARI_KODU,:STOK_KODU,:MIKTAR)",
        "update tb_siparis set kilitli='E',kilit_sifre=:sifre,kilit_aciklama=:aciklama,kilit_kullanici=:kullanici "
        "where siparis_no=:siparis_no",
        "update tb_siparis set onaylanmis='S',ONAYLAYAN =:ONAYLAYAN,ONAY_TARIH =datetime('now') where "
        "siparis_no=:siparis_no",
        "update  tb_siparisdetay set miktar=:miktar, ISK1 =:ISK1,ISK2 =:ISK2,ISK3 =:ISK3,ISK4 =:ISK4,ISK5 =:ISK5,"
        "ISK6 =:ISK6\n,BRUTFIYAT=:BRUTFIYAT,DEGISIKLIK_KODU=:DEGISIKLIK_KODU,DEGISTIREN_KODU=:DEGISTIREN_KODU,\n"
        "DEGISIM_TARIH=:DEGISIM_TARIH\nwhere inckeyno =:inckeyno",
        "SELECT case when sum(borc)>0 then sum(borc) else 0 end TBORC \n,case when sum(alacak)>0 then sum(alacak) "
        "else 0 end TALACAK \n from tblcahar where cari_kod=:cari_kod",
        "select sum(netfiyat*miktar) nettoplam,sum(alis_fiat1*miktar) as alistoplam from tb_siparisdetay,tb_stoksabit "
        "where siparis_no=:siparis_no \n   and tb_siparisdetay.stok_kodu=tb_stoksabit.stok_kodu",
        "select CAST((CASE WHEN IFNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS ISKOSUL,"
        "siparis_no,cari_kodu,cari_isim,tarih,plasiyermi,tb_siparis.plasiyer_kodu,muhasebe_onay,tb_siparis.kosul_kodu,"
        "ISNAKLIYE,\n  tb_carisabit.plasiyer_kodu as kart_plasiyer_kodu,siparis_not,brut_toplam,tb_siparis.iskonto,"
        "CARICARPAN,SUBE_KODU,DEPO_KODU,NAKLIYE_TUTAR,ADRES1,IL,ILCE,\n  (tb_siparis.iskonto-genel_isk1t-genel_isk2t-"
        "genel_isk3t) as satir_isk,(brut_toplam-tb_siparis.iskonto) as aratoplam,\n  kdv,genel_toplam,vade,genel_isk1t,"
        "genel_isk2t,genel_isk3t,genel_isk1o,genel_isk2o\n  ,genel_isk3o,kayit_carikodu,SEVKTIPI,SEVKFIRMA from "
        "tb_siparis,tb_carisabit where siparis_no=:siparis_no\n  and tb_siparis.cari_kodu=tb_carisabit.cari_kod",
        "UPDATE \n  tb_siparis  \nSET \n  siparis_yanit = :siparis_yanit,\n  onaylanmis = :onaylanmis,\n  onay_tarih = "
        "datetime('now'),\n  aktaran = :aktaran,\n  entegre = :entegre,\n  entegre_no = :entegre_no\nWHERE \n  "
        "siparis_no = :siparis_no",
        "UPDATE \n  tb_siparis  \nSET \n  onaylanmis = :onaylanmis,\n  HATAACK = :HATAACK\nWHERE \n  siparis_no = "
        ":siparis_no",
        "INSERT INTO tb_siparisbakiyeislem (cari_kod,islem_tarih,stok_kodu,siparis_no,kalan_miktar,islem,durum,ACIKLAMA,"
        "KAYITID,TERMINALNO) VALUES (:cari_kod,:islem_tarih,:stok_kodu,:siparis_no,:kalan_miktar,:islem,:durum,"
        ":ACIKLAMA,:KAYITID,:TERMINALNO)",
        "UPDATE tb_siparisbakiyeislem\n   SET durum ='K'\n      ,kapatan_kullanici = :kapatan_kullanici\n      ,"
        "kapatma_tarihi    = datetime('now')\n WHERE inc_key_no=:inc_key_no",
        "delete from tb_siparis_temp where siparis_no=:siparis_no and stok_kodu=:stok_kodu",
        "SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND FTIRSIP='6'",
        "SELECT CAST((CASE WHEN IFNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS ISKOSUL,CARI_KOD,"
        "PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD",
        "SELECT MARKA FROM VW_MARKA WHERE MARKA =:MARKA ",
        // order closing, balance variant (Part of the order desk's closing screen)
        "SELECT F_YEDEK1,GRUP_KODU,CASE WHEN TBLSIPATRA.STHAR_HTUR = 'K' THEN 'Kapalı' WHEN TBLSIPATRA.STHAR_HTUR = 'H' "
        "THEN 'Açık' END AS SIPDURUM,TB_SIPARISBAKIYEISLEM.INC_KEY_NO,TBLSIPATRA.*,(STHAR_SATISK*100000) AS "
        "STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,VW_LISTE.STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, "
        "CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE (STHAR_GCMIK-FIRMA_DOVTUT) END AS "
        "KESILECEKMIK,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,STOK_BAKIYE AS BAKIYE FROM TBLSIPATRA, TBLSIPAMAS, "
        "VW_LISTE, TB_SIPARISBAKIYEISLEM WHERE TBLSIPATRA.SUBE_KODU = :SUBE_KODU AND STHAR_HTUR = 'H' AND "
        "IFNULL(UPDATE_KODU,'') <> 'Y' AND TIPI NOT IN (1,3) AND STHAR_GCKOD='C' AND ((((STHAR_GCMIK > FIRMA_DOVTUT) "
        "OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR "
        "(KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND FISNO = FATIRS_NO AND STHAR_FTIRSIP = FTIRSIP "
        "AND STHAR_ACIKLAMA = CARI_KODU AND IFNULL(C_YEDEK6,'') <> 'P' AND TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU "
        "AND TB_SIPARISBAKIYEISLEM.CARI_KOD = CARI_KODU AND TB_SIPARISBAKIYEISLEM.STOK_KODU = TBLSIPATRA.STOK_KODU "
        "AND SIPARIS_NO = FISNO AND DURUM = 'A' AND ISLEM = 'IPTAL' AND TBLSIPAMAS.CARI_KODU = :CKOD1 AND "
        "STHAR_CARIKOD= :CKOD2 AND MARKA = :MKOD ORDER BY FISNO, STRA_SIPKONT",
        "SELECT TB_CARISABIT.CARI_KOD,TB_CARISABIT.CARI_ISIM,TB_CARISABIT.ADRES1,TB_CARISABIT.IL,TB_CARISABIT.ILCE,"
        "TBLFATUIRS.GENELTOPLAM - TBLFATUIRS.KDV AS ARATOPLAM,TBLFATUIRS.* FROM TBLFATUIRS,TB_CARISABIT WHERE "
        "TB_CARISABIT.CARI_KOD =  TBLFATUIRS.CARI_KODU AND FATIRS_NO=:NO AND CARI_KODU=:KOD AND TARIH =:TARIH",
        "SELECT ACIK1,ACIK2,ACIK3,ACIK4,ACIK5,ACIK6,ACIK7,ACIK8,ACIK9,ACIK10,ACIK11,ACIK12,ACIK13,ACIK14 FROM TBLFATUEK "
        "WHERE FATIRSNO=:FATIRSNO AND CKOD=:CKOD AND FKOD = '6'",
        "SELECT IFNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU = 0",
        "SELECT STHAR_SIPNUM FROM TBLSTHAR WHERE STHAR_FTIRSIP='3'  AND  FISNO=:FISNO AND STHAR_CARIKOD=:STHAR_CARIKOD "
        "GROUP BY STHAR_SIPNUM ORDER BY STHAR_SIPNUM",
        "SELECT TARIH FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :ENTEGRENO",
        "UPDATE TB_SIPARIS  SET ONAYLANMIS = 'H' WHERE SIPARIS_NO=:SIPARIS_NO",
    };
    // Statements sent on the ERP connection, where the ERP file is the main one.
    const std::vector<std::string> erp = {
        "SELECT TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,"
        "STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE "
        "(STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,TBLSIPAMAS.FATIRS_NO,TBLSIPAMAS.CARI_KODU,(STHAR_GCMIK-"
        "FIRMA_DOVTUT) AS KALANMIK,((STHAR_GCMIK-FIRMA_DOVTUT) * STHAR_NF) AS NETTUTAR,STOK_BAKIYE AS BAKIYE FROM "
        "TBLSIPATRA, TBLSIPAMAS, BRENKO_VW_STOKSABIT WHERE TBLSIPATRA.STOK_KODU = BRENKO_VW_STOKSABIT.STOK_KODU AND "
        "TBLSIPATRA.SUBE_KODU = :SUBE_KODU AND FISNO = FATIRS_NO AND STHAR_FTIRSIP = FTIRSIP AND STHAR_ACIKLAMA = "
        "CARI_KODU AND TBLSIPATRA.FISNO=:FISNO ORDER BY TBLSIPATRA.STHAR_TARIH DESC,TBLSIPATRA.INCKEYNO DESC",
        "SELECT F.FATIRS_NO,F.CARI_KODU,F.TARIH,F.KDV,F.GENELTOPLAM,C.CARI_ISIM,IFNULL(C.CARI_ILCE,'') || ' / ' || "
        "IFNULL(C.CARI_IL,'') AS CARI_ILILCE,C.CARI_ADRES,C.CARI_TEL,C.PLASIYER_KODU,E.ACIK4,E.ACIK8,E.ACIK9,E.ACIK10 "
        "FROM TBLFATUIRS F LEFT JOIN TBLCASABIT C ON C.CARI_KOD = F.CARI_KODU LEFT JOIN TBLFATUEK E ON E.FKOD = "
        "F.FTIRSIP AND E.CKOD = F.CARI_KODU AND E.FATIRSNO = F.FATIRS_NO WHERE F.FTIRSIP = '3' AND "
        "F.FATIRS_NO=:FATIRS_NO AND F.CARI_KODU=:CARI_KODU",
        "SELECT H.STOK_KODU,S.URETICI_KODU,S.STOK_ADI,S.GRUP_KODU AS MARKA,STHAR_GCMIK,E.KULL1S AS RAF_KODU,EKALAN AS "
        "SATIRNOT,DEPO1+STHAR_GCMIK AS BAKIYE FROM TBLSTHAR H JOIN TBLSTSABIT S ON S.STOK_KODU = H.STOK_KODU LEFT JOIN "
        "TBLSTSABITEK E ON E.STOK_KODU = H.STOK_KODU LEFT JOIN BRENKO_VW_STOKBAKIYE B ON B.STOK_KODU = H.STOK_KODU "
        "WHERE H.FISNO=:FISNO AND H.STHAR_CARIKOD=:CARI AND H.STHAR_GCKOD='C'",
    };
    // A connection with the ERP file attached, as the client's company connection has.
    Db c(dir.path());
    // Each statement fails on its own with the SQL as the message, so one broken statement does
    // not hide the others.
    for (const std::string& sql : company) EXPECT_EQ(c.prepareError(sql), "") << sql;
    // The ERP statements use unattached names such as BRENKO_VW_STOKSABIT, so they compile against
    // erp.db opened as main.
    Db e(dir.path(), true);
    for (const std::string& sql : erp) EXPECT_EQ(e.prepareError(sql), "") << sql;
}

TEST(DemoData, DemoLoginsAndSettingsRow)
{
    // Uses the shared demo, so the checks below only read.
    Db db(sharedDemo());
    // Passwords are stored as upper-case MD5 hex, so the expected value is computed the same way.
    EXPECT_EQ(db.one("SELECT sifre1 FROM tb_carisabit WHERE cari_kod='120'"), md5Upper("1234"));
    EXPECT_EQ(db.one("SELECT sifre1 FROM tb_carisabit WHERE cari_kod='121'"), md5Upper("qzv"));
    // Pins md5Upper itself against a literal digest, so a change in its letter case or encoding
    // fails here and not only in the comparisons above.
    EXPECT_EQ(md5Upper("1234"), "81DC9BDB52D04DC20036DBD8313ED055");  // the digest form the login compares
    // A demo customer can only log in with a tb_caridetay row for terminal 1; the "terminals"
    // check later extends this to every customer.
    EXPECT_EQ(db.count("SELECT count(*) FROM tb_caridetay WHERE cari_kod='120' AND terminalno=1"), 1);
    EXPECT_EQ(db.count("SELECT count(*) FROM tb_caridetay WHERE cari_kod='121' AND terminalno=1"), 1);
    // P01 and D01 share the same password digest and differ in KULLANICITIPI, 1 and 2
    // respectively.
    EXPECT_EQ(db.one("SELECT sifre || '|' || KULLANICITIPI FROM tb_plasiyer WHERE plasiyer_giris_kodu='P01'"),
              md5Upper("1234") + "|1");
    EXPECT_EQ(db.one("SELECT sifre || '|' || KULLANICITIPI FROM tb_plasiyer WHERE plasiyer_giris_kodu='D01'"),
              md5Upper("1234") + "|2");
    // Codes compare without regard to case, as on the server.
    EXPECT_EQ(db.count("SELECT count(*) FROM tb_plasiyer WHERE plasiyer_giris_kodu='p01'"), 1);

    // Exactly one settings row, since code reading settings takes the first row.
    EXPECT_EQ(db.count("SELECT count(*) FROM tb_ayarlar"), 1);
    // The row carries the version the build defines as BAYI_VERSION, compared as text.
    EXPECT_EQ(db.one("SELECT VERSIYON FROM tb_ayarlar"), BAYI_VERSION);
    // Four settings joined with no separator and compared as one string, so a change to any of
    // them changes the expected text.
    EXPECT_EQ(db.one("SELECT STOKBAKIYECOLON || SANALPOS_ISACTIVE || IS_COKLUSUBE || MUSTERIISIM FROM tb_ayarlar"),
              "311E");
    // Both currency ids 1 and 2 must be present, each with a rate above 1.
    EXPECT_EQ(db.count("SELECT count(*) FROM TB_DOVIZ WHERE DOVIZ_ID IN (1, 2) AND DOVIZ_DEGER > 1"), 2);
    // Exactly three branches.
    EXPECT_EQ(db.count("SELECT count(*) FROM TB_SUBELER"), 3);
}

TEST(DemoData, EveryViewSelectsRows)
{
    // View names come from objects(), so a newly added view is covered without listing it. This
    // connection has the ERP file attached, which company views over ERP tables need.
    Db db(sharedDemo());
    // The outer SELECT * makes a view with a broken definition throw through rows(), and a view
    // returning no rows fails EXPECT_GT.
    for (const auto& [name, type] : db.objects("main"))
        if (type == "view") EXPECT_GT(db.count("SELECT count(*) FROM (SELECT * FROM " + name + ")"), 0) << name;
    // ERP views are checked on a connection where erp.db is main, as the ERP statements are sent.
    Db erp(sharedDemo(), true);
    for (const auto& [name, type] : erp.objects("main"))
        if (type == "view") EXPECT_GT(erp.count("SELECT count(*) FROM (SELECT * FROM " + name + ")"), 0) << name;
}

// Queries that must find nothing in a consistent demo set.
TEST(DemoData, RowsReferToEachOtherAndBothFilesAgree)
{
    // ERP tables such as TBLSIPAMAS and TBLSTSABIT are reached unqualified through the attachment,
    // so several checks compare the two files in one query.
    Db db(sharedDemo());
    // Each entry counts the rows that break one link, and every count must be 0. The salesmen
    // entry keeps NULL codes out of its subquery because one NULL there would make NOT IN never
    // true. "same balances" requires, per stock and depot, total in minus total out to equal
    // BAKIYE within 0.0001; for example 12 in and 5 out needs a balance of 7. "order totals"
    // requires brut_toplam to equal the sum of brutfiyat times miktar within 0.01, so lines of 2
    // at 100 and 1 at 50 need 250. It also requires genel_toplam to equal net plus VAT, both
    // reduced by the first general discount, within 0.02.
    const std::vector<std::pair<const char*, const char*>> orphans = {
        {"stock rows", "SELECT count(*) FROM tb_stokdepo WHERE stok_kodu NOT IN (SELECT stok_kodu FROM tb_stoksabit)"},
        {"OEM rows", "SELECT count(*) FROM tb_stokoem WHERE stok_kodu NOT IN (SELECT stok_kodu FROM tb_stoksabit)"},
        {"vehicle links", "SELECT count(*) FROM tb_stokarac a LEFT JOIN tb_aracmodel m ON m.ARACMODEL_ID = "
                          "a.ARACMODEL_ID WHERE m.ARACMODEL_ID IS NULL OR a.stok_kodu NOT IN (SELECT stok_kodu FROM "
                          "tb_stoksabit)"},
        {"factory stock", "SELECT count(*) FROM tb_tedarikcistok WHERE stok_kodu NOT IN (SELECT stok_kodu FROM tb_stoksabit)"},
        {"campaign lines", "SELECT count(*) FROM tb_kampanyadetay WHERE stok_kodu NOT IN (SELECT stok_kodu FROM "
                           "tb_stoksabit) OR KAMPANYA_ID NOT IN (SELECT KAMPANYA_ID FROM tb_kampanya)"},
        {"complementary", "SELECT count(*) FROM tb_tamamlayici_urundetay WHERE stok_kodu NOT IN (SELECT stok_kodu FROM "
                          "tb_stoksabit) OR tamamlayici_id NOT IN (SELECT tamamlayici_id FROM tb_tamamlayici_urun)"},
        {"brands", "SELECT count(*) FROM tb_stoksabit WHERE MARKA NOT IN (SELECT MARKA FROM tb_marka)"},
        {"groups", "SELECT count(*) FROM tb_stoksabit WHERE GRUP_KODU NOT IN (SELECT GRUP_KODU FROM tb_stokgrup WHERE "
                   "SEVIYE = 1) OR ALT_GRUP_KODU NOT LIKE GRUP_KODU || '%'"},
        {"basket", "SELECT count(*) FROM tb_sepet WHERE stok_kodu NOT IN (SELECT stok_kodu FROM tb_stoksabit) OR "
                   "cari_kodu NOT IN (SELECT cari_kod FROM tb_carisabit)"},
        {"watch list", "SELECT count(*) FROM tb_stoktakiplistesi WHERE STOK_KODU NOT IN (SELECT stok_kodu FROM tb_stoksabit)"},
        {"order lines", "SELECT count(*) FROM tb_siparisdetay WHERE siparis_no NOT IN (SELECT siparis_no FROM "
                        "tb_siparis) OR stok_kodu NOT IN (SELECT stok_kodu FROM tb_stoksabit)"},
        {"orders", "SELECT count(*) FROM tb_siparis WHERE cari_kodu NOT IN (SELECT cari_kod FROM tb_carisabit)"},
        {"salesmen", "SELECT count(*) FROM tb_carisabit WHERE PLASIYER_KODU NOT IN (SELECT PLASIYER_KODU FROM "
                     "tb_plasiyer WHERE PLASIYER_KODU IS NOT NULL)"},
        {"terminals", "SELECT count(*) FROM tb_carisabit c WHERE NOT EXISTS (SELECT 1 FROM tb_caridetay d WHERE "
                      "d.cari_kod = c.cari_kod AND d.terminalno = 1)"},
        {"transferred orders", "SELECT count(*) FROM tb_siparis WHERE onaylanmis = 'E' AND entegre_no NOT IN (SELECT "
                               "FATIRS_NO FROM TBLSIPAMAS WHERE FTIRSIP = '6')"},
        {"ERP order lines", "SELECT count(*) FROM TBLSIPATRA t WHERE NOT EXISTS (SELECT 1 FROM TBLSIPAMAS m WHERE "
                            "m.FATIRS_NO = t.FISNO AND m.FTIRSIP = t.STHAR_FTIRSIP)"},
        {"balance decisions", "SELECT count(*) FROM tb_siparisbakiyeislem b WHERE NOT EXISTS (SELECT 1 FROM TBLSIPATRA "
                              "t WHERE t.FISNO = b.siparis_no AND t.STOK_KODU = b.stok_kodu)"},
        {"ERP stock", "SELECT count(*) FROM TBLSTOKPH WHERE STOK_KODU NOT IN (SELECT STOK_KODU FROM TBLSTSABIT)"},
        {"pictures", "SELECT count(*) FROM TBLEVRAK WHERE KOD NOT IN (SELECT STOK_KODU FROM TBLSTSABIT)"},
        // Movements from before a product's code changed carry its previous code.
        {"ERP movements", "SELECT count(*) FROM TBLSTHAR WHERE STOK_KODU NOT IN (SELECT STOK_KODU FROM TBLSTSABIT) "
                          "AND STOK_KODU NOT IN (SELECT ONCEKI_KOD FROM tb_stoksabit WHERE ONCEKI_KOD IS NOT NULL)"},
        {"account movements", "SELECT count(*) FROM TBLCAHAR WHERE CARI_KOD NOT IN (SELECT CARI_KOD FROM TBLCASABIT)"},
        {"same products in both files",
         "SELECT (SELECT count(*) FROM tb_stoksabit WHERE stok_kodu NOT IN (SELECT STOK_KODU FROM TBLSTSABIT)) + "
         "(SELECT count(*) FROM TBLSTSABIT WHERE STOK_KODU NOT IN (SELECT stok_kodu FROM tb_stoksabit))"},
        {"same balances in both files",
         "SELECT count(*) FROM tb_stokdepo d LEFT JOIN TBLSTOKPH p ON p.STOK_KODU = d.stok_kodu AND p.DEPO_KODU = "
         "d.DEPO_KODU WHERE p.STOK_KODU IS NULL OR abs(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK - d.BAKIYE) > 0.0001"},
        {"customer balances",
         "SELECT count(*) FROM tb_caribakiye b LEFT JOIN (SELECT CARI_KOD, sum(BORC) B, sum(ALACAK) A FROM TBLCAHAR "
         "GROUP BY CARI_KOD) h ON h.CARI_KOD = b.cari_kod WHERE abs(IFNULL(h.B, 0) - b.BORC) > 0.01 OR "
         "abs(IFNULL(h.A, 0) - b.ALACAK) > 0.01"},
        {"picture flags", "SELECT count(*) FROM tb_stoksabit s WHERE RESIM_SAYISI <> (SELECT count(*) FROM TBLEVRAK e "
                          "WHERE e.KOD = s.stok_kodu)"},
        // Order totals as the order desk recomputes them from the lines.
        {"order totals",
         "SELECT count(*) FROM tb_siparis o JOIN (SELECT siparis_no, sum(brutfiyat*miktar) AS brut, "
         "sum(miktar*brutfiyat*(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*(1-isk4/100)*(1-isk5/100)*(1-isk6/100)) AS net, "
         "sum(miktar*brutfiyat*(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*(1-isk4/100)*(1-isk5/100)*(1-isk6/100)*kdv_orani/100)"
         " AS kdv FROM tb_siparisdetay GROUP BY siparis_no) l ON l.siparis_no = o.siparis_no "
         "WHERE abs(o.brut_toplam - l.brut) > 0.01 OR abs(o.genel_toplam - (l.net*(1-o.genel_isk1o/100) + "
         "l.kdv*(1-o.genel_isk1o/100))) > 0.02"},
    };
    // The label goes into the failure message, so the output names the broken link.
    for (const auto& [what, sql] : orphans) EXPECT_EQ(db.count(sql), 0) << what;

    // The stock state follows the balance, and the view agrees with the ERP's.
    EXPECT_EQ(db.count("SELECT count(*) FROM vw_liste WHERE (stok_durum = '1VAR') <> (stok_bakiye > asgari_stok AND "
                       "stok_durum <> '3ARA')"), 0);
    // Each product in both vw_liste and the ERP view must show the same balance, compared exactly.
    // A product missing from either side drops out of the join, which leaves it to the "same
    // products in both files" check.
    EXPECT_EQ(db.count("SELECT count(*) FROM vw_liste v JOIN BRENKO_VW_STOKSABIT e ON e.STOK_KODU = v.stok_kodu "
                       "WHERE e.STOK_BAKIYE <> v.stok_bakiye"), 0);
}

// What the demo is for: the screens have something to show for the logins.
TEST(DemoData, DemoCustomersHaveWorkToShow)
{
    // Customer 120 is one of the demo logins checked in DemoLoginsAndSettingsRow.
    Db db(sharedDemo());
    // 120 must have at least one basket line.
    EXPECT_GT(db.count("SELECT count(*) FROM tb_sepet WHERE cari_kodu='120'"), 0);
    // Orders in state 'E' are the ones the "transferred orders" check ties to ERP orders with
    // FTIRSIP '6'.
    EXPECT_GT(db.count("SELECT count(*) FROM tb_siparis WHERE cari_kodu='120' AND onaylanmis='E'"), 0);
    // At least one order in state 'H' must exist for any customer, not only for 120.
    EXPECT_GT(db.count("SELECT count(*) FROM tb_siparis WHERE onaylanmis='H'"), 0);
    EXPECT_GT(db.count("SELECT count(*) FROM TBLCAHAR WHERE CARI_KOD='120'"), 0);
    // The count includes 120 itself, so greater than 1 means at least one other customer shares
    // 120's non-empty AYNICARI.
    EXPECT_GT(db.count("SELECT count(*) FROM VW_CARI WHERE AYNICARI <> '' AND AYNICARI = (SELECT AYNICARI FROM "
                       "tb_carisabit WHERE cari_kod='120')"), 1);
    // the watch list of 120 has an arrival
    EXPECT_GT(db.count("select count(*) from tb_stoktakiplistesi,vw_liste where tb_stoktakiplistesi.stok_kodu="
                       "vw_liste.stok_kodu and cari_kodu='120' and stok_durum IN ('1VAR','2KRT')"), 0);
    // the salesman's open-basket look-up finds baskets
    EXPECT_GT(db.count("SELECT count(*) FROM vw_musteri_aciksepet WHERE 1=1 AND PLASIYER_KODU='P01'"), 0);
    // every stock-state code of the contract occurs
    EXPECT_EQ(db.count("SELECT count(DISTINCT stok_durum) FROM vw_liste"), 8);
    // open customer-order lines for the closing and merging screens
    EXPECT_GT(db.count("SELECT count(*) FROM TBLSIPATRA WHERE STHAR_GCKOD='C' AND STHAR_HTUR='H' AND "
                       "STHAR_GCMIK > FIRMA_DOVTUT"), 0);
    // incoming supplier orders for the salesman's stock hints
    EXPECT_GT(db.count("SELECT count(*) FROM TBLSIPATRA WHERE STHAR_GCKOD='G' AND STHAR_HTUR='H'"), 0);
    // stock movements: 120 bought the same products over several listed years,
    // and products with a previous code have movements under it
    EXPECT_GT(db.count("SELECT count(DISTINCT y.YIL) FROM TBLSTHAR h JOIN TB_STOKTABLO y ON "
                       "CAST(substr(h.STHAR_TARIH, 1, 4) AS INTEGER) = y.YIL WHERE h.STHAR_CARIKOD = '120'"), 1);
    // The year is the first four characters of STHAR_TARIH, so at least one product bought by 120
    // must have movements in two or more distinct years.
    EXPECT_GT(db.count("SELECT count(*) FROM (SELECT STOK_KODU FROM TBLSTHAR WHERE STHAR_CARIKOD = '120' "
                       "GROUP BY STOK_KODU HAVING count(DISTINCT substr(STHAR_TARIH, 1, 4)) > 1)"), 0);
    // Joining on ONCEKI_KOD finds movements recorded under a previous code, the case the "ERP
    // movements" check allows.
    EXPECT_GT(db.count("SELECT count(*) FROM TBLSTHAR h JOIN tb_stoksabit s ON s.ONCEKI_KOD = h.STOK_KODU"), 0);
    // complementary groups of products open to sale, some products in two of them
    EXPECT_GT(db.count("SELECT count(*) FROM vw_tamamlayici_grupstok g JOIN tb_stoksabit s ON s.stok_kodu = "
                       "g.stok_kodu WHERE s.AKTIF = 'E'"), 10);
    // Greater than 1 means at least two products each appear in two or more complementary groups.
    EXPECT_GT(db.count("SELECT count(*) FROM (SELECT stok_kodu FROM vw_tamamlayici_grupstok GROUP BY stok_kodu "
                       "HAVING count(*) > 1)"), 1);
}

TEST(DemoData, PicturesDecodeAsTheirFileNameSays)
{
    Db db(sharedDemo());
    // Checks at most eight pictures, those with SIRA of 2 or less, in EVRAKNO order.
    for (const std::string& name : db.rows("SELECT DOSYAADI FROM TBLEVRAK WHERE SIRA <= 2 ORDER BY EVRAKNO LIMIT 8")) {
        // The picture is looked up by file name, and blob() decodes the first row that matches.
        const QByteArray bytes = db.blob("SELECT BILGI FROM TBLEVRAK WHERE DOSYAADI='" + name + "'");
        // The last three characters, upper-cased, give the format, so x.jpg reads as JPG and is
        // decoded with Qt's JPEG format name.
        const QString ext = QString::fromStdString(name).right(3).toUpper();
        // ASSERT stops the test at the first other extension, since no decoder format would apply.
        ASSERT_TRUE(ext == "JPG" || ext == "PNG") << name;
        const QImage img = QImage::fromData(bytes, ext == "JPG" ? "JPEG" : "PNG");
        EXPECT_FALSE(img.isNull()) << name;
        // Every checked picture must decode to 64 by 64 pixels.
        EXPECT_EQ(img.size(), QSize(64, 64)) << name;
    }
}

// Rows the generator chose, from every kind of table, as one list.
std::vector<std::string> chosenRows(const QString& dir)
{
    // The connection closes when this function returns, before the caller builds or reads another
    // set.
    Db db(dir);
    std::vector<std::string> all;
    // Nine generated tables, each in a fixed key order, so two identical sets give equal lists.
    // The pictures' BILGI blobs enter as MD5 hex through rows(), so image bytes are compared too.
    for (const char* sql :
         {"SELECT * FROM tb_stoksabit ORDER BY stok_kodu", "SELECT * FROM tb_stokdepo ORDER BY stok_kodu, DEPO_KODU",
          "SELECT * FROM tb_carisabit ORDER BY cari_kod", "SELECT * FROM tb_siparisdetay ORDER BY inckeyno",
          "SELECT * FROM tb_sepet ORDER BY inckeyno", "SELECT * FROM TBLSTHAR ORDER BY INCKEYNO",
          "SELECT * FROM TBLCAHAR ORDER BY INC_KEY_NUMARASI", "SELECT KOD, DOSYAADI, BILGI FROM TBLEVRAK ORDER BY EVRAKNO",
          "SELECT * FROM tb_tamamlayici_urundetay ORDER BY inckeyno"}) {
        // The rows of each table are appended in turn, so the list order is table order, then key
        // order.
        const auto rows = db.rows(sql);
        all.insert(all.end(), rows.begin(), rows.end());
    }
    return all;
}

TEST(DemoData, SameSeedSameRowsOtherSeedOtherRows)
{
    // Three directories, so each generation starts from nothing and cannot read another's files.
    QTemporaryDir a, b, c;
    const auto first = chosenRows(makeDemo(a, 400, 5));
    const auto again = chosenRows(makeDemo(b, 400, 5));
    const auto other = chosenRows(makeDemo(c, 400, 6));
    // The size floor makes sure the equality below covers a realistic amount of data, not two
    // near-empty lists.
    ASSERT_GT(first.size(), 2000u);
    // The same seed and product count must reproduce every chosen row, picture bytes included.
    EXPECT_TRUE(first == again);
    // A different seed must change at least one row somewhere in the list.
    EXPECT_FALSE(first == other);
}

TEST(DemoData, CountsFollowTheProductOption)
{
    // 1 is the smallest set, and 2300 goes past the 2000-product picture limit, so both sides of
    // the cap run.
    for (int products : {1, 250, 2300}) {
        QTemporaryDir dir;
        makeDemo(dir, products, 3);
        // The directory stays until the end of each iteration, so Db closes before the
        // QTemporaryDir removes its files.
        Db db(dir.path());
        const std::string n = std::to_string(products);
        // one() returns text, so the count is compared against the product count converted with
        // std::to_string.
        EXPECT_EQ(db.one("SELECT count(*) FROM tb_stoksabit"), n);
        EXPECT_EQ(db.one("SELECT count(*) FROM vw_liste"), n);
        EXPECT_EQ(db.one("SELECT count(*) FROM TBLSTSABIT"), n);
        // Every product must have at least one depot row.
        EXPECT_EQ(db.count("SELECT count(DISTINCT stok_kodu) FROM tb_stokdepo"), products);
        // Pictures for the first 2000 products only.
        EXPECT_EQ(db.count("SELECT count(DISTINCT KOD) FROM TBLEVRAK"), std::min(products, 2000));
        // People and settings do not scale.
        EXPECT_EQ(db.count("SELECT count(*) FROM tb_carisabit"), 240);
        // The settings table keeps its single row at every product count.
        EXPECT_EQ(db.count("SELECT count(*) FROM tb_ayarlar"), 1);
    }
}

TEST(DemoData, ReplacesExistingFiles)
{
    QTemporaryDir dir;
    // The same directory is generated twice, the second time with fewer products.
    makeDemo(dir, 300, 1);
    makeDemo(dir, 200, 1);
    Db db(dir.path());
    // Exactly 200 products remain, so the second run replaced the first run's files rather than
    // adding to them or keeping their 300 rows.
    EXPECT_EQ(db.count("SELECT count(*) FROM tb_stoksabit"), 200);
}

}  // namespace
