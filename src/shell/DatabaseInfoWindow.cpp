/*
 * Opens the embedded demo databases in the given folder, creating them when either file is absent,
 * counts two tables' rows in one query, and shows the paths and counts in a plain window before
 * running the event loop. Any std::exception along the way is shown in a critical message box
 * instead, and the function returns 1.
 */
#include "shell/DatabaseInfoWindow.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "server/demo/DemoData.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QWidget>

namespace shell {

int runDatabaseInfoWindow(const QString& dataFolder)
{
    QDir().mkpath(dataFolder);
    const QString company = QDir(dataFolder).filePath(QStringLiteral("company.db"));
    const QString erp = QDir(dataFolder).filePath(QStringLiteral("erp.db"));
    try {
        // Only absence is checked here: the pair is created when either file is missing, and files
        // that exist are opened as they are.
        if (!QFileInfo::exists(company) || !QFileInfo::exists(erp)) demo::createDemoDatabases(dataFolder);
        db::EmbeddedSettings s;
        s.companyPath = company;
        s.erpPath = erp;
        auto conn = db::Connection::embedded(s);
        conn->open();
        // Both counts come back as one row of two columns, which is read below by column name from
        // row 0.
        const db::RowSet counts = db::Query(*conn,
            QStringLiteral("SELECT (SELECT COUNT(*) FROM tb_stoksabit) AS URUN, (SELECT COUNT(*) FROM tb_carisabit) AS CARI")).open();

        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("frmVeritabani"));
        // The window has no parent, so this attribute is what deletes it when it is closed.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowTitle(QStringLiteral("Bayi"));
        auto* layout = new QVBoxLayout(w);
        auto* label = new QLabel(w);
        label->setObjectName(QStringLiteral("lblVeritabani"));
        label->setTextFormat(Qt::PlainText);
        label->setText(QStringLiteral("Gömülü demo veritabanları açıldı:\n\nŞirket veritabanı: %1\nERP veritabanı: %2\n\n"
                                      "Ürün sayısı: %3\nCari sayısı: %4")
                           .arg(QDir::toNativeSeparators(company), QDir::toNativeSeparators(erp))
                           .arg(counts.toInt(0, QStringLiteral("URUN")))
                           .arg(counts.toInt(0, QStringLiteral("CARI"))));
        layout->addWidget(label);
        w->resize(640, 240);
        w->show();
        return QApplication::exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Bayi"),
                              QStringLiteral("Veritabanı açılamadı:\n%1").arg(QString::fromUtf8(e.what())));
        return 1;
    }
}

}  // namespace shell
