/*
 * Runs the ERP kernel interfaces in-process over one database connection. gomuluKernel builds a
 * shared Ortam, holding the connection, the print settings, an optional call recorder and a closed
 * flag, and a kernel that opens companies and hands out documents, queries and printers bound to
 * them. Most interface calls first pass Ortam::cagri, which refuses work after the kernel is
 * closed and lets NetsisCagriKaydi log the call and inject failures. A document gathers a header
 * and lines in memory, taking prices and VAT from stock cards and optionally the customer's
 * payment terms. On kaydet it checks them and writes header, lines, stock quantities, extra texts
 * and the series counter in one transaction. vt turns data-layer errors into NetsisHatasi, so
 * callers see one error type.
 */
#include "orders/erp/GomuluNetsis.h"

#include "orders/erp/BelgeBaskisi.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "platform/db/SqlLexer.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

namespace orders::erp {

// ---------------------------------------------------------------- call record

void NetsisCagriKaydi::hataVer(const QString& cagri, int kacinci, const QString& metin)
{
    // Stores a failure target, where kacinci is the 1-based call on which it fires. A value of 0
    // or below is clamped to 1, so it fires on the very next call. An empty metin makes gec use a
    // default text that names the call.
    m_hedefler.push_back({cagri, std::max(1, kacinci), metin});
}

void NetsisCagriKaydi::gec(const QString& cagri)
{
    m_cagrilar.append(cagri);
    // The call is logged and counted before any failure is raised, so a call that throws still
    // appears in the log and in sayi. sira is the 1-based count of this call name and is what the
    // hook receives.
    const int sira = ++m_sayilar[cagri];
    // Every target for this call counts down once per call, and the first to reach zero is removed
    // and thrown. The throw ends the scan, so targets after it skip that round. Example:
    // hataVer("Belge.kaydet", 2) lets the first kaydet pass, fails the second and lets the third
    // pass again.
    for (auto it = m_hedefler.begin(); it != m_hedefler.end(); ++it) {
        if (it->cagri != cagri) continue;
        if (--it->kalan > 0) continue;
        const QString metin = it->metin.isEmpty() ? QStringLiteral("Test hatası: ") + cagri : it->metin;
        // The target is removed before the throw, so each target fires once. The iterator is not
        // touched after erase, because the throw leaves the loop.
        m_hedefler.erase(it);
        throw NetsisHatasi(metin);
    }
    // The hook is asked only when no target fired. A returned text fails the call with that text;
    // an empty optional lets it pass.
    if (kanca) {
        if (const auto metin = kanca(cagri, sira)) throw NetsisHatasi(*metin);
    }
}

// Returns zero for a call name not seen since the last temizle.
int NetsisCagriKaydi::sayi(const QString& cagri) const
{
    const auto it = m_sayilar.find(cagri);
    return it == m_sayilar.end() ? 0 : it->second;
}

// Clears the log, the counts, the pending targets and the recorded PDF paths; the hook stays set.
void NetsisCagriKaydi::temizle()
{
    m_cagrilar.clear();
    m_sayilar.clear();
    m_hedefler.clear();
    m_pdf.clear();
}

namespace {

// ---------------------------------------------------------------- shared state

// How each kind of document is kept in the ERP tables.
struct BelgeTanimi {
    int tip;
    // Header table where the document's number is looked up and its header is written.
    const char* baslikTablosu;
    const char* ftirsip;  // FTIRSIP of the header, STHAR_FTIRSIP of the lines, FKOD of the extra texts
};

// Only these two kinds exist. tanimBul returns null for any other tip, and yeniBelge then throws.
const BelgeTanimi kTanimlar[] = {
    {belgeTipi::MusteriSiparisi, "TBLSIPAMAS", "6"},
    {belgeTipi::SatisIrsaliyesi, "TBLFATUIRS", "3"},
};

const BelgeTanimi* tanimBul(int tip)
{
    for (const BelgeTanimi& t : kTanimlar)
        if (t.tip == tip) return &t;
    return nullptr;
}

// Longest document number. sonrakiNumara keeps at least one digit after the series, so a series
// may have at most 14 characters.
constexpr int kBelgeNoUzunlugu = 15;

// There is one per kernel, shared by the kernel and every object it hands out, so closing the
// kernel reaches all of them.
struct Ortam {
    std::shared_ptr<db::Connection> baglanti;
    YazdirmaAyari yazdirma;
    std::shared_ptr<NetsisCagriKaydi> kayit;
    // Set by kapat or by the kernel's destructor. After that, every cagri throws before anything
    // is logged.
    bool kernelKapali = false;

    void cagri(const char* ad)
    {
        // Checked before the recorder, so calls made after closing are not logged.
        if (kernelKapali) throw NetsisHatasi(QStringLiteral("NetOpenX çekirdeği kapatılmış"));
        if (kayit) kayit->gec(QString::fromLatin1(ad));
    }
    // The connection is never null here, because gomuluKernel refuses to build an Ortam without
    // one.
    db::Connection& vt() { return *baglanti; }
};

// Shared between a company and every document, query and printer opened on it. acik turns false on
// cikisYap or when the company object is destroyed. After that, kaydet, ac, calistir and yazdir
// refuse to run.
struct SirketDurumu {
    QString ad;
    QString kullanici;
    int sube = 0;
    bool acik = true;
};

// Runs a data-layer step and turns its failure into the library's error.
template <class F>
auto vt(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const db::Error& e) {
        throw NetsisHatasi(e.driverText());
    }
}

// Statements gathered into batches sent as one request each. Every
// statement's parameters are renamed with a suffix of its own, so one batch
// may hold the same statement many times; a batch is sent before it would
// pass the parameters a request may carry.
class TopluKomut {
public:
    explicit TopluKomut(db::Connection& vt) : m_vt(vt) {}

    // ek must differ for every statement in one batch, or two statements would bind the same
    // parameter name.
    void ekle(const db::Query& tek, const QString& ek)
    {
        // The limit counts bound parameters and is checked before adding. Example: with 1990
        // gathered and a new statement of 25, the 1990 are sent first and the new one starts the
        // next batch. A single statement over the limit is still sent on its own.
        if (m_params.size() + tek.params().size() > kEnFazlaParametre) gonder();
        static const QRegularExpression ad(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
        QString sql = tek.sql();
        // Every :name in the text gets the suffix, so :STOK_KODU with ek _1 becomes :STOK_KODU_1.
        // A name used twice in one statement, like :STHAR_GCMIK or :CARI, is renamed the same way
        // both times and still matches its one binding.
        sql.replace(ad, QStringLiteral(":\\1") + ek);
        m_metin << sql + QStringLiteral(";");
        // The parameters are copied by value, so the caller's query keeps its own names.
        for (db::Param p : tek.params()) {
            p.name += ek;
            m_params.push_back(p);
        }
    }

    void gonder()
    {
        // With nothing gathered, no request is sent.
        if (m_metin.isEmpty()) return;
        db::Query q(m_vt, m_metin);
        for (const db::Param& p : m_params) q.bind(p);
        // The batch is cleared before exec, so after a failed send nothing is left to be sent
        // twice.
        m_metin.clear();
        m_params.clear();
        q.exec();
    }

private:
    static constexpr qsizetype kEnFazlaParametre = 2000;
    db::Connection& m_vt;
    QStringList m_metin;
    db::Params m_params;
};

QVariant tarihDegeri(const QDateTime& t)
{
    // An invalid date-time becomes a null QVariant instead of carrying the invalid value.
    return t.isValid() ? QVariant(t) : QVariant();
}

// To kuruş, halves away from zero as the database's ROUND does: 2,675 is
// 2,68 although its binary value lies a hair below.
double yuvarla(double v) { return std::round(v * 100.0 + std::copysign(1e-7, v)) / 100.0; }

// ---------------------------------------------------------------- company

class GomuluSirket : public ISirket {
public:
    // Keeps the shared Ortam, so the kernel's closed flag also applies to cikisYap.
    GomuluSirket(std::shared_ptr<Ortam> o, std::shared_ptr<SirketDurumu> d) : m_o(std::move(o)), m_d(std::move(d)) {}
    // Destroying the company closes it for every object that shares its state.
    ~GomuluSirket() override { m_d->acik = false; }

