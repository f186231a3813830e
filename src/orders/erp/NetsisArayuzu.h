#pragma once

// The ERP automation as the client sees it: a kernel that opens a company and
// hands out documents (a header and lines), queries and printers. The program
// talks to these interfaces only; the implementation behind them is chosen
// when the kernel is made (the embedded one writes into the ERP stand-in
// database, see GomuluNetsis.h).
//
// Every call may fail with NetsisHatasi carrying the library's own text.
// Objects handed out by the kernel live no longer than the kernel; headers
// and lines belong to their document.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>

namespace orders::erp {

// Document kinds the kernel makes documents of.
namespace belgeTipi {
inline constexpr int SatisIrsaliyesi = 2;  // sales dispatch note (order merging)
inline constexpr int MusteriSiparisi = 7;  // customer order
}  // namespace belgeTipi

// A failure reported by the automation; what() and metin() carry its text.
class NetsisHatasi : public std::runtime_error {
public:
    explicit NetsisHatasi(const QString& metin);
    QString metin() const { return m_metin; }

private:
    QString m_metin;
};

// The date fields of a document header. A customer order fills the first
// five with its date; a dispatch note fills three with the chosen date and
// the others with the current time.
enum class TarihAlani { Tarih, SiparisTarihi, TeslimTarihi, FiiliTarih, VadeTarihi, KayitTarihi };

// What a company is opened with.
struct SirketGirisi {
    int vtTipi = 0;            // database kind; 0 is SQL Server
    QString sirket;            // company (database) name
    QString vtKullanici;       // database user
    QString vtSifre;           // database password
    QString kullanici;         // ERP user
    QString sifre;             // ERP password
    int subeKodu = 0;          // branch
};

// An open company.
class ISirket {
public:
    virtual ~ISirket() = default;
    virtual QString sirketAdi() const = 0;
    virtual int subeKodu() const = 0;
    // Logs the ERP user off; the company cannot be used afterwards.
    virtual void cikisYap() = 0;
};

// The header of a document.
class IBelgeUst {
public:
    virtual ~IBelgeUst() = default;
    virtual void setBelgeNo(const QString& no) = 0;
    // The number as set, and after saving as saved.
    virtual QString belgeNo() const = 0;
    virtual void setCariKod(const QString& kod) = 0;
    virtual QString cariKod() const = 0;
    virtual void setTarih(TarihAlani alan, const QDateTime& deger) = 0;
    virtual QDateTime tarih(TarihAlani alan) const = 0;
    virtual void setKdvDahil(bool dahil) = 0;
    virtual void setPlasiyerKodu(const QString& kod) = 0;
    // The ordering program's order number the document was made from.
    virtual void setSiparisReferansi(const QString& referans) = 0;
    // Extra description fields 1 to 14.
    virtual void setEkAciklama(int n, const QString& metin) = 0;
    virtual QString ekAciklama(int n) const = 0;
    virtual void setNakliyeTutari(double tutar) = 0;
    virtual void setProjeKodu(const QString& kod) = 0;
};

// One line of a document. The getters answer what was set, or what the ERP
// filled in when the line was made (price, VAT rate and currency from the
// stock card; payment days and due date from the customer's conditions).
class IFatKalem {
public:
    virtual ~IFatKalem() = default;
    virtual QString stokKodu() const = 0;

