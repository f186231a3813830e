/*
 * Turns the order lines selected on screen into a saved sales dispatch note through the ERP
 * kernel, then optionally prints it. `irsaliyeOlustur` first checks the request and asks the user,
 * and it gets the quantity for each line from `kesilecekMiktarlar`. It then opens a company
 * transaction, a kernel, a company and a document, fills the header and lines, saves and commits.
 * Any failure rolls back and closes everything before it is rethrown. The request is written back:
 * `irsaliyeNo` takes the number that was assigned and `kaydedildi` marks a committed note.
 * Printing runs only after the commit, so a print failure never undoes the note.
 */
#include "orders/erp/IrsaliyeOlusturma.h"

#include "data/ProgramUser.h"
#include "orders/erp/KontrolFisi.h"
#include "orders/erp/SiparisAktarim.h"
#include "orders/erp/SiparisKapatma.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "platform/db/Transaction.h"
#include "shell/Dialogs.h"
#include "shell/Properties.h"

#include <QHash>

#include <algorithm>

namespace orders::erp {

namespace {

// Takes the text from the most specific known exception type and falls back to `what()` for any
// other `std::exception`.
QString hataMetni(const std::exception& e)
{
    if (const auto* n = dynamic_cast<const NetsisHatasi*>(&e)) return n->metin();
    if (const auto* d = dynamic_cast<const db::Error*>(&e)) return d->driverText();
    if (const auto* i = dynamic_cast<const IslemIptal*>(&e)) return i->metin();
    if (const auto* r = dynamic_cast<const report::Error*>(&e)) return r->text();
    return QString::fromStdString(e.what());
}

// Accepts a date-time, a date, or text whose first ten characters read as yyyy-MM-dd; any other
// value yields an invalid QDate.
QDate tarihOku(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

// Builds one line from row `i` by column name; `incKeyNo` stays empty when the INC_KEY_NO column
// is absent or null on that row.
BirlestirmeKalemi BirlestirmeKalemi::oku(const db::RowSet& r, int i)
{
    BirlestirmeKalemi k;
    k.fisNo = r.text(i, QStringLiteral("FISNO"));
    k.sipKont = r.toInt(i, QStringLiteral("STRA_SIPKONT"));
    k.stokKodu = r.text(i, QStringLiteral("STOK_KODU"));
    k.cariKodu = r.text(i, QStringLiteral("CARI_KODU"));
    k.kalan = r.toDouble(i, QStringLiteral("KALANMIK"));
    k.bakiye = r.toDouble(i, QStringLiteral("BAKIYE"));
    k.brutFiyat = r.toDouble(i, QStringLiteral("STHAR_BF"));
    k.netFiyat = r.toDouble(i, QStringLiteral("STHAR_NF"));
    // Discount 1 is the line's own rate, not the list's display alias.
    static const char* const oranlar[6] = {"STHAR_SATISK",  "STHAR_SATISK2", "STRA_SATISK3",
                                           "STRA_SATISK4", "STRA_SATISK5",  "STRA_SATISK6"};
    // Six rates in `isk[0..5]`, later sent to the document as discounts 1 to 6.
    for (int n = 0; n < 6; ++n) k.isk[size_t(n)] = r.toDouble(i, QLatin1String(oranlar[n]));
    k.depoKodu = r.toInt(i, QStringLiteral("DEPO_KODU"));
    k.ekAlan1 = r.text(i, QStringLiteral("EKALAN1"));
    k.vadeTarihi = tarihOku(r.value(i, QStringLiteral("VADE_TARIHI")));
    k.odemeGunu = r.toInt(i, QStringLiteral("STHAR_ODEGUN"));
    k.aciklama = r.text(i, QStringLiteral("ACIKLAMA"));
    if (r.hasColumn(QStringLiteral("INC_KEY_NO")) && !r.isNull(i, QStringLiteral("INC_KEY_NO")))
        k.incKeyNo = r.toInt(i, QStringLiteral("INC_KEY_NO"));
    return k;
}

// Each line takes the smaller of its remaining quantity and what is left of its stock code's
// balance, never below zero. Lines that share a stock code (compared case-insensitively) draw on
// one running balance. Example: codes "a" and "A" with kalan 5 and 8 and bakiye 10 give 5, then
// min(8, 5) = 5.
QVector<double> kesilecekMiktarlar(const QVector<BirlestirmeKalemi>& kalemler)
{
    QHash<QString, double> kalanStok;  // upper-case stock code -> what is left of its balance
    QVector<double> miktarlar;
    miktarlar.reserve(kalemler.size());
    for (const BirlestirmeKalemi& k : kalemler) {
        const QString kod = k.stokKodu.toUpper();
        auto it = kalanStok.find(kod);
        // Only the first line of a code seeds the balance; the `bakiye` of later lines with that
        // code is ignored.
        if (it == kalanStok.end()) it = kalanStok.insert(kod, k.bakiye);
        const double m = std::max(0.0, std::min(k.kalan, it.value()));
        it.value() -= m;
        miktarlar.append(m);
    }
    return miktarlar;
}

IrsaliyeSonucu irsaliyeOlustur(IrsaliyeOrtami& o, IrsaliyeIstegi& istek)
{
    // 1. What the screen must hold before anything is asked.
    if (istek.listeAcik && istek.listeSatirSayisi == 0) return IrsaliyeSonucu::SiparisNoOdakla;
    if (istek.cariKodu.trimmed().isEmpty()) return IrsaliyeSonucu::CariKoduOdakla;
    // A typed number must be exactly 15 characters; an empty one asks for the series' next number.
    if (!istek.irsaliyeNo.isEmpty() && istek.irsaliyeNo.size() != 15) return IrsaliyeSonucu::IrsaliyeNoOdakla;
    if (istek.secili.isEmpty()) {
        o.dialogs.message(QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz..."),
                          shell::MessageKind::Attention);
        return IrsaliyeSonucu::Reddedildi;
    }
    // The note is the customer's: a line of another customer's order (a
    // document number loaded, then the customer changed) cannot go on it.
    for (const BirlestirmeKalemi& k : istek.secili) {
        if (k.cariKodu.compare(istek.cariKodu.trimmed(), Qt::CaseInsensitive) != 0) {
            o.dialogs.message(QStringLiteral("Seçili satırlar başka bir cariye ait."), shell::MessageKind::Attention);
            return IrsaliyeSonucu::Reddedildi;
        }
    }
    const QVector<double> miktarlar = kesilecekMiktarlar(istek.secili);
    double toplam = 0;
    for (double m : miktarlar) toplam += m;
    // All quantities zero, for example every balance used up or negative, means nothing can be
    // delivered.
    if (toplam <= 0) {
        o.dialogs.message(QStringLiteral("Teslim edilecek stok bulunamadı......"), shell::MessageKind::Attention);
        return IrsaliyeSonucu::Reddedildi;
    }
    if (!o.dialogs.confirm(QStringLiteral("Sipariş irsaliyeleştirilecek. Eminmisiniz")))
        return IrsaliyeSonucu::Vazgecildi;

    const shell::TProperties& a = o.ayarlar;
    const QString cari = istek.cariKodu.trimmed();
    // The optional `simdi` clock replaces the current time, which fixes the header dates.
    const QDateTime simdi = o.simdi ? o.simdi() : QDateTime::currentDateTime();
    NetsisBaglami nb{o.dialogs, o.ayarlar, o.kullanici, o.kernel, o.beklemeGizle};

    // 2. One company transaction for the note and what it settles.
    db::Transaction t(o.sirket, db::Transaction::Mode::JoinActive);
    bool kernelHatasi = false;
    std::unique_ptr<IKernel> kernel = KernelCreate(nb, kernelHatasi);
    std::unique_ptr<ISirket> sirket;
    std::unique_ptr<IBelge> belge;
    std::exception_ptr hata;
    try {
        sirket = SirketCreate(nb, *kernel, istek.subeKodu);
        belge = kernel->yeniBelge(sirket.get(), belgeTipi::SatisIrsaliyesi);
        belge->baslangicAyari(0);

        // 3. The number: typed, or the series' next one.
        QString no = istek.irsaliyeNo;
        // A series number is fetched only when none was typed and SeriOtomatik is on; otherwise an
        // empty number goes to the header. The number is stored in the request at once, so the
        // caller still sees it if a later step fails.
        if (no.isEmpty() && a.SeriOtomatik) {
            try {
                no = belge->sonrakiNumara(istek.seri);
            } catch (const std::exception& e) {
                throw NetsisHatasi(QStringLiteral("Fatura Kaydedilemedi. Hata mesaji: %1").arg(hataMetni(e)));
            }
            istek.irsaliyeNo = no;
        }

        // 4. Whether the branch applies customers' conditions.
        auto sorgu = kernel->yeniSorgu(sirket.get());
        sorgu->bagla(QStringLiteral("SUBE_KODU"), istek.subeKodu);
        sorgu->ac(QStringLiteral("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU = "
                                 ":SUBE_KODU"));
        // ISNULL turns a missing flag into 'H'. Conditions apply only when the branch flag is "E"
        // and the request also asks for them.
        const bool kosullu = sorgu->alan(QStringLiteral("C_YEDEK16")) == QLatin1String("E") && istek.isKosul;

        // 5.-7. The header.
        IBelgeUst& ust = belge->ust();
        ust.setBelgeNo(no);
        ust.setCariKod(cari);
        // Document, actual and due dates take the chosen day (today when none is given) at
        // midnight; order, delivery and record dates take the full current time.
        const QDateTime secilen(istek.tarih.isValid() ? istek.tarih : simdi.date(), QTime(0, 0));
        for (TarihAlani alan : {TarihAlani::Tarih, TarihAlani::FiiliTarih, TarihAlani::VadeTarihi})
            ust.setTarih(alan, secilen);
        for (TarihAlani alan : {TarihAlani::SiparisTarihi, TarihAlani::TeslimTarihi, TarihAlani::KayitTarihi})
            ust.setTarih(alan, simdi);
        ust.setKdvDahil(false);
        if (istek.ekAciklamalar)
            for (int n = 1; n <= 14; ++n) ust.setEkAciklama(n, (*istek.ekAciklamalar)[size_t(n - 1)]);
        if (kosullu) {
            belge->kosulBelirle();
            belge->kosulUygula();
        } else {
            // Without conditions the document is marked unconditional and the request's
            // salesperson code is set directly.
            belge->setKosulsuz(true);
            ust.setPlasiyerKodu(istek.plasiyerKodu);
        }
        if (a.ProjeAktif) ust.setProjeKodu(a.ProjeKodu);

        // 8. One line per selected row that delivers something.
        QStringList kartlar;
        // Uses the same filter as the next loop, so the prepared cards match exactly the lines
        // that are added.
        for (int i = 0; i < istek.secili.size(); ++i)
            if (miktarlar[i] > 0) kartlar << istek.secili[i].stokKodu;
        belge->stokKartlariniHazirla(kartlar);
        for (int i = 0; i < istek.secili.size(); ++i) {
            if (miktarlar[i] <= 0) continue;
            const BirlestirmeKalemi& s = istek.secili[i];
            IFatKalem& k = belge->yeniKalem(s.stokKodu);
            k.setMiktar(miktarlar[i]);
            k.setBrutFiyat(s.brutFiyat);
            k.setSiparisReferansi(s.fisNo);
            k.setSiparisKalemKey(s.sipKont);
            // The pending copy of the order line goes; an order reference
            // that is no number has none.
            bool sayi = false;
            // The order number comes from `aciklama`; deletion errors are swallowed so cleaning
            // the pending copy never stops the note.
            const int siparisNo = s.aciklama.trimmed().toInt(&sayi);
            if (sayi) {
                try {
                    db::Query d(o.sirket, QStringLiteral("delete from tb_siparis_temp where siparis_no=:siparis_no "
                                                         "and stok_kodu=:stok_kodu"));
                    d.bindInt(QStringLiteral("siparis_no"), siparisNo).bindText(QStringLiteral("stok_kodu"), s.stokKodu);
                    d.exec();
                } catch (const db::Error&) {
                }
            }
            for (int n = 1; n <= 6; ++n) k.setIskonto(n, s.isk[size_t(n - 1)]);
            k.setNetFiyat(s.netFiyat);
            k.setDepoKodu(s.depoKodu);
            k.setAciklama(s.ekAlan1);
            k.setVadeTarihi(s.vadeTarihi);
            k.setOdemeGunu(s.odemeGunu);
            if (a.ProjeAktif) k.setProjeKodu(a.ProjeKodu);
            // Done per delivered line that has an INC_KEY_NO, on the company connection while the
            // transaction is still open.
            if (istek.bakiyeIslemleri && s.incKeyNo)
                bakiyeIsleminiKapat(o.sirket, o.kullanici.PlasiyerKodu, *s.incKeyNo);
        }

        // 9. Save and commit.
        belge->kaydet();
        // Read back after saving so the request holds the number the document ended up with.
        istek.irsaliyeNo = belge->ust().belgeNo();
        t.commit();
        istek.kaydedildi = true;
    } catch (...) {
        hata = std::current_exception();
        if (belge) {
            try {
                istek.irsaliyeNo = belge->ust().belgeNo();
            } catch (...) {
            }
        }
    }
    // Rolls back first, then releases the document before the company and kernel are closed.
    // IslemIptal is rethrown unchanged; any other `std::exception` becomes a NetsisUyari with its
    // text.
    if (hata) {
        t.rollback();
        belge.reset();
        SirketVeKernelKapat(nb, sirket, kernel, hata);
        try {
            std::rethrow_exception(hata);
        } catch (const IslemIptal&) {
            throw;
        } catch (const std::exception& e) {
            throw NetsisUyari(hataMetni(e));
        }
    }
    // Shown before printing because the note is already committed at this point.
    o.dialogs.message(QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."),
                      shell::MessageKind::Positive);

    // 10. The printout; a failure leaves the note as saved.
    std::exception_ptr baskiHatasi;
    if (istek.basim) {
        try {
            // Custom printing reads the control slip from the ERP connection and shows it through
            // the hook when set, or through the preview otherwise. The default path prints with
            // the kernel's printer.
            if (a.IrsaliyeOzelBasim) {
                const auto fis = kontrolFisiOku(o.erp, istek.irsaliyeNo, cari, o.kullanici.KullaniciKodu);
                if (!fis)
                    o.dialogs.message(QStringLiteral("Sipariş bulunamadı tekrar kontrol ediniz..."),
                                      shell::MessageKind::Attention);
                else if (o.kontrolFisiGoster)
                    o.kontrolFisiGoster(*fis);
                else
                    kontrolFisiOnizle(*fis, o.dialogs);
            } else {
                kernel->yeniYazici(sirket.get())->yazdir(belgeTipi::SatisIrsaliyesi, istek.irsaliyeNo, cari);
            }
        } catch (const std::exception& e) {
            // A print failure is only recorded here, so the company and kernel are closed before
            // it is rethrown. `Olusturuldu` is returned only when printing succeeded or was not
            // asked for.
            baskiHatasi = std::make_exception_ptr(
                NetsisHatasi(QStringLiteral("Irsaliye Basılamadı. Hata mesaji: %1").arg(hataMetni(e))));
        }
    }
    // 11. Company and kernel closed.
    belge.reset();
    SirketVeKernelKapat(nb, sirket, kernel, baskiHatasi);
    if (baskiHatasi) std::rethrow_exception(baskiHatasi);
    return IrsaliyeSonucu::Olusturuldu;
}

}  // namespace orders::erp