    QString sirketAdi() const override { return m_d->ad; }
    int subeKodu() const override { return m_d->sube; }
    void cikisYap() override
    {
        // The call is recorded, and may be failed, before the company is marked closed, so a
        // failed cikisYap leaves it open.
        m_o->cagri("Sirket.cikisYap");
        m_d->acik = false;
    }
    const std::shared_ptr<SirketDurumu>& durum() const { return m_d; }

private:
    std::shared_ptr<Ortam> m_o;
    std::shared_ptr<SirketDurumu> m_d;
};

std::shared_ptr<SirketDurumu> acikSirket(ISirket* sirket)
{
    // Only companies made by this kernel's sirketAc pass, and only while open. Anything else, null
    // included, throws "Şirket açık değil".
    auto* g = dynamic_cast<GomuluSirket*>(sirket);
    if (!g || !g->durum()->acik) throw NetsisHatasi(QStringLiteral("Şirket açık değil"));
    return g->durum();
}

// ---------------------------------------------------------------- line

struct KalemVerisi {
    QString stokKodu;
    double miktar = 0;
    // Warehouse 1 unless setDepoKodu changes it.
    int depo = 1;
    // Replaced by the stock card's KDV_ORANI when yeniKalem makes the line.
    double kdv = 20;
    // Discount percentages; slot 0 holds discount 1.
    std::array<double, 6> isk{};
    double brut = 0;
    // Set only by setNetFiyat. While it is empty, the net price is derived from brut and isk.
    std::optional<double> net;
    QString aciklama;
    QString proje;
    QString sipRef;
    // Together with sipRef, names the order line to deliver: it is matched against that order's
    // STRA_SIPKONT.
    int sipKey = 0;
    QDate vade;
    int odemeGunu = 0;
    int dovizTipi = 0;
    double dovizFiyati = 0;
    // Filled from the customer's terms code once the terms are applied.
    QString kosulKodu;

    // The unit price after every discount: as set, or the gross price
    // through the six rates, in kuruş like every price the ordering side sends.
    double netFiyat() const
    {
        if (net) return *net;
        double f = brut;
        // The discounts compound. Gross 100 with 10 and 5 gives 100 x 0.90 x 0.95 = 85.5, not 85.
        for (double o : isk) f *= 1.0 - o / 100.0;
        return yuvarla(f);
    }
};

void iskontoSirasi(int n)
{
    // Discount positions run from 1 to 6. The accessors record their call before this check, so a
    // bad position is still logged.
    if (n < 1 || n > 6) throw NetsisHatasi(QStringLiteral("Geçersiz iskonto sırası: %1").arg(n));
}

class GomuluKalem : public IFatKalem {
public:
    // m_o refers into the Ortam that the owning document keeps alive, so a line must not outlive
    // its document.
    GomuluKalem(Ortam& o, KalemVerisi d) : m_o(o), m_d(std::move(d)) {}
    const KalemVerisi& veri() const { return m_d; }
    KalemVerisi& veri() { return m_d; }

    // Each accessor records its call first, so the recorder can fail reads as well as writes.
    QString stokKodu() const override { m_o.cagri("Kalem.stokKodu"); return m_d.stokKodu; }
    void setMiktar(double v) override { m_o.cagri("Kalem.setMiktar"); m_d.miktar = v; }
    double miktar() const override { m_o.cagri("Kalem.miktar"); return m_d.miktar; }
    void setDepoKodu(int v) override { m_o.cagri("Kalem.setDepoKodu"); m_d.depo = v; }
    int depoKodu() const override { m_o.cagri("Kalem.depoKodu"); return m_d.depo; }
    void setKdvOrani(double v) override { m_o.cagri("Kalem.setKdvOrani"); m_d.kdv = v; }
    double kdvOrani() const override { m_o.cagri("Kalem.kdvOrani"); return m_d.kdv; }
    void setIskonto(int n, double v) override
    {
        m_o.cagri("Kalem.setIskonto");
        iskontoSirasi(n);
        // The interface counts from 1; the array counts from 0.
        m_d.isk[size_t(n - 1)] = v;
    }
    double iskonto(int n) const override
    {
        m_o.cagri("Kalem.iskonto");
        iskontoSirasi(n);
        return m_d.isk[size_t(n - 1)];
    }
    void setBrutFiyat(double v) override { m_o.cagri("Kalem.setBrutFiyat"); m_d.brut = v; }
    double brutFiyat() const override { m_o.cagri("Kalem.brutFiyat"); return m_d.brut; }
    void setNetFiyat(double v) override { m_o.cagri("Kalem.setNetFiyat"); m_d.net = v; }
    // Returns the set net price or the derived one, which is the same value kaydet writes as
    // STHAR_NF.
    double netFiyat() const override { m_o.cagri("Kalem.netFiyat"); return m_d.netFiyat(); }
    void setAciklama(const QString& v) override { m_o.cagri("Kalem.setAciklama"); m_d.aciklama = v; }
    QString aciklama() const override { m_o.cagri("Kalem.aciklama"); return m_d.aciklama; }
    void setProjeKodu(const QString& v) override { m_o.cagri("Kalem.setProjeKodu"); m_d.proje = v; }
    void setSiparisReferansi(const QString& v) override { m_o.cagri("Kalem.setSiparisReferansi"); m_d.sipRef = v; }
    void setSiparisKalemKey(int v) override { m_o.cagri("Kalem.setSiparisKalemKey"); m_d.sipKey = v; }
    void setVadeTarihi(const QDate& v) override { m_o.cagri("Kalem.setVadeTarihi"); m_d.vade = v; }
    QDate vadeTarihi() const override { m_o.cagri("Kalem.vadeTarihi"); return m_d.vade; }
    void setOdemeGunu(int v) override { m_o.cagri("Kalem.setOdemeGunu"); m_d.odemeGunu = v; }
    int odemeGunu() const override { m_o.cagri("Kalem.odemeGunu"); return m_d.odemeGunu; }
    void setDovizTipi(int v) override { m_o.cagri("Kalem.setDovizTipi"); m_d.dovizTipi = v; }
    int dovizTipi() const override { m_o.cagri("Kalem.dovizTipi"); return m_d.dovizTipi; }
    void setDovizFiyati(double v) override { m_o.cagri("Kalem.setDovizFiyati"); m_d.dovizFiyati = v; }
    double dovizFiyati() const override { m_o.cagri("Kalem.dovizFiyati"); return m_d.dovizFiyati; }

private:
    Ortam& m_o;
    KalemVerisi m_d;
};

// ---------------------------------------------------------------- header

struct UstVerisi {
    QString belgeNo;
    QString cariKod;
    // Keyed by date field; a field never set reads as an invalid QDateTime.
    std::map<TarihAlani, QDateTime> tarihler;
    bool kdvDahil = false;
    QString plasiyer;
    QString referans;
    // The 14 extra header texts; position n is at index n - 1.
    std::array<QString, 14> ek;
    // Turns true on any setEkAciklama, even with an empty text. It decides whether a TBLFATUEK row
    // is written.
    bool ekVar = false;
    double nakliye = 0;
    QString proje;

    QDateTime tarih(TarihAlani a) const
    {
        const auto it = tarihler.find(a);
        return it == tarihler.end() ? QDateTime() : it->second;
    }
};

void ekSirasi(int n)
{
    // Extra text positions run from 1 to 14.
    if (n < 1 || n > 14) throw NetsisHatasi(QStringLiteral("Geçersiz açıklama alanı: %1").arg(n));
}

class GomuluUst : public IBelgeUst {
public:
    explicit GomuluUst(Ortam& o) : m_o(o) {}
    UstVerisi& veri() { return m_d; }
    const UstVerisi& veri() const { return m_d; }
    // Drops every header value and is not recorded as a call.
    void sifirla() { m_d = UstVerisi(); }

