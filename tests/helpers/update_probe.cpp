// Stands in for a program an update put in place: started by the installer,
// it writes whether the replaced copy ("<name>.old") is still there, removes
// it as the program does once its window shows, and writes again.
//
//   out (to the file named by UPDATE_PROBE_OUT): "old=1|0", "after=1|0"
#include "diagnostics/Guncelleme.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    QFile out(qEnvironmentVariable("UPDATE_PROBE_OUT"));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append))
        return 1;
    out.write(QFileInfo::exists(self + QStringLiteral(".old")) ? "old=1\n" : "old=0\n");
    diagnostics::eskiSurumuSil(self);
    out.write(QFileInfo::exists(self + QStringLiteral(".old")) ? "after=1\n" : "after=0\n");
    return 0;
}
