#pragma once

#include "platform/db/RowSet.h"
#include "shell/Rehber.h"

#include <QDialog>
#include <QStringList>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace db {
class RowSetModel;
}

namespace shell {

struct AppContext;

// The generic lookup window: a column of filter boxes on the left, the result
// grid on the right. TRehber configures it for one kind; it can also be set up
// by hand (AddField, then the fields below).
//
// Named controls: a caption label "Label<field>" and a text box "<field>" per
// column, the grid "grdRehber", the buttons "btnBul", "btnTamam", "btnIptal".
class TBaseRehberForm : public QDialog {
    Q_OBJECT
public:
    explicit TBaseRehberForm(AppContext& ctx, QWidget* parent = nullptr);
    ~TBaseRehberForm() override;

    // "<view> where 1=1": what the search selects from.
    QString TableName;
    // Column whose value of the current row is answered.
    QString ReturnField;
    // ORDER BY expression; empty for none.
    QString SortField;
    // Name of the filter box that gets the focus when the window opens,
    // matched exactly (letter case too); empty or unmatched: the first box.
    QString FocusControlName;
    // Marks a lookup whose caller cannot go on without a choice; it changes
    // nothing in the window.
    bool Required = false;

    // Adds one column: caption label and filter box on the left, grid column
    // with caption and width on the right. The field name must be a column of
    // TableName; it is the only text of a column that reaches the statement.
    void AddField(const QString& field, const QString& caption, int width);
    int FilterCount() const { return int(m_fields.size()); }

    // Restricts every search by all of the conditions: one placeholder per
    // distinct value (an empty text is a value like any other), the column
    // names as given (see TRehberKosul). A condition without values lets
    // nothing through.
    void SetKisit(const TRehberKosullari& kosullar);

    // Runs the search and shows its rows; the grid takes the focus. A failed
    // statement throws db::Error and leaves the previous rows in place; from
    // the window's button or Enter key it reaches the application's error
    // handler and the window stays open.
    void Bul();
    // Takes the current row's ReturnField value and closes with Accepted; does
    // nothing (false) before a search or when it found no rows.
    bool Sec();

    QString ReturnValue() const { return m_returnValue; }
    bool HasResult() const { return m_hasResult; }
    const db::RowSet& Result() const;
    QTableView* Grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field {
        QString name;
        QString caption;
        int width = 0;
        QLabel* label = nullptr;
        QLineEdit* edit = nullptr;
    };

    void applyColumnWidths();
    void setGridFocused(bool focused);

    AppContext& m_ctx;
    std::vector<Field> m_fields;
    TRehberKosullari m_kosullar;
    QString m_returnValue;
    bool m_hasResult = false;

    QWidget* m_filterPanel = nullptr;
    QTableView* m_grid = nullptr;
    db::RowSetModel* m_model = nullptr;
    QPushButton* m_btnBul = nullptr;
    QPushButton* m_btnTamam = nullptr;
    QPushButton* m_btnIptal = nullptr;
};

}  // namespace shell
