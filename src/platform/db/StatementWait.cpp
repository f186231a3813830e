#include "platform/db/StatementWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QTimerEvent>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <vector>

namespace db {

namespace {

constexpr const char* kHeld = "bayi_holdDuringStatements";

// Statements of the GUI thread run here. Its own pool: a nested wait (a
// repaint that needs another connection) must find a free thread, which the
// global pool of a two-core machine may not have.
QThreadPool& statementPool()
{
    // Never destroyed: threads still parked at exit end with the process.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(8);
        p->setExpiryTimeout(60 * 1000);
        return p;
    }();
    return *pool;
}

// GUI-thread state only.
int g_depth = 0;
struct HeldTick {
    QPointer<QTimer> timer;
    int id = 0;
};
std::vector<HeldTick> g_held;
// Windows the user asked to close meanwhile.
std::vector<QPointer<QObject>> g_closing;
// Work that waits for the statements to end.
struct Deferred {
    QPointer<QObject> context;
    std::function<void()> then;
};
std::vector<Deferred> g_deferred;

// Holds what must not run in the middle of another action: ticks of marked
// timers, and a window's close asked by the user (closing the main window
// logs out and closes the connection the action is using).
class StatementHolder : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (g_depth == 0)
            return false;
        // The window system's close reaches the native window first.
        if (event->type() == QEvent::Close && event->spontaneous() && watched->isWindowType()) {
            event->ignore();
            if (std::find(g_closing.begin(), g_closing.end(), watched) == g_closing.end())
                g_closing.emplace_back(watched);
            return true;
        }
        if (event->type() != QEvent::Timer)
            return false;
        auto* timer = qobject_cast<QTimer*>(watched);
        if (!timer || !timer->property(kHeld).toBool())
            return false;
        const int id = static_cast<QTimerEvent*>(event)->timerId();
        for (const HeldTick& h : g_held)
            if (h.timer == timer && h.id == id)
                return true;  // one held tick per timer is enough
        g_held.push_back({timer, id});
        return true;
    }
};

void installHolder()
{
    static StatementHolder* holder = nullptr;
    if (holder)
        return;
    holder = new StatementHolder;
    QCoreApplication::instance()->installEventFilter(holder);
    QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] { holder = nullptr; });
}

void releaseHeld()
{
    std::vector<HeldTick> held;
    held.swap(g_held);
    for (const HeldTick& h : held)
        if (h.timer && h.timer->isActive() && h.timer->timerId() == h.id)
            QCoreApplication::postEvent(h.timer, new QTimerEvent(h.id));
    std::vector<QPointer<QObject>> closing;
    closing.swap(g_closing);
    for (const QPointer<QObject>& w : closing)
        if (w)
            QMetaObject::invokeMethod(
                w, [w] {
                    if (auto* window = qobject_cast<QWindow*>(w))
                        window->close();
                },
                Qt::QueuedConnection);
    std::vector<Deferred> deferred;
    deferred.swap(g_deferred);
    for (Deferred& d : deferred)
        if (d.context)
            StatementWait::afterStatements(d.context, std::move(d.then));
}

struct Waiting {
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    QEventLoop* loop = nullptr;  // read and written on the GUI thread only
};

}  // namespace

bool StatementWait::onGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

bool StatementWait::inFlight() { return g_depth > 0; }

void StatementWait::run(const std::function<void()>& work)
{
    installHolder();
    auto state = std::make_shared<Waiting>();
    QEventLoop loop;
    state->loop = &loop;
    ++g_depth;
    statementPool().start([state, &work] {
        try {
            work();
        } catch (...) {
            state->failure = std::current_exception();
        }
        state->done = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [state] {
                if (state->loop)
                    state->loop->quit();
            },
            Qt::QueuedConnection);
    });
    {
        // However this scope is left, the statement has ended first: it uses
        // `work`, which belongs to the caller.
        const auto leave = qScopeGuard([&] {
            while (!state->done)
                QThread::msleep(1);
            state->loop = nullptr;
            if (--g_depth == 0)
                releaseHeld();
        });
        // An application quitting meanwhile ends every loop: the statement is
        // still waited for, since its connection and its caller need the answer.
        while (!state->done)
            loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    }
    if (state->failure)
        std::rethrow_exception(state->failure);
}

void StatementWait::holdDuringStatements(QTimer& timer) { timer.setProperty(kHeld, true); }

void StatementWait::afterStatements(QObject* context, std::function<void()> then)
{
    QMetaObject::invokeMethod(
        context, [context, then = std::move(then)]() mutable {
            if (g_depth > 0)
                g_deferred.push_back({context, std::move(then)});
            else
                then();
        },
        Qt::QueuedConnection);
}

}  // namespace db
