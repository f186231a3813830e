#pragma once

#include <QObject>

class QPlainTextEdit;
class QWidget;

namespace shell {

// Mouse wheel over a grid of the given window scrolls that grid by one step
// (one row), up for a positive wheel turn and down for a negative one,
// whether or not the grid has focus. The wheel event counts as handled.
// Sideways turns are left to the grid.
class GridWheelScroller : public QObject {
    Q_OBJECT
public:
    // Watches every item view whose window is `window`, including those made later.
    explicit GridWheelScroller(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
};

// Keeps the text of a read-only memo from being copied: Ctrl+C (either
// letter case) is swallowed, any key released in it empties the clipboard if
// it holds text, a mouse selection does not stay in the X11 selection, and the
// context menu (whose "Copy" would go around the key) is switched off.
class CopyGuard : public QObject {
    Q_OBJECT
public:
    static CopyGuard* install(QPlainTextEdit* memo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

}  // namespace shell
