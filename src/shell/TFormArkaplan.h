#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

namespace shell {

// The dimming window: borderless, black at alpha 100 of 255, over the whole
// screen of the main window, lying behind a modal dialog.
class TFormArkaplan : public QWidget {
    Q_OBJECT
public:
    explicit TFormArkaplan(QWidget* parent = nullptr);

    static constexpr int kAlpha = 100;

    // Covers the screen `over` is on (the primary screen without it).
    void showBehind(QWidget* over, QWidget* dialog);
};

// Tells when the application enters and leaves a modal state (the modal-begin
// and modal-end events): begin when the first modal window shows, end when
// the last one is gone. Nested dialogs give one begin and one end.
class ModalWatcher : public QObject {
    Q_OBJECT
public:
    using BeginHandler = std::function<void(QWidget* dialog)>;
    using EndHandler = std::function<void()>;
    ModalWatcher(BeginHandler begin, EndHandler end, QObject* parent = nullptr);
    ~ModalWatcher() override;

    int depth() const { return int(m_open.size()); }
    // While paused, windows that show or hide are not followed (a screen
    // that dims nothing while it is open).
    void setPaused(bool paused) { m_paused = paused; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closed(QObject* window);

    BeginHandler m_begin;
    EndHandler m_end;
    QSet<QObject*> m_open;
    bool m_paused = false;
};

}  // namespace shell
