#pragma once

// ERP order lines of the test's own for the closing and merging tests: one
// customer without demo orders, documents and lines written straight into
// the ERP tables, balance operations and pending copies beside them.

#include "orders/erp/AktarimFixture.h"

namespace erptest {

struct ErpBaslik {
    QString no;
    QString cari;
    int sube = 0;
    int tipi = 2;
    QVariant updateKodu;           // null unless set
    QString ftirsip = QStringLiteral("6");
    QString aciklama;              // the ordering program's order number
};

struct ErpSatir {
    QString fisNo;
    QString stokKodu;
    int kont = 1;
    double miktar = 3;
    double teslim = 0;
    QString htur = QStringLiteral("H");
    QString gckod = QStringLiteral("C");
    QString ftirsip = QStringLiteral("6");
    QVariant cYedek6;              // null unless set
    int sube = 0;
    QString cari;
    double brut = 100;
    double net = 90;
    double isk1 = 10;
};

class KapamaFixture : public AktarimFixture {
protected:
    void SetUp() override
    {
        AktarimFixture::SetUp();
        const db::RowSet r = db::Query(*conn, QStringLiteral(
                                                  "SELECT c.CARI_KOD FROM TBLCASABIT c JOIN TB_CARISABIT k ON "
                                                  "k.CARI_KOD = c.CARI_KOD WHERE c.CARI_KOD NOT IN (SELECT CARI_KODU "
                                                  "FROM TBLSIPAMAS) ORDER BY c.CARI_KOD LIMIT 2"))
                                 .open();
        ASSERT_EQ(r.rowCount(), 2) << "two customers without ERP orders";
        cari = r.text(0, QStringLiteral("CARI_KOD"));
        digerCari = r.text(1, QStringLiteral("CARI_KOD"));
    }

    void baslikEkle(ErpBaslik b)
    {
        if (b.cari.isEmpty()) b.cari = cari;
        db::Query q(*conn, QStringLiteral("INSERT INTO TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, "
                                          "TIPI, UPDATE_KODU, ACIKLAMA) VALUES (:S, :F, :NO, :C, '2026-05-01 "
                                          "00:00:00.000', :T, :U, :A)"));
        q.bindInt(QStringLiteral("S"), b.sube)
            .bindText(QStringLiteral("F"), b.ftirsip)
            .bindText(QStringLiteral("NO"), b.no)
            .bindText(QStringLiteral("C"), b.cari)
            .bindInt(QStringLiteral("T"), b.tipi)
            .bindText(QStringLiteral("A"), b.aciklama);
        if (b.updateKodu.isNull())
            q.bindNull(QStringLiteral("U"), db::ParamType::Text);
        else
            q.bindText(QStringLiteral("U"), b.updateKodu.toString());
        q.exec();
    }

    void satirEkle(ErpSatir s)
    {
        if (s.cari.isEmpty()) s.cari = cari;
        if (s.stokKodu.isEmpty()) s.stokKodu = kodlar.at(0);
        db::Query q(*conn, QStringLiteral(
                               "INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STRA_SIPKONT, STHAR_FTIRSIP, STHAR_GCKOD, "
                               "STHAR_HTUR, STHAR_TARIH, STHAR_GCMIK, STHAR_GCMIK2, FIRMA_DOVTUT, C_YEDEK6, SUBE_KODU, "
                               "STHAR_ACIKLAMA, STHAR_CARIKOD, STHAR_BF, STHAR_NF, STHAR_SATISK, DEPO_KODU, "
                               "STHAR_ODEGUN, VADE_TARIHI, EKALAN1) VALUES (:K, :NO, :KN, :F, :GC, :H, "
                               "'2026-05-01 00:00:00.000', :M, :M, :T, :CY, :S, :C, :C, :BF, :NF, :I1, 1, 30, "
                               "'2026-06-01 00:00:00.000', 'RAF ÖNÜ')"));
        q.bindText(QStringLiteral("K"), s.stokKodu)
            .bindText(QStringLiteral("NO"), s.fisNo)
            .bindInt(QStringLiteral("KN"), s.kont)
            .bindText(QStringLiteral("F"), s.ftirsip)
            .bindText(QStringLiteral("GC"), s.gckod)
            .bindText(QStringLiteral("H"), s.htur)
            .bindFloat(QStringLiteral("M"), s.miktar)
            .bindFloat(QStringLiteral("T"), s.teslim)
            .bindInt(QStringLiteral("S"), s.sube)
            .bindText(QStringLiteral("C"), s.cari)
            .bindFloat(QStringLiteral("BF"), s.brut)
            .bindFloat(QStringLiteral("NF"), s.net)
            .bindFloat(QStringLiteral("I1"), s.isk1);
        if (s.cYedek6.isNull())
            q.bindNull(QStringLiteral("CY"), db::ParamType::Text);
        else
            q.bindText(QStringLiteral("CY"), s.cYedek6.toString());
        q.exec();
    }

    int islemEkle(const QString& fisNo, const QString& stokKodu, const QString& islem, const QString& durum = QStringLiteral("A"))
    {
        db::Query q(*conn, QStringLiteral("INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, "
                                          "siparis_no, kalan_miktar, islem, durum, ACIKLAMA) VALUES (:C, "
                                          "'2026-05-02 00:00:00.000', :K, :NO, 1, :I, :D, 'test')"));
        q.bindText(QStringLiteral("C"), cari)
            .bindText(QStringLiteral("K"), stokKodu)
            .bindText(QStringLiteral("NO"), fisNo)
            .bindText(QStringLiteral("I"), islem)
            .bindText(QStringLiteral("D"), durum);
        q.exec();
        return db::Query(*conn, QStringLiteral("SELECT MAX(inc_key_no) FROM tb_siparisbakiyeislem")).open().value(0, 0).toInt();
    }

    // The stock balance of a product in warehouse 1, on both sides.
    void stokAyarla(const QString& kod, double bakiye)
    {
        for (const char* sql : {"DELETE FROM TBLSTOKPH WHERE STOK_KODU = :K AND DEPO_KODU = 1",
                                "INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK, TOP_CIKIS_MIK) VALUES "
                                "(:K, 1, :B, 0)",
                                "DELETE FROM tb_stokdepo WHERE stok_kodu = :K AND DEPO_KODU = (SELECT DEPO_KODU FROM "
                                "tb_depo WHERE SIRA = 1)",
                                "INSERT INTO tb_stokdepo (stok_kodu, DEPO_KODU, BAKIYE) SELECT :K, DEPO_KODU, :B FROM "
                                "tb_depo WHERE SIRA = 1"}) {
            db::Query q(*conn, QString::fromLatin1(sql));
            q.bindText(QStringLiteral("K"), kod);
            if (QString::fromLatin1(sql).contains(QStringLiteral(":B"))) q.bindFloat(QStringLiteral("B"), bakiye);
            q.exec();
        }
    }

    QString deger(const QString& sql, const QString& v = QString())
    {
        db::Query q(*conn, sql);
        if (sql.contains(QStringLiteral(":V"))) q.bindText(QStringLiteral("V"), v);
        const db::RowSet r = q.open();
        return r.isEmpty() ? QStringLiteral("<yok>") : r.value(0, 0).toString();
    }

    QString cari;
    QString digerCari;
};

}  // namespace erptest
