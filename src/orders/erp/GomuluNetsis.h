#pragma once

// The ERP automation on the embedded ERP stand-in database. Documents are
// numbered by series from TBLBELGESERI and written as real rows: customer
// orders (kind 7) into TBLSIPAMAS and TBLSIPATRA, sales dispatch notes (kind
// 2) into TBLFATUIRS and TBLSTHAR, extra header texts into TBLFATUEK. Queries
// run on the ERP tables; printing draws the saved document into a PDF file
// or a print preview.
//
// The connection may be the company connection (the ERP file attached as
// "erp"; its statements name the ERP tables without a prefix) or the ERP
// file opened on its own. On the company connection the document joins the
// caller's transaction, so rolling that back also takes the document back.

#include "orders/erp/NetsisArayuzu.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace db {
class Connection;
}
namespace shell {
class Dialogs;
}

namespace orders::erp {

// Watches the calls made on the embedded automation: records each one by
// name and makes any chosen call fail. Names are "Object.operation":
//   Kernel.olustur, Kernel.sirketAc, Kernel.yeniBelge, Kernel.yeniSorgu,
//   Kernel.yeniYazici, Kernel.kapat, Sirket.cikisYap,
//   Belge.sonrakiNumara, Belge.baslangicAyari, Belge.ust, Belge.yeniKalem,
//   Belge.kalem, Belge.kosulluKalem, Belge.kosulBelirle, Belge.kosulUygula,
//   Belge.setKosulsuz, Belge.kaydet,
//   Ust.<setter or getter> (Ust.setCariKod, Ust.belgeNo, ...),
//   Kalem.<setter or getter> (Kalem.setMiktar, Kalem.dovizFiyati, ...),
//   Sorgu.ac, Sorgu.alan, Sorgu.calistir, Yazici.yazdir.
// One record may be shared by every kernel a factory makes, so a failure can
// be aimed at, say, the second document of a run.
class NetsisCagriKaydi {
public:
    // The `kacinci`-th call of `cagri` from now on fails with `metin` (or
    // "Test hatası: <cagri>" when empty).
    void hataVer(const QString& cagri, int kacinci = 1, const QString& metin = QString());
    // A general hook asked before every call with the call's name and its
    // running count; a text makes the call fail with it.
    std::function<std::optional<QString>(const QString& cagri, int sira)> kanca;

    // Called by the implementation before every operation; throws
    // NetsisHatasi when a failure is due.
    void gec(const QString& cagri);

    const QStringList& cagrilar() const { return m_cagrilar; }
    int sayi(const QString& cagri) const;
    // PDF files written by printers (full paths, in order).
    const QStringList& pdfDosyalari() const { return m_pdf; }
    void pdfYazildi(const QString& yol) { m_pdf.append(yol); }
    void temizle();

private:
    struct Hedef {
        QString cagri;
        int kalan;
        QString metin;
    };
    QStringList m_cagrilar;
    std::map<QString, int> m_sayilar;
    std::vector<Hedef> m_hedefler;
    QStringList m_pdf;
};

// Where a printed document goes.
struct YazdirmaAyari {
    enum class Hedef { Onizleme, Pdf };
    Hedef hedef = Hedef::Onizleme;
    // PDF files are written here as "<kind>_<number>.pdf".
    QString pdfKlasoru;
    // Shows the print preview window (modal, through the dialogs seam).
    shell::Dialogs* dialogs = nullptr;
};

struct GomuluNetsisAyari {
    std::shared_ptr<db::Connection> baglanti;
    YazdirmaAyari yazdirma;
    // Optional record of calls and failure injection.
    std::shared_ptr<NetsisCagriKaydi> kayit;
};

// A kernel on the stand-in; fails with NetsisHatasi when no connection is
// given (or when the record says Kernel.olustur fails).
std::unique_ptr<IKernel> gomuluKernel(const GomuluNetsisAyari& ayar);
// A factory making such kernels, for KernelCreate.
KernelFabrikasi gomuluNetsis(GomuluNetsisAyari ayar);

}  // namespace orders::erp
