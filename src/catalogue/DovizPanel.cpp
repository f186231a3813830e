/*
 * Builds a framed exchange-rate panel: a bold caption row above two caption/value label pairs,
 * with the values read from TB_DOVIZ. yukle looks up each rate through kur and passes both to
 * goster, which formats them with kurMetni. The constructor calls goster(0, 0), so both labels
 * show a formatted zero until rates are read.
 */
#include "catalogue/DovizPanel.h"

#include "platform/db/Query.h"
#include "platform/grid/DisplayFormat.h"

#include <QGridLayout>
#include <QLabel>

namespace catalogue {

DovizPanel::DovizPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pnlDoviz"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(0);
    auto* baslik = new QLabel(QStringLiteral("Döviz Kurları"), this);
    baslik->setObjectName(QStringLiteral("lblDovizKurlari"));
    QFont kalin = baslik->font();
    kalin.setBold(true);
    baslik->setFont(kalin);
    // The caption spans all four grid columns of row 0, so the two caption/value pairs in row 1
    // fill columns 0 to 3 beneath it.
    layout->addWidget(baslik, 0, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("Euro :"), this), 1, 0);
    m_euro = new QLabel(this);
    m_euro->setObjectName(QStringLiteral("lblEuro"));
    layout->addWidget(m_euro, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Dolar :"), this), 1, 2);
    m_dolar = new QLabel(this);
    m_dolar->setObjectName(QStringLiteral("lblDolar"));
    layout->addWidget(m_dolar, 1, 3);
    // Without this call the value labels would start blank instead of showing zero rates.
    goster(0, 0);
}

double DovizPanel::kur(db::Connection& connection, int dovizId)
{
    db::Query q(connection, QStringLiteral("SELECT DOVIZ_DEGER FROM TB_DOVIZ WHERE DOVIZ_ID = :DOVIZ_ID"));
    q.bindInt(QStringLiteral("DOVIZ_ID"), dovizId);
    const db::RowSet rows = q.open();
    // A missing id gives 0, the same as a value readNumber cannot parse below, so the panel cannot
    // tell these two cases apart.
    if (rows.isEmpty())
        return 0;
    double deger = 0;
    return grid::readNumber(rows.value(0, 0), &deger) ? deger : 0;
}

QString DovizPanel::kurMetni(double kur)
{
    return grid::formatNumber(kur, QStringLiteral("##.0000"));
}

void DovizPanel::yukle(db::Connection& connection, int euroId, int dolarId)
{
    goster(kur(connection, euroId), kur(connection, dolarId));
}

void DovizPanel::goster(double euro, double dolar)
{
    m_euro->setText(kurMetni(euro));
    m_dolar->setText(kurMetni(dolar));
}

}  // namespace catalogue
