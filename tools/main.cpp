// bayi-admin: the installer's and developer's tool. Creates the demo
// databases, runs statements and procedure calls through the embedded
// backend exactly as the client does (or through the ODBC backend against a
// real server), and reads and writes Ayarlar.ini.
#include "AdminCommands.h"
#include "AktarCommand.h"
#include "GuncellemeCommand.h"

#if __has_include("IniCommand.h")
#include "IniCommand.h"
// Defined only when IniCommand.h is present at build time, so builds without it have no "ini"
// dispatch.
#define BAYI_HAVE_INI_COMMAND 1
#endif

#include "platform/db/Error.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Drops the program name; the first remaining word is then taken as the command.
    QStringList args = app.arguments().mid(1);
    const QString usage = QStringLiteral(
        "kullanım:\n"
        "  bayi-admin demo-db DIR [--products N] [--seed S]\n"
        "  bayi-admin query DIR STATEMENT [NAME[:type]=VALUE ...] [--erp] [--procedures DIR]\n"
        "  bayi-admin call DIR PROC [@NAME[:type][:out]=VALUE ...] [--erp] [--procedures DIR]\n"
        "  bayi-admin aktar DIR SIPARIS_NO [--detay] [--kullanici KOD] [--belge-no NO]\n"
        "  bayi-admin query --odbc \"BAĞLANTI METNİ\" STATEMENT [NAME[:type]=VALUE ...]\n"
        "  bayi-admin call --odbc \"BAĞLANTI METNİ\" PROC [@NAME[:type][:out]=VALUE ...]\n"
        "  bayi-admin ini get|set FILE SECTION KEY [VALUE] [--cipher aes|3des|text]\n"
        "  bayi-admin guncelleme paket FILE --key PRIVATE.pem --out DIR [--versiyon V]\n"
        "  bayi-admin guncelleme dogrula DIR --pub PUBLIC.pem\n"
        "türler: text (varsayılan), int, bool, float, date, null\n");
    if (args.isEmpty()) {
        err << usage;
        return 2;
    }
    const QString command = args.takeFirst();
    // Each handler's return value becomes the exit code. Database errors are reported with the
    // driver's text, and any other standard exception with its what().
    try {
        if (command == QLatin1String("demo-db")) return runDemoDbCommand(args, out, err);
        if (command == QLatin1String("query")) return runQueryCommand(args, out, err);
        if (command == QLatin1String("call")) return runCallCommand(args, out, err);
        if (command == QLatin1String("aktar")) return runAktarCommand(args, out, err);
        if (command == QLatin1String("guncelleme")) return runGuncellemeCommand(args, out, err);
#ifdef BAYI_HAVE_INI_COMMAND
        if (command == QLatin1String("ini")) return runIniCommand(args, out, err);
#endif
    } catch (const db::Error& e) {
        // Flushes what the command already printed to stdout before the error line goes to stderr.
        out.flush();
        err << "HATA: " << e.driverText() << '\n';
        return 1;
    } catch (const std::exception& e) {
        out.flush();
        err << "HATA: " << e.what() << '\n';
        return 1;
    }
    // An unknown command, or "ini" in a build without it, prints usage and exits with 2.
    err << usage;
    return 2;
}
