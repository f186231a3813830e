#pragma once

#include "platform/db/Connection.h"

#include <QString>

namespace shell {

class TProperties;

// Which databases this run works on. When Ayarlar.ini names no server (no
// Host and no Host_Local in [Connect]) the program runs on the embedded demo
// databases in the user's data folder; otherwise it reaches SQL Server over
// ODBC with the installation's deciphered credentials.
struct DatabaseChoice {
    enum class Kind { Embedded, Odbc };
    Kind kind = Kind::Embedded;

    // Kind::Embedded: the two database files, and whether they still have to
    // be created (first start on this account).
    db::EmbeddedSettings embedded;
    bool demoMissing = false;

    // Kind::Odbc: server, port, database, user and password filled; the
    // application name (the program identity text) is the login's to set.
    // Holds secrets: never log or show it.
    db::OdbcSettings odbc;
};

// The user's data folder for the embedded databases (AppDataLocation).
QString defaultDataFolder();

// Throws SettingsError when a connection value does not decipher.
DatabaseChoice chooseDatabase(const TProperties& properties, const QString& dataFolder = defaultDataFolder());

}  // namespace shell
