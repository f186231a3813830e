/*
 * Builds the SQL for the open-line lists of the closing and merging screens and for closing a
 * line, and runs the closing. The list builders join shared fragments: the header join, the
 * open-line conditions, the balance-operation join and the quantity-to-cut column. Columns, joins,
 * the branch parameter and the filter vary with AcikKalemFiltresi. siparisleriKapat opens kernel
 * and company, binds each selected line's four keys on one automation query and runs the
 * order-line and movement updates, closing the balance operation on the company connection when
 * asked. Any failure is held until company and kernel are closed, then rethrown as NetsisUyari,
 * except IslemIptal, which passes unchanged.
 */
#include "orders/erp/SiparisKapatma.h"

#include "data/ProgramUser.h"
#include "orders/erp/SiparisAktarim.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/RowSet.h"

namespace orders::erp {

namespace {

// The open-line conditions both screens share. `sube` names the branch
// parameter. UPDATE_KODU and C_YEDEK6 are empty (NULL) on lines the transfer
// wrote, and such lines are open: a plain <> would drop them.
QString acikKalemKosullari(const QString& sube)
{
    // A line counts as open when all of these hold: it is an order line ('H'), its header is not
    // marked 'Y', the header type is neither 1 nor 3, and the movement is 'C'. Something must also
    // remain: when L_YEDEK9 is not -1, the ordered quantity exceeds the delivered FIRMA_DOVTUT or
    // the free-goods amounts differ; when L_YEDEK9 is -1, STHAR_GCMIK2 and KKMALF are compared by
    // inequality instead.
    return QStringLiteral(
               " WHERE TBLSIPATRA.SUBE_KODU = :%1"
               " AND TBLSIPATRA.STHAR_HTUR = 'H'"
               " AND ISNULL(TBLSIPAMAS.UPDATE_KODU,'') <> 'Y'"
               " AND TBLSIPAMAS.TIPI NOT IN (1,3)"
               " AND TBLSIPATRA.STHAR_GCKOD='C'"
               " AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1))"
               " OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1)))"
               " AND ISNULL(TBLSIPATRA.C_YEDEK6,'') <> 'P'")
        .arg(sube);
}

// Ties each line to its header by document number, document kind and customer; a line holds its
// customer in STHAR_ACIKLAMA.
const QString kBaslikBirlesimi = QStringLiteral(
    " FROM TBLSIPATRA INNER JOIN TBLSIPAMAS ON TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO"
    " AND TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP AND TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU");

// Keeps only lines that an active ('A') balance operation of the given kind names for the same
// customer, product and order. Because this is an inner join, lines without such an operation drop
// out, and a line named by several operations appears once per operation.
QString bakiyeIslemBirlesimi(const char* islem)
{
    return QStringLiteral(
               " INNER JOIN TB_SIPARISBAKIYEISLEM ON TB_SIPARISBAKIYEISLEM.CARI_KOD = TBLSIPAMAS.CARI_KODU"
               " AND TB_SIPARISBAKIYEISLEM.STOK_KODU = TBLSIPATRA.STOK_KODU"
               " AND TB_SIPARISBAKIYEISLEM.SIPARIS_NO = TBLSIPATRA.FISNO"
               " AND TB_SIPARISBAKIYEISLEM.DURUM = 'A' AND TB_SIPARISBAKIYEISLEM.ISLEM = '%1'")
        .arg(QLatin1String(islem));
}

// Two parameters, :CKOD1 for the header's customer and :CKOD2 for the line's STHAR_CARIKOD, and
// both must be bound.
const QString kCariKosulu = QStringLiteral(" AND TBLSIPAMAS.CARI_KODU = :CKOD1 AND STHAR_CARIKOD= :CKOD2");

// The quantity to cut is the remaining quantity capped by the stock balance. Ordered 10 and
// delivered 4 leaves 6; a balance of 3 gives 3, and a balance of 8 gives 6.
const QString kKesilecek = QStringLiteral(
    "CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE (STHAR_GCMIK-FIRMA_DOVTUT) END AS "
    "KESILECEKMIK");

}  // namespace

// The brand list omits F_YEDEK1 and GRUP_KODU and names its branch parameter SUBEKODU. Only the
// balance variant adds INC_KEY_NO and the join on IPTAL operations, and that column is what later
// lets KapatilacakKalem::oku find an operation to close.
QString kapatmaListesiSql(AcikKalemFiltresi filtre)
{
    const bool marka = filtre == AcikKalemFiltresi::Marka;
    const bool bakiye = filtre == AcikKalemFiltresi::CariBakiyeIslem;
    QString sql = QStringLiteral("SELECT ");
    if (!marka) sql += QStringLiteral("F_YEDEK1,GRUP_KODU,");
    sql += QStringLiteral("CASE WHEN TBLSIPATRA.STHAR_HTUR = 'K' THEN 'Kapalı' WHEN TBLSIPATRA.STHAR_HTUR = 'H' THEN "
                          "'Açık' END AS SIPDURUM,");
    if (bakiye) sql += QStringLiteral("TB_SIPARISBAKIYEISLEM.INC_KEY_NO,");
    sql += QStringLiteral("TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,"
                          "TBLSIPAMAS.ACIKLAMA,VW_LISTE.STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, ")
        + kKesilecek + QStringLiteral(",(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,STOK_BAKIYE AS BAKIYE");
    sql += kBaslikBirlesimi + QStringLiteral(" INNER JOIN VW_LISTE ON VW_LISTE.STOK_KODU = TBLSIPATRA.STOK_KODU");
    if (bakiye) sql += bakiyeIslemBirlesimi("IPTAL");
    sql += acikKalemKosullari(marka ? QStringLiteral("SUBEKODU") : QStringLiteral("SUBE_KODU"));
    switch (filtre) {
    case AcikKalemFiltresi::Belge:
        sql += QStringLiteral(" AND TBLSIPATRA.FISNO=:FISNO");
        break;
    case AcikKalemFiltresi::Cari:
    case AcikKalemFiltresi::CariBakiyeIslem:
        sql += kCariKosulu;
        break;
    case AcikKalemFiltresi::Marka:
        sql += QStringLiteral(" AND MARKA =:MKOD");
        break;
    }
    // Rows come grouped by order document, and by STRA_SIPKONT within it.
    return sql + QStringLiteral(" ORDER BY TBLSIPATRA.FISNO,TBLSIPATRA.STRA_SIPKONT");
}

// Unlike the closing list, this one also returns FATIRS_NO, CARI_KODU and NETTUTAR, the remaining
// quantity times STHAR_NF: 6 remaining at 12.50 gives 75. The product name is qualified by
// VW_LISTE only in the balance variant; otherwise it is read unqualified next to the
// BRENKO_VW_STOKSABIT join.
QString birlestirmeListesiSql(AcikKalemFiltresi filtre)
{
    const bool bakiye = filtre == AcikKalemFiltresi::CariBakiyeIslem;
    QString sql = QStringLiteral("SELECT ");
    if (bakiye) sql += QStringLiteral("TB_SIPARISBAKIYEISLEM.INC_KEY_NO,");
    sql += QStringLiteral("TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,"
                          "TBLSIPAMAS.ACIKLAMA,")
        + (bakiye ? QStringLiteral("VW_LISTE.STOK_ADI") : QStringLiteral("STOK_ADI"))
        + QStringLiteral(",FIRMA_DOVTUT AS TESLIMMIK, ") + kKesilecek
        + QStringLiteral(",TBLSIPAMAS.FATIRS_NO,TBLSIPAMAS.CARI_KODU,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,"
                         "((STHAR_GCMIK-FIRMA_DOVTUT) * STHAR_NF) AS NETTUTAR,STOK_BAKIYE AS BAKIYE");
    sql += kBaslikBirlesimi;
    if (bakiye)
        sql += QStringLiteral(" INNER JOIN VW_LISTE ON VW_LISTE.STOK_KODU = TBLSIPATRA.STOK_KODU")
            + bakiyeIslemBirlesimi("SEVK");
    else
        sql += QStringLiteral(
            " INNER JOIN BRENKO_VW_STOKSABIT ON BRENKO_VW_STOKSABIT.STOK_KODU = TBLSIPATRA.STOK_KODU");
    sql += acikKalemKosullari(QStringLiteral("SUBE_KODU"));
    // Every filter other than Belge, Marka included, takes the customer pair.
    sql += filtre == AcikKalemFiltresi::Belge ? QStringLiteral(" AND TBLSIPATRA.FISNO=:FISNO") : kCariKosulu;
    // Newest lines come first: by line date, then by INCKEYNO, both descending.
    return sql + QStringLiteral(" ORDER BY TBLSIPATRA.STHAR_TARIH DESC,TBLSIPATRA.INCKEYNO DESC");
}

QString siparisEkAciklamaSql()
{
    return QStringLiteral("SELECT ACIK1,ACIK2,ACIK3,ACIK4,ACIK5,ACIK6,ACIK7,ACIK8,ACIK9,ACIK10,ACIK11,ACIK12,ACIK13,"
                          "ACIK14 FROM TBLFATUEK WHERE FATIRSNO=:FATIRSNO AND CKOD=:CKOD AND FKOD = '6'");
}

// With several branches, GROUP BY gives each code of TB_SUBELER once; otherwise each row of
// TB_AYARLAR adds its code. The list is empty when the table has no rows.
QStringList subeKodlari(db::Connection& sirket, bool cokluSube)
{
    const db::RowSet r =
        db::Query(sirket, cokluSube ? QStringLiteral("SELECT SUBE_KODU FROM TB_SUBELER GROUP BY SUBE_KODU")
                                    : QStringLiteral("SELECT SUBE_KODU FROM TB_AYARLAR"))
            .open();
    QStringList kodlar;
    for (int i = 0; i < r.rowCount(); ++i) kodlar << r.text(i, QStringLiteral("SUBE_KODU"));
    return kodlar;
}

// Reads the four keys the close statements bind. INC_KEY_NO is taken only when the row set has
// that column and the value is not null. Rows of lists without balance operations therefore leave
// incKeyNo empty, and siparisleriKapat closes no operation for them.
KapatilacakKalem KapatilacakKalem::oku(const db::RowSet& r, int satir)
{
    KapatilacakKalem k;
    k.fisNo = r.text(satir, QStringLiteral("FISNO"));
    k.stokKodu = r.text(satir, QStringLiteral("STOK_KODU"));
    k.sipKont = r.text(satir, QStringLiteral("STRA_SIPKONT"));
    k.cariKod = r.text(satir, QStringLiteral("STHAR_ACIKLAMA"));
    if (r.hasColumn(QStringLiteral("INC_KEY_NO")) && !r.isNull(satir, QStringLiteral("INC_KEY_NO")))
        k.incKeyNo = r.toInt(satir, QStringLiteral("INC_KEY_NO"));
    return k;
}

QString siparisSatiriKapatSql()
{
    return QStringLiteral("UPDATE SIPATRA SET STHAR_HTUR = 'K',YEDEK17 = GETDATE() WHERE FISNO = :FISNO AND "
                          "STOK_KODU = :STOK_KODU AND STRA_SIPKONT = :STRA_SIPKONT AND STHAR_ACIKLAMA = "
                          ":STHAR_ACIKLAMA AND STHAR_GCKOD = 'C'");
}

QString hareketSiparisKapatSql()
{
    return QStringLiteral("UPDATE STHAR SET STHAR_SIP_TURU = 'K' WHERE STHAR_SIPNUM = :FISNO AND STOK_KODU = "
                          ":STOK_KODU AND STRA_SIPKONT = :STRA_SIPKONT AND STHAR_GCKOD = 'C'");
}

QStringList bakiyeIslemKapatSql()
{
    return {QStringLiteral("UPDATE tb_siparisbakiyeislem"), QStringLiteral("   SET durum ='K'"),
            QStringLiteral("      ,kapatan_kullanici = :kapatan_kullanici"),
            QStringLiteral("      ,kapatma_tarihi    = GETDATE()"), QStringLiteral(" WHERE inc_key_no=:inc_key_no")};
}

void bakiyeIsleminiKapat(db::Connection& sirket, const QString& kapatan, int incKeyNo)
{
    db::Query q(sirket, bakiyeIslemKapatSql());
    q.bindText(QStringLiteral("kapatan_kullanici"), kapatan).bindInt(QStringLiteral("inc_key_no"), incKeyNo);
    q.exec();
}

void siparisleriKapat(KapatmaOrtami& o, int subeKodu, const QVector<KapatilacakKalem>& kalemler, bool islemleriKapat)
{
    NetsisBaglami nb{o.dialogs, o.ayarlar, o.kullanici, o.kernel, o.beklemeGizle};
    bool kernelHatasi = false;
    std::unique_ptr<IKernel> kernel = KernelCreate(nb, kernelHatasi);
    std::unique_ptr<ISirket> sirket;
    std::exception_ptr hata;
    // Every step after the kernel sits in this one try, so that SirketVeKernelKapat runs whether
    // the loop finished or failed.
    try {
        sirket = SirketCreate(nb, *kernel, subeKodu);
        // One query object serves every line; each pass binds the same four names anew before
        // running both updates.
        std::unique_ptr<ISorgu> sorgu = kernel->yeniSorgu(sirket.get());
        for (const KapatilacakKalem& k : kalemler) {
            // Every value goes in as text, as the ERP's own tools quote them.
            sorgu->bagla(QStringLiteral("FISNO"), k.fisNo);
            sorgu->bagla(QStringLiteral("STOK_KODU"), k.stokKodu);
            sorgu->bagla(QStringLiteral("STRA_SIPKONT"), k.sipKont);
            sorgu->bagla(QStringLiteral("STHAR_ACIKLAMA"), k.cariKod);
            // The order-line update runs first. The movement update uses FISNO, STOK_KODU and
            // STRA_SIPKONT but not STHAR_ACIKLAMA.
            sorgu->calistir(siparisSatiriKapatSql());
            sorgu->calistir(hareketSiparisKapatSql());
            // The balance operation is closed on the company connection, not through the ERP
            // query, with the user's salesman code as closer. It runs per line, so a failure on a
            // later line leaves earlier operations closed.
            if (islemleriKapat && k.incKeyNo) bakiyeIsleminiKapat(o.sirket, o.kullanici.PlasiyerKodu, *k.incKeyNo);
        }
    } catch (...) {
        // Holds the failure instead of letting it leave, so company and kernel are closed first.
        hata = std::current_exception();
    }
    SirketVeKernelKapat(nb, sirket, kernel, hata);
    if (!hata) return;
    // Rethrowing sorts the held failure by type: ERP errors keep their text, database errors give
    // the driver's text, and other std::exception types give what(). An exception not derived from
    // std::exception leaves through the rethrow unchanged.
    try {
        std::rethrow_exception(hata);
    } catch (const IslemIptal&) {
        throw;
    } catch (const NetsisHatasi& e) {
        throw NetsisUyari(e.metin());
    } catch (const db::Error& e) {
        throw NetsisUyari(e.driverText());
    } catch (const std::exception& e) {
        throw NetsisUyari(QString::fromStdString(e.what()));
    }
}

}  // namespace orders::erp
