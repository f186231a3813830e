/*
 * Builds a strip of six tool buttons that move a view's current row and keeps their enabled state
 * in step with the view. Each button's index in kButtons is also its Step value, so the
 * constructor's loop index serves as both the step it triggers and its slot in m_buttons. Moves go
 * through step(), which clamps the target row and keeps the current column. updateButtons() runs
 * after each move and on the model and selection signals that follow() connects.
 */
#include "platform/grid/GridNavigator.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace grid {

namespace {

struct Button {
    const char* name;
    const char* glyph;
    const char* hint;
};
// Hints as the buttons' tool tips; the glyphs draw without an icon theme.
const Button kButtons[] = {
    {"btnIlk", "|◀", "İlk kayıt"},
    {"btnOncekiSayfa", "◀◀", "Önceki sayfa"},
    {"btnOnceki", "◀", "Önceki kayıt"},
    {"btnSonraki", "▶", "Sonraki kayıt"},
    {"btnSonrakiSayfa", "▶▶", "Sonraki sayfa"},
    {"btnSon", "▶|", "Son kayıt"},
};

}  // namespace

GridNavigator::GridNavigator(QAbstractItemView& view, QWidget* parent) : QWidget(parent), m_view(&view)
{
    setObjectName(QStringLiteral("navigator"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    for (int i = 0; i < 6; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(kButtons[i].name));
        b->setText(QString::fromUtf8(kButtons[i].glyph));
        b->setToolTip(QString::fromUtf8(kButtons[i].hint));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(30);
        connect(b, &QToolButton::clicked, this, [this, i] { step(Step(i)); });
        row->addWidget(b);
        m_buttons[i] = b;
    }
    row->addStretch();
    // follow() hooks only the model and selection model the view has now, and connects nothing
    // when there is no model. So the view needs its model before the navigator is built for the
    // buttons to track it.
    follow();
    updateButtons();
}

int GridNavigator::pageRows() const
{
    if (!m_view || !m_view->model() || m_view->model()->rowCount() == 0)
        return 1;
    // Probes the rows just inside the viewport's top and bottom edges. When the rows do not reach
    // the bottom, the model's last row counts as the last shown. With rows 10 to 29 in view, the
    // page is 29 - 10 + 1 = 20.
    const QModelIndex top = m_view->indexAt(QPoint(1, 1));
    const int first = top.isValid() ? top.row() : 0;
    const QModelIndex bottom = m_view->indexAt(QPoint(1, m_view->viewport()->height() - 2));
    const int lastShown = bottom.isValid() ? bottom.row() : m_view->model()->rowCount() - 1;
    return std::max(1, lastShown - first + 1);
}

void GridNavigator::step(Step s)
{
    if (!m_view || !m_view->model())
        return;
    QAbstractItemModel* model = m_view->model();
    const int n = model->rowCount();
    if (n == 0)
        return;
    const QModelIndex current = m_view->currentIndex();
    // With no current row, row is -1: Next lands on row 0, NextPage on the last row of the first
    // page, and Prior or PriorPage clamp to 0.
    const int row = current.isValid() ? current.row() : -1;
    int target = 0;
    switch (s) {
    case Step::First: target = 0; break;
    case Step::PriorPage: target = row - pageRows(); break;
    case Step::Prior: target = row - 1; break;
    case Step::Next: target = row + 1; break;
    case Step::NextPage: target = row < 0 ? pageRows() - 1 : row + pageRows(); break;
    case Step::Last: target = n - 1; break;
    }
    // Clamping keeps page steps within the list: with 50 rows, row 45 and a page of 20, NextPage
    // aims at 65 and lands on 49.
    target = std::clamp(target, 0, n - 1);
    int column = current.isValid() ? current.column() : 0;
    // Stay off hidden columns, as a click would.
    if (auto* table = qobject_cast<QTableView*>(m_view.data())) {
        // Moves right to the first shown column, stopping at the last column even if it is hidden.
        while (column < model->columnCount() - 1 && table->isColumnHidden(column))
            ++column;
    }
    const QModelIndex to = model->index(target, column);
    m_view->setCurrentIndex(to);
    m_view->scrollTo(to);
    updateButtons();
}

void GridNavigator::follow()
{
    QAbstractItemModel* model = m_view ? m_view->model() : nullptr;
    if (!model)
        return;
    const auto update = [this] { updateButtons(); };
    connect(model, &QAbstractItemModel::modelReset, this, update);
    connect(model, &QAbstractItemModel::rowsInserted, this, update);
    connect(model, &QAbstractItemModel::rowsRemoved, this, update);
    connect(model, &QAbstractItemModel::layoutChanged, this, update);
    if (QItemSelectionModel* selection = m_view->selectionModel())
        connect(selection, &QItemSelectionModel::currentChanged, this, update);
}

void GridNavigator::updateButtons()
{
    const int n = m_view && m_view->model() ? m_view->model()->rowCount() : 0;
    const QModelIndex current = m_view ? m_view->currentIndex() : QModelIndex();
    const int row = current.isValid() ? current.row() : -1;
    // With no current row (-1), every button is enabled on a non-empty list; a single row that is
    // current disables all six.
    const bool back = n > 0 && row != 0;
    const bool on = n > 0 && row != n - 1;
    m_buttons[int(Step::First)]->setEnabled(back);
    m_buttons[int(Step::PriorPage)]->setEnabled(back);
    m_buttons[int(Step::Prior)]->setEnabled(back);
    m_buttons[int(Step::Next)]->setEnabled(on);
    m_buttons[int(Step::NextPage)]->setEnabled(on);
    m_buttons[int(Step::Last)]->setEnabled(on);
}

}  // namespace grid
