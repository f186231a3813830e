#include "orders/basket/SiparisGonder.h"

#include "data/CariIslemleri.h"
#include "data/DataListeModul.h"
#include "data/ProgramUser.h"
#include "orders/basket/OdemeIstegi.h"
#include "orders/basket/SepetBaglami.h"
#include "orders/basket/TfrmSiparisBilgi.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/Properties.h"
#include "shell/PageHost.h"

#include <QMainWindow>

#include <QDesktopServices>
#include <QHash>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace orders {

namespace {

const QString kSiparisProseduru = QStringLiteral("ap_SiparisKaydetDepo");
const QString kYetkiYok =
    QStringLiteral("Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız bulunmamaktadır..");
const QString kIsaretYok = QStringLiteral("Sipariş geçmek için en az bir tane stok işaretlemelisiniz...");
const QString kBasarili = QStringLiteral("Sipariş Başarıyla Kaydedildi .");
const QString kKaydedilemedi = QStringLiteral("Sipariş Kaydedilemedi ");
const QString kPosaYonlendirme = QStringLiteral("Ödeme için Sanal pos'a yönlendiriliyorsunuz.");
const QString kKopmaKaydedildi = QStringLiteral("Sunucu ile bağlantı koptu, ancak siparişiniz kaydedilmiştir. Tekrar göndermeyiniz.");
const QString kKopmaKaydedilmedi = QStringLiteral(
    "Sunucu ile bağlantı koptu, siparişiniz kaydedilmedi. Sepetiniz olduğu gibi duruyor; siparişi yeniden gönderebilirsiniz.");

// Amounts are compared in whole cents, as the totals show them: a total
// shown as 250,00 meets a limit of 250,00 whatever its last binary digits.
qint64 kurus(double tutar)
{
    return qint64(std::llround(tutar * 100.0));
}

// A value in the type the database declares for its parameter.
QVariant turunde(db::ParamType tur, const QVariant& v)
{
    switch (tur) {
    case db::ParamType::Text:
        if (v.typeId() == QMetaType::Bool) return QString(v.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
        return v.toString();
    case db::ParamType::Int32: return v.toInt();
    case db::ParamType::Bool: return v.toBool();
    case db::ParamType::Float: return v.toDouble();
    default: return v;
    }
}

}  // namespace

QString subeKoduOf(const QString& deger, int depoKodu)
{
    const QString depo = QString::number(depoKodu);
    if (deger.size() > depo.size() && deger.endsWith(depo)) return deger.left(deger.size() - depo.size());
    return deger.left(1);
}

SiparisGonderici::SiparisGonderici(shell::AppContext& ctx, SepetBaglami& sepet, QWidget* pencere)
    : QObject(pencere), m_ctx(ctx), m_sepet(sepet), m_pencere(pencere)
{
    setObjectName(QStringLiteral("SiparisGonderici"));
    // Read in the background after login: the order then waits for no
    // extra trip to the server.
    if (m_ctx.dataModule)
        m_ctx.dataModule->parametreListesiOnceden(kSiparisProseduru);
}

SiparisGonderici::~SiparisGonderici() = default;

void SiparisGonderici::actHemenSiparis()
{
    data::TProgramUser& u = *m_ctx.user;
    const shell::TProperties& p = *m_ctx.properties;
    shell::Dialogs& dialogs = m_ctx.dialogs;

    // The basket as the user left it, with the customer's current record
    // (rights, lock state, cargo limit); loading the customer reopens the
    // basket in front, which refreshes the totals.
    m_sepet.bekleyenDuzenlemeyiKaydet();
    // The covered totals are read once, when the action ends, not with
    // each of its reopenings of the basket.
    m_sepet.karsilanabilirTut();
    const auto birak = qScopeGuard([this] { m_sepet.karsilanabilirBirak(); });
    data::MusteriYukle(m_ctx, u.CariKodu, u.TerninalNo);
    bool nakliye = false;

    if (!u.SiparisGecebilme) {
        dialogs.message(kYetkiYok, shell::MessageKind::Attention);
        return;
    }
    // Customers order at least SiparisLimitTutar; salesmen are not held to it.
    if (!u.isSalesman() && p.SiparisLimitAktif && kurus(m_sepet.genelToplam()) < kurus(p.SiparisLimitTutar)) {
        dialogs.message(p.SiparisLimitMesaj, shell::MessageKind::Attention);
        return;
    }
    // Below the customer's cargo limit the freight is charged: the user agrees or stops.
    if (u.KargoLimitAktif && kurus(m_sepet.genelToplam()) < kurus(p.KargoLimitTutar)) {
        nakliye = true;
        if (!dialogs.confirm(p.KargoLimitMesaj)) return;
    }
    if (p.IsCokluSube &&
        !dialogs.confirm(QStringLiteral("Sipariş ") + m_sepet.sevkiyatYeriBaslik() + QStringLiteral(" geçilecek eminmisiniz?")))
        return;

    m_sepet.bekleyenDuzenlemeyiKaydet();
    // The overdue warning's read takes the payment decision's along: the
    // decision below then needs no trip of its own.
    std::optional<db::RowSet> odemeSatirlari;
    if (const std::optional<OnOkuma> vade = VadeUyarisi ? VadeUyarisi() : std::nullopt)
        odemeSatirlari = onOkumaylaOdemeKarari(*vade, nakliye);

    if (p.FaturaKilit && u.Durumu == QLatin1String("B")) {
        dialogs.message(p.FaturaMesaj, shell::MessageKind::Attention);
        return;
    }
    if (p.TumKilit && u.Durumu == QLatin1String("C")) {
        dialogs.message(p.TumMesaj, shell::MessageKind::Attention);
        return;
    }
    // The totals cover ticked rows only: nothing ticked, nothing to order.
    if (kurus(m_sepet.genelToplam()) <= 0) {
        dialogs.message(kIsaretYok, shell::MessageKind::Attention);
        return;
    }

    const OdemeKarari karar =
        odemeSatirlari ? odemeKarari(*odemeSatirlari)
                       : OdemeyeYonlendirilsinMi(*m_ctx.company, u.CariKodu, m_sepet.genelToplam(), nakliye, u.isSalesman());
    if (karar.odenmeli) {
        odemeyeYonlendir(karar.tutar, nakliye);
        return;
    }

    if (!m_sepet.satirVar()) return;

    TfrmSiparisBilgi bilgi(m_ctx, m_pencere);
    if (dialogs.exec(bilgi) != QDialog::Accepted) return;
    siparisKaydet(nakliye, bilgi.bakiyeTakibi(), bilgi.sevkSekli());
}

std::optional<db::RowSet> SiparisGonderici::onOkumaylaOdemeKarari(const OnOkuma& okuma, bool nakliye)
{
    const data::TProgramUser& u = *m_ctx.user;
    db::Query q(*m_ctx.company, QStringList{okuma.komut + QLatin1Char(';'), kOdemeKarariKomutu});
    okuma.bagla(q);
    odemeKarariBagla(q, u.CariKodu, m_sepet.genelToplam(), nakliye, u.isSalesman());
    const QList<db::RowSet> sonuclar = q.openAll();
    if (sonuclar.size() == 2) {
        okuma.sonuc(sonuclar.at(0));
        return sonuclar.at(1);
    }
    db::Query tek(*m_ctx.company, okuma.komut);
    okuma.bagla(tek);
    okuma.sonuc(tek.open());
    return std::nullopt;
}

void SiparisGonderici::siparisKaydet(bool nakliye, const QString& sevkTipi, const QString& sevkFirma)
{
    const data::TProgramUser& u = *m_ctx.user;
    const QString deger = m_sepet.sevkiyatYeriDeger();
    const int depo = m_sepet.sevkiyatYeriDepo();
    const QHash<QString, QVariant> degerler = {
        {QStringLiteral("CARIKOD"), u.CariKodu},
        {QStringLiteral("PLASIYERMI"), u.Plasiyermi},
        {QStringLiteral("PLASIYERKODU"), u.PlasiyerKodu},
        {QStringLiteral("TERMINALNO"), u.TerninalNo},
        {QStringLiteral("TUMU"), m_sepet.tumu()},
        {QStringLiteral("SIPARISNOT"), m_sepet.siparisNotu()},
        {QStringLiteral("SEVKTIPI"), sevkTipi},
        {QStringLiteral("SEVKFIRMA"), sevkFirma},
        {QStringLiteral("NAKLIYE"), nakliye},
        {QStringLiteral("SUBEKODU"), subeKoduOf(deger, depo)},
        {QStringLiteral("DEPOKODU"), depo},
        {QStringLiteral("MESAJ"), QString()},
        {QStringLiteral("GONDERENID"), u.author()},
    };

    QString mesaj;
    GonderimOncesi once;
    bool gonderildi = false;
    try {
        // The order goes to the server on the worker, so that the window keeps
        // painting while the procedure runs over a slow line.
        data::bekleyerekCalistir(m_ctx, [&](db::Connection& baglanti) {
            once = gonderimOncesi(baglanti);
            db::StoredProc proc(baglanti, kSiparisProseduru);
            proc.setTimeout(90);
            // The parameter list is the one the database declares; a parameter
            // this client has no value for keeps its default, or gets NULL.
            for (const db::ParamDesc& d : siparisParametreleri(baglanti)) {
                const QString ad = db::bareName(d.name).toUpper();
                if (d.direction == db::Direction::Out) {
                    proc.addOutput(d.name, d.type, 4000);
                    continue;
                }
                const auto it = degerler.constFind(ad);
                if (it == degerler.constEnd()) {
                    if (!d.hasDefault) proc.addNullInput(d.name, d.type);
                    continue;
                }
                const QVariant v = turunde(d.type, it.value());
                if (d.direction == db::Direction::InOut) proc.addInOut(d.name, d.type, v, 4000);
                else proc.addInput(d.name, d.type, v);
            }
            gonderildi = true;
            proc.execute();
            if (db::findParam(proc.params(), QStringLiteral("MESAJ")) >= 0)
                mesaj = proc.output(QStringLiteral("@MESAJ")).toString();
        });
    } catch (const db::Error& e) {
        // A lost answer does not say the order is not there.
        if (e.isConnectionLost()) {
            if (gonderildi) {
                baglantiKoptu(once);
            } else if (yenidenBaglan()) {
                m_ctx.dialogs.message(kKopmaKaydedilmedi, shell::MessageKind::Attention);
            }
            return;
        }
        // The procedure may have been changed on the server: the next order
        // asks for its parameter list again.
        m_parametreGirisi = -1;
        if (m_ctx.dataModule)
            m_ctx.dataModule->parametreListesiniUnut(kSiparisProseduru);
        m_ctx.dialogs.message(kKaydedilemedi + e.driverText(), shell::MessageKind::Attention);
        return;
    }
    m_ctx.dialogs.message(kBasarili + mesaj, shell::MessageKind::Positive);
    m_sepet.siparisNotunuTemizle();
    // The basket left after the order comes with its covered totals.
    m_sepet.karsilanabilirAcilisaBirak();
    m_sepet.sepetAc();
}

QVector<db::ParamDesc> SiparisGonderici::siparisParametreleri(db::Connection& baglanti)
{
    if (m_ctx.dataModule)
        return m_ctx.dataModule->parametreListesi(baglanti, kSiparisProseduru);
    if (m_parametreGirisi != m_ctx.fBaglantiID) {
        m_parametreler = baglanti.describe(kSiparisProseduru);
        m_parametreGirisi = m_ctx.fBaglantiID;
    }
    return m_parametreler;
}

SiparisGonderici::GonderimOncesi SiparisGonderici::gonderimOncesi(db::Connection& baglanti) const
{
    const data::TProgramUser& u = *m_ctx.user;
    GonderimOncesi once;
    // The ticked lines (TUR 0) and the last order number (TUR 1) in one
    // statement: one trip to the server before the order is sent.
    db::Query satirlar(baglanti,
                       QStringLiteral("SELECT inckeyno AS NO, 0 AS TUR FROM tb_sepet WHERE cari_kodu = :CARIKOD "
                                      "AND sp_onay = 1 AND (:TUMU = 1 OR (plasiyermi = :PLASIYERMI "
                                      "AND ISNULL(plasiyer_kodu, '') = :PLASIYERKODU AND terminal_no = :TERMINALNO)) "
                                      "UNION ALL SELECT ISNULL(MAX(siparis_no), 0) AS NO, 1 AS TUR FROM tb_siparis "
                                      "WHERE cari_kodu = :CARIKOD AND terminal_no = :TERMINALNO"));
    satirlar.bindText(QStringLiteral("CARIKOD"), u.CariKodu)
        .bindBool(QStringLiteral("TUMU"), m_sepet.tumu())
        .bindText(QStringLiteral("PLASIYERMI"), u.Plasiyermi)
        .bindText(QStringLiteral("PLASIYERKODU"), u.PlasiyerKodu.isNull() ? QStringLiteral("") : u.PlasiyerKodu)
        .bindInt(QStringLiteral("TERMINALNO"), u.TerninalNo);
    const db::RowSet r = satirlar.open();
    for (int i = 0; i < r.rowCount(); ++i) {
        if (r.toInt(i, QStringLiteral("TUR")) == 1)
            once.sonSiparisNo = r.isNull(i, QStringLiteral("NO")) ? 0 : r.toInt(i, QStringLiteral("NO"));
        else
            once.isaretliSatirlar.append(r.toInt(i, QStringLiteral("NO")));
    }
    return once;
}

int SiparisGonderici::sonSiparisNo(int sonrasi) const
{
    db::Query q(*m_ctx.company,
                QStringLiteral("SELECT MAX(siparis_no) AS SIPARIS_NO FROM tb_siparis WHERE cari_kodu = :CARIKOD "
                               "AND terminal_no = :TERMINALNO AND siparis_no > :SONRASI"));
    q.bindText(QStringLiteral("CARIKOD"), m_ctx.user->CariKodu)
        .bindInt(QStringLiteral("TERMINALNO"), m_ctx.user->TerninalNo)
        .bindInt(QStringLiteral("SONRASI"), sonrasi);
    const db::RowSet r = q.open();
    return r.isEmpty() || r.isNull(0, QStringLiteral("SIPARIS_NO")) ? 0 : r.toInt(0, QStringLiteral("SIPARIS_NO"));
}

bool SiparisGonderici::yenidenBaglan()
{
    // The data module's check tells the user and ends the run when the
    // server is really gone.
    if (m_ctx.dataModule) return m_ctx.dataModule->BaglantiKontrol();
    try {
        m_ctx.company->reopen();
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

void SiparisGonderici::baglantiKoptu(const GonderimOncesi& once)
{
    if (!yenidenBaglan()) return;

    // The ticked lines still in the basket, asked in parts: a statement
    // takes only so many parameters.
    int kalan = 0;
    constexpr int kParca = 500;
    for (int bas = 0; bas < once.isaretliSatirlar.size(); bas += kParca) {
        const int adet = std::min(kParca, int(once.isaretliSatirlar.size()) - bas);
        QStringList yerler;
        for (int i = 0; i < adet; ++i) yerler << QStringLiteral(":K%1").arg(i);
        db::Query q(*m_ctx.company, QStringLiteral("SELECT COUNT(*) AS KALAN FROM tb_sepet WHERE inckeyno IN (%1)")
                                        .arg(yerler.join(u',')));
        for (int i = 0; i < adet; ++i) q.bindInt(QStringLiteral("K%1").arg(i), once.isaretliSatirlar[bas + i]);
        kalan += q.open().toInt(0, QStringLiteral("KALAN"));
    }
    const int yeniSiparis = sonSiparisNo(once.sonSiparisNo);

    if (kalan == 0 && yeniSiparis > 0) {
        m_ctx.dialogs.message(kKopmaKaydedildi + QStringLiteral(" Sipariş No : ") + QString::number(yeniSiparis),
                              shell::MessageKind::Positive);
        m_sepet.siparisNotunuTemizle();
        m_sepet.sepetAc();
        return;
    }
    // Not saved: basket, ticks and note stay for the user to send again.
    m_ctx.dialogs.message(kKopmaKaydedilmedi, shell::MessageKind::Attention);
    m_sepet.sepetAc();
}

void SiparisGonderici::odemeyeYonlendir(double tutar, bool nakliye)
{
    const data::TProgramUser& u = *m_ctx.user;
    const shell::TProperties& p = *m_ctx.properties;

    if (SanalPosaGec) SanalPosaGec();

    OdemeIstegi istek;
    istek.cariKod = u.CariKodu;
    istek.plasiyermi = u.Plasiyermi;
    istek.plasiyerKodu = u.PlasiyerKodu;
    istek.terminalNo = u.TerninalNo;
    istek.tumu = m_sepet.tumu();
    istek.siparisNot = m_sepet.siparisNotu();
    // The order-information dialog has not run on this path.
    istek.gonderenId = u.author();
    istek.nakliye = nakliye ? 1.0 : 0.0;
    istek.subeKodu = subeKoduOf(m_sepet.sevkiyatYeriDeger(), m_sepet.sevkiyatYeriDepo());
    istek.depoKodu = QString::number(m_sepet.sevkiyatYeriDepo());
    istek.tutar = tutar;
    const int odemeNo = OdemeIstekKaydet(*m_ctx.company, istek);

    m_ctx.dialogs.message(kPosaYonlendirme, shell::MessageKind::Positive);
    const QUrl adres = odemeSayfasiAdresi(p.SanalPosUrl, odemeNo);
    if (!p.PosExternal && PosSayfasiYukle) PosSayfasiYukle(adres);
    else if (AdresAc) AdresAc(adres);
}

SiparisGonderici* siparisGonderBagla(shell::PageHost& window, SepetBaglami& sepet)
{
    auto* g = new SiparisGonderici(window.context(), sepet, &window.hostWindow());
    g->AdresAc = [](const QUrl& adres) { QDesktopServices::openUrl(adres); };
    g->SanalPosaGec = [w = &window] {
        // The payment tab is marked as handled before anything shows it: its
        // next showing records no request of its own.
        QWidget* tabPos = w->hostWindow().findChild<QWidget*>(QStringLiteral("tabPos"));
        if (tabPos) tabPos->setProperty("Tag", 1);
        if (auto* b = w->hostWindow().findChild<QToolButton*>(QStringLiteral("btnSanalPos"))) b->click();
        w->showPage(w->page(QStringLiteral("tabSanalPOS")));
        if (tabPos) {
            for (QWidget* ust = tabPos->parentWidget(); ust; ust = ust->parentWidget()) {
                if (auto* tabs = qobject_cast<QTabWidget*>(ust); tabs && tabs->indexOf(tabPos) >= 0) {
                    tabs->setCurrentWidget(tabPos);
                    break;
                }
            }
        }
    };
    return g;
}

}  // namespace orders
