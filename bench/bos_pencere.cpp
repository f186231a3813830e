// The floor for start-up: a bare Qt window created, shown and taken through
// its first event loop, then the process ends. Bayi-bench times it beside the
// program's own start (Acilis/bos, Acilis/bayi).
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