    void setBelgeNo(const QString& v) override { m_o.cagri("Ust.setBelgeNo"); m_d.belgeNo = v; }
    QString belgeNo() const override { m_o.cagri("Ust.belgeNo"); return m_d.belgeNo; }
    void setCariKod(const QString& v) override { m_o.cagri("Ust.setCariKod"); m_d.cariKod = v; }
    QString cariKod() const override { m_o.cagri("Ust.cariKod"); return m_d.cariKod; }
    // Setting the same field again replaces its value.
    void setTarih(TarihAlani a, const QDateTime& v) override { m_o.cagri("Ust.setTarih"); m_d.tarihler[a] = v; }
    QDateTime tarih(TarihAlani a) const override { m_o.cagri("Ust.tarih"); return m_d.tarih(a); }
    void setKdvDahil(bool v) override { m_o.cagri("Ust.setKdvDahil"); m_d.kdvDahil = v; }
    void setPlasiyerKodu(const QString& v) override { m_o.cagri("Ust.setPlasiyerKodu"); m_d.plasiyer = v; }
    void setSiparisReferansi(const QString& v) override { m_o.cagri("Ust.setSiparisReferansi"); m_d.referans = v; }
    void setEkAciklama(int n, const QString& v) override
    {
        m_o.cagri("Ust.setEkAciklama");
        ekSirasi(n);
        m_d.ek[size_t(n - 1)] = v;
        m_d.ekVar = true;
    }
    QString ekAciklama(int n) const override
    {
        m_o.cagri("Ust.ekAciklama");
        ekSirasi(n);
        return m_d.ek[size_t(n - 1)];
    }
    void setNakliyeTutari(double v) override { m_o.cagri("Ust.setNakliyeTutari"); m_d.nakliye = v; }
    void setProjeKodu(const QString& v) override { m_o.cagri("Ust.setProjeKodu"); m_d.proje = v; }

private:
    Ortam& m_o;
    UstVerisi m_d;
};

// ---------------------------------------------------------------- document

class GomuluBelge : public IBelge {
public:
    // m_ust is built from *m_o, so m_o must stay declared before m_ust for the initialisation to
    // see a valid pointer.
    GomuluBelge(std::shared_ptr<Ortam> o, std::shared_ptr<SirketDurumu> s, const BelgeTanimi& t)
        : m_o(std::move(o)), m_s(std::move(s)), m_t(t), m_ust(*m_o)
    {
    }

    int tip() const override { return m_t.tip; }

    QString sonrakiNumara(const QString& seri) override
    {
        cagri("Belge.sonrakiNumara");
        // At least one digit must follow the series, so a series of 15 or more characters is
        // refused.
        if (seri.size() >= kBelgeNoUzunlugu)
            throw NetsisHatasi(QStringLiteral("Belge serisi en fazla %1 karakter olabilir").arg(kBelgeNoUzunlugu - 1));
        return vt([&] {
            db::Query q(m_o->vt(), QStringLiteral("SELECT SON_NUMARA FROM TBLBELGESERI WHERE SUBE_KODU = :SUBE_KODU "
                                                  "AND BELGE_TIPI = :BELGE_TIPI AND SERI = :SERI"));
            q.bindInt(QStringLiteral("SUBE_KODU"), m_s->sube).bindInt(QStringLiteral("BELGE_TIPI"), m_t.tip)
                .bindText(QStringLiteral("SERI"), seri);
            const db::RowSet r = q.open();
            // If there is no counter row for this branch, type and series, counting starts at 0,
            // so the first number ends in 1.
            qint64 sayac = r.isEmpty() ? 0 : r.value(0, 0).toLongLong();
            // Numbers already taken (typed by hand, or by another branch's
            // counter of the same series) are passed over.
            for (;;) {
                ++sayac;
                // The number is padded with zeros to 15 characters: series SIP with counter 42
                // gives SIP000000000042. Once the counter has more digits than the width, the text
                // grows past 15 and the series is reported full.
                const QString no = seri + QStringLiteral("%1").arg(sayac, kBelgeNoUzunlugu - int(seri.size()), 10,
                                                                   QLatin1Char('0'));
                if (no.size() > kBelgeNoUzunlugu)
                    throw NetsisHatasi(QStringLiteral("Belge serisi doldu: %1").arg(seri));
                if (!numaraKullanilmis(no)) {
                    // The number is only remembered here. The stored counter moves when kaydet
                    // saves with this number, so calling again before a save returns the same
                    // number.
                    m_numaralar[no] = {seri, sayac};
                    return no;
                }
            }
        });
    }

    void baslangicAyari(int ayar) override
    {
        cagri("Belge.baslangicAyari");
        // Only setting 0 is accepted.
        if (ayar != 0) throw NetsisHatasi(QStringLiteral("Desteklenmeyen başlangıç ayarı: %1").arg(ayar));
        m_ust.sifirla();
        m_kalemler.clear();
        // Clears the header, the lines and the terms flags. m_kaydedildi, the card cache and the
        // handed-out numbers stay, so a saved document object still refuses a second save.
        m_kosulBelirlendi = m_kosullu = m_kosulsuz = false;
    }

    IBelgeUst& ust() override
    {
        cagri("Belge.ust");
        return m_ust;
    }

    // Prices come from the card cache when stokKartlariniHazirla has read this code, otherwise
    // from a single query. A code with no card throws before any line is added.
    IFatKalem& yeniKalem(const QString& stokKodu) override
    {
        cagri("Belge.yeniKalem");
        KalemVerisi d;
        d.stokKodu = stokKodu;
        // Used only on the query path; the cache path copies the same four fields.
        const auto kart = [&d](const db::RowSet& r, int i) {
            d.brut = r.toDouble(i, QStringLiteral("SATIS_FIAT1"));
            d.kdv = r.toDouble(i, QStringLiteral("KDV_ORANI"));
            d.dovizTipi = r.toInt(i, QStringLiteral("DOV_TIP"));
            d.dovizFiyati = r.toDouble(i, QStringLiteral("DOV_SATIS_FIAT"));
        };
        if (const auto it = m_kartlar.find(stokKodu); it != m_kartlar.end()) {
            d.brut = it->second.brut;
            d.kdv = it->second.kdv;
            d.dovizTipi = it->second.dovizTipi;
            d.dovizFiyati = it->second.dovizFiyati;
        } else {
            vt([&] {
                db::Query q(m_o->vt(), QStringLiteral("SELECT SATIS_FIAT1, KDV_ORANI, DOV_TIP, DOV_SATIS_FIAT FROM "
                                                      "TBLSTSABIT WHERE STOK_KODU = :STOK_KODU"));
                q.bindText(QStringLiteral("STOK_KODU"), stokKodu);
                const db::RowSet r = q.open();
                if (r.isEmpty()) throw NetsisHatasi(QStringLiteral("Stok kartı bulunamadı: %1").arg(stokKodu));
                kart(r, 0);
            });
        }
        // If terms are already applied, the new line gets them at once. Its due date counts from
        // the document date as it stands now.
        if (m_kosullu) {
            d.kosulKodu = m_kosulKodu;
            d.odemeGunu = m_vadeGunu;
            d.vade = belgeTarihi().date().addDays(m_vadeGunu);
        }
        // Lines are held by unique_ptr, so the returned reference stays valid when later lines are
        // added.
        m_kalemler.push_back(std::make_unique<GomuluKalem>(*m_o, std::move(d)));
        return *m_kalemler.back();
    }

    // The cards of all lines in one statement (in parts: a statement takes
    // only so many parameters). A code the answer does not hold exactly is
    // read by its line as before, which also reports a missing card.
    void stokKartlariniHazirla(const QStringList& stokKodlari) override
    {
        cagri("Belge.stokKartlariniHazirla");
        // The cache holds only the codes of the latest call.
        m_kartlar.clear();
        QStringList kodlar = stokKodlari;
        kodlar.removeDuplicates();
        constexpr int kParca = 500;
        // Codes go 500 at a time: 1200 distinct codes make three queries of 500, 500 and 200.
        for (int bas = 0; bas < kodlar.size(); bas += kParca) {
            const int adet = std::min(kParca, int(kodlar.size()) - bas);
            QStringList yerler;
            // The placeholders :K0 up to :K(adet-1) are numbered again in each part.
            for (int i = 0; i < adet; ++i) yerler << QStringLiteral(":K%1").arg(i);
            const db::RowSet r = vt([&] {
                db::Query q(m_o->vt(), QStringLiteral("SELECT STOK_KODU, SATIS_FIAT1, KDV_ORANI, DOV_TIP, "
                                                      "DOV_SATIS_FIAT FROM TBLSTSABIT WHERE STOK_KODU IN (%1)")
                                           .arg(yerler.join(u',')));
                for (int i = 0; i < adet; ++i) q.bindText(QStringLiteral("K%1").arg(i), kodlar[bas + i]);
                return q.open();
            });
            for (int i = 0; i < r.rowCount(); ++i) {
                Kart k;
                k.brut = r.toDouble(i, QStringLiteral("SATIS_FIAT1"));
                k.kdv = r.toDouble(i, QStringLiteral("KDV_ORANI"));
                k.dovizTipi = r.toInt(i, QStringLiteral("DOV_TIP"));
                k.dovizFiyati = r.toDouble(i, QStringLiteral("DOV_SATIS_FIAT"));
                // Keyed by the code as the table returns it; if the code appears twice, emplace
                // keeps the first row.
                m_kartlar.emplace(r.text(i, QStringLiteral("STOK_KODU")), k);
            }
        }
    }

