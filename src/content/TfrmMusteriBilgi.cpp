/*
 * Builds the read-only customer information dialog from the logged-in user's customer fields.
 * Tamam simply accepts it.
 */
#include "content/TfrmMusteriBilgi.h"

#include "data/ProgramUser.h"
#include "shell/AppContext.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace content {

TfrmMusteriBilgi::TfrmMusteriBilgi(shell::AppContext& ctx, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmMusteriBilgi"));
    setWindowTitle(QStringLiteral("Müşteri Bilgileri"));
    // Without a user, the boxes are filled from a default-constructed TProgramUser so the dialog
    // still opens. The city line always contains the " / " separator.
    const data::TProgramUser empty;
    const data::TProgramUser& u = ctx.user ? *ctx.user : empty;

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Müşteri Ünvanı"), kutu("edtMusteriUnvani", u.Cariisim));
    form->addRow(QStringLiteral("Müşteri Adresi"), kutu("edtMusteriAdresi", u.CariAdres));
    form->addRow(QStringLiteral("İl / İlçe"), kutu("edtIlIlce", u.CariIl + QStringLiteral(" / ") + u.CariIlce));
    form->addRow(QStringLiteral("Telefon"), kutu("edtTelefon", u.CariTel));

    auto* tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    // The default button, so Enter closes the dialog.
    tamam->setDefault(true);
    connect(tamam, &QPushButton::clicked, this, &TfrmMusteriBilgi::btnTamamClick);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(tamam);

    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(alt);
    setMinimumWidth(480);
}

QLineEdit* TfrmMusteriBilgi::kutu(const char* ad, const QString& metin)
{
    auto* e = new QLineEdit(metin, this);
    e->setObjectName(QLatin1String(ad));
    e->setReadOnly(true);
    // The cursor is put at 0 so a long value shows its beginning rather than its end.
    e->setCursorPosition(0);
    return e;
}

void TfrmMusteriBilgi::btnTamamClick() { accept(); }

}  // namespace content
