#pragma once

#include "platform/db/RowSet.h"

#include <QDialog>

class QPushButton;

namespace db {
class Connection;
class RowSetModel;
}  // namespace db
namespace grid {
class CardView;
class GridModel;
}  // namespace grid

namespace catalogue {

// "Tedarikçi Listesi": every supplier brand as a card. Typing a character
// moves to the first brand that begins with it; a click on a card chooses
// its brand and closes the window; "İptal" closes it without a choice.
class TfrmTedarikci : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTedarikci(db::Connection& company, QWidget* parent = nullptr);
    ~TfrmTedarikci() override;

    // Loads the brands; called before the window shows.
    void FormShow();

    // The brand chosen by a click; empty when the window was cancelled.
    QString secilenMarka() const { return m_secilen; }
    grid::CardView* kartlar() const { return m_kartlar; }
    // The brand of the focused card; empty without one.
    QString odaktakiMarka() const;
    // A typed character: the first brand beginning with it gets the focus.
    // Answers whether one did; without one the focus stays where it was.
    bool harfeGit(const QString& harf);
    // Chooses the brand of a source row and closes the window.
    void markaSec(int satir);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Connection& m_company;
    db::RowSet m_markalar;
    db::RowSetModel* m_model = nullptr;
    grid::GridModel* m_gorunum = nullptr;
    grid::CardView* m_kartlar = nullptr;
    QPushButton* m_iptal = nullptr;
    QString m_secilen;
};

}  // namespace catalogue
