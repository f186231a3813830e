/*
 * Builds a fixed-width quick customer panel with filter buttons and a search field above a card
 * view over a RowSetModel. Every filter button, and Enter in the field, goes through setFiltre,
 * which stores the filter and rebuilds the list with CariListesiGetir. That method assembles the
 * SELECT from text lines, adds the filter's condition and, for salesmen, the customer restriction
 * as bound IN lists. It then stores the result in m_liste for the model. Activating a card passes
 * its row to cariSec, which loads that customer from m_liste.
 */
#include "orders/basket/HizliCariPaneli.h"

#include "data/CariIslemleri.h"
#include "data/CariKisit.h"
#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/CardView.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridModel.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/Properties.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

HizliCariPaneli::HizliCariPaneli(shell::AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_ctx(context)
{
    setObjectName(QStringLiteral("pnlCari"));
    setFixedWidth(210);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);

    auto* buttons = new QGridLayout;
    buttons->setSpacing(2);
    // Each button is connected to setFiltre with its own filter. "Ara" with blank or
    // whitespace-only text returns early, so the previous list stays.
    const auto dugme = [this](const char* name, const QString& caption, Filtre filtre) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, [this, filtre] {
            if (filtre == Filtre::Ara && m_arama->text().trimmed().isEmpty())
                return;
            setFiltre(filtre);
        });
        return b;
    };
    buttons->addWidget(dugme("btnTumCari", QStringLiteral("Tümü"), Filtre::Tumu), 0, 0);
    buttons->addWidget(dugme("btnSepetCari", QStringLiteral("Sepet"), Filtre::Sepet), 0, 1);
    buttons->addWidget(dugme("btnOnlineCari", QStringLiteral("Online"), Filtre::Online), 0, 2);
    m_arama = new QLineEdit(this);
    m_arama->setObjectName(QStringLiteral("edtSepetCari"));
    buttons->addWidget(m_arama, 1, 0, 1, 2);
    buttons->addWidget(dugme("btnAraCari", QStringLiteral("Ara"), Filtre::Ara), 1, 2);
    // Enter follows the same rule as the "Ara" button.
    connect(m_arama, &QLineEdit::returnPressed, this, [this] {
        if (!m_arama->text().trimmed().isEmpty())
            setFiltre(Filtre::Ara);
    });
    layout->addLayout(buttons);

    m_model = new db::RowSetModel(this);
    // The GridModel layers captions and display formats over the raw rows for the cards.
    m_gorunum = new grid::GridModel(this);
    m_gorunum->setSourceModel(m_model);
    // The cards show these fields with their captions; widths do not matter here.
    const QString para = QStringLiteral(",0.00;-,0.00");
    m_gorunum->setColumns({grid::textColumn("CARI_KOD", QStringLiteral("Cari Kod"), 64),
                           grid::textColumn("CARI_ISIM", QStringLiteral("Cari İsim"), 64),
                           grid::textColumn("KOSUL_KODU", QStringLiteral("Koşul Kodu"), 64),
                           grid::textColumn("BAKIYE", QStringLiteral("Bakiye"), 64, para),
                           grid::textColumn("GECIKME", QStringLiteral("Vadesi Geçmiş"), 64, para)});

    m_kartlar = new grid::CardView(this);
    m_kartlar->setObjectName(QStringLiteral("cvPersons"));
    m_kartlar->setGridModel(m_gorunum);
    grid::CardLayout kart;
    kart.textFields = QStringList{QStringLiteral("CARI_KOD"), QStringLiteral("CARI_ISIM"), QStringLiteral("KOSUL_KODU"),
                                  QStringLiteral("BAKIYE"), QStringLiteral("GECIKME")};
    kart.wrapFields = QStringList{QStringLiteral("CARI_ISIM")};
    kart.captions = true;
    kart.pictureField.clear();
    const int satir = fontMetrics().height();
    // The height follows the font: six text lines plus 22 pixels. For example, a font height of 16
    // gives 118.
    kart.cardSize = QSize(186, satir * 6 + 22);
    m_kartlar->setCardLayout(kart);
    connect(m_kartlar, &grid::CardView::rowActivated, this, [this](int satir) { cariSec(satir); });
    layout->addWidget(m_kartlar, 1);
}

