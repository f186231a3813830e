#include "shell/DatabaseChoice.h"

#include "server/demo/DemoData.h"

#include "shell/Properties.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace shell {

QString defaultDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

DatabaseChoice chooseDatabase(const TProperties& properties, const QString& dataFolder)
{
    DatabaseChoice choice;
    if (!properties.NamesServer()) {
        // The file names the demo data generator writes.
        const QDir dir(dataFolder);
        choice.kind = DatabaseChoice::Kind::Embedded;
        choice.embedded.companyPath = dir.filePath(QStringLiteral("company.db"));
        choice.embedded.erpPath = dir.filePath(QStringLiteral("erp.db"));
        // A demo set made by an older build (other schema or generator) is
        // made again, as a missing one is.
        choice.demoMissing = !QFileInfo::exists(choice.embedded.companyPath) ||
                             !QFileInfo::exists(choice.embedded.erpPath) ||
                             !demo::demoDataIsCurrent(choice.embedded.companyPath);
        return choice;
    }
    choice.kind = DatabaseChoice::Kind::Odbc;
    db::OdbcSettings& odbc = choice.odbc;
    odbc.driver = properties.Installation().odbcDriver;
    odbc.server = properties.GetHostName();
    odbc.port = properties.GetPort();
    odbc.database = properties.DecipheredDatabase();
    odbc.user = properties.DecipheredUserName();
    odbc.password = properties.DecipheredPassword();
    return choice;
}

}  // namespace shell
