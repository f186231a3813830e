/*
 * Checks an account password typed on a terminal against a stored digest, and hosts the prompt
 * that uses that check. hesapSifresiniDenetle reads the login code's tb_carisabit row and picks
 * the column that belongs to the terminal. TfrmNetsisSifre shows the login code from the
 * application context. Its Tamam handler passes that code, the terminal number and the typed text
 * to the check, then turns the result into accept, a warning, or nothing.
 */
#include "finance/TfrmNetsisSifre.h"

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/PasswordDigest.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace finance {

HesapSifresi hesapSifresiniDenetle(db::Connection& company, const QString& kullaniciKodu, int terminalNo,
                                   const QString& sifre)
{
    const db::RowSet r =
        db::Query(company, QStringList{QStringLiteral("SELECT sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,"
                                                      "sifre9,sifre10,sifre11,sifre12 from"),
                                       QStringLiteral(" tb_carisabit WHERE tb_carisabit.cari_kod=:cari_kod")})
            .bindText(QStringLiteral("cari_kod"), kullaniciKodu)
            .open();
    // With no row the result is KayitYok, which the prompt handles without a message; when several
    // rows match, only the first is examined.
    if (r.isEmpty()) return HesapSifresi::KayitYok;
    // A terminal outside 1..12 has no column: it cannot pass.
    const QString sutun = QStringLiteral("sifre") + QString::number(terminalNo);
    if (!r.hasColumn(sutun) || r.isNull(0, sutun)) return HesapSifresi::Yanlis;
    const QString kayitli = r.text(0, sutun).trimmed();
    // A null or blank stored value fails even for an empty entry, so a terminal with no password
    // set can never be passed.
    if (kayitli.isEmpty()) return HesapSifresi::Yanlis;
    // The stored text is trimmed and then compared, ignoring case, with the digest that
    // shell::passwordDigest returns for the typed password.
    return kayitli.compare(shell::passwordDigest(sifre), Qt::CaseInsensitive) == 0 ? HesapSifresi::Dogru
                                                                                   : HesapSifresi::Yanlis;
}

TfrmNetsisSifre::TfrmNetsisSifre(shell::AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("TfrmNetsisSifre"));
    setWindowTitle(QStringLiteral("Şifrenizi giriniz.."));
    setWindowFlag(Qt::Tool);
    setModal(true);
    // Copies the parent's colours and makes the dialog paint its background from them; without a
    // parent the default palette stays.
    if (parent) {
        setPalette(parent->palette());
        setAutoFillBackground(true);
    }

    m_kullanici = new QLineEdit(ctx.user ? ctx.user->KullaniciKodu : QString(), this);
    m_kullanici->setObjectName(QStringLiteral("edtKullaniciAdi"));
    m_kullanici->setReadOnly(true);
    m_sifre = new QLineEdit(this);
    m_sifre->setObjectName(QStringLiteral("edtSifre"));
    m_sifre->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Adı"), m_kullanici);
    form->addRow(QStringLiteral("Şifre"), m_sifre);

    auto* tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    tamam->setDefault(true);
    auto* iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    connect(tamam, &QPushButton::clicked, this, &TfrmNetsisSifre::btnTamamClick);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(tamam);
    dugmeler->addWidget(iptal);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(dugmeler);
    m_sifre->setFocus();
    setFixedWidth(320);
}

void TfrmNetsisSifre::btnTamamClick()
{
    // Without a company connection or a logged-in user the button does nothing and the prompt
    // stays open.
    if (!m_ctx.company || !m_ctx.user) return;
    switch (hesapSifresiniDenetle(*m_ctx.company, m_ctx.user->KullaniciKodu, m_ctx.user->TerninalNo, m_sifre->text())) {
    case HesapSifresi::Dogru:
        accept();
        break;
    case HesapSifresi::Yanlis:
        // The dialog stays open with the typed password left in the box.
        m_ctx.dialogs.message(QStringLiteral("Gridiğiniz bilgiler yanlış tekrar deneyiniz.."), shell::MessageKind::Attention);
        break;
    case HesapSifresi::KayitYok:
        break;
    }
}

}  // namespace finance