    // Not recorded as a call.
    int kalemSayisi() const override { return int(m_kalemler.size()); }

    // n counts from 0: with three lines, the valid values are 0 to 2.
    IFatKalem& kalem(int n) override
    {
        cagri("Belge.kalem");
        return kalemAt(n);
    }

    IFatKalem& kosulluKalem(int n) override
    {
        cagri("Belge.kosulluKalem");
        // Gives the same lines as kalem, but only after kosulUygula has run and setKosulsuz(true)
        // has not cleared it since.
        if (!m_kosullu) throw NetsisHatasi(QStringLiteral("Belgeye cari koşulları uygulanmadı"));
        return kalemAt(n);
    }

    // Reads the customer's terms code and payment days into the document. It needs a customer code
    // in the header and changes no line.
    void kosulBelirle() override
    {
        cagri("Belge.kosulBelirle");
        const QString cari = m_ust.veri().cariKod;
        if (cari.isEmpty()) throw NetsisHatasi(QStringLiteral("Koşul için cari kodu verilmedi"));
        vt([&] {
            db::Query q(m_o->vt(),
                        QStringLiteral("SELECT KOSULKODU, VADE_GUNU FROM TBLCASABIT WHERE CARI_KOD = :CARI_KOD"));
            q.bindText(QStringLiteral("CARI_KOD"), cari);
            const db::RowSet r = q.open();
            if (r.isEmpty()) throw NetsisHatasi(QStringLiteral("Cari kart bulunamadı: %1").arg(cari));
            m_kosulKodu = r.text(0, QStringLiteral("KOSULKODU"));
            m_vadeGunu = r.toInt(0, QStringLiteral("VADE_GUNU"));
        });
        m_kosulBelirlendi = true;
    }

    // Applies the terms read by kosulBelirle to every existing line. VADE_GUNU 30 gives each line
    // a due date 30 days after the document date, or after today if no Tarih is set.
    void kosulUygula() override
    {
        cagri("Belge.kosulUygula");
        if (!m_kosulBelirlendi) throw NetsisHatasi(QStringLiteral("Cari koşulları belirlenmedi"));
        m_kosullu = true;
        m_kosulsuz = false;
        for (auto& k : m_kalemler) {
            KalemVerisi& d = k->veri();
            d.kosulKodu = m_kosulKodu;
            d.odemeGunu = m_vadeGunu;
            d.vade = belgeTarihi().date().addDays(m_vadeGunu);
        }
    }

    // Turning terms off stops new lines from getting them and drops the header's payment days.
    // Lines already given a terms code and due date keep them.
    void setKosulsuz(bool kosulsuz) override
    {
        cagri("Belge.setKosulsuz");
        m_kosulsuz = kosulsuz;
        if (kosulsuz) m_kosullu = false;
    }

    void kaydet() override
    {
        // Checks come before any database work, in this order: company open, not saved yet, a
        // number of 1 to 15 characters, a customer code, at least one line, and every quantity
        // above zero.
        cagri("Belge.kaydet");
        if (!m_s->acik) throw NetsisHatasi(QStringLiteral("Şirket açık değil"));
        if (m_kaydedildi) throw NetsisHatasi(QStringLiteral("Belge zaten kaydedildi"));
        const UstVerisi& u = m_ust.veri();
        if (u.belgeNo.trimmed().isEmpty()) throw NetsisHatasi(QStringLiteral("Belge numarası verilmedi"));
        if (u.belgeNo.size() > kBelgeNoUzunlugu)
            throw NetsisHatasi(QStringLiteral("Belge numarası %1 karakterden uzun olamaz").arg(kBelgeNoUzunlugu));
        if (u.cariKod.isEmpty()) throw NetsisHatasi(QStringLiteral("Cari kodu verilmedi"));
        if (m_kalemler.empty()) throw NetsisHatasi(QStringLiteral("Belgede kalem yok"));
        for (const auto& k : m_kalemler)
            if (k->veri().miktar <= 0)
                throw NetsisHatasi(QStringLiteral("Miktar sıfırdan büyük olmalı: %1").arg(k->veri().stokKodu));
        vt([&] {
            // Every write of the save runs under this transaction. Commit is the last step, so an
            // error anywhere leaves it uncommitted.
            db::Transaction t(m_o->vt(), db::Transaction::Mode::JoinActive);
            {
                db::Query q(m_o->vt(), QStringLiteral("SELECT CARI_KOD FROM TBLCASABIT WHERE CARI_KOD = :CARI_KOD"));
                q.bindText(QStringLiteral("CARI_KOD"), u.cariKod);
                if (q.open().isEmpty()) throw NetsisHatasi(QStringLiteral("Cari kart bulunamadı: %1").arg(u.cariKod));
            }
            // The number is checked inside the transaction, just before writing.
            if (numaraKullanilmis(u.belgeNo))
                throw NetsisHatasi(QStringLiteral("Bu numara ile kayıtlı belge var: %1").arg(u.belgeNo));
            TopluKomut toplu(m_o->vt());
            // Orders are written in batches. Dispatch notes run statement by statement, because
            // each order-line update must report whether it found its row.
            if (m_t.tip == belgeTipi::MusteriSiparisi)
                siparisYaz(toplu);
            else
                irsaliyeYaz();
            // The extra texts join the batch after the lines. gonder then sends whatever is still
            // gathered, which for a dispatch note is only these texts.
            ekAciklamalariYaz(toplu);
            toplu.gonder();
            // Runs after the writes, so the counter moves only for a document whose rows went in.
            seriyiIlerlet();
            t.commit();
        });
        // Set only after a successful save, so a failed save may be tried again.
        m_kaydedildi = true;
    }

private:
    void cagri(const char* ad)
    {
        m_o->cagri(ad);
    }

    IFatKalem& kalemAt(int n)
    {
        if (n < 0 || n >= int(m_kalemler.size()))
            throw NetsisHatasi(QStringLiteral("Kalem bulunamadı: %1").arg(n));
        return *m_kalemler[size_t(n)];
    }

    // Uses Tarih as set, or else today at midnight.
    QDateTime belgeTarihi() const
    {
        const QDateTime t = m_ust.veri().tarih(TarihAlani::Tarih);
        return t.isValid() ? t : QDateTime(QDate::currentDate(), QTime(0, 0));
    }

    // Looks among the headers of this document kind only, through FTIRSIP, so the same number
    // under the other kind does not count as used.
    bool numaraKullanilmis(const QString& no)
    {
        db::Query q(m_o->vt(), QStringLiteral("SELECT FATIRS_NO FROM %1 WHERE FTIRSIP = :FTIRSIP AND FATIRS_NO = "
                                              ":FATIRS_NO")
                                   .arg(QLatin1String(m_t.baslikTablosu)));
        q.bindText(QStringLiteral("FTIRSIP"), QLatin1String(m_t.ftirsip)).bindText(QStringLiteral("FATIRS_NO"), no);
        return !q.open().isEmpty();
    }

    struct Toplamlar {
        double brut = 0, iskonto = 0, kdv = 0, genel = 0;
    };

    // One rounding rule, the ordering side's: every line's amounts are
    // rounded to kuruş (quantity x unit price, then the VAT of that), and the
    // document's totals are the sums of those.
    Toplamlar toplamlar() const
    {
        Toplamlar t;
        double net = 0;
        for (const auto& k : m_kalemler) {
            const KalemVerisi& d = k->veri();
            // Example: quantity 3, gross 10 and discount 10% give net 9, a line amount of 27 and a
            // gross amount of 30.
            const double tutar = yuvarla(d.netFiyat() * d.miktar);
            t.brut += yuvarla(d.brut * d.miktar);
            net += tutar;
            // With VAT included, the amount already holds the VAT and only that part is taken out:
            // 27 at 20% gives 27 - 22.5 = 4.5. Without it, the VAT is 27 x 20% = 5.4.
            t.kdv += yuvarla(m_ust.veri().kdvDahil ? tutar - tutar / (1.0 + d.kdv / 100.0) : tutar * d.kdv / 100.0);
        }
        // The sums are rounded again, so float addition leaves no stray digits.
        t.brut = yuvarla(t.brut);
        net = yuvarla(net);
        t.kdv = yuvarla(t.kdv);
        // The discount total is derived rather than summed: 30 - 27 = 3 for the line above.
        t.iskonto = yuvarla(t.brut - net);
        // Included VAT is already inside net, so VAT is added only when excluded; freight is added
        // in both cases. This gives 27 + 5.4 = 32.4, or 27 with VAT included.
        t.genel = yuvarla((m_ust.veri().kdvDahil ? net : net + t.kdv) + m_ust.veri().nakliye);
        return t;
    }

