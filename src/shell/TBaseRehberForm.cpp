#include "shell/TBaseRehberForm.h"

#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/GridExport.h"
#include "shell/SearchText.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>

namespace shell {
namespace {

// Left panel geometry: caption 175 x 22, text box 173 x 25 right under it,
// pairs 44 pixels apart starting 40 pixels from the top. The box reaches 3
// pixels into the next caption and stays above it.
constexpr int kPanelWidth = 191;
constexpr int kLeft = 8;
constexpr int kFirstTop = 40;
constexpr int kPairStep = 44;
constexpr int kLabelWidth = 175;
constexpr int kLabelHeight = 22;
constexpr int kEditWidth = 173;
constexpr int kEditHeight = 25;
constexpr int kHeaderHeight = 25;

// The Turkish-letter folding function of the company database, applied to
// both sides of every filter comparison. It takes two arguments and the
// server refuses a call with one; the second stays empty.
QString engChange(const QString& operand)
{
    return QStringLiteral("dbo.af_EngChange(%1,'')").arg(operand);
}

}  // namespace

TBaseRehberForm::TBaseRehberForm(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("BaseRehberForm"));
    setModal(true);

    m_filterPanel = new QWidget(this);
    m_filterPanel->setObjectName(QStringLiteral("pnlFiltre"));
    m_filterPanel->setFixedWidth(kPanelWidth);

    m_btnBul = new QPushButton(QStringLiteral("Bul"), m_filterPanel);
    m_btnBul->setObjectName(QStringLiteral("btnBul"));
    m_btnBul->setGeometry(kLeft, 7, kEditWidth, 26);

    m_model = new db::RowSetModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdRehber"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSortingEnabled(false);
    m_grid->setWordWrap(false);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->horizontalHeader()->setFixedHeight(kHeaderHeight);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_grid->addAction(makeExcelExportAction(m_ctx.dialogs, *m_grid, m_grid));
    m_grid->installEventFilter(this);

    m_btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    m_btnTamam->setObjectName(QStringLiteral("btnTamam"));
    m_btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    m_btnIptal->setObjectName(QStringLiteral("btnIptal"));
    for (QPushButton* b : {m_btnBul, m_btnTamam, m_btnIptal})
        b->setAutoDefault(false);
    // Enter in a filter box searches; the grid takes this role away while it
    // has the focus (eventFilter).
    m_btnBul->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(m_btnTamam);
    buttons->addWidget(m_btnIptal);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 8, 8, 8);
    right->setSpacing(6);
    right->addWidget(m_grid, 1);
    right->addLayout(buttons);

    auto* main = new QHBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(m_filterPanel);
    main->addLayout(right, 1);

    connect(m_btnBul, &QPushButton::clicked, this, [this] { Bul(); });
    connect(m_btnTamam, &QPushButton::clicked, this, [this] { Sec(); });
    connect(m_btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { Sec(); });

    resize(700, 440);
}

TBaseRehberForm::~TBaseRehberForm() = default;

void TBaseRehberForm::AddField(const QString& field, const QString& caption, int width)
{
    const int top = kFirstTop + kPairStep * FilterCount();

    Field f{field, caption, width, nullptr, nullptr};
    f.label = new QLabel(QStringLiteral("  ") + caption, m_filterPanel);
    f.label->setObjectName(QStringLiteral("Label") + field);
    f.label->setGeometry(kLeft, top, kLabelWidth, kLabelHeight);
    f.label->setAutoFillBackground(true);
    QPalette pal = f.label->palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    pal.setColor(QPalette::WindowText, Qt::white);
    f.label->setPalette(pal);
    f.label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    f.label->lower();  // text boxes stay above the captions they overlap

    f.edit = new QLineEdit(m_filterPanel);
    f.edit->setObjectName(field);
    f.edit->setGeometry(kLeft, top + kLabelHeight, kEditWidth, kEditHeight);
    f.label->setBuddy(f.edit);
    // Tab order: the filter boxes top to bottom, then Bul, grid, Tamam, İptal.
    setTabOrder(m_fields.empty() ? static_cast<QWidget*>(m_btnIptal) : m_fields.back().edit, f.edit);
    setTabOrder(f.edit, m_btnBul);
    setTabOrder(m_btnBul, m_grid);
    setTabOrder(m_grid, m_btnTamam);
    setTabOrder(m_btnTamam, m_btnIptal);
    m_fields.push_back(f);

    m_filterPanel->setMinimumHeight(top + kLabelHeight + kEditHeight + 1);

    // The grid shows its columns, empty, until the first search.
    QStringList names;
    for (const Field& each : m_fields)
        names << each.name;
    m_model->setHeader(field, caption);
    if (!m_hasResult)
        m_model->setRowSet(db::RowSet(names));
    applyColumnWidths();
}

