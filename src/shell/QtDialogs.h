#pragma once

#include "shell/Dialogs.h"

#include <QPointer>
#include <QWidget>

class QFileDialog;

namespace shell {

// The program's dialogs: real modal windows centred on the main window.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* mainWindow = nullptr);

    void setMainWindow(QWidget* mainWindow) { m_mainWindow = mainWindow; }

    void message(const QString& text, MessageKind kind) override;
    bool confirm(const QString& text) override;
    QString saveFileName(const QString& caption, const QString& filter, const QString& suggestedName) override;
    QString openFileName(const QString& caption, const QString& filter) override;
    int exec(QDialog& dialog) override;

    // The save prompt: asks before overwriting, and a name typed without an
    // extension gets the suggested name's (before that question).
    static void setUpSaveDialog(QFileDialog& dialog, const QString& suggestedName);

private:
    QWidget* parentWindow() const;

    QPointer<QWidget> m_mainWindow;
};

}  // namespace shell
