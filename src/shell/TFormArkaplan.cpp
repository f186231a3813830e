/*
 * Dims the screen behind modal dialogs and reports when the application enters and leaves a modal
 * state. TFormArkaplan is a frameless black tool window whose opacity comes from kAlpha;
 * showBehind stretches it over one screen, then raises the dialog above it. ModalWatcher filters
 * Show and Hide events of every object in the application and keeps the open modal windows in a
 * set. Its begin handler runs when the set goes from empty to one window, and its end handler runs
 * when the set empties again through a hide or a destruction.
 */
#include "shell/TFormArkaplan.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace shell {

TFormArkaplan::TFormArkaplan(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("FormArkaplan"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    // kAlpha 100 gives an opacity of 100 / 255, about 0.39.
    setWindowOpacity(kAlpha / 255.0);
}

void TFormArkaplan::showBehind(QWidget* over, QWidget* dialog)
{
    const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(screen->geometry());
    // The dimmer is shown first, so raising the dialog afterwards keeps the dialog on top of it.
    show();
    if (dialog) {
        dialog->raise();
        dialog->activateWindow();
    }
}

ModalWatcher::ModalWatcher(BeginHandler begin, EndHandler end, QObject* parent)
    : QObject(parent)
    , m_begin(std::move(begin))
    , m_end(std::move(end))
{
    // A filter on the application object sees the events of every object, so any window's Show and
    // Hide pass through here.
    qApp->installEventFilter(this);
}

ModalWatcher::~ModalWatcher()
{
    // The application object may already be gone when the watcher is destroyed.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool ModalWatcher::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (m_paused || (type != QEvent::Show && type != QEvent::Hide))
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow())
        return false;
    // The contains check stops a second Show of the same window from connecting twice or counting
    // it twice.
    if (type == QEvent::Show && widget->isModal() && !m_open.contains(widget)) {
        m_open.insert(widget);
        // A window deleted without a Hide reaching this filter still leaves the set through
        // destroyed.
        connect(widget, &QObject::destroyed, this, &ModalWatcher::closed);
        if (m_open.size() == 1 && m_begin)
            m_begin(widget);
    } else if (type == QEvent::Hide && m_open.contains(widget)) {
        disconnect(widget, &QObject::destroyed, this, &ModalWatcher::closed);
        closed(widget);
    }
    return false;
}

void ModalWatcher::closed(QObject* window)
{
    // Only a window still in the set counts, so a window seen both hiding and being destroyed ends
    // the modal state once.
    if (!m_open.remove(window))
        return;
    if (m_open.isEmpty() && m_end)
        m_end();
}

}  // namespace shell
