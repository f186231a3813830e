/*
 * Transfers customer orders from the company database into the ERP as customer order documents.
 * Header and lines are read with the SQL builders here, and belgeyiDoldur fills the ERP document.
 * aktar opens kernel and company, reuses a document the ERP already holds for the order or saves a
 * new one, and writes the result back to tb_siparis in one transaction. The batch and single-order
 * entry points both go through aktar and classify failures by the Asama it reports: once
 * Kaydedildi is set, a failure counts as transferred. A lost connection before that goes to
 * kopmaSonrasi, which reconnects and checks where the order ended up.
 */
#include "orders/erp/SiparisAktarim.h"

#include "data/ProgramUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "platform/db/Transaction.h"
#include "shell/Dialogs.h"
#include "shell/Properties.h"

namespace orders::erp {

// what() carries the warning prefix for logs, while m_metin keeps the bare text that hataMetni
// returns.
NetsisUyari::NetsisUyari(const QString& metin)
    : std::runtime_error(QStringLiteral("Netsis Uyari Mesajı: %1").arg(metin).toStdString()), m_metin(metin)
{
}

QString NetsisUyari::mesaj() const { return QStringLiteral("Netsis Uyari Mesajı: %1").arg(m_metin); }

namespace {

const QString kEminmisiniz = QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz");

// The text a failure is reported and recorded with.
QString hataMetni(const std::exception& e)
{
    // Checked in this order: a database error answers the driver's own text rather than what(),
    // and NetsisUyari answers its text without the prefix.
    if (const auto* n = dynamic_cast<const NetsisHatasi*>(&e)) return n->metin();
    if (const auto* d = dynamic_cast<const db::Error*>(&e)) return d->driverText();
    if (const auto* i = dynamic_cast<const IslemIptal*>(&e)) return i->metin();
    if (const auto* u = dynamic_cast<const NetsisUyari*>(&e)) return u->metin();
    return QString::fromStdString(e.what());
}

void cagir(const std::function<void()>& f)
{
    // Hooks of the surroundings are optional; an unset one is skipped.
    if (f) f();
}

bool kayitVar(db::Connection& c, const QString& sql, int siparisNo)
{
    db::Query q(c, sql);
    q.bindInt(QStringLiteral("siparis_no"), siparisNo);
    // True when the query returns at least one row; the SQL must bind :siparis_no.
    return !q.open().isEmpty();
}

}  // namespace

// ---------------------------------------------------------------- reading

QStringList siparisBasligiSql(bool detayEkrani)
{
    // ISKOSUL is 1 when the customer card has a non-empty condition code. satir_isk is the order
    // discount less the three general discounts, and aratoplam is the gross less the discount:
    // gross 1000, discount 150 and general 50, 20 and 0 give satir_isk 80 and aratoplam 850.
    // detayEkrani adds the address columns.
    return {
        QStringLiteral("select CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS "
                       "ISKOSUL,siparis_no,cari_kodu,cari_isim,tarih,plasiyermi,tb_siparis.plasiyer_kodu,muhasebe_onay,"
                       "tb_siparis.kosul_kodu,ISNAKLIYE,"),
        QStringLiteral("  tb_carisabit.plasiyer_kodu as kart_plasiyer_kodu,siparis_not,brut_toplam,tb_siparis.iskonto,"
                       "CARICARPAN,SUBE_KODU,DEPO_KODU,NAKLIYE_TUTAR,")
            + (detayEkrani ? QStringLiteral("ADRES1,IL,ILCE,") : QString()),
        QStringLiteral("  (tb_siparis.iskonto-genel_isk1t-genel_isk2t-genel_isk3t) as satir_isk,"
                       "(brut_toplam-tb_siparis.iskonto) as aratoplam,"),
        QStringLiteral("  kdv,genel_toplam,vade,genel_isk1t,genel_isk2t,genel_isk3t,genel_isk1o,genel_isk2o"),
        QStringLiteral("  ,genel_isk3o,kayit_carikodu,SEVKTIPI,SEVKFIRMA from tb_siparis,tb_carisabit where "
                       "siparis_no=:siparis_no"),
        QStringLiteral("  and tb_siparis.cari_kodu=tb_carisabit.cari_kod"),
    };
}

// The lines come from a stored procedure; siparisKalemleriOku reads its columns by name.
QString siparisKalemleriSql() { return QStringLiteral("EXEC ap_SiparisDetayKalem :siparis_no "); }

std::optional<SiparisBasligi> siparisBasligiOku(db::Connection& sirket, int siparisNo)
{
    db::Query q(sirket, siparisBasligiSql());
    q.bindInt(QStringLiteral("siparis_no"), siparisNo);
    const db::RowSet r = q.open();
    // No row means the order or its customer card is missing, since the query joins tb_siparis to
    // tb_carisabit.
    if (r.isEmpty()) return std::nullopt;
    const auto t = [&](const char* c) { return r.text(0, QLatin1String(c)); };
    SiparisBasligi b;
    b.isKosul = r.toBool(0, QStringLiteral("ISKOSUL"));
    b.siparisNo = r.toInt(0, QStringLiteral("siparis_no"));
    b.cariKodu = t("cari_kodu");
    b.cariIsim = t("cari_isim");
    b.plasiyermi = t("plasiyermi");
    // This is the order's salesman; the card's salesman arrives aliased as kart_plasiyer_kodu.
    b.plasiyerKodu = t("plasiyer_kodu");
    b.muhasebeOnay = t("muhasebe_onay");
    b.isNakliye = r.toBool(0, QStringLiteral("ISNAKLIYE"));
    b.kartPlasiyerKodu = t("kart_plasiyer_kodu");
    b.siparisNot = t("siparis_not");
    // A null multiplier becomes 1.0, so currency prices stay as the ERP sets them in
    // belgeyiDoldur.
    b.cariCarpan = r.isNull(0, QStringLiteral("CARICARPAN")) ? 1.0 : r.toDouble(0, QStringLiteral("CARICARPAN"));
    b.subeKodu = r.toInt(0, QStringLiteral("SUBE_KODU"));
    b.depoKodu = r.toInt(0, QStringLiteral("DEPO_KODU"));
    b.nakliyeTutar = r.toDouble(0, QStringLiteral("NAKLIYE_TUTAR"));
    b.kayitCarikodu = t("kayit_carikodu");
    b.sevkTipi = t("SEVKTIPI");
    b.sevkFirma = t("SEVKFIRMA");
    return b;
}

QVector<SiparisKalemi> siparisKalemleriOku(db::Connection& sirket, int siparisNo)
{
    db::Query q(sirket, siparisKalemleriSql());
    q.bindInt(QStringLiteral("siparis_no"), siparisNo);
    const db::RowSet r = q.open();
    QVector<SiparisKalemi> kalemler;
    kalemler.reserve(r.rowCount());
    for (int i = 0; i < r.rowCount(); ++i) {
        SiparisKalemi k;
        k.stokKodu = r.text(i, QStringLiteral("STOK_KODU"));
        k.miktar = r.toDouble(i, QStringLiteral("MIKTAR"));
        k.depoKodu = r.toInt(i, QStringLiteral("DEPO_KODU"));
        k.kdvOrani = r.toDouble(i, QStringLiteral("KDV_ORANI"));
        // Columns isk1 to isk6 fill isk[0] to isk[5].
        for (int n = 0; n < 6; ++n) k.isk[size_t(n)] = r.toDouble(i, QStringLiteral("isk%1").arg(n + 1));
        k.brutFiyat = r.toDouble(i, QStringLiteral("brutfiyat"));
        k.netFiyat = r.toDouble(i, QStringLiteral("netfiyat"));
        // Left empty when null, so the line description falls back to sp_not.
        if (!r.isNull(i, QStringLiteral("DEGISIKLIK_KODU"))) k.degisiklikKodu = r.text(i, QStringLiteral("DEGISIKLIK_KODU"));
        k.spNot = r.text(i, QStringLiteral("sp_not"));
        kalemler.append(k);
    }
    return kalemler;
}

// ---------------------------------------------------------------- rules

QString netsisStokKodu(const QString& stokKodu)
{
    // Cuts at the first _K: ABC_K12 gives ABC, and a code without _K is returned whole.
    const int i = stokKodu.indexOf(QStringLiteral("_K"));
    return i < 0 ? stokKodu : stokKodu.left(i);
}

std::array<QString, 3> notParcalari(const QString& siparisNot)
{
    // Three slots of 100 characters: a 250-character note gives 100, 100 and 50, missing pieces
    // are empty, and text past 300 is dropped.
    return {siparisNot.mid(0, 100), siparisNot.mid(100, 100), siparisNot.mid(200, 100)};
}

QString girenKodu(const SiparisBasligi& b)
{
    // Only E answers the salesman's code; any other value, empty included, answers the booked
    // account.
    return b.plasiyermi != QLatin1String("E") ? b.kayitCarikodu : b.plasiyerKodu;
}

// ---------------------------------------------------------------- transfer

SiparisAktarim::SiparisAktarim(AktarimOrtami ortam) : m_o(std::move(ortam)) {}

NetsisBaglami SiparisAktarim::netsisBaglami()
{
    // Built anew for each kernel use, with the kernel maker and the wait window hide copied from
    // the surroundings.
    return NetsisBaglami{m_o.dialogs, m_o.ayarlar, m_o.kullanici, m_o.kernel, m_o.beklemeGizle};
}

// The hook lets the date be fixed; without it the system date is used.
QDate SiparisAktarim::bugun() const { return m_o.bugun ? m_o.bugun() : QDate::currentDate(); }

void SiparisAktarim::belgeyiDoldur(IKernel& kernel, ISirket* sirket, IBelge& belge, const SiparisBasligi& b,
                                   const QVector<SiparisKalemi>& kalemler, BelgeSecenegi& s)
{
    const shell::TProperties& a = m_o.ayarlar;
    belge.baslangicAyari(0);
    IBelgeUst& ust = belge.ust();

    // Number: the given one, or the series' next one.
    QString no = s.belgeNo;
    // A given number wins. With none and automatic numbering off, the document keeps an empty
    // number.
    if (no.isEmpty() && s.otomatikNumara) {
        try {
            no = belge.sonrakiNumara(s.seri);
        } catch (const std::exception& e) {
            throw NetsisHatasi(QStringLiteral("Numara Alınamadı. Hata mesaji: %1").arg(hataMetni(e)));
        }
        // Stored back at once, so the caller knows the number taken from the series even if a
        // later step fails.
        s.belgeNo = no;
    }

    // The branch decides whether customers' conditions are applied.
    auto sorgu = kernel.yeniSorgu(sirket);
    sorgu->bagla(QStringLiteral("SUBE_KODU"), b.subeKodu);
    sorgu->ac(QStringLiteral("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU = :SUBE_KODU"));
    // Conditions apply only when the branch parameter is E (null counts as H) and the customer
    // card has a condition code.
    const bool kosullu = sorgu->alan(QStringLiteral("C_YEDEK16")) == QLatin1String("E") && b.isKosul;

    ust.setBelgeNo(no);
    ust.setCariKod(b.kayitCarikodu);
    // All five header dates get the chosen day at midnight.
    const QDateTime tarih(s.tarih, QTime(0, 0));
    for (TarihAlani alan : {TarihAlani::Tarih, TarihAlani::SiparisTarihi, TarihAlani::TeslimTarihi,
                            TarihAlani::FiiliTarih, TarihAlani::KayitTarihi})
        ust.setTarih(alan, tarih);
    ust.setKdvDahil(a.KdvDahil);

    // Conditions are determined, then applied, in that order; without them the document is flagged
    // unconditioned instead.
    if (kosullu) {
        belge.kosulBelirle();
        belge.kosulUygula();
    } else {
        belge.setKosulsuz(true);
    }

    ust.setPlasiyerKodu(s.plasiyerKodu);
    ust.setSiparisReferansi(QString::number(b.siparisNo));
    ust.setEkAciklama(3, b.sevkTipi);
    ust.setEkAciklama(4, b.sevkFirma);
    // The note is spread over extra descriptions 8 to 10 in 100-character pieces, and 11 gets who
    // entered the order.
    const auto parcalar = notParcalari(b.siparisNot);
    ust.setEkAciklama(8, parcalar[0]);
    ust.setEkAciklama(9, parcalar[1]);
    ust.setEkAciklama(10, parcalar[2]);
    ust.setEkAciklama(11, girenKodu(b));
    // The freight amount is set only for orders flagged for freight, with a marker in description
    // 14.
    if (b.isNakliye) {
        ust.setEkAciklama(14, QStringLiteral("NAKLİYE YAZILACAK"));
        ust.setNakliyeTutari(b.nakliyeTutar);
    }
    if (a.ProjeAktif) ust.setProjeKodu(a.ProjeKodu);

    // The stock cards of all lines are read together, not one per line.
    QStringList kartlar;
    for (const SiparisKalemi& k : kalemler) kartlar << netsisStokKodu(k.stokKodu);
    // The codes are cut the same way as in the loop below, so the prepared cards match the lines
    // added there.
    belge.stokKartlariniHazirla(kartlar);
    for (int n = 0; n < kalemler.size(); ++n) {
        const SiparisKalemi& k = kalemler[n];
        // The quantity is set on the line as added; the other fields go to line n as the document
        // holds it (the conditioned view when conditions apply), which relies on lines being
        // numbered in the order they are added.
        IFatKalem& yeni = belge.yeniKalem(netsisStokKodu(k.stokKodu));
        yeni.setMiktar(k.miktar);
        IFatKalem& kalem = kosullu ? belge.kosulluKalem(n) : belge.kalem(n);
        kalem.setDepoKodu(k.depoKodu);
        // The currency the ERP took from the stock card stays; its currency
        // price follows the customer's price multiplier.
        kalem.setDovizTipi(kalem.dovizTipi());
        // A currency price of 10.00 with a multiplier of 1.2 becomes 12.00; a multiplier read as
        // 1.0 leaves it.
        kalem.setDovizFiyati(kalem.dovizFiyati() * b.cariCarpan);
        kalem.setKdvOrani(k.kdvOrani);
        // Discount slots run from 1 to 6 in the ERP and from 0 to 5 in the line.
        for (int i = 1; i <= 6; ++i) kalem.setIskonto(i, k.isk[size_t(i - 1)]);
        kalem.setBrutFiyat(k.brutFiyat);
        // The rates alone do not make the line's price: a campaign, a special
        // price or a pocket discount is only in its net price, which the ERP
        // takes as it stands.
        kalem.setNetFiyat(k.netFiyat);
        if (kosullu) {
            // Writes back the payment day and due date the conditions produced, so they stay on
            // the line.
            kalem.setOdemeGunu(kalem.odemeGunu());
            kalem.setVadeTarihi(kalem.vadeTarihi());
        }
        // A change code, when the line has one, replaces the line's note.
        kalem.setAciklama(k.degisiklikKodu ? *k.degisiklikKodu : k.spNot);
        if (a.ProjeAktif) kalem.setProjeKodu(a.ProjeKodu);
    }
}

void SiparisAktarim::geriYaz(int siparisNo, const QString& belgeNo, const QString& yanit)
{
    // Marks the order approved and integrated, with the ERP number, the reply and the transferring
    // user; onay_tarih takes the server's time.
    db::Query q(m_o.sirket, QStringList{QStringLiteral("UPDATE "), QStringLiteral("  tb_siparis  "),
                                        QStringLiteral("SET "), QStringLiteral("  siparis_yanit = :siparis_yanit,"),
                                        QStringLiteral("  onaylanmis = :onaylanmis,"),
                                        QStringLiteral("  onay_tarih = GETDATE(),"),
                                        QStringLiteral("  aktaran = :aktaran,"), QStringLiteral("  entegre = :entegre,"),
                                        QStringLiteral("  entegre_no = :entegre_no"), QStringLiteral("WHERE "),
                                        QStringLiteral("  siparis_no = :siparis_no")});
    // Inside aktar, the throw below comes before the transaction's commit, so the write-back is
    // not committed.
    q.bindText(QStringLiteral("siparis_yanit"), yanit)
        .bindText(QStringLiteral("onaylanmis"), QStringLiteral("E"))
        .bindText(QStringLiteral("aktaran"), m_o.kullanici.KullaniciKodu)
        .bindText(QStringLiteral("entegre"), QStringLiteral("E"))
        .bindText(QStringLiteral("entegre_no"), belgeNo)
        .bindInt(QStringLiteral("siparis_no"), siparisNo);
    // An order that vanished meanwhile must not leave an ERP document behind.
    if (q.exec() == 0) throw NetsisHatasi(QStringLiteral("Sipariş bulunamadı: %1").arg(siparisNo));
}

void SiparisAktarim::hataIsaretle(int siparisNo, const QString& metin)
{
    // X marks a failed transfer: netsiseAktar accepts X or H for another try, while the batch
    // accepts only H.
    db::Query q(m_o.sirket, QStringList{QStringLiteral("UPDATE "), QStringLiteral("  tb_siparis  "),
                                        QStringLiteral("SET "), QStringLiteral("  onaylanmis = :onaylanmis,"),
                                        QStringLiteral("  HATAACK = :HATAACK"), QStringLiteral("WHERE "),
                                        QStringLiteral("  siparis_no = :siparis_no")});
    q.bindText(QStringLiteral("onaylanmis"), QStringLiteral("X"))
        .bindText(QStringLiteral("HATAACK"), metin)
        .bindInt(QStringLiteral("siparis_no"), siparisNo);
    // Runs on its own, outside any transaction, and the affected row count is not checked.
    q.exec();
}

void SiparisAktarim::yazdir(IKernel& kernel, ISirket* sirket, IBelge& belge, const SiparisBasligi& b)
{
    // A printing failure is shown and leaves the transfer as it is.
    try {
        QString no;
        try {
            // A failure to read the number is reported under the printing text.
            no = belge.ust().belgeNo();
        } catch (const std::exception& e) {
            throw NetsisHatasi(QStringLiteral("Sipariş Basılamadı. Hata mesaji: %1").arg(hataMetni(e)));
        }
        auto yazici = kernel.yeniYazici(sirket);
        // The document was saved for the booked account; it is found under it.
        yazici->yazdir(belgeTipi::MusteriSiparisi, no, b.kayitCarikodu);
    } catch (const std::exception& e) {
        // Caught here, so printing never changes the outcome aktar reports.
        m_o.dialogs.message(QStringLiteral("Hata: ") + hataMetni(e), shell::MessageKind::Attention);
    }
}

QString SiparisAktarim::aktar(const SiparisBasligi& b, const QVector<SiparisKalemi>& kalemler, BelgeSecenegi& s,
                              Asama& asama)
{
    // Reset first, so the caller never reads a stage left over from an earlier order.
    asama = Asama::Baslamadi;
    NetsisBaglami nb = netsisBaglami();
    bool kernelHatasi = false;
    // Outside the try: a kernel that cannot be made throws IslemIptal at once, with stage
    // Baslamadi and nothing to close.
    std::unique_ptr<IKernel> kernel = KernelCreate(nb, kernelHatasi);
    std::unique_ptr<ISirket> sirket;
    std::exception_ptr ilkHata;
    QString no;
    try {
        sirket = SirketCreate(nb, *kernel, b.subeKodu);
        // A document the ERP already holds for this order is only written back, so a repeated
        // transfer does not create a second one.
        if (varOlanBelgeyiIsle(*kernel, sirket.get(), b, s, asama)) {
            no = s.belgeNo;
        } else {
            std::unique_ptr<IBelge> belge = kernel->yeniBelge(sirket.get(), belgeTipi::MusteriSiparisi);
            {
                // Joins a transaction already open on the connection; the write-back commits only
                // after the ERP save and number read succeeded.
                db::Transaction t(m_o.sirket, db::Transaction::Mode::JoinActive);
                try {
                    belgeyiDoldur(*kernel, sirket.get(), *belge, b, kalemler, s);
                    belge->kaydet();
                    no = belge->ust().belgeNo();
                    geriYaz(b.siparisNo, no, s.yanit);
                    t.commit();
                } catch (...) {
                    // Whatever failed, the number the document holds is kept in s.belgeNo for the
                    // caller. A failure to read it is ignored, so the original exception is the
                    // one rethrown.
                    try {
                        s.belgeNo = belge->ust().belgeNo();
                    } catch (...) {
                    }
                    throw;
                }
            }
            s.belgeNo = no;
            // Set before the message and printing, so anything that fails from here on is treated
            // by callers as a saved transfer.
            asama = Asama::Kaydedildi;
            if (s.olumluMesaj)
                m_o.dialogs.message(QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı..."),
                                    shell::MessageKind::Positive);
            if (s.yazdir) yazdir(*kernel, sirket.get(), *belge, b);
        }
    } catch (...) {
        // Kept rather than rethrown, so the company and kernel below are still closed.
        ilkHata = std::current_exception();
    }
    // Company and kernel are closed in every case; the first failure counts.
    try {
        SirketClose(std::move(sirket));
    } catch (...) {
        if (!ilkHata) ilkHata = std::current_exception();
    }
    try {
        KernelClose(nb, std::move(kernel));
    } catch (...) {
        if (!ilkHata) ilkHata = std::current_exception();
    }
    // The first failure, from the transfer or else from closing, reaches the caller only after
    // both are closed.
    if (ilkHata) std::rethrow_exception(ilkHata);
    return no;
}

TopluSonuc SiparisAktarim::netsiseAktarVeYazdir(const QVector<int>& secili)
{
    TopluSonuc sonuc;
    // The list timer stays stopped for the run and is started again on every way out.
    cagir(m_o.listeZamanlayiciDurdur);
    // Returning with calisti false tells the caller nothing was tried.
    if (secili.isEmpty()) {
        m_o.dialogs.message(QStringLiteral("Siparişe çevirilecek satırları seçmelisiniz..."),
                            shell::MessageKind::Attention);
        cagir(m_o.listeZamanlayiciBaslat);
        return sonuc;
    }
    if (!m_o.dialogs.confirm(kEminmisiniz)) {
        cagir(m_o.listeZamanlayiciBaslat);
        return sonuc;
    }
    sonuc.calisti = true;
    cagir(m_o.beklemeGoster);

    // Runs on both the normal and the failing path: it hides the wait window, refreshes the list
    // and restarts its timer.
    const auto bitir = [&] {
        cagir(m_o.beklemeGizle);
        cagir(m_o.listeYenile);
        cagir(m_o.listeZamanlayiciBaslat);
    };
    std::optional<NetsisUyari> uyari;
    try {
        for (int siparisNo : secili) {
            // The lock is read from the order itself: the list may be a minute old.
            db::Query kilit(m_o.sirket, QStringLiteral("select kilitli from tb_siparis where siparis_no=:siparis_no"));
            kilit.bindInt(QStringLiteral("siparis_no"), siparisNo);
            const db::RowSet k = kilit.open();
            // Any value but H, or a vanished order, skips the order as locked.
            if (k.isEmpty() || k.text(0, QStringLiteral("kilitli")) != QLatin1String("H")) {
                sonuc.atlanan.append(siparisNo);
                continue;
            }
            const auto baslik = siparisBasligiOku(m_o.sirket, siparisNo);
            const auto kalemler = siparisKalemleriOku(m_o.sirket, siparisNo);
            // Orders already approved or failed are skipped too: the batch takes only orders still
            // at H.
            if (!baslik || !kayitVar(m_o.sirket,
                                     QStringLiteral("select siparis_no from tb_siparis where onaylanmis='H' and "
                                                    "siparis_no=:siparis_no"),
                                     siparisNo)) {
                sonuc.atlanan.append(siparisNo);
                continue;
            }

            BelgeSecenegi s;
            // Batch options come from the settings and the card: the configured series with
            // automatic numbering, today's date, the card's salesman, and printing unless the
            // setting turns it off.
            s.seri = m_o.ayarlar.SeriNo;
            s.otomatikNumara = true;
            s.tarih = bugun();
            s.plasiyerKodu = baslik->kartPlasiyerKodu;
            s.yazdir = !m_o.ayarlar.NetsisAktarim_Yazdirma;
            Asama asama = Asama::Baslamadi;
            try {
                aktar(*baslik, kalemler, s, asama);
                sonuc.aktarilan.append(siparisNo);
                sonuc.belgeNolari.append(s.belgeNo);
            } catch (const IslemIptal& e) {
                // The kernel could not be made (or closed); its routine told
                // the user. The run ends here.
                if (asama == Asama::Kaydedildi) {
                    // A kernel that failed to close after the save still leaves the order
                    // transferred.
                    sonuc.aktarilan.append(siparisNo);
                    sonuc.belgeNolari.append(s.belgeNo);
                } else {
                    // Otherwise the order is marked X with the routine's text.
                    hataIsaretle(siparisNo, e.metin());
                    sonuc.hatali.append(siparisNo);
                }
                sonuc.durdu = true;
                break;
            } catch (const std::exception& e) {
                // Only a database connection loss before the save takes this path; after the save
                // the order already counts as transferred.
                if (asama != Asama::Kaydedildi && baglantiKoptuMu(e)) {
                    // Not marked failed: whether it reached the ERP is
                    // found out, and the run ends on the unsure connection.
                    QString no;
                    if (kopmaSonrasi(*baslik, no)) {
                        sonuc.aktarilan.append(siparisNo);
                        sonuc.belgeNolari.append(no);
                    }
                    sonuc.durdu = true;
                    break;
                }
                const QString metin = hataMetni(e);
                if (asama == Asama::Kaydedildi) {
                    // Saved and written back; only closing the company failed.
                    sonuc.aktarilan.append(siparisNo);
                    sonuc.belgeNolari.append(s.belgeNo);
                    m_o.dialogs.message(QStringLiteral("Hata: ") + metin, shell::MessageKind::Attention);
                    continue;
                }
                // The order is marked X and listed as failed; with NetsisAktarim_HataGec set, the
                // run goes on with the next order.
                hataIsaretle(siparisNo, metin);
                sonuc.hatali.append(siparisNo);
                if (!m_o.ayarlar.NetsisAktarim_HataGec) {
                    // Kept rather than thrown, so the wait window and list are restored first; it
                    // is thrown after bitir.
                    uyari.emplace(metin);
                    sonuc.durdu = true;
                    break;
                }
            }
        }
    } catch (...) {
        // Failures outside the per-order handling, such as the lock or header reads, also restore
        // the screen before passing on.
        bitir();
        throw;
    }
    bitir();
    if (uyari) throw *uyari;
    return sonuc;
}

DetaySonuc SiparisAktarim::netsiseAktar(DetayIstegi& istek)
{
    DetaySonuc sonuc;
    const shell::TProperties& a = m_o.ayarlar;
    // Saves the screen's pending edit first, so the reads below see it.
    cagir(m_o.bekleyenDuzenlemeyiKaydet);
    const auto baslik = siparisBasligiOku(m_o.sirket, istek.siparisNo);
    const auto kalemler = siparisKalemleriOku(m_o.sirket, istek.siparisNo);

    // This check applies only when the setting asks for accounting approval and the order still
    // says H.
    if (a.MuhasebeOnay && baslik && baslik->muhasebeOnay == QLatin1String("H")) {
        m_o.dialogs.message(QStringLiteral("Muhasebe Onayından sonra netsise çevirebilirsiniz...."),
                            shell::MessageKind::Attention);
        return sonuc;
    }
    if (kalemler.isEmpty()) {
        m_o.dialogs.message(QStringLiteral("Siparişte Kalem Bilgileri Bulunamadı"), shell::MessageKind::Attention);
        return sonuc;
    }
    // A given number must be 15 characters; otherwise the screen is asked to focus the number
    // field, with no message.
    if (!istek.belgeNo.isEmpty() && istek.belgeNo.size() != 15) {
        sonuc.belgeNoOdakla = true;
        return sonuc;
    }
    // A missing header, or one without a customer code, stops here after the line check.
    if (!baslik || baslik->cariKodu.isEmpty()) {
        m_o.dialogs.message(QStringLiteral("Sipariş Üst Bilgileri Bulunamadı"), shell::MessageKind::Attention);
        return sonuc;
    }

    const bool evet = m_o.dialogs.confirm(kEminmisiniz);
    // Set before the answer, so declining the confirmation also closes the screen.
    sonuc.kapat = true;
    if (!evet) return sonuc;
    // Read again from the database: H or a failed X may be transferred, and anything else has
    // already gone.
    if (!kayitVar(m_o.sirket,
                  QStringLiteral("select siparis_no from tb_siparis where onaylanmis IN ('H','X') and "
                                 "siparis_no=:siparis_no"),
                  istek.siparisNo)) {
        m_o.dialogs.message(QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız.."),
                            shell::MessageKind::Attention);
        return sonuc;
    }

    BelgeSecenegi s;
    s.belgeNo = istek.belgeNo;
    s.seri = istek.seri;
    s.otomatikNumara = a.SeriOtomatik;
    s.tarih = istek.tarih.isValid() ? istek.tarih : bugun();
    // The screen's salesman counts only when the setting allows a change and one was given;
    // otherwise the card's salesman is used.
    s.plasiyerKodu = a.IsPlasiyerChange && !istek.plasiyerKodu.isEmpty() ? istek.plasiyerKodu
                                                                         : baslik->kartPlasiyerKodu;
    s.yanit = istek.cevap;
    s.yazdir = istek.basim;
    s.olumluMesaj = true;
    Asama asama = Asama::Baslamadi;
    try {
        aktar(*baslik, kalemler, s, asama);
        istek.belgeNo = s.belgeNo;
    } catch (const IslemIptal&) {
        // Told by the routine that failed; the screen stays open.
        istek.belgeNo = s.belgeNo;
        // A kernel that failed to close after the save still reports the order as transferred, but
        // the screen stays open.
        sonuc.aktarildi = asama == Asama::Kaydedildi;
        sonuc.kapat = false;
        return sonuc;
    } catch (const std::exception& e) {
        istek.belgeNo = s.belgeNo;
        // As in the batch, a lost connection before the save is settled by kopmaSonrasi.
        if (asama != Asama::Kaydedildi && baglantiKoptuMu(e)) {
            QString no;
            sonuc.aktarildi = kopmaSonrasi(*baslik, no);
            // Not transferred: the screen stays for another try.
            sonuc.kapat = sonuc.aktarildi;
            if (sonuc.aktarildi) istek.belgeNo = no;
            return sonuc;
        }
        // Before the save, any other failure leaves the order unmarked and reaches the caller as a
        // NetsisUyari; after it, the failure is only shown.
        if (asama != Asama::Kaydedildi) throw NetsisUyari(hataMetni(e));
        m_o.dialogs.message(QStringLiteral("Hata: ") + hataMetni(e), shell::MessageKind::Attention);
    }
    sonuc.aktarildi = true;

    // The dispatch-note offer comes only when the setting is on, the surroundings give the hook
    // and the user agrees.
    if (a.IsIrsaliye && m_o.irsaliyeyeCevir &&
        m_o.dialogs.confirm(QStringLiteral("Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?")))
        m_o.irsaliyeyeCevir(*baslik);
    return sonuc;
}

std::optional<QString> SiparisAktarim::erpdekiBelge(IKernel& kernel, ISirket* sirket, int siparisNo)
{
    // Looks up the ERP's order master by the order number as text and answers the first row's
    // FATIRS_NO.
    auto sorgu = kernel.yeniSorgu(sirket);
    sorgu->bagla(QStringLiteral("ACIKLAMA"), QString::number(siparisNo));
    sorgu->ac(QStringLiteral("SELECT FATIRS_NO FROM TBLSIPAMAS WHERE FTIRSIP = '6' AND ACIKLAMA = :ACIKLAMA"));
    if (sorgu->bos()) return std::nullopt;
    return sorgu->alan(QStringLiteral("FATIRS_NO"));
}

bool SiparisAktarim::varOlanBelgeyiIsle(IKernel& kernel, ISirket* sirket, const SiparisBasligi& b,
                                        BelgeSecenegi& s, Asama& asama)
{
    const std::optional<QString> no = erpdekiBelge(kernel, sirket, b.siparisNo);
    if (!no) return false;
    // The write-back joins a running transaction if there is one, as in aktar.
    db::Transaction t(m_o.sirket, db::Transaction::Mode::JoinActive);
    geriYaz(b.siparisNo, *no, s.yanit);
    t.commit();
    s.belgeNo = *no;
    // Kaydedildi makes callers treat the order as transferred.
    asama = Asama::Kaydedildi;
    if (s.olumluMesaj)
        m_o.dialogs.message(QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı..."),
                            shell::MessageKind::Positive);
    return true;
}

bool SiparisAktarim::baglantiKoptuMu(const std::exception& e)
{
    const auto* d = dynamic_cast<const db::Error*>(&e);
    // Only a database error flagged as a lost connection counts; ERP errors never do.
    return d && d->isConnectionLost();
}

bool SiparisAktarim::kopmaSonrasi(const SiparisBasligi& b, QString& belgeNo)
{
    bool baglandi = false;
    // The surroundings' reconnect hook is preferred; without it the connection is reopened, and a
    // database error there means no connection.
    if (m_o.yenidenBaglan) {
        baglandi = m_o.yenidenBaglan();
    } else {
        try {
            m_o.sirket.reopen();
            baglandi = true;
        } catch (const db::Error&) {
        }
    }
    // Without a connection nothing can be checked: the order is reported as not transferred, with
    // no message.
    if (!baglandi) return false;

    db::Query q(m_o.sirket, QStringLiteral("select onaylanmis, entegre_no from tb_siparis where siparis_no=:siparis_no"));
    q.bindInt(QStringLiteral("siparis_no"), b.siparisNo);
    const db::RowSet r = q.open();
    // E in tb_siparis means the write-back arrived, and entegre_no holds the document number.
    bool aktarildi = !r.isEmpty() && r.text(0, QStringLiteral("onaylanmis")) == QLatin1String("E");
    if (aktarildi) {
        belgeNo = r.text(0, QStringLiteral("entegre_no"));
    } else {
        // The ERP may hold the document although its write-back was lost.
        NetsisBaglami nb = netsisBaglami();
        bool kernelHatasi = false;
        // A fresh kernel and company are opened for the check, since aktar closed its own before
        // passing the failure on.
        std::unique_ptr<IKernel> kernel = KernelCreate(nb, kernelHatasi);
        std::unique_ptr<ISirket> sirket;
        try {
            sirket = SirketCreate(nb, *kernel, b.subeKodu);
            BelgeSecenegi s;
            Asama asama = Asama::Baslamadi;
            aktarildi = varOlanBelgeyiIsle(*kernel, sirket.get(), b, s, asama);
            belgeNo = s.belgeNo;
        } catch (...) {
            // Both are closed before the failure is passed on; a failure while closing replaces
            // it.
            SirketClose(std::move(sirket));
            KernelClose(nb, std::move(kernel));
            throw;
        }
        SirketClose(std::move(sirket));
        KernelClose(nb, std::move(kernel));
    }
    // The user is told either way, so callers add no message of their own.
    if (aktarildi) {
        m_o.dialogs.message(QStringLiteral("Sunucu ile bağlantı koptu, ancak %1 numaralı sipariş Netsis'e aktarılmıştır "
                                           "(belge no: %2). Tekrar aktarmayınız.")
                                .arg(b.siparisNo)
                                .arg(belgeNo),
                            shell::MessageKind::Attention);
    } else {
        m_o.dialogs.message(QStringLiteral("Sunucu ile bağlantı koptu, %1 numaralı sipariş Netsis'e aktarılmadı. "
                                           "Sipariş beklemede duruyor; tekrar aktarabilirsiniz.")
                                .arg(b.siparisNo),
                            shell::MessageKind::Attention);
    }
    return aktarildi;
}

void SiparisAktarim::tekrarDene(db::Connection& sirket, int siparisNo)
{
    // Puts the order back to H, so the batch will take it again.
    db::Query q(sirket, QStringLiteral("UPDATE TB_SIPARIS  SET ONAYLANMIS = 'H' WHERE SIPARIS_NO=:SIPARIS_NO"));
    q.bindInt(QStringLiteral("SIPARIS_NO"), siparisNo);
    q.exec();
}

}  // namespace orders::erp
