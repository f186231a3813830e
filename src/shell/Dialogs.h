#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace shell {

// The three kinds of the message dialog.
enum class MessageKind { Positive = 0, Attention = 1, Warning = 2 };

// Every message, confirmation, file prompt and modal window goes through this
// seam. The program shows real windows; tests answer from a script and record
// what was shown, so no test ever waits in a modal loop.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The message dialog (TfrmUyari).
    virtual void message(const QString& text, MessageKind kind) = 0;
    // The yes/no confirmation titled "Onay" (TfrmSorgu); true for "Evet".
    virtual bool confirm(const QString& text) = 0;
    // File prompts; an empty text means the user cancelled.
    virtual QString saveFileName(const QString& caption, const QString& filter, const QString& suggestedName) = 0;
    virtual QString openFileName(const QString& caption, const QString& filter) = 0;
    // Shows a modal window and returns its result code (QDialog::Accepted/Rejected
    // or the window's own code).
    virtual int exec(QDialog& dialog) = 0;
};

}  // namespace shell
