#pragma once

#include "shell/Dialogs.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;

namespace shell {

// The message dialog: one text and the picture of its kind, "Tamam" to close,
// and a small button that copies the text to the clipboard.
class TfrmUyari : public QDialog {
    Q_OBJECT
public:
    TfrmUyari(const QString& text, MessageKind kind, QWidget* parent = nullptr);

    MessageKind kind() const { return m_kind; }
    QString text() const;

    // The caption for each kind.
    static QString captionFor(MessageKind kind);

private slots:
    void copyText();

private:
    MessageKind m_kind;
    QLabel* m_message = nullptr;
};

}  // namespace shell
