#pragma once

#include <QApplication>

#include <functional>

namespace diagnostics {

class ErrorHandler;

// The program's application object. Every event, timer and queued call is
// delivered through notify(); an exception that escapes its handler is given
// to the error handler there and the program goes on.
//
//   BayiApplication app(argc, argv);
//   ... create the context and the main window ...
//   diagnostics::ErrorHandler handler(context);
//   app.setErrorHandler(&handler);
//
// Without a handler, exceptions leave notify() as they would with a plain
// QApplication.
class BayiApplication : public QApplication {
    Q_OBJECT
public:
    BayiApplication(int& argc, char** argv);
    ~BayiApplication() override;

    void setErrorHandler(ErrorHandler* handler) { m_handler = handler; }
    ErrorHandler* errorHandler() const { return m_handler; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    ErrorHandler* m_handler = nullptr;
};

// One delivery under the error handler: runs deliver() and hands an escaping
// exception to the handler with the receiver as its sender (false is then the
// delivery's answer). An exception of the handler itself is written to the
// program's warning output and goes no further. Events of worker threads are
// delivered unguarded: their code handles its own errors. BayiApplication::
// notify is this around QApplication::notify.
bool deliverGuarded(ErrorHandler* handler, QObject* receiver, const std::function<bool()>& deliver);

}  // namespace diagnostics
