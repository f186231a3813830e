#include "platform/db/StatementWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QTimerEvent>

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

class TickHolder : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (g_depth == 0 || event->type() != QEvent::Timer)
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

void installTickHolder()
{
    static TickHolder* holder = nullptr;
    if (holder)
        return;
    holder = new TickHolder;
    QCoreApplication::instance()->installEventFilter(holder);
    QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] { holder = nullptr; });
}

void releaseHeldTicks()
{
    std::vector<HeldTick> held;
    held.swap(g_held);
    for (const HeldTick& h : held)
        if (h.timer && h.timer->isActive() && h.timer->timerId() == h.id)
            QCoreApplication::postEvent(h.timer, new QTimerEvent(h.id));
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
    installTickHolder();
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
    // An application quitting meanwhile ends every loop: the statement is
    // still waited for, since its connection and its caller need the answer.
    while (!state->done)
        loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    state->loop = nullptr;
    if (--g_depth == 0)
        releaseHeldTicks();
    if (state->failure)
        std::rethrow_exception(state->failure);
}

void StatementWait::holdDuringStatements(QTimer& timer) { timer.setProperty(kHeld, true); }

}  // namespace db
