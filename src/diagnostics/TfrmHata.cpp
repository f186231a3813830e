/*
 * Shows one detected error in a modal, always-on-top dialog of read-only fields and lets the user
 * send it, save it as HTML, continue or quit. Each choice ends the dialog with its own result code
 * through done(), and Devam is the default. Send and save both build the report from the shared
 * base data plus the text now in the boxes. Sending goes through the ReportSender callback, and
 * messages go through the shell::Dialogs instance passed in.
 */
#include "diagnostics/TfrmHata.h"

#include "diagnostics/ErrorLog.h"
#include "shell/Dialogs.h"
#include "shell/MessageIcons.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace diagnostics {

QString TfrmHata::errorText(const QString& message)
{
    // The error message follows a fixed warning heading on the next line.
    return QStringLiteral("DİKKAT! Hata Algılandı!\nTespit Edilen hata türü : \n") + message;
}

TfrmHata::TfrmHata(const Fields& fields, ErrorReportData reportBase, shell::Dialogs& dialogs,
                   ReportSender sendReport, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_reportBase(std::move(reportBase))
    , m_dialogs(dialogs)
    , m_sendReport(std::move(sendReport))
{
    setObjectName(QStringLiteral("frmHata"));
    setWindowTitle(QStringLiteral("Hata"));
    setModal(true);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgHata"));
    picture->setPixmap(shell::messagePicture(shell::MessageKind::Warning, 40));
    picture->setFixedSize(40, 40);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    // Rows 0–4 hold the single-line fields; the time is shown through formatErrorTime.
    m_zaman = addBox(grid, 0, "edtZAMAN", QStringLiteral("Oluşum Zamanı"), formatErrorTime(fields.time));
    m_baslik = addBox(grid, 1, "edtBASLIK", QStringLiteral("Başlık"), fields.caption);
    m_sinif = addBox(grid, 2, "edtSINIF", QStringLiteral("Sınıf Adı"), fields.className);
    m_gonderen = addBox(grid, 3, "edtGONDEREN", QStringLiteral("Hatayı Gönderen"), fields.sender);
    m_versiyon = addBox(grid, 4, "edtVersiyon", QStringLiteral("Program Versiyonu"), fields.version);

    auto* memoLabel = new QLabel(QStringLiteral("Hata açıklaması"), this);
    memoLabel->setObjectName(QStringLiteral("lblHATA"));
    m_hata = new QPlainTextEdit(this);
    m_hata->setObjectName(QStringLiteral("memHATA"));
    m_hata->setReadOnly(true);
    m_hata->setPlainText(errorText(fields.message));
    m_hata->setMinimumHeight(110);
    memoLabel->setBuddy(m_hata);
    // The description goes in row 5, the only stretching row, so extra height goes to it.
    grid->addWidget(memoLabel, 5, 0, Qt::AlignTop | Qt::AlignRight);
    grid->addWidget(m_hata, 5, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);

    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setMinimumWidth(96);
        return b;
    };
    QPushButton* gonder = button("btnHataGonder", QStringLiteral("Hata Gönder"));
    QPushButton* kaydet = button("btnKaydet", QStringLiteral("Kaydet"));
    QPushButton* devam = button("btnDevam", QStringLiteral("Devam"));
    QPushButton* cikis = button("btnCikis", QStringLiteral("Çıkış"));
    // Devam is both the default and the focused button, so Enter continues rather than sending or
    // quitting.
    devam->setDefault(true);
    connect(gonder, &QPushButton::clicked, this, &TfrmHata::send);
    connect(kaydet, &QPushButton::clicked, this, &TfrmHata::save);
    // Devam and Çıkış end the dialog with distinct codes, so the caller can tell continuing from
    // quitting.
    connect(devam, &QPushButton::clicked, this, [this] { done(Devam); });
    connect(cikis, &QPushButton::clicked, this, [this] { done(Cikis); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(gonder);
    buttons->addWidget(kaydet);
    buttons->addStretch();
    buttons->addWidget(devam);
    buttons->addWidget(cikis);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(12);
    middle->addWidget(picture, 0, Qt::AlignTop);
    middle->addLayout(grid, 1);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    resize(540, 380);
    devam->setFocus();
}

QLineEdit* TfrmHata::addBox(QGridLayout* grid, int row, const char* name, const QString& label, const QString& text)
{
    // Boxes are read-only; the cursor is placed at 0 so a long value shows its beginning.
    auto* box = new QLineEdit(text, this);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setCursorPosition(0);
    auto* caption = new QLabel(label, this);
    // name + 3 skips the "edt" prefix, so "edtZAMAN" gets the caption "lblZAMAN"; every name
    // passed in has that prefix.
    caption->setObjectName(QStringLiteral("lbl") + QLatin1String(name + 3));
    caption->setBuddy(box);
    grid->addWidget(caption, row, 0, Qt::AlignRight);
    grid->addWidget(box, row, 1);
    return box;
}

QStringList TfrmHata::report() const
{
    // The base data supplies everything not shown, and the shown fields come from the widgets'
    // current text.
    ErrorReportData data = m_reportBase;
    data.version = m_versiyon->text();
    data.time = m_zaman->text();
    data.caption = m_baslik->text();
    data.className = m_sinif->text();
    data.sender = m_gonderen->text();
    data.errorText = m_hata->toPlainText();
    return buildErrorReport(data);
}

void TfrmHata::save()
{
    const QStringList lines = report();
    // The prompt adds the extension of the suggested name to a name typed
    // without one before it asks about overwriting: the file written is the
    // file asked about.
    const QString path = m_dialogs.saveFileName(QStringLiteral("Kaydet"), QStringLiteral("*.html (*.html)"),
                                                QStringLiteral("Hata.html"));
    // An empty path means the prompt was cancelled; the dialog stays open.
    if (path.isEmpty())
        return;
    // A failed write keeps the dialog open with a message, so the user can try another path or
    // send instead.
    if (!writeErrorReport(path, lines)) {
        m_dialogs.message(QStringLiteral("Hata raporu kaydedilemedi: ") + path, shell::MessageKind::Attention);
        return;
    }
    done(Kaydedildi);
}

void TfrmHata::send()
{
    const QStringList lines = report();
    bool sent = false;
    {
        // The wait cursor stays up while the callback runs, and it is restored even when the
        // callback throws, because the catch comes before the restore.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            // A missing callback counts as a failed send.
            sent = m_sendReport && m_sendReport(lines);
        } catch (...) {
            sent = false;
        }
        QApplication::restoreOverrideCursor();
    }
    if (sent) {
        m_dialogs.message(QStringLiteral("Hata başarıyla gönderildi"), shell::MessageKind::Positive);
        done(Gonderildi);
    } else {
        m_dialogs.message(QStringLiteral("Hata gönderilemedi"), shell::MessageKind::Attention);
    }
}

}  // namespace diagnostics
