#include "shell/Startup.h"

#include "platform/db/Connection.h"
#include "server/demo/DemoData.h"
#include "diagnostics/BayiApplication.h"
#include "diagnostics/ErrorHandler.h"
#include "shell/AppContext.h"
#include "shell/DatabaseChoice.h"
#include "shell/DemoDatabases.h"
#include "shell/InstanceGuard.h"
#include "shell/Properties.h"
#include "shell/QtDialogs.h"
#include "shell/TfrmListeMain.h"
#include "shell/TfrmPreloader.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace shell {

DatabaseNote describeDatabases(const DatabaseChoice& choice)
{
    if (choice.kind == DatabaseChoice::Kind::Embedded) {
        return {QStringLiteral("Veritabanı: gömülü demo (%1, %2)")
                    .arg(QFileInfo(choice.embedded.companyPath).fileName(),
                         QFileInfo(choice.embedded.erpPath).fileName()),
                QStringLiteral("Şirket veritabanı: %1\nERP veritabanı: %2")
                    .arg(QDir::toNativeSeparators(choice.embedded.companyPath),
                         QDir::toNativeSeparators(choice.embedded.erpPath))};
    }
    // Server, database and user come from enciphered settings and stay out of sight.
    return {QStringLiteral("Veritabanı: SQL Server (ODBC)"),
            QStringLiteral("ODBC sürücüsü: %1").arg(choice.odbc.driver)};
}

void openCompanyDatabase(AppContext& context, TfrmListeMain& window, TfrmPreloader& preloader,
                         const QString& dataFolder)
{
    // The login screen takes this over: it opens the company connection with
    // the user's entries and runs the login procedure. Until it exists the
    // connection is opened here, so that the frame shows what it works on.
    try {
        const DatabaseChoice choice = chooseDatabase(*context.properties, dataFolder);
        std::shared_ptr<db::Connection> connection;
        if (choice.kind == DatabaseChoice::Kind::Embedded) {
            if (choice.demoMissing) {
                preloader.runWhile([&](const TfrmPreloader::Progress& progress) {
                    installDemoDatabases(dataFolder, [&](const QString& folder) {
                        demo::DemoOptions options;
                        options.progress = progress;
                        demo::createDemoDatabases(folder, options);
                    });
                });
            }
            connection = db::Connection::embedded(choice.embedded);
        } else {
            connection = db::Connection::odbc(choice.odbc);
        }
        connection->open();
        context.company = connection;
        const DatabaseNote note = describeDatabases(choice);
        window.showDatabases(note.text, note.detail);
    } catch (const std::exception& e) {
        context.company.reset();
        window.showDatabases(QStringLiteral("Veritabanı bağlı değil"));
        context.dialogs.message(QStringLiteral("Veritabanı açılamadı : ") + QString::fromUtf8(e.what()),
                                MessageKind::Warning);
    }
}

int runProgram(int argc, char** argv)
{
    // Exceptions that escape any event handler reach the error handler.
    diagnostics::BayiApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bayi"));
    QApplication::setOrganizationName(QStringLiteral("Bayi"));
    QtDialogs dialogs;

    // 1. One copy per executable.
    InstanceGuard guard(QCoreApplication::applicationFilePath());
    try {
        if (refuseSecondCopy(guard, dialogs))
            return 0;
    } catch (const std::exception& e) {
        dialogs.message(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), MessageKind::Warning);
        return 1;
    }

    // 2. The long-lived objects and windows.
    AppContext context(dialogs);
    TfrmListeMain main(context);
    dialogs.setMainWindow(&main);
    TfrmPreloader preloader;
    context.preloader = &preloader;
    guard.setActivationHandler([&main] { main.bringToFront(); });

    diagnostics::ErrorHandler errors(context);
    errors.setMainWindow(&main);
    errors.setCloseWaitWindow([&preloader] {
        if (preloader.isVisible()) preloader.hide();
    });
    app.setErrorHandler(&errors);

    openCompanyDatabase(context, main, preloader, defaultDataFolder());
    main.show();

    // BAYI_GRAB=<file.png>: save a picture of the main window once it is up,
    // then close it (for looking at the program on a machine without a screen).
    const QString grabFile = qEnvironmentVariable("BAYI_GRAB");
    if (!grabFile.isEmpty()) {
        QTimer::singleShot(0, &main, [&main, grabFile] {
            main.grab().save(grabFile);
            main.close();
        });
    }
    return QApplication::exec();
}

}  // namespace shell