void HizliCariPaneli::setFiltre(Filtre filtre)
{
    m_filtre = filtre;
    CariListesiGetir();
}

void HizliCariPaneli::CariListesiGetir()
{
    // "WHERE 1=1" lets every following condition line start with AND, so any set of them can be
    // appended.
    QStringList lines{QStringLiteral("SELECT cari_kod AS CARI_KOD,cari_isim AS CARI_ISIM,Kosul_Kodu AS KOSUL_KODU,"
                                     "BAKIYE,GECIKME from VW_CARIBAKIYE WHERE 1=1")};
    switch (m_filtre) {
    case Filtre::Sepet:
        lines << QStringLiteral("AND CARI_KOD IN (SELECT CARI_KODU FROM TB_SEPET)");
        break;
    case Filtre::Online:
        // Customers with an open login (the logins the login procedure
        // records and the logout closes).
        lines << QStringLiteral("AND CARI_KOD IN (SELECT CARI_KOD FROM tb_baglanti WHERE CIKIS_ZAMANI IS NULL "
                                "AND ISPLASIYER = 0)");
        break;
    case Filtre::Ara:
        lines << QStringLiteral("AND CAST(CARI_KOD AS VARCHAR(50)) + CARI_ISIM LIKE :ARA");
        break;
    case Filtre::Tumu:
        break;
    }
    // The salesman's customer restriction as conditions on the view's own
    // columns: the column names are the program's, the values are bound. A
    // restriction the client cannot use is named and the list stays empty.
    data::CariKisiti kisit;
    // Only a salesman's setting builds a restriction; other users keep a default-constructed one.
    if (m_ctx.user && m_ctx.user->isSalesman())
        kisit = data::cariKisiti(m_ctx.user->PlasiyerCariKisit);
    if (!kisit.kullanilabilir())
        lines << QStringLiteral("AND 1=0");
    QVector<QPair<QString, QString>> kisitDegerleri;
    for (const data::KisitKosulu& kosul : kisit.kosullar) {
        QStringList marks;
        for (const QString& deger : kosul.values) {
            // Parameter names count across all conditions, so each is unique. For example,
            // conditions with two values and one value give K0 and K1, then K2.
            const QString ad = QStringLiteral("K%1").arg(kisitDegerleri.size());
            marks << u':' + ad;
            kisitDegerleri.push_back({ad, deger});
        }
        // A condition with no values matches nothing instead of producing "IN ()".
        lines << (marks.isEmpty() ? QStringLiteral("AND 1=0")
                                  : QStringLiteral("AND ") + kosul.column + QStringLiteral(" IN (") +
                                        marks.join(u',') + u')');
    }
    lines << QStringLiteral("ORDER BY CARI_KOD");

    db::Query q(*m_ctx.company, lines);
    if (m_filtre == Filtre::Ara)
        // Bound, never spliced into the statement. The stand-in databases keep
        // Turkish letters as they are, so the text goes as typed.
        q.bindText(QStringLiteral("ARA"), QLatin1Char('%') + m_arama->text().trimmed() + QLatin1Char('%'));
    // Restriction values are bound like the search text, never written into the statement.
    for (const auto& [ad, deger] : kisitDegerleri)
        q.bindText(ad, deger);
    m_liste = q.open();
    m_model->setRowSet(m_liste);
    // The warning comes after the list has already been cleared.
    if (!kisit.kullanilabilir())
        m_ctx.dialogs.message(kisit.hata, shell::MessageKind::Warning);
}

void HizliCariPaneli::cariSec(int satir)
{
    // Out-of-range rows are ignored.
    if (satir < 0 || satir >= m_liste.rowCount())
        return;
    data::MusteriYukle(m_ctx, m_liste.text(satir, QStringLiteral("CARI_KOD")), 1);
    // The lock message follows the load, so it concerns the customer just made current.
    data::plasiyerKilitMesaji(m_ctx);
}

}  // namespace orders
