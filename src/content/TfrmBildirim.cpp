#include "content/TfrmBildirim.h"

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "shell/AppContext.h"
#include "shell/Properties.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

namespace shell {

TfrmBildirim::TfrmBildirim(AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmBildirim"));
    resize(400, 250);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_baslik = new QLabel(this);
    m_baslik->setObjectName(QStringLiteral("lblBaslik"));
    m_baslik->setAlignment(Qt::AlignCenter);
    m_baslik->setStyleSheet(QStringLiteral("background:#FF0000; color:#FFFFFF; font-weight:bold; padding:4px;"));
    m_mesaj = new QLabel(this);
    m_mesaj->setObjectName(QStringLiteral("lblMesaj"));
    m_mesaj->setAlignment(Qt::AlignCenter);
    m_mesaj->setWordWrap(true);
    m_mesaj->setFixedSize(369, 185);
    m_resim = new QLabel(this);
    m_resim->setObjectName(QStringLiteral("imgResim"));
    layout->addWidget(m_baslik);
    layout->addWidget(m_mesaj, 1, Qt::AlignCenter);
    layout->addWidget(m_resim, 1);
    m_baslik->hide();
    m_mesaj->hide();
    m_resim->hide();
}

bool TfrmBildirim::resimYukle(const QByteArray& png)
{
    QPixmap resim;
    m_resimVar = resim.loadFromData(png, "PNG");
    if (m_resimVar)
        m_resim->setPixmap(resim);
    return m_resimVar;
}

void TfrmBildirim::FormShow()
{
    if (m_ctx.properties)
        setWindowTitle(m_ctx.properties->Company);
    const bool mesaj = fTip == QLatin1String("M");
    const bool resim = fTip == QLatin1String("R");
    m_baslik->setVisible(mesaj);
    m_mesaj->setVisible(mesaj);
    m_resim->setVisible(resim);
    if (mesaj) {
        m_baslik->setText(m_ctx.properties ? m_ctx.properties->MesajBaslik : QString());
        m_mesaj->setText(fMesaj);
    } else if (resim) {
        if (m_resimVar)
            setFixedSize(m_resim->pixmap().size());
        else
            setFixedSize(408, 371);
    }
}

void TfrmBildirim::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TfrmBildirim::mousePressEvent(QMouseEvent* event)
{
    QDialog::mousePressEvent(event);
    accept();
}

void TfrmBildirim::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TfrmBildirim::FormClose()
{
    if (fYeri != QLatin1String("P") || !m_ctx.company || !m_ctx.user)
        return;
    const data::TProgramUser& u = *m_ctx.user;
    const QString musteri = u.isSalesman() ? u.PlasiyerKodu : u.CariKodu;
    if (fIslem == QLatin1String("INSERT")) {
        db::Query(*m_ctx.company, QStringLiteral("insert into tb_reklamdetay(reklam_id,terminal_no,musteri_id) "
                                                 "values(:reklam_id,:terminal_no,:musteri_id)"))
            .bindInt(QStringLiteral("reklam_id"), finckeyno)
            .bindInt(QStringLiteral("terminal_no"), u.TerninalNo)
            .bindText(QStringLiteral("musteri_id"), musteri)
            .exec();
    } else {
        db::Query(*m_ctx.company, QStringLiteral("UPDATE TB_REKLAMDETAY SET GOSTERIM_ZAMANI = GETDATE() "
                                                 "WHERE REKLAM_ID=:REKLAM_ID AND TERMINAL_NO=:TERMINAL_NO "
                                                 "AND MUSTERI_ID=:MUSTERI_ID"))
            .bindInt(QStringLiteral("REKLAM_ID"), finckeyno)
            .bindInt(QStringLiteral("TERMINAL_NO"), u.TerninalNo)
            .bindText(QStringLiteral("MUSTERI_ID"), musteri)
            .exec();
    }
}

}  // namespace shell
