#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractItemView;
class QToolButton;

namespace grid {

// A row of six buttons under a list that move its current row: first
// (btnIlk), a page back (btnOncekiSayfa), one back (btnOnceki), one on
// (btnSonraki), a page on (btnSonrakiSayfa) and last (btnSon). A page is as
// many rows as the view shows at once. The column of the current cell is
// kept. Buttons that would not move the row are disabled; all are disabled
// while the list is empty.
//
//   auto* nav = new grid::GridNavigator(*grid, this);
//   layout->addWidget(nav);
class GridNavigator : public QWidget {
    Q_OBJECT
public:
    enum class Step { First, PriorPage, Prior, Next, NextPage, Last };

    explicit GridNavigator(QAbstractItemView& view, QWidget* parent = nullptr);

    // Moves the current row as the button of that step does.
    void step(Step s);
    // Rows in one page step (at least 1).
    int pageRows() const;
    QToolButton* button(Step s) const { return m_buttons[int(s)]; }

private:
    void follow();
    void updateButtons();

    QPointer<QAbstractItemView> m_view;
    QToolButton* m_buttons[6] = {};
};

}  // namespace grid
