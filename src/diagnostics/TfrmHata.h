#pragma once

#include "diagnostics/ErrorReport.h"

#include <QDateTime>
#include <QDialog>

#include <functional>

class QGridLayout;
class QLineEdit;
class QPlainTextEdit;

namespace shell {
class Dialogs;
}

namespace diagnostics {

// The error window: what went wrong, where, in which version, and four ways
// on: go on ("Devam"), end the program ("Çıkış"), save the report as an HTML
// file ("Kaydet") or mail it to support ("Hata Gönder").
class TfrmHata : public QDialog {
    Q_OBJECT
public:
    // exec() answers one of these.
    enum Result { Devam = QDialog::Rejected, Kaydedildi = QDialog::Accepted, Cikis = 2, Gonderildi = 3 };

    struct Fields {
        QString sender;     // class of the object that raised the error
        QString className;  // class of the error
        QString caption;    // the main window's caption
        QString version;    // the program's file version
        QString message;    // the error message
        QDateTime time;     // when the window is shown
    };
    // Mails the report lines; true when the server took them.
    using ReportSender = std::function<bool(const QStringList& report)>;

    // reportBase carries the support firm, the company, the program and the
    // customer; the boxes fill in the rest of the report.
    TfrmHata(const Fields& fields, ErrorReportData reportBase, shell::Dialogs& dialogs, ReportSender sendReport,
             QWidget* parent = nullptr);

    // The memo's text for an error message.
    static QString errorText(const QString& message);

    // The report built from the boxes as they stand.
    QStringList report() const;

private slots:
    void save();
    void send();

private:
    QLineEdit* addBox(QGridLayout* grid, int row, const char* name, const QString& label, const QString& text);

    ErrorReportData m_reportBase;
    shell::Dialogs& m_dialogs;
    ReportSender m_sendReport;
    QLineEdit* m_zaman = nullptr;
    QLineEdit* m_baslik = nullptr;
    QLineEdit* m_sinif = nullptr;
    QLineEdit* m_gonderen = nullptr;
    QLineEdit* m_versiyon = nullptr;
    QPlainTextEdit* m_hata = nullptr;
};

}  // namespace diagnostics