void TBaseRehberForm::SetKisit(const TRehberKosullari& kosullar)
{
    m_kosullar = kosullar;
}

const db::RowSet& TBaseRehberForm::Result() const
{
    return m_model->rowSet();
}

namespace {

// Typed text as a LIKE pattern that finds it literally: the pattern
// characters % _ [ are put in brackets, which every LIKE we send to reads
// as the character itself.
QString likeLiteral(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'[') {
            out += u'[';
            out += c;
            out += u']';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void TBaseRehberForm::Bul()
{
    QStringList names;
    for (const Field& f : m_fields)
        names << f.name;

    // Column names come from the configuration and from the caller's
    // conditions, whose columns are the program's own; everything typed or
    // passed in as a value is a bound parameter.
    QStringList lines{QStringLiteral("select ") + names.join(u',') + QStringLiteral(" from ") + TableName};
    db::Params params;
    for (const Field& f : m_fields) {
        const QString text = f.edit->text();
        if (text.isEmpty())
            continue;
        const QString param = QStringLiteral("F_") + f.name;
        lines << QStringLiteral(" and %1 LIKE %2").arg(engChange(f.name), engChange(u':' + param));
        params.push_back({param, db::ParamType::Text, db::Direction::In,
                          QString(u'%' + likeLiteral(toSearchText(text)) + u'%'), 0});
    }
    int kisitNo = 0;
    for (const TRehberKosul& kosul : m_kosullar) {
        QStringList placeholders;
        QSet<QString> seen;
        for (const QString& value : kosul.values) {
            if (seen.contains(value))
                continue;
            seen.insert(value);
            const QString param = QStringLiteral("K%1").arg(kisitNo++);
            placeholders << u':' + param;
            params.push_back({param, db::ParamType::Text, db::Direction::In, value, 0});
        }
        // A condition without values lets nothing through.
        if (placeholders.isEmpty())
            lines << QStringLiteral(" and 1=0");
        else
            lines << QStringLiteral(" and %1 IN (%2)").arg(kosul.column, placeholders.join(u','));
    }
    if (!SortField.isEmpty())
        lines << QStringLiteral(" ORDER BY ") + SortField;

    db::Query query(*m_ctx.company, lines);
    for (const db::Param& p : params)
        query.bind(p);
    query.setRetryAfterReconnect();
    db::RowSet rows = query.open();

    m_model->setRowSet(std::move(rows));
    m_hasResult = true;
    applyColumnWidths();
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    m_grid->setFocus(Qt::OtherFocusReason);
}

bool TBaseRehberForm::Sec()
{
    if (!m_hasResult || m_model->rowCount() == 0)
        return false;
    int row = m_grid->currentIndex().row();
    if (row < 0 || row >= m_model->rowCount())
        row = 0;
    m_returnValue = m_model->rowSet().text(row, ReturnField);
    accept();
    return true;
}

void TBaseRehberForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The named box, matched exactly; without one the first box, so that
    // typing starts a filter either way.
    if (m_fields.empty())
        return;
    QLineEdit* target = m_fields.front().edit;
    if (!FocusControlName.isEmpty()) {
        for (const Field& f : m_fields) {
            if (f.edit->objectName() == FocusControlName) {
                target = f.edit;
                break;
            }
        }
    }
    target->setFocus(Qt::OtherFocusReason);
}

bool TBaseRehberForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid) {
        switch (event->type()) {
        case QEvent::FocusIn: setGridFocused(true); break;
        case QEvent::FocusOut: setGridFocused(false); break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Sec();
                return true;
            }
            break;
        }
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TBaseRehberForm::setGridFocused(bool focused)
{
    m_btnBul->setDefault(!focused);
}

void TBaseRehberForm::applyColumnWidths()
{
    QHeaderView* header = m_grid->horizontalHeader();
    for (const Field& f : m_fields) {
        const int c = m_model->rowSet().columnIndex(f.name);
        if (c >= 0)
            header->resizeSection(c, f.width);
    }
}

}  // namespace shell
