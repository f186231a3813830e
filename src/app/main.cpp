// Bayi: the program entry. Wiring only.
#include "shell/DatabaseChoice.h"
#include "shell/DatabaseInfoWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bayi"));
    QApplication::setOrganizationName(QStringLiteral("Bayi"));
    return shell::runDatabaseInfoWindow(shell::defaultDataFolder());
}
