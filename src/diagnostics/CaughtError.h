#pragma once

#include <QString>

#include <exception>

namespace diagnostics {

// What the error handler knows of one exception: the name of its class, its
// message, and whether the data layer marked it as a lost connection.
struct CaughtError {
    QString className;
    QString message;
    bool connectionLost = false;  // db::Error::isConnectionLost()
};

// Describes any exception: db::Error, the settings error, every
// std::exception (by its dynamic class name) and anything else.
CaughtError describe(std::exception_ptr error);
// The exception being handled; call from inside a catch block.
CaughtError describeCurrentException();

// HataKontrol: true when the error means the company connection was lost and
// re-opening it is the answer. Recognises the texts the ordering client has
// always treated so (compared case-sensitively, as they are written by the
// drivers), the lost-connection texts of the drivers we reach SQL Server
// through, and db::Error's own marking.
bool HataKontrol(const CaughtError& error);
bool HataKontrol(const QString& message);

}  // namespace diagnostics