    // An explicit VadeTarihi wins. Otherwise, with terms applied, it is the document date plus the
    // payment days; otherwise there is no date and the column is bound as NULL.
    QDate odemeTarihi() const
    {
        const QDateTime vade = m_ust.veri().tarih(TarihAlani::VadeTarihi);
        if (vade.isValid()) return vade.date();
        return m_kosullu ? belgeTarihi().date().addDays(m_vadeGunu) : QDate();
    }

    // Binds the header columns used by both header inserts. The order reference goes to ACIKLAMA,
    // and KAYITTARIHI is the moment of the save.
    void baslikParametreleri(db::Query& q, const Toplamlar& t)
    {
        const UstVerisi& u = m_ust.veri();
        const QDate odeme = odemeTarihi();
        q.bindInt(QStringLiteral("SUBE_KODU"), m_s->sube)
            .bindText(QStringLiteral("FTIRSIP"), QLatin1String(m_t.ftirsip))
            .bindText(QStringLiteral("FATIRS_NO"), u.belgeNo)
            .bindText(QStringLiteral("CARI_KODU"), u.cariKod)
            .bindDateTime(QStringLiteral("TARIH"), belgeTarihi())
            .bindFloat(QStringLiteral("BRUTTUTAR"), t.brut)
            .bindFloat(QStringLiteral("SAT_ISKT"), t.iskonto)
            .bindFloat(QStringLiteral("KDV"), t.kdv)
            .bindFloat(QStringLiteral("GENELTOPLAM"), t.genel)
            .bindFloat(QStringLiteral("NAKLIYETUTAR"), u.nakliye)
            .bindText(QStringLiteral("ACIKLAMA"), u.referans)
            .bindInt(QStringLiteral("ODEMEGUNU"), m_kosullu ? m_vadeGunu : 0)
            .bindText(QStringLiteral("KDV_DAHILMI"), u.kdvDahil ? QStringLiteral("E") : QStringLiteral("H"))
            .bindInt(QStringLiteral("FATKALEM_ADEDI"), int(m_kalemler.size()))
            .bindText(QStringLiteral("PLA_KODU"), u.plasiyer)
            .bindText(QStringLiteral("PROJE_KODU"), u.proje)
            .bindText(QStringLiteral("KAYITYAPANKUL"), m_s->kullanici)
            .bindDateTime(QStringLiteral("KAYITTARIHI"), QDateTime::currentDateTime());
        if (odeme.isValid())
            q.bindDateTime(QStringLiteral("ODEMETARIHI"), QDateTime(odeme, QTime(0, 0)));
        else
            q.bindNull(QStringLiteral("ODEMETARIHI"), db::ParamType::DateTime);
    }

    // Binds the line columns used by both order lines and stock movements. A line with no project
    // code takes the header's.
    void kalemParametreleri(db::Query& q, const KalemVerisi& d)
    {
        const UstVerisi& u = m_ust.veri();
        q.bindText(QStringLiteral("STOK_KODU"), d.stokKodu)
            .bindText(QStringLiteral("FISNO"), u.belgeNo)
            .bindText(QStringLiteral("STHAR_FTIRSIP"), QLatin1String(m_t.ftirsip))
            .bindDateTime(QStringLiteral("STHAR_TARIH"), belgeTarihi())
            .bindFloat(QStringLiteral("STHAR_GCMIK"), d.miktar)
            .bindFloat(QStringLiteral("STHAR_NF"), d.netFiyat())
            .bindFloat(QStringLiteral("STHAR_BF"), d.brut)
            .bindFloat(QStringLiteral("STHAR_KDV"), d.kdv)
            .bindInt(QStringLiteral("STHAR_DOVTIP"), d.dovizTipi)
            .bindFloat(QStringLiteral("STHAR_DOVFIAT"), d.dovizFiyati)
            .bindFloat(QStringLiteral("ISK1"), d.isk[0])
            .bindFloat(QStringLiteral("ISK2"), d.isk[1])
            .bindFloat(QStringLiteral("ISK3"), d.isk[2])
            .bindFloat(QStringLiteral("ISK4"), d.isk[3])
            .bindFloat(QStringLiteral("ISK5"), d.isk[4])
            .bindFloat(QStringLiteral("ISK6"), d.isk[5])
            .bindInt(QStringLiteral("STHAR_ODEGUN"), d.odemeGunu)
            .bindText(QStringLiteral("CARI"), u.cariKod)
            .bindText(QStringLiteral("PLASIYER_KODU"), u.plasiyer)
            .bindInt(QStringLiteral("SUBE_KODU"), m_s->sube)
            .bindInt(QStringLiteral("DEPO_KODU"), d.depo)
            .bindText(QStringLiteral("ACIKLAMA"), d.aciklama)
            .bindText(QStringLiteral("PROJE_KODU"), d.proje.isEmpty() ? u.proje : d.proje);
        // An unset due date is bound as a typed NULL.
        if (d.vade.isValid())
            q.bindDateTime(QStringLiteral("VADE_TARIHI"), QDateTime(d.vade, QTime(0, 0)));
        else
            q.bindNull(QStringLiteral("VADE_TARIHI"), db::ParamType::DateTime);
    }

    // Adds the order's header, lines and stock updates to `toplu`.
    void siparisYaz(TopluKomut& toplu)
    {
        // Totals are computed from the lines before anything is gathered, so the header carries
        // the sums of the rounded line amounts.
        const Toplamlar t = toplamlar();
        db::Query h(m_o->vt(),
                    QStringLiteral("INSERT INTO TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, "
                                   "BRUTTUTAR, SAT_ISKT, KDV, GENELTOPLAM, NAKLIYETUTAR, ACIKLAMA, ODEMEGUNU, "
                                   "ODEMETARIHI, KDV_DAHILMI, FATKALEM_ADEDI, PLA_KODU, PROJE_KODU, KAYITYAPANKUL, "
                                   "KAYITTARIHI) VALUES (:SUBE_KODU, :FTIRSIP, :FATIRS_NO, :CARI_KODU, :TARIH, 2, "
                                   ":BRUTTUTAR, :SAT_ISKT, :KDV, :GENELTOPLAM, :NAKLIYETUTAR, :ACIKLAMA, :ODEMEGUNU, "
                                   ":ODEMETARIHI, :KDV_DAHILMI, :FATKALEM_ADEDI, :PLA_KODU, :PROJE_KODU, "
                                   ":KAYITYAPANKUL, :KAYITTARIHI)"));
        baslikParametreleri(h, t);
        // The header, every line and every stock update travel as batches
        // of statements: a few trips to the server instead of two per line.
        toplu.ekle(h, QString());

        // One delivery date for every line; if it is unset, the document date is used.
        const QDateTime teslim = m_ust.veri().tarih(TarihAlani::TeslimTarihi);
        int sira = 0;
        for (const auto& k : m_kalemler) {
            const KalemVerisi& d = k->veri();
            // Each line gets the suffix _1, _2 and so on, used for both its line insert and its
            // stock update. The header has no suffix.
            const QString ek = QStringLiteral("_%1").arg(sira + 1);
            // In this statement, the line's note is bound to EKALAN1, while STHAR_ACIKLAMA and
            // STHAR_CARIKOD both receive the customer code through :CARI.
            db::Query q(m_o->vt(),
                        QStringLiteral(
                            "INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STRA_SIPKONT, STHAR_FTIRSIP, STHAR_GCKOD, "
                            "STHAR_HTUR, STHAR_TARIH, STHAR_TESTAR, STHAR_GCMIK, STHAR_GCMIK2, STHAR_NF, STHAR_BF, "
                            "STHAR_KDV, STHAR_DOVTIP, STHAR_DOVFIAT, STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3, "
                            "STRA_SATISK4, STRA_SATISK5, STRA_SATISK6, STHAR_ODEGUN, VADE_TARIHI, STHAR_ACIKLAMA, "
                            "STHAR_CARIKOD, KOSULKODU, PLASIYER_KODU, SUBE_KODU, DEPO_KODU, EKALAN1, PROJE_KODU) "
                            "VALUES (:STOK_KODU, :FISNO, :STRA_SIPKONT, :STHAR_FTIRSIP, 'C', 'H', :STHAR_TARIH, "
                            ":STHAR_TESTAR, :STHAR_GCMIK, :STHAR_GCMIK, :STHAR_NF, :STHAR_BF, :STHAR_KDV, "
                            ":STHAR_DOVTIP, :STHAR_DOVFIAT, :ISK1, :ISK2, :ISK3, :ISK4, :ISK5, :ISK6, :STHAR_ODEGUN, "
                            ":VADE_TARIHI, :CARI, :CARI, :KOSULKODU, :PLASIYER_KODU, :SUBE_KODU, :DEPO_KODU, "
                            ":ACIKLAMA, :PROJE_KODU)"));
            kalemParametreleri(q, d);
            // STRA_SIPKONT numbers the lines from 1 in the order they were added. A dispatch note
            // names an order line by this number through setSiparisKalemKey.
            q.bindInt(QStringLiteral("STRA_SIPKONT"), ++sira)
                .bindDateTime(QStringLiteral("STHAR_TESTAR"), teslim.isValid() ? teslim : belgeTarihi())
                .bindText(QStringLiteral("KOSULKODU"), d.kosulKodu);
            toplu.ekle(q, ek);
            // Raises the quantity ordered by customers for this stock and warehouse by the line's
            // quantity.
            db::Query ph(m_o->vt(), QStringLiteral("UPDATE TBLSTOKPH SET SIP_MUS_MIK = SIP_MUS_MIK + :MIKTAR "
                                                   "WHERE STOK_KODU = :STOK_KODU AND DEPO_KODU = :DEPO_KODU"));
            ph.bindFloat(QStringLiteral("MIKTAR"), d.miktar)
                .bindText(QStringLiteral("STOK_KODU"), d.stokKodu)
                .bindInt(QStringLiteral("DEPO_KODU"), d.depo);
            toplu.ekle(ph, ek);
        }
    }

