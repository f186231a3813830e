/*
 * Shows a centred waiting message and, each time the page is shown after login, records a return
 * request through ap_IadeIstekKaydet and opens the portal address built from the configured
 * IadeUrl and the returned request number. iadeAdresi checks both the bare setting and the final
 * address. iadeBaslat checks the setting before calling the procedure and checks the address again
 * once the number is known. AdresAc is the single point where the browser is opened, so it can be
 * replaced.
 */
#include "orders/lists/IadeSayfasi.h"

#include "data/ProgramUser.h"
#include "platform/db/StoredProc.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/Properties.h"

#include <QDesktopServices>
#include <QLabel>
#include <QVBoxLayout>

namespace orders {

const QString IadeSayfasi::kBeklemeMetni =
    QStringLiteral("İade işlemine  tarayıcıdan devam edilecektir, Lütfen bekleyiniz..");
const QString IadeSayfasi::kAdresTanimsiz = QStringLiteral("İade adresi tanımlı değil.");

namespace {

bool webAdresi(const QUrl& url)
{
    const QString sema = url.scheme().toLower();
    return url.isValid() && (sema == QLatin1String("http") || sema == QLatin1String("https")) && !url.host().isEmpty();
}

}  // namespace

IadeSayfasi::IadeSayfasi(shell::AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("pnlIade"));
    auto* l = new QVBoxLayout(this);
    auto* metin = new QLabel(kBeklemeMetni, this);
    metin->setObjectName(QStringLiteral("lblIade"));
    metin->setAlignment(Qt::AlignCenter);
    QFont f = metin->font();
    // The label's own font grows by 6 points, so the text scales with the system font rather than
    // taking a fixed size.
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    metin->setFont(f);
    // A stretch of 1 above and 2 below puts the text at about a third of the page's height.
    l->addStretch(1);
    l->addWidget(metin);
    l->addStretch(2);
    // This is the default opener. Assigning AdresAc afterwards replaces it, and clearing it leaves
    // iadeBaslat recording requests without opening anything.
    AdresAc = [](const QUrl& adres) { QDesktopServices::openUrl(adres); };
}

QUrl IadeSayfasi::iadeAdresi(const QString& iadeUrl, int iadeNo)
{
    // StrictMode makes malformed text give an invalid URL instead of a repaired one, so a bad
    // setting fails here.
    const QUrl taban(iadeUrl.trimmed(), QUrl::StrictMode);
    if (iadeNo <= 0 || !webAdresi(taban))
        return QUrl();
    const QUrl adres(iadeUrl.trimmed() + QStringLiteral("?iadegirisid=") + QString::number(iadeNo), QUrl::StrictMode);
    return webAdresi(adres) ? adres : QUrl();
}

void IadeSayfasi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // This runs on every show, so each return to the tab records a new request. The guard matters
    // because iadeBaslat dereferences company and user without checking them.
    if (m_ctx.GirisYapildi && m_ctx.company && m_ctx.user)
        iadeBaslat();
}

int IadeSayfasi::iadeBaslat()
{
    // A missing properties object gives an empty setting, which fails the check below and only
    // shows the message.
    const QString iadeUrl = m_ctx.properties ? m_ctx.properties->IadeUrl : QString();
    // Without a portal to continue in, no request is recorded.
    if (!iadeAdresi(iadeUrl, 1).isValid()) {
        m_ctx.dialogs.message(kAdresTanimsiz, shell::MessageKind::Attention);
        return 0;
    }
    const data::TProgramUser& u = *m_ctx.user;
    // Salesmen send their salesman code as the user id and an empty name. Everyone else sends the
    // terminal number as text and the customer name.
    const bool plasiyer = u.isSalesman();
    db::StoredProc p(*m_ctx.company, QStringLiteral("ap_IadeIstekKaydet"));
    p.addInput(QStringLiteral("@CARIKOD"), db::ParamType::Text, u.CariKodu);
    p.addInput(QStringLiteral("@ROLE"), db::ParamType::Text, u.IadeYetki);
    p.addInput(QStringLiteral("@KULLID"), db::ParamType::Text, plasiyer ? u.PlasiyerKodu : QString::number(u.TerninalNo));
    p.addInput(QStringLiteral("@KULLISIM"), db::ParamType::Text, plasiyer ? QString() : u.Cariisim);
    p.addInput(QStringLiteral("@PLASIYERMI"), db::ParamType::Bool, plasiyer);
    p.addOutput(QStringLiteral("@IADENO"), db::ParamType::Int32);
    p.execute();
    const QVariant no = p.output(QStringLiteral("@IADENO"));
    // A NULL output becomes 0, which iadeAdresi refuses. The procedure has then already run, yet
    // the user sees the same message and 0 is returned.
    const int iadeNo = no.isNull() ? 0 : no.toInt();
    const QUrl adres = iadeAdresi(iadeUrl, iadeNo);
    if (!adres.isValid()) {
        m_ctx.dialogs.message(kAdresTanimsiz, shell::MessageKind::Attention);
        return 0;
    }
    // The request number is returned whether or not an opener is set.
    if (AdresAc)
        AdresAc(adres);
    return iadeNo;
}

}  // namespace orders
