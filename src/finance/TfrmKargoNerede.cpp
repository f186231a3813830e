/*
 * Shows one web page in an embedded web::Tarayici that fills the dialog edge to edge. The caller
 * sets the address with setAdres before showing, and the first non-spontaneous show centres the
 * window and loads that address once.
 */
#include "finance/TfrmKargoNerede.h"

#include "platform/web/Tarayici.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace finance {

TfrmKargoNerede::TfrmKargoNerede(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmKargoNerede"));
    setWindowTitle(QStringLiteral("Kargom Nerede"));
    setModal(true);
    resize(792, 573);
    m_tarayici = new web::Tarayici(this);
    m_tarayici->setObjectName(QStringLiteral("WebBrowser1"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_tarayici);
}

TfrmKargoNerede::~TfrmKargoNerede() = default;

void TfrmKargoNerede::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Shows sent by the window system (spontaneous ones, such as a restore) and every show after
    // the first stop here, so a reopened dialog keeps its position and page.
    if (event->spontaneous() || m_yuklendi) return;
    m_yuklendi = true;
    if (const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(ekran->availableGeometry().center());
        move(r.topLeft());
    }
    // Only a web address of the installation's page is ever loaded.
    if (web::webAdresiMi(m_adres.toString())) m_tarayici->yukle(m_adres);
}

}  // namespace finance