    // A dispatch note goes out of stock and delivers the order lines it names.
    void irsaliyeYaz()
    {
        const Toplamlar t = toplamlar();
        db::Query h(m_o->vt(),
                    QStringLiteral("INSERT INTO TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, "
                                   "BRUTTUTAR, SAT_ISKT, KDV, GENELTOPLAM, NAKLIYETUTAR, ACIKLAMA, ODEMEGUNU, "
                                   "ODEMETARIHI, KDV_DAHILMI, FATKALEM_ADEDI, PLA_KODU, PROJE_KODU, IRSALIYE_NO, "
                                   "IRSALIYE_TARIH, KAYITYAPANKUL, KAYITTARIHI) VALUES (:SUBE_KODU, :FTIRSIP, "
                                   ":FATIRS_NO, :CARI_KODU, :TARIH, 2, :BRUTTUTAR, :SAT_ISKT, :KDV, :GENELTOPLAM, "
                                   ":NAKLIYETUTAR, :ACIKLAMA, :ODEMEGUNU, :ODEMETARIHI, :KDV_DAHILMI, "
                                   ":FATKALEM_ADEDI, :PLA_KODU, :PROJE_KODU, :FATIRS_NO, :TARIH, :KAYITYAPANKUL, "
                                   ":KAYITTARIHI)"));
        baslikParametreleri(h, t);
        // Run at once rather than batched, like every statement of a dispatch note.
        h.exec();

        for (const auto& k : m_kalemler) {
            const KalemVerisi& d = k->veri();
            // Here the line's note goes to EKALAN, STHAR_ACIKLAMA gets the customer code, and
            // IRSALIYE_NO and IRSALIYE_TARIH repeat FISNO and the document date.
            db::Query q(m_o->vt(),
                        QStringLiteral(
                            "INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR, "
                            "STHAR_TARIH, STHAR_GCMIK, STHAR_GCMIK2, STHAR_NF, STHAR_BF, STHAR_KDV, STHAR_DOVTIP, "
                            "STHAR_DOVFIAT, STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3, STRA_SATISK4, STRA_SATISK5, "
                            "STRA_SATISK6, STHAR_ODEGUN, STHAR_ACIKLAMA, STHAR_CARIKOD, STHAR_SIPNUM, STHAR_SIP_TURU, "
                            "STRA_SIPKONT, SUBE_KODU, DEPO_KODU, PLASIYER_KODU, IRSALIYE_NO, IRSALIYE_TARIH, "
                            "VADE_TARIHI, EKALAN, PROJE_KODU) VALUES (:STOK_KODU, :FISNO, :STHAR_FTIRSIP, 'C', 'H', "
                            ":STHAR_TARIH, :STHAR_GCMIK, :STHAR_GCMIK, :STHAR_NF, :STHAR_BF, :STHAR_KDV, "
                            ":STHAR_DOVTIP, :STHAR_DOVFIAT, :ISK1, :ISK2, :ISK3, :ISK4, :ISK5, :ISK6, :STHAR_ODEGUN, "
                            ":CARI, :CARI, :SIPNUM, :SIP_TURU, :SIPKONT, :SUBE_KODU, :DEPO_KODU, :PLASIYER_KODU, "
                            ":FISNO, :STHAR_TARIH, :VADE_TARIHI, :ACIKLAMA, :PROJE_KODU)"));
            kalemParametreleri(q, d);
            // A line with no order reference binds its three order columns as typed NULLs.
            if (d.sipRef.isEmpty()) {
                q.bindNull(QStringLiteral("SIPNUM"), db::ParamType::Text)
                    .bindNull(QStringLiteral("SIP_TURU"), db::ParamType::Text)
                    .bindNull(QStringLiteral("SIPKONT"), db::ParamType::Int32);
            } else {
                q.bindText(QStringLiteral("SIPNUM"), d.sipRef)
                    .bindText(QStringLiteral("SIP_TURU"), QStringLiteral("H"))
                    .bindInt(QStringLiteral("SIPKONT"), d.sipKey);
            }
            q.exec();

            // Stock out grows by the quantity. The customer-order quantity shrinks only for a line
            // taken from an order, and never below 0: 3 on order and 5 delivered leaves 0.
            db::Query ph(m_o->vt(), QStringLiteral("UPDATE TBLSTOKPH SET TOP_CIKIS_MIK = TOP_CIKIS_MIK + :MIKTAR, "
                                                   "SIP_MUS_MIK = CASE WHEN :SIPARISLI = 1 THEN "
                                                   "MAX(0, SIP_MUS_MIK - :MIKTAR) ELSE SIP_MUS_MIK END "
                                                   "WHERE STOK_KODU = :STOK_KODU AND DEPO_KODU = :DEPO_KODU"));
            ph.bindFloat(QStringLiteral("MIKTAR"), d.miktar)
                .bindInt(QStringLiteral("SIPARISLI"), d.sipRef.isEmpty() ? 0 : 1)
                .bindText(QStringLiteral("STOK_KODU"), d.stokKodu)
                .bindInt(QStringLiteral("DEPO_KODU"), d.depo);
            ph.exec();

            if (!d.sipRef.isEmpty()) {
                // FIRMA_DOVTUT adds up the quantity delivered against the order line. Once it
                // reaches the ordered STHAR_GCMIK, STHAR_HTUR becomes 'K': ordered 10, with 4
                // delivered before and 6 now, gives 10 and sets it. FTIRSIP '6' is the order kind
                // in kTanimlar.
                db::Query s(m_o->vt(),
                            QStringLiteral("UPDATE TBLSIPATRA SET FIRMA_DOVTUT = FIRMA_DOVTUT + :MIKTAR, "
                                           "STHAR_HTUR = CASE WHEN FIRMA_DOVTUT + :MIKTAR >= STHAR_GCMIK THEN 'K' "
                                           "ELSE STHAR_HTUR END WHERE FISNO = :FISNO AND STRA_SIPKONT = :SIPKONT "
                                           "AND STHAR_FTIRSIP = '6'"));
                s.bindFloat(QStringLiteral("MIKTAR"), d.miktar)
                    .bindText(QStringLiteral("FISNO"), d.sipRef)
                    .bindInt(QStringLiteral("SIPKONT"), d.sipKey);
                // If no row was updated, the order number and line key name no order line. The
                // throw ends the save before the commit.
                if (s.exec() == 0)
                    throw NetsisHatasi(QStringLiteral("Sipariş kalemi bulunamadı: %1 / %2").arg(d.sipRef).arg(d.sipKey));
            }
        }
    }