    virtual void setMiktar(double miktar) = 0;
    virtual double miktar() const = 0;
    virtual void setDepoKodu(int depo) = 0;
    virtual int depoKodu() const = 0;
    virtual void setKdvOrani(double oran) = 0;
    virtual double kdvOrani() const = 0;
    // Discount rates 1 to 6, in percent.
    virtual void setIskonto(int n, double oran) = 0;
    virtual double iskonto(int n) const = 0;
    virtual void setBrutFiyat(double fiyat) = 0;
    virtual double brutFiyat() const = 0;
    // Unless set, the net price is the gross price through the six discounts.
    virtual void setNetFiyat(double fiyat) = 0;
    virtual double netFiyat() const = 0;
    virtual void setAciklama(const QString& metin) = 0;
    virtual QString aciklama() const = 0;
    virtual void setProjeKodu(const QString& kod) = 0;
    // The order a dispatch-note line delivers, and the line within it.
    virtual void setSiparisReferansi(const QString& belgeNo) = 0;
    virtual void setSiparisKalemKey(int key) = 0;
    virtual void setVadeTarihi(const QDate& tarih) = 0;
    virtual QDate vadeTarihi() const = 0;
    virtual void setOdemeGunu(int gun) = 0;
    virtual int odemeGunu() const = 0;
    // Currency of the price and the price in that currency.
    virtual void setDovizTipi(int tip) = 0;
    virtual int dovizTipi() const = 0;
    virtual void setDovizFiyati(double fiyat) = 0;
    virtual double dovizFiyati() const = 0;
};

// A document: a header and lines, saved as one.
class IBelge {
public:
    virtual ~IBelge() = default;
    virtual int tip() const = 0;
    // The next free number of a series for this kind of document in the
    // company's branch: the series followed by a zero-padded counter, 15
    // characters in all. The number is taken when the document is saved.
    virtual QString sonrakiNumara(const QString& seri) = 0;
    // Initial setting of the document; 0 is the ordinary one.
    virtual void baslangicAyari(int ayar) = 0;
    virtual IBelgeUst& ust() = 0;
    // Appends a line for a stock code and answers it.
    virtual IFatKalem& yeniKalem(const QString& stokKodu) = 0;
    virtual int kalemSayisi() const = 0;
    // Line n, counting from 0: the ordinary accessor, and the one used when
    // the customer's conditions were applied.
    virtual IFatKalem& kalem(int n) = 0;
    virtual IFatKalem& kosulluKalem(int n) = 0;
    // Applying the customer's conditions takes two steps: find them for the
    // header's customer, then apply them to the document.
    virtual void kosulBelirle() = 0;
    virtual void kosulUygula() = 0;
    // Set true when the customer's conditions do not apply.
    virtual void setKosulsuz(bool kosulsuz) = 0;
    virtual void kaydet() = 0;
    // Names the stock cards the lines about to be appended will use, so that
    // an implementation may read them all at once. Optional: lines appended
    // without it read their card themselves.
    virtual void stokKartlariniHazirla(const QStringList& stokKodlari) { (void)stokKodlari; }
};

// A statement on the company's ERP database. Values are bound by name
// (":NAME" in the text), never written into the text.
class ISorgu {
public:
    virtual ~ISorgu() = default;
    virtual void bagla(const QString& ad, const QVariant& deger) = 0;
    // Opens a SELECT and stands on its first row.
    virtual void ac(const QString& sql) = 0;
    virtual bool bos() const = 0;
    virtual bool sonda() const = 0;
    virtual void sonraki() = 0;
    // A field of the current row as text; empty past the last row.
    virtual QString alan(const QString& ad) const = 0;
    // Runs a statement; answers the number of rows it changed.
    virtual int calistir(const QString& sql) = 0;
};

class IYazici {
public:
    virtual ~IYazici() = default;
    // Prints a saved document of a kind, by number and customer.
    virtual void yazdir(int tip, const QString& belgeNo, const QString& cariKod) = 0;
};

class IKernel {
public:
    virtual ~IKernel() = default;
    virtual std::unique_ptr<ISirket> sirketAc(const SirketGirisi& giris) = 0;
    // The calls below fail when the company is missing or closed.
    virtual std::unique_ptr<IBelge> yeniBelge(ISirket* sirket, int tip) = 0;
    virtual std::unique_ptr<ISorgu> yeniSorgu(ISirket* sirket) = 0;
    virtual std::unique_ptr<IYazici> yeniYazici(ISirket* sirket) = 0;
    // The kernel's own shutdown.
    virtual void kapat() = 0;
};

// Makes a kernel; throws when the automation cannot be created.
using KernelFabrikasi = std::function<std::unique_ptr<IKernel>()>;

}  // namespace orders::erp
