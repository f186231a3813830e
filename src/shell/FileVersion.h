#pragma once

#include <QString>

namespace shell {

// The version this program was built as: "major.minor.release.build".
QString programVersion();

// The version of an executable as "major.minor.release.build", or empty text
// when the file carries no version. Our own executables carry the version they
// were built with; the Windows version resource is generated from the same
// four numbers, so they are what the resource would say.
QString fileVersion(const QString& executablePath);

}  // namespace shell
