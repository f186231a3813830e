#include "frame/Startup.h"

#include "platform/db/Connection.h"
#include "server/demo/DemoData.h"
#include "diagnostics/BayiApplication.h"
#include "diagnostics/ErrorHandler.h"
#include "data/DataListeModul.h"
#include "data/ProgramUser.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/DatabaseChoice.h"
#include "shell/DemoDatabases.h"
#include "shell/InstanceGuard.h"
#include "diagnostics/Guncelleme.h"
#include "diagnostics/TfrmGuncelleme.h"
#include "shell/Properties.h"
#include "shell/QtDialogs.h"
#include "frame/TfrmListeMain.h"
#include "shell/TfrmPreloader.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QDebug>
#include <QTimer>

#include <cstdlib>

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

void prepareDatabases(AppContext& context, TfrmListeMain& window, TfrmPreloader& preloader, const QString& dataFolder)
{
    // The login opens the company connection with the user's entries; here
    // the embedded demo databases are made on the first start, and the status
    // bar says what the run works on.
    try {
        const DatabaseChoice choice = chooseDatabase(*context.properties, dataFolder);
        if (choice.kind == DatabaseChoice::Kind::Embedded && choice.demoMissing) {
            preloader.runWhile([&](const TfrmPreloader::Progress& progress) {
                installDemoDatabases(dataFolder, [&](const QString& folder) {
                    demo::DemoOptions options;
                    options.progress = progress;
                    demo::createDemoDatabases(folder, options);
                });
            });
        }
        const DatabaseNote note = describeDatabases(choice);
        window.showDatabases(note.text, note.detail);
    } catch (const std::exception& e) {
        window.showDatabases(QStringLiteral("Veritabanı bağlı değil"));
        context.dialogs.message(QStringLiteral("Veritabanı açılamadı : ") + QString::fromUtf8(e.what()),
                                MessageKind::Warning);
    }
}

// The screens' column widths and panel sizes were laid out for a narrow
// desktop font; where the desktop's own font is wider, a condensed face of
// the same size keeps captions and amounts inside their columns.
static void useNarrowFont()
{
    const QString condensed = QStringLiteral("DejaVu Sans Condensed");
    if (!QFontDatabase::families().contains(condensed))
        return;
    QFont font = QApplication::font();
    if (font.family().contains(QLatin1String("Condensed")) || font.family() == QLatin1String("Segoe UI") ||
        font.family() == QLatin1String("Tahoma"))
        return;
    font.setFamily(condensed);
    QApplication::setFont(font);
}

QTranslator* installQtTranslations(QCoreApplication& app)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                          folder) ||
        !QCoreApplication::installTranslator(translator)) {
        qWarning().noquote() << "Qt's Turkish translations not found in" << folder;
        delete translator;
        return nullptr;
    }
    return translator;
}

int runProgram(int argc, char** argv)
{
    QtDialogs dialogs;
    return runProgram(argc, argv, dialogs);
}

int runProgram(int argc, char** argv, Dialogs& dialogs)
{
    // Exceptions that escape any event handler reach the error handler.
    diagnostics::BayiApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bayi"));
    QApplication::setOrganizationName(QStringLiteral("Bayi"));
    installQtTranslations(app);
    useNarrowFont();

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
    if (auto* qtDialogs = dynamic_cast<QtDialogs*>(&dialogs))
        qtDialogs->setMainWindow(&main);
    TfrmPreloader preloader;
    context.preloader = &preloader;
    guard.setActivationHandler([&main] { main.bringToFront(); });
    // An update leaves the instance record before its new copy starts, and
    // this run ends without further questions once that copy runs.
    diagnostics::setYenidenBaslatma([&guard] { guard.leave(); },
                                    [&main] {
                                        main.logout();
                                        std::_Exit(0);
                                    });
    // The main window's close ends the run: the message loop, and with it
    // every modal loop still running, is left. A close during the first show
    // (login cancelled, no customer chosen, program switched off) comes
    // before the message loop; then it is not entered at all.
    QObject::connect(&main, &TfrmListeMain::runEnded, &app, [] { QCoreApplication::exit(0); });

    diagnostics::ErrorHandler errors(context);
    errors.setMainWindow(&main);
    errors.setCloseWaitWindow([&preloader] {
        if (preloader.isVisible()) preloader.hide();
    });
    app.setErrorHandler(&errors);

    // The data module: connections, login test, presence line.
    context.dataModule = std::make_unique<data::TDataListeModul>(context);
    context.dataModule->setDataFolder(defaultDataFolder());
    errors.setReconnect([&context] { return context.dataModule && context.dataModule->BaglantiKontrol(); });
    context.dataModule->logError = [&errors](const QString& className, const QString& message) {
        errors.logOnly(className, message);
    };
    // [Tani] Izle=1 (or BAYI_TRACE=FILE) logs every statement for support.
    {
        const QFileInfo log(diagnostics::defaultErrorLogPath());
        db::TraceLog::configure(AyarlarIni().readBool(QStringLiteral("Tani"), QStringLiteral("Izle")),
                                log.dir().filePath(log.completeBaseName() + QStringLiteral("-izle.log")));
    }
    errors.setCurrentCustomer([&context] {
        return diagnostics::ReportCustomer{context.user ? context.user->CariKodu : QString(),
                                           context.user ? context.user->Cariisim : QString()};
    });

    prepareDatabases(context, main, preloader, defaultDataFolder());
    // BAYI_GRAB=<file.png>: a second after start, save a picture of the
    // window in front (the login screen on a normal start) and end the run;
    // for looking at the program on a machine without a screen.
    const QString grabFile = qEnvironmentVariable("BAYI_GRAB");
    if (!grabFile.isEmpty()) {
        QTimer::singleShot(1000, &main, [&main, grabFile] {
            QWidget* front = QApplication::activeModalWidget();
            (front ? front : static_cast<QWidget*>(&main))->grab().save(grabFile);
            std::_Exit(0);
        });
    }
    // BAYI_ACILIS_OLCUMU=1: the run ends as soon as the first event loop runs
    // (the login window's), so a benchmark can time start to login window.
    if (qEnvironmentVariableIsSet("BAYI_ACILIS_OLCUMU"))
        QTimer::singleShot(0, &main, [] { std::_Exit(0); });
    main.show();
    // The copy an update replaced is removed once this one's window shows.
    diagnostics::eskiSurumuSil(QCoreApplication::applicationFilePath());
    if (main.isRunEnded()) {
        main.hide();
        return 0;
    }
    return QApplication::exec();
}

}  // namespace shell
