/*
 * Locks or unlocks one order in tb_siparis, depending on the lock flag it is given. Both paths
 * require a non-empty password and turn it into a digest with shell::passwordDigest. Locking
 * stores that digest, the reason and the current user's code. Unlocking compares the digest
 * case-insensitively with the trimmed stored digest, and clears the flag and the digest only on a
 * match. Each successful path shows a positive message and accepts.
 */
#include "orders/desk/TfrmSiparisKilit.h"

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/PasswordDigest.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

TfrmSiparisKilit::TfrmSiparisKilit(shell::AppContext& ctx, int siparisNo, const QString& kilitli,
                                   const QString& sifreOzeti, const QString& aciklama, QWidget* parent)
    : QDialog(parent)
    , m_ctx(ctx)
    , m_siparisNo(siparisNo)
    , m_kilitli(kilitli == QLatin1String("E"))
    , m_sifreOzeti(sifreOzeti)
{
    setObjectName(QStringLiteral("frmSiparisKilit"));
    setWindowTitle(m_kilitli ? QStringLiteral("Sipariş Kilit Aç") : QStringLiteral("Sipariş Kilitle"));

    auto* form = new QFormLayout;
    auto* no = new QLineEdit(QString::number(siparisNo), this);
    no->setObjectName(QStringLiteral("edtSiparisNo"));
    no->setReadOnly(true);
    form->addRow(QStringLiteral("Sipariş No"), no);
    m_sifre = new QLineEdit(this);
    m_sifre->setObjectName(QStringLiteral("edtSifre"));
    m_sifre->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Şifre"), m_sifre);
    m_sebep = new QLineEdit(aciklama, this);
    m_sebep->setObjectName(QStringLiteral("edtKilitSebebi"));
    m_sebep->setMaxLength(150);
    m_sebep->setMinimumWidth(320);
    // Unlocking shows why the order was locked; the reason is not changed then.
    m_sebep->setReadOnly(m_kilitli);
    form->addRow(QStringLiteral("Kilit Sebebi"), m_sebep);

    auto* tamamButon = new QPushButton(QStringLiteral("Tamam"), this);
    tamamButon->setObjectName(QStringLiteral("btnTamam"));
    tamamButon->setDefault(true);
    auto* iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    connect(tamamButon, &QPushButton::clicked, this, &TfrmSiparisKilit::tamam);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);

    auto* butonlar = new QHBoxLayout;
    butonlar->addStretch(1);
    butonlar->addWidget(tamamButon);
    butonlar->addWidget(iptal);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(butonlar);
    m_sifre->setFocus();
}

void TfrmSiparisKilit::tamam()
{
    // An empty password is refused without a message; focus returns to the box and nothing is
    // written.
    if (m_sifre->text().isEmpty()) {
        m_sifre->setFocus();
        return;
    }
    const QString ozet = shell::passwordDigest(m_sifre->text());
    // Locking writes the flag, the digest, the reason as typed (at most 150 characters) and the
    // user code in a single update, without reading what is stored.
    if (!m_kilitli) {
        db::Query(*m_ctx.company,
                  QStringLiteral("update tb_siparis set kilitli='E',kilit_sifre=:sifre,kilit_aciklama=:aciklama,"
                                 "kilit_kullanici=:kullanici where siparis_no=:siparis_no"))
            .bindText(QStringLiteral("sifre"), ozet)
            .bindText(QStringLiteral("aciklama"), m_sebep->text())
            .bindText(QStringLiteral("kullanici"), m_ctx.user->KullaniciKodu)
            .bindInt(QStringLiteral("siparis_no"), m_siparisNo)
            .exec();
        m_ctx.dialogs.message(QStringLiteral("Sipariş İşleme Kilitlenmiştir.."), shell::MessageKind::Positive);
        accept();
        return;
    }
    // The stored digest is trimmed and compared ignoring case, so trailing spaces or a different
    // letter case in the stored value still match.
    if (ozet.compare(m_sifreOzeti.trimmed(), Qt::CaseInsensitive) != 0) {
        m_ctx.dialogs.message(QStringLiteral("Girdiğiniz şifre hatalı"), shell::MessageKind::Attention);
        m_sifre->selectAll();
        m_sifre->setFocus();
        return;
    }
    // Unlocking resets only the flag and the digest; kilit_aciklama and kilit_kullanici keep their
    // values.
    db::Query(*m_ctx.company,
              QStringLiteral("update tb_siparis set kilitli='H',kilit_sifre='' where siparis_no=:siparis_no"))
        .bindInt(QStringLiteral("siparis_no"), m_siparisNo)
        .exec();
    m_ctx.dialogs.message(QStringLiteral("Sipariş Kilidi Açılmıştır.."), shell::MessageKind::Positive);
    accept();
}

}  // namespace orders
