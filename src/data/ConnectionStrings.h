#pragma once

#include "platform/db/Connection.h"

#include <QString>

namespace data {

// The values a company or ERP connection is made from. They hold a password:
// never log or show them, nor the texts made from them.
struct ConnectionValues {
    QString user;
    QString database;
    QString host;      // "machine" or "machine\instance"
    int port = 0;      // 0: none written (the ERP server's address carries its own)
    QString password;
};

// The program identity text, the company connection's application name: the
// login code, ".t", the terminal number, ".v" and the program version, e.g.
// "120.t2.v1.0.0.1". The server finds connected users by it.
QString programIdentity(const QString& loginCode, int terminalNo, const QString& version);

// The OLE DB text of a company connection:
// "Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=<user>;
//  Initial Catalog=<database>;Data Source=<host>,<port>;Password=<password>;Application Name=<name>"
QString companyConnectionString(const ConnectionValues& values, const QString& applicationName);
// The same text for the banner and footer threads: application name "banner".
QString bannerConnectionString(const ConnectionValues& values);
// The ERP database's text: no port, application name "B2B".
QString netsisConnectionString(const ConnectionValues& values);

// The same values for the ODBC backend.
db::OdbcSettings odbcSettings(const ConnectionValues& values, const QString& driver, const QString& applicationName);

}  // namespace data