    void ekAciklamalariYaz(TopluKomut& toplu)
    {
        const UstVerisi& u = m_ust.veri();
        // With no extra text set, no TBLFATUEK row is written.
        if (!u.ekVar) return;
        QStringList kolonlar, degerler;
        for (int i = 1; i <= 14; ++i) {
            kolonlar << QStringLiteral("ACIK%1").arg(i);
            degerler << QStringLiteral(":ACIK%1").arg(i);
        }
        // Writes one row per document holding all 14 columns, ACIK1 to ACIK14; empty texts go in
        // as NULL.
        db::Query q(m_o->vt(), QStringLiteral("INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, %1) VALUES "
                                              "(:SUBE_KODU, :FKOD, :FATIRSNO, :CKOD, %2)")
                                   .arg(kolonlar.join(QStringLiteral(", ")), degerler.join(QStringLiteral(", "))));
        q.bindInt(QStringLiteral("SUBE_KODU"), m_s->sube)
            .bindText(QStringLiteral("FKOD"), QLatin1String(m_t.ftirsip))
            .bindText(QStringLiteral("FATIRSNO"), u.belgeNo)
            .bindText(QStringLiteral("CKOD"), u.cariKod);
        for (int i = 1; i <= 14; ++i) {
            const QString& v = u.ek[size_t(i - 1)];
            if (v.isEmpty())
                q.bindNull(QStringLiteral("ACIK%1").arg(i), db::ParamType::Text);
            else
                q.bindText(QStringLiteral("ACIK%1").arg(i), v);
        }
        // The _EK suffix keeps these names apart from the header's, which have no suffix, and from
        // the lines' numbered ones.
        toplu.ekle(q, QStringLiteral("_EK"));
    }

    // A number handed out by sonrakiNumara moves its series' counter on when
    // the document is saved with it.
    void seriyiIlerlet()
    {
        // Only a number this object handed out through sonrakiNumara moves a counter; a number
        // typed in by hand leaves the series alone.
        const auto it = m_numaralar.find(m_ust.veri().belgeNo);
        if (it == m_numaralar.end()) return;
        const auto& [seri, sayac] = it->second;
        db::Query u(m_o->vt(), QStringLiteral("UPDATE TBLBELGESERI SET SON_NUMARA = :SON_NUMARA WHERE SUBE_KODU = "
                                              ":SUBE_KODU AND BELGE_TIPI = :BELGE_TIPI AND SERI = :SERI AND "
                                              "SON_NUMARA < :SON_NUMARA"));
        // The update applies only while the stored counter is lower, so the counter never moves
        // back. Stored 41 and saved 42 sets 42; stored 45 stays 45.
        u.bindFloat(QStringLiteral("SON_NUMARA"), double(sayac))
            .bindInt(QStringLiteral("SUBE_KODU"), m_s->sube)
            .bindInt(QStringLiteral("BELGE_TIPI"), m_t.tip)
            .bindText(QStringLiteral("SERI"), seri);
        // One or more rows changed means the counter has moved.
        if (u.exec() > 0) return;
        db::Query v(m_o->vt(), QStringLiteral("SELECT SON_NUMARA FROM TBLBELGESERI WHERE SUBE_KODU = :SUBE_KODU AND "
                                              "BELGE_TIPI = :BELGE_TIPI AND SERI = :SERI"));
        v.bindInt(QStringLiteral("SUBE_KODU"), m_s->sube)
            .bindInt(QStringLiteral("BELGE_TIPI"), m_t.tip)
            .bindText(QStringLiteral("SERI"), seri);
        if (!v.open().isEmpty()) return;  // the counter is already past this number
        // There is no counter row yet for this branch, type and series, so one is created holding
        // this counter.
        db::Query i(m_o->vt(), QStringLiteral("INSERT INTO TBLBELGESERI (SUBE_KODU, BELGE_TIPI, SERI, SON_NUMARA) "
                                              "VALUES (:SUBE_KODU, :BELGE_TIPI, :SERI, :SON_NUMARA)"));
        i.bindInt(QStringLiteral("SUBE_KODU"), m_s->sube)
            .bindInt(QStringLiteral("BELGE_TIPI"), m_t.tip)
            .bindText(QStringLiteral("SERI"), seri)
            .bindFloat(QStringLiteral("SON_NUMARA"), double(sayac));
        i.exec();
    }

    std::shared_ptr<Ortam> m_o;
    std::shared_ptr<SirketDurumu> m_s;
    BelgeTanimi m_t;
    GomuluUst m_ust;
    std::vector<std::unique_ptr<GomuluKalem>> m_kalemler;
    std::map<QString, std::pair<QString, qint64>> m_numaralar;  // number -> (series, counter)
    // Set by kosulBelirle; kosulUygula requires it.
    bool m_kosulBelirlendi = false;
    // With terms applied, new lines get them, and the header binds ODEMEGUNU and may derive a
    // payment date.
    bool m_kosullu = false;
    bool m_kosulsuz = false;
    QString m_kosulKodu;
    // Payment days read from the customer card.
    int m_vadeGunu = 0;
    bool m_kaydedildi = false;
    // The stock cards read ahead for the lines to come.
    struct Kart {
        double brut = 0;
        double kdv = 0;
        int dovizTipi = 0;
        double dovizFiyati = 0;
    };
    // Filled by stokKartlariniHazirla and read by yeniKalem.
    std::map<QString, Kart> m_kartlar;
};

// ---------------------------------------------------------------- query

// The ERP's query facility knows its tables by their short names as well
// (SIPATRA for the order lines, STHAR for the stock movements). Only whole
// table names are renamed: a column such as STHAR_HTUR, a qualified name
// (x.STHAR), a text or a quoted name stays as written.
QString erpTabloAdlari(const QString& sql)
{
    // Pairs each short name with its full table name.
    static const std::pair<const char*, const char*> kAdlar[] = {{"SIPATRA", "TBLSIPATRA"}, {"STHAR", "TBLSTHAR"}};
    QVector<db::sql::Token> t = db::sql::tokenize(sql);
    bool degisti = false;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i].kind != db::sql::Tok::Word) continue;
        const int once = db::sql::prevSolid(t, i);
        // A word after a dot is a qualified name, like x.STHAR, and stays as written.
        if (once >= 0 && t[once].isPunct('.')) continue;
        const int sonra = db::sql::nextSolid(t, i);
        // A word before a dot is a qualifier, like STHAR.STOK_KODU, and also stays. The bound
        // check covers a word at the very end of the statement.
        if (sonra < t.size() && t[sonra].isPunct('.')) continue;
        for (const auto& [kisa, tam] : kAdlar) {
            // The whole token must match, so STHAR_HTUR, being one word, is not STHAR. Example:
            // SELECT * FROM STHAR WHERE STHAR_HTUR = 1 becomes SELECT * FROM TBLSTHAR WHERE
            // STHAR_HTUR = 1.
            if (!t[i].isWord(kisa)) continue;
            t[i].text = QLatin1String(tam);
            degisti = true;
        }
    }
    // When nothing was renamed, the text goes back exactly as given rather than rebuilt from
    // tokens.
    return degisti ? db::sql::join(t) : sql;
}

class GomuluSorgu : public ISorgu {
public:
    GomuluSorgu(std::shared_ptr<Ortam> o, std::shared_ptr<SirketDurumu> s) : m_o(std::move(o)), m_s(std::move(s)) {}

    // Bindings are kept by name and applied to every later ac and calistir. Binding a name again
    // replaces its earlier value.
    void bagla(const QString& ad, const QVariant& deger) override
    {
        db::Param p;
        p.name = db::bareName(ad);
        p.value = deger;
        switch (deger.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
            p.type = db::ParamType::Int32;
            break;
        case QMetaType::Bool:
            p.type = db::ParamType::Bool;
            break;
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            // 64-bit integers and floats bind as Float, with the value turned into a double.
            p.type = db::ParamType::Float;
            p.value = deger.toDouble();
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            p.type = db::ParamType::DateTime;
            break;
        default:
            // Any other valid value binds as text through toString; an invalid QVariant binds as
            // Null.
            p.type = deger.isValid() ? db::ParamType::Text : db::ParamType::Null;
            if (deger.isValid()) p.value = deger.toString();
        }
        const int i = db::findParam(m_params, p.name);
        if (i >= 0)
            m_params[i] = p;
        else
            m_params.append(p);
    }

