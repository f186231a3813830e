/*
 * Moves basket lines from the current customer to another customer the salesman may choose. The
 * constructor lays out the current customer read-only, then the new code with its name, and
 * installs an event filter on the code box. Typing clears the last lookup. Leaving the box, or
 * picking a customer with the look-up, runs yeniCariKoduDogrula, which stores the found code in
 * m_bulunan and shows its name. degistir goes on only when m_bulunan matches the box and differs
 * from the current customer; it then runs ap_SepetCariDegisim and accepts.
 */
#include "orders/basket/TfrmSepetCariDegisim.h"

#include "data/CariKisit.h"
#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orders {

const QString TfrmSepetCariDegisim::kYeniCariKodGirin = QStringLiteral("Yeni cari Kod girmelisiniz.");
const QString TfrmSepetCariDegisim::kAktarimSorusu =
    QStringLiteral("Seçili ürünleri seçilen Cariye aktarılacak eminmisiniz !!...");

namespace {

QLineEdit* kutu(const char* ad, bool saltOkunur, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(ad));
    e->setReadOnly(saltOkunur);
    return e;
}

}  // namespace

TfrmSepetCariDegisim::TfrmSepetCariDegisim(shell::AppContext& ctx, bool tumSepet, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_tumSepet(tumSepet)
{
    setObjectName(QStringLiteral("frmSepetCariDegisim"));
    setWindowTitle(QStringLiteral("Sepette seçili ürünleri Farklı Cariye Aktarma"));
    resize(560, 240);
    auto* l = new QVBoxLayout(this);

    auto* mevcut = new QGroupBox(QStringLiteral("Sepet Cari Bilgileri"), this);
    auto* ml = new QGridLayout(mevcut);
    QLineEdit* kod = kutu("edtSepetCariKod", true, mevcut);
    QLineEdit* isim = kutu("edtSepetCariIsim", true, mevcut);
    kod->setText(ctx.user->CariKodu);
    isim->setText(ctx.user->Cariisim);
    kod->setFocusPolicy(Qt::NoFocus);
    isim->setFocusPolicy(Qt::NoFocus);
    ml->addWidget(new QLabel(QStringLiteral("Cari Kod"), mevcut), 0, 0);
    ml->addWidget(kod, 0, 1);
    ml->addWidget(new QLabel(QStringLiteral("Cari İsim"), mevcut), 1, 0);
    ml->addWidget(isim, 1, 1, 1, 2);
    l->addWidget(mevcut);

    auto* yeni = new QGroupBox(QStringLiteral("Değiştirilecek Cari Bilgiler"), this);
    auto* yl = new QGridLayout(yeni);
    m_yeniKod = kutu("edtYeniCariKod", false, yeni);
    m_yeniIsim = kutu("edtYeniCariIsim", true, yeni);
    m_yeniIsim->setFocusPolicy(Qt::NoFocus);
    auto* rehber = new QPushButton(QStringLiteral("..."), yeni);
    rehber->setObjectName(QStringLiteral("btnCariRehber"));
    rehber->setFixedWidth(32);
    rehber->setFocusPolicy(Qt::NoFocus);
    yl->addWidget(new QLabel(QStringLiteral("Cari Kod"), yeni), 0, 0);
    yl->addWidget(m_yeniKod, 0, 1);
    yl->addWidget(rehber, 0, 2);
    yl->addWidget(new QLabel(QStringLiteral("Cari İsim"), yeni), 1, 0);
    yl->addWidget(m_yeniIsim, 1, 1, 1, 2);
    l->addWidget(yeni);

    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    auto* degistirDugmesi = new QPushButton(QStringLiteral("Değiştir"), this);
    degistirDugmesi->setObjectName(QStringLiteral("btnDegistir"));
    auto* iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    alt->addWidget(degistirDugmesi);
    alt->addWidget(iptal);
    l->addLayout(alt);

    connect(rehber, &QPushButton::clicked, this, &TfrmSepetCariDegisim::cariRehberAc);
    connect(degistirDugmesi, &QPushButton::clicked, this, &TfrmSepetCariDegisim::degistir);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    // A changed text is looked up again before anything takes it.
    connect(m_yeniKod, &QLineEdit::textEdited, this, [this] {
        m_bulunan.clear();
        m_yeniIsim->clear();
    });
    m_yeniKod->installEventFilter(this);
    m_yeniKod->setFocus();
}

bool TfrmSepetCariDegisim::eventFilter(QObject* watched, QEvent* event)
{
    // The check runs only while the dialog is visible, so focus changes before showing or after
    // hiding start no lookup.
    if (watched == m_yeniKod && event->type() == QEvent::FocusOut && isVisible()) {
        // On failure, the focus is sent back through a zero-delay timer, so this runs after the
        // focus change under way has finished.
        if (!yeniCariKoduDogrula())
            QTimer::singleShot(0, m_yeniKod, [this] { m_yeniKod->setFocus(); });
    }
    return QDialog::eventFilter(watched, event);
}

bool TfrmSepetCariDegisim::yeniCariKoduDogrula()
{
    // Both results are cleared first, so any failure leaves no found code and no name.
    const QString kod = m_yeniKod->text().trimmed();
    m_bulunan.clear();
    m_yeniIsim->clear();
    if (kod.isEmpty())
        return false;
    const db::RowSet r = data::izinliCariler(m_ctx, kod);
    if (r.isEmpty())
        return false;
    // The code is stored as the database returns it, which may differ in case from the typed text;
    // degistir compares without regard to case.
    m_bulunan = r.text(0, QStringLiteral("CARI_KOD"));
    m_yeniIsim->setText(r.text(0, QStringLiteral("CARI_ISIM")));
    return true;
}

void TfrmSepetCariDegisim::cariRehberAc()
{
    // The salesman's restriction decides which customers the look-up offers; if it is unusable,
    // its error is shown and nothing opens.
    const data::CariKisiti kisit = data::cariKisiti(m_ctx.user->PlasiyerCariKisit);
    if (!kisit.kullanilabilir()) {
        m_ctx.dialogs.message(kisit.hata, shell::MessageKind::Warning);
        return;
    }
    const QString secilen =
        CariRehberi ? CariRehberi(kisit.kosullar)
                    : shell::TRehber::RehberCreate(m_ctx, shell::TRehberListType::rbCari, kisit.kosullar, false, this);
    // Empty text means nothing was chosen, and the box keeps its text.
    if (secilen.isEmpty())
        return;
    m_yeniKod->setText(secilen);
    // Fills m_bulunan and the name at once, without waiting for the focus to leave the box.
    yeniCariKoduDogrula();
}

bool TfrmSepetCariDegisim::degistir()
{
    // Example: with current customer C1, a box holding "c2 " trims to "c2" and passes when the
    // lookup found "C2". "c1" is refused as the same customer, and a box edited after the lookup
    // is refused because m_bulunan is then empty.
    const QString kod = m_yeniKod->text().trimmed();
    // Only a code the look-up found among his customers, and not this one.
    if (kod.isEmpty() || m_bulunan.isEmpty() || m_bulunan.compare(kod, Qt::CaseInsensitive) != 0 ||
        kod.compare(m_ctx.user->CariKodu, Qt::CaseInsensitive) == 0) {
        m_ctx.dialogs.message(kYeniCariKodGirin, shell::MessageKind::Attention);
        return false;
    }
    if (!m_ctx.dialogs.confirm(kAktarimSorusu))
        return false;
    // Sends the found code rather than the typed text, with the user's code as salesman and the
    // basket scope given at construction.
    db::Query(*m_ctx.company, QStringLiteral("EXEC ap_SepetCariDegisim :EskiCariKod,:YeniCariKod,:PLASIYERKODU,:TumSepet"))
        .bindText(QStringLiteral("EskiCariKod"), m_ctx.user->CariKodu)
        .bindText(QStringLiteral("YeniCariKod"), m_bulunan)
        .bindText(QStringLiteral("PLASIYERKODU"), m_ctx.user->KullaniciKodu)
        .bindBool(QStringLiteral("TumSepet"), m_tumSepet)
        .exec();
    accept();
    return true;
}

}  // namespace orders
