/*
 * Two event filters for the main window. GridWheelScroller sits on the whole application and turns
 * a vertical wheel turn over an item view's viewport in the given window into a one-step scroll.
 * CopyGuard sits on a memo and its viewport, swallowing the copy key and emptying the clipboard
 * and the selection after key and mouse releases.
 */
#include "shell/MainWindowFilters.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

namespace shell {

GridWheelScroller::GridWheelScroller(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    // Installed on qApp rather than on each view, so views made later are covered without
    // registering; every event of the application passes through this filter.
    qApp->installEventFilter(this);
}

bool GridWheelScroller::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return false;
    auto* viewport = qobject_cast<QWidget*>(watched);
    if (!viewport)
        return false;
    // Wheel events reach the viewport, not the view; the viewport() check turns away other
    // children of a view, such as its headers.
    auto* view = qobject_cast<QAbstractItemView*>(viewport->parentWidget());
    if (!view || view->viewport() != viewport || view->window() != m_window)
        return false;
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
    if (delta == 0)
        return false;
    // One step per event whatever the size of the turn: a delta of 240 still scrolls one row.
    view->verticalScrollBar()->triggerAction(delta > 0 ? QAbstractSlider::SliderSingleStepSub
                                                       : QAbstractSlider::SliderSingleStepAdd);
    event->accept();
    return true;
}

CopyGuard* CopyGuard::install(QPlainTextEdit* memo)
{
    auto* guard = new CopyGuard(memo);
    memo->installEventFilter(guard);
    // Selecting with the mouse fills the X11 primary selection.
    memo->viewport()->installEventFilter(guard);
    memo->setContextMenuPolicy(Qt::NoContextMenu);
    return guard;
}

namespace {

bool isCopyKey(const QKeyEvent& key)
{
    // Shift (or Caps Lock) gives the capital letter; the key is the same.
    const bool ctrlC = key.key() == Qt::Key_C && key.modifiers().testFlag(Qt::ControlModifier);
    // The explicit check also catches Ctrl together with other modifiers, such as Ctrl+Shift+C.
    return ctrlC || key.matches(QKeySequence::Copy);
}

void clearText(QClipboard::Mode mode)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Platforms without a selection skip it.
    if (mode == QClipboard::Selection && !clipboard->supportsSelection())
        return;
    const QMimeData* data = clipboard->mimeData(mode);
    // Only text is cleared; a clipboard holding other data, such as an image, is left alone.
    if (data && data->hasText())
        clipboard->clear(mode);
}

}  // namespace

bool CopyGuard::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    // Accepting the override keeps window shortcuts from acting on the key, and the KeyPress that
    // follows is swallowed as well.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        if (isCopyKey(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyRelease:
        clearText(QClipboard::Clipboard);
        clearText(QClipboard::Selection);
        break;
    case QEvent::MouseButtonRelease:
        // The memo fills the selection after this filter has seen the release.
        QTimer::singleShot(0, this, [] { clearText(QClipboard::Selection); });
        break;
    default:
        break;
    }
    return false;
}

}  // namespace shell
