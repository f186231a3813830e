/*
 * Shows the stored ERP transfer error of one order read-only and lets the desk send that order
 * back to waiting. The constructor builds the dialog from the order number and error text it is
 * given, and reads nothing from the database. "Tekrar Dene" runs tekrarDene, which sets ONAYLANMIS
 * to 'H' for this order on the company connection and then accepts. "İptal" rejects and writes
 * nothing.
 */
#include "orders/desk/TfrmHataAciklama.h"

#include "platform/db/Query.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

TfrmHataAciklama::TfrmHataAciklama(db::Connection& sirket, int siparisNo, const QString& hataAciklamasi,
                                   QWidget* parent)
    : QDialog(parent)
    , m_sirket(sirket)
    , m_siparisNo(siparisNo)
{
    setObjectName(QStringLiteral("frmHataAciklama"));
    setWindowTitle(QStringLiteral("Hata Açıklama Ekranı"));
    resize(520, 300);

    auto* baslik = new QLabel(QStringLiteral("Sipariş No : %1").arg(siparisNo), this);
    baslik->setObjectName(QStringLiteral("lblSiparisNo"));
    // The read-only box is what hataMetni reads back, so it returns the text passed in, as shown.
    m_hata = new QPlainTextEdit(hataAciklamasi, this);
    m_hata->setObjectName(QStringLiteral("memHataAck"));
    m_hata->setReadOnly(true);

    auto* tekrar = new QPushButton(QStringLiteral("Tekrar Dene"), this);
    tekrar->setObjectName(QStringLiteral("btnTekrarDene"));
    auto* iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    connect(tekrar, &QPushButton::clicked, this, &TfrmHataAciklama::tekrarDene);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);

    auto* butonlar = new QHBoxLayout;
    butonlar->addStretch(1);
    butonlar->addWidget(tekrar);
    butonlar->addWidget(iptal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(baslik);
    layout->addWidget(m_hata, 1);
    layout->addLayout(butonlar);
}

QString TfrmHataAciklama::hataMetni() const
{
    return m_hata->toPlainText();
}

void TfrmHataAciklama::tekrarDene()
{
    // The update runs before accept. If exec throws, accept is not reached and the dialog stays
    // open.
    db::Query(m_sirket, QStringLiteral("UPDATE TB_SIPARIS  SET ONAYLANMIS = 'H' WHERE SIPARIS_NO=:SIPARIS_NO"))
        .bindInt(QStringLiteral("SIPARIS_NO"), m_siparisNo)
        .exec();
    accept();
}

}  // namespace orders
