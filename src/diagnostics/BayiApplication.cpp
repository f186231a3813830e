/*
 * Routes every event delivery through deliverGuarded once an error handler is set. On the
 * user-interface thread, an exception escaping a handler is described and given to ErrorHandler
 * instead of unwinding out of notify.
 */
#include "diagnostics/BayiApplication.h"

#include "diagnostics/ErrorHandler.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

namespace diagnostics {

BayiApplication::BayiApplication(int& argc, char** argv) : QApplication(argc, argv) {}

BayiApplication::~BayiApplication() = default;

bool BayiApplication::notify(QObject* receiver, QEvent* event)
{
    // With no handler installed, delivery is plain QApplication::notify and exceptions pass
    // through unchanged.
    if (!m_handler)
        return QApplication::notify(receiver, event);
    return deliverGuarded(m_handler, receiver, [&] { return QApplication::notify(receiver, event); });
}

bool deliverGuarded(ErrorHandler* handler, QObject* receiver, const std::function<bool()>& deliver)
{
    // Worker threads handle their own errors; only the user-interface thread
    // may show the error window.
    if (!handler || QThread::currentThread() != QCoreApplication::instance()->thread())
        return deliver();
    // Taken first: the receiver may delete itself before it throws.
    const QMetaObject* meta = receiver ? receiver->metaObject() : nullptr;
    // Only this call is guarded; an exception thrown while the receiver's meta object was being
    // taken is not caught here.
    try {
        return deliver();
    } catch (...) {
        const CaughtError error = describeCurrentException();
        try {
            // The sender's class comes from the meta object taken before delivery, and it is empty
            // when the receiver was null.
            handler->handle(meta ? QString::fromLatin1(meta->className()) : QString(), error);
        } catch (...) {
            const CaughtError inner = describeCurrentException();
            // A failure of the handler itself is only written out, so nothing propagates from
            // notify.
            qCritical().noquote() << "error handler failed:" << inner.className << inner.message
                                  << "while handling" << error.className << error.message;
        }
    }
    // Reached only after an exception was caught, so that delivery answers false.
    return false;
}

}  // namespace diagnostics
