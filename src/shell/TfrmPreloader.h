#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace shell {

// The wait window "Lütfen Bekleyin...": a small frameless window in the middle
// of the screen, shown while long work runs.
class TfrmPreloader : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPreloader(QWidget* parent = nullptr);

    // A line under the caption saying what is being done; empty hides it.
    void setDetail(const QString& text);
    QString detail() const;

    using Progress = std::function<void(const QString&)>;
    // Shows the window, runs `work` on a worker thread while the window stays
    // responsive, hides it again and hands on any exception the work threw.
    // `work` gets a progress callback that may be called from its thread; the
    // texts appear as the detail line. With a delay the window shows only
    // when the work is still running by then (short work does not flicker);
    // the program keeps painting either way.
    void runWhile(const std::function<void(const Progress&)>& work, int showAfterMs = 0);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_detail = nullptr;
};

// Shows the wait window for the time of one request and hides it again on
// every way out. Without a window (tests) it does nothing.
class BeklemePenceresi {
public:
    explicit BeklemePenceresi(TfrmPreloader* pencere) : m_pencere(pencere)
    {
        if (m_pencere) {
            m_pencere->show();
            m_pencere->repaint();
        }
    }
    ~BeklemePenceresi()
    {
        if (m_pencere)
            m_pencere->hide();
    }
    BeklemePenceresi(const BeklemePenceresi&) = delete;
    BeklemePenceresi& operator=(const BeklemePenceresi&) = delete;

private:
    TfrmPreloader* m_pencere;
};

}  // namespace shell
