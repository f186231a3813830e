// Bayi: the program entry. Wiring only.
#include "frame/Startup.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    // The embedded web pages share their drawing context with the windows;
    // this must be said before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return shell::runProgram(argc, argv);
}
