/*
 * Implements the program's dialog interface with modal Qt windows. Messages and yes/no questions
 * use the program's own forms, file names come from QFileDialog, and any other dialog is simply
 * run modally. Each window is parented to the main window while one is set and still alive (the
 * QPointer turns null once it is destroyed), otherwise to the currently active window.
 */
#include "shell/QtDialogs.h"

#include "shell/TfrmSorgu.h"
#include "shell/TfrmUyari.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace shell {

QtDialogs::QtDialogs(QWidget* mainWindow)
    : m_mainWindow(mainWindow)
{
}

QWidget* QtDialogs::parentWindow() const
{
    if (m_mainWindow)
        return m_mainWindow;
    return QApplication::activeWindow();
}

void QtDialogs::message(const QString& text, MessageKind kind)
{
    TfrmUyari dialog(text, kind, parentWindow());
    dialog.exec();
}

bool QtDialogs::confirm(const QString& text)
{
    TfrmSorgu dialog(text, parentWindow());
    dialog.exec();
    return dialog.answeredYes();
}

void QtDialogs::setUpSaveDialog(QFileDialog& dialog, const QString& suggestedName)
{
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    // With an empty suggested name the suffix is empty, so no extension is added to a typed name.
    dialog.setDefaultSuffix(QFileInfo(suggestedName).suffix());
    if (!suggestedName.isEmpty())
        dialog.selectFile(suggestedName);
}

QString QtDialogs::saveFileName(const QString& caption, const QString& filter, const QString& suggestedName)
{
    QFileDialog dialog(parentWindow(), caption, QString(), filter);
    setUpSaveDialog(dialog, suggestedName);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) answers empty text if the accepted dialog returned no file.
    return dialog.selectedFiles().value(0);
}

QString QtDialogs::openFileName(const QString& caption, const QString& filter)
{
    return QFileDialog::getOpenFileName(parentWindow(), caption, QString(), filter);
}

int QtDialogs::exec(QDialog& dialog)
{
    return dialog.exec();
}

}  // namespace shell