    void ac(const QString& sql) override
    {
        m_o->cagri("Sorgu.ac");
        // Refused once the company is closed. Short table names are expanded before the statement
        // runs.
        acikMi();
        m_sonuc = vt([&] { return sorgu(sql).open(); });
        // Each new result starts at its first row.
        m_satir = 0;
    }

    bool bos() const override { return m_sonuc.isEmpty(); }
    // True at once for an empty result.
    bool sonda() const override { return m_satir >= m_sonuc.rowCount(); }
    void sonraki() override
    {
        // Stops one past the last row, so sonda stays true and further calls change nothing.
        if (m_satir < m_sonuc.rowCount()) ++m_satir;
    }

    QString alan(const QString& ad) const override
    {
        m_o->cagri("Sorgu.alan");
        // The column is checked before the position, so a wrong name throws even on an empty
        // result. Past the last row, a known column reads as an empty string.
        if (!m_sonuc.hasColumn(ad)) throw NetsisHatasi(QStringLiteral("Alan bulunamadı: %1").arg(ad));
        if (sonda()) return QString();
        return m_sonuc.text(m_satir, ad);
    }

    int calistir(const QString& sql) override
    {
        m_o->cagri("Sorgu.calistir");
        acikMi();
        // Returns the number exec reports for the statement, narrowed to int.
        return int(vt([&] { return sorgu(sql).exec(); }));
    }

private:
    void acikMi() const
    {
        if (!m_s->acik) throw NetsisHatasi(QStringLiteral("Şirket açık değil"));
    }

    db::Query sorgu(const QString& sql)
    {
        db::Query q(m_o->vt(), erpTabloAdlari(sql));
        // Every binding stored by bagla is applied to each statement built here.
        for (const db::Param& p : m_params) q.bind(p);
        return q;
    }

    std::shared_ptr<Ortam> m_o;
    std::shared_ptr<SirketDurumu> m_s;
    db::Params m_params;
    db::RowSet m_sonuc;
    int m_satir = 0;
};

// ---------------------------------------------------------------- printer

class GomuluYazici : public IYazici {
public:
    GomuluYazici(std::shared_ptr<Ortam> o, std::shared_ptr<SirketDurumu> s) : m_o(std::move(o)), m_s(std::move(s)) {}

    void yazdir(int tip, const QString& belgeNo, const QString& cariKod) override
    {
        m_o->cagri("Yazici.yazdir");
        if (!m_s->acik) throw NetsisHatasi(QStringLiteral("Şirket açık değil"));
        // Reads the saved document under vt, so a database error becomes NetsisHatasi, and a
        // missing document throws before any output is made.
        const BelgeBaskisi baski = vt([&] { return belgeBaskisiOku(m_o->vt(), tip, belgeNo, cariKod); });
        const YazdirmaAyari& a = m_o->yazdirma;
        if (a.hedef == YazdirmaAyari::Hedef::Pdf) {
            // With no folder set, the system temp folder is used; the folder is created if it is
            // missing.
            const QString klasor = a.pdfKlasoru.isEmpty() ? QDir::tempPath() : a.pdfKlasoru;
            QDir().mkpath(klasor);
            QString ad = QStringLiteral("%1_%2.pdf").arg(tip).arg(belgeNo);
            // Slashes in the document number would name a subfolder, so both kinds become '_':
            // number A/12 gives <tip>_A_12.pdf.
            ad.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
            const QString yol = QDir(klasor).filePath(ad);
            belgeyiPdfYaz(baski, yol);
            // The written path is handed to the recorder when there is one.
            if (m_o->kayit) m_o->kayit->pdfYazildi(yol);
            return;
        }
        // Preview needs a dialogs service in the print settings.
        if (!a.dialogs) throw NetsisHatasi(QStringLiteral("Yazıcı tanımlı değil"));
        belgeyiOnizle(baski, *a.dialogs);
    }

private:
    std::shared_ptr<Ortam> m_o;
    std::shared_ptr<SirketDurumu> m_s;
};

// ---------------------------------------------------------------- kernel

class GomuluKernel : public IKernel {
public:
    explicit GomuluKernel(std::shared_ptr<Ortam> o) : m_o(std::move(o)) {}
    // Destroying the kernel closes the shared Ortam, so companies, documents, queries and printers
    // still alive fail on their next recorded call.
    ~GomuluKernel() override { m_o->kernelKapali = true; }

    std::unique_ptr<ISirket> sirketAc(const SirketGirisi& g) override
    {
        m_o->cagri("Kernel.sirketAc");
        // Only database type 0 is accepted.
        if (g.vtTipi != 0) throw NetsisHatasi(QStringLiteral("Desteklenmeyen veritabanı tipi: %1").arg(g.vtTipi));
        if (g.sirket.trimmed().isEmpty()) throw NetsisHatasi(QStringLiteral("Şirket adı verilmedi"));
        if (g.kullanici.trimmed().isEmpty()) throw NetsisHatasi(QStringLiteral("Netsis kullanıcısı verilmedi"));
        // The branch code must exist in TBLSFATUPRM before a company is opened.
        vt([&] {
            db::Query q(m_o->vt(), QStringLiteral("SELECT SUBE_KODU FROM TBLSFATUPRM WHERE SUBE_KODU = :SUBE_KODU"));
            q.bindInt(QStringLiteral("SUBE_KODU"), g.subeKodu);
            if (q.open().isEmpty()) throw NetsisHatasi(QStringLiteral("Şube tanımlı değil: %1").arg(g.subeKodu));
        });
        // Each opened company gets its own state, and acik starts true.
        auto d = std::make_shared<SirketDurumu>();
        d->ad = g.sirket;
        d->kullanici = g.kullanici;
        d->sube = g.subeKodu;
        return std::make_unique<GomuluSirket>(m_o, d);
    }

    std::unique_ptr<IBelge> yeniBelge(ISirket* sirket, int tip) override
    {
        m_o->cagri("Kernel.yeniBelge");
        // A closed or foreign company throws before the document type is looked up.
        auto s = acikSirket(sirket);
        const BelgeTanimi* t = tanimBul(tip);
        if (!t) throw NetsisHatasi(QStringLiteral("Desteklenmeyen belge tipi: %1").arg(tip));
        return std::make_unique<GomuluBelge>(m_o, s, *t);
    }

    std::unique_ptr<ISorgu> yeniSorgu(ISirket* sirket) override
    {
        m_o->cagri("Kernel.yeniSorgu");
        return std::make_unique<GomuluSorgu>(m_o, acikSirket(sirket));
    }

    std::unique_ptr<IYazici> yeniYazici(ISirket* sirket) override
    {
        m_o->cagri("Kernel.yeniYazici");
        return std::make_unique<GomuluYazici>(m_o, acikSirket(sirket));
    }

    void kapat() override
    {
        // Same effect as destroying the kernel, while the object itself stays alive.
        m_o->cagri("Kernel.kapat");
        m_o->kernelKapali = true;
    }

private:
    std::shared_ptr<Ortam> m_o;
};

}  // namespace

std::unique_ptr<IKernel> gomuluKernel(const GomuluNetsisAyari& ayar)
{
    // Recorded before the connection check, so a failure target on Kernel.olustur fires even
    // without a connection.
    if (ayar.kayit) ayar.kayit->gec(QStringLiteral("Kernel.olustur"));
    if (!ayar.baglanti) throw NetsisHatasi(QStringLiteral("ERP veritabanı bağlantısı yok"));
    // One Ortam for this kernel and everything it hands out.
    auto o = std::make_shared<Ortam>();
    o->baglanti = ayar.baglanti;
    o->yazdirma = ayar.yazdirma;
    o->kayit = ayar.kayit;
    return std::make_unique<GomuluKernel>(std::move(o));
}

KernelFabrikasi gomuluNetsis(GomuluNetsisAyari ayar)
{
    // The settings are copied into the factory. Each call builds a fresh kernel and Ortam over the
    // same connection and recorder.
    return [ayar = std::move(ayar)]() { return gomuluKernel(ayar); };
}

}  // namespace orders::erp
