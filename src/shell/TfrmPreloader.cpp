#include "shell/TfrmPreloader.h"

#include "platform/db/StatementWait.h"

#include <QApplication>
#include <QLabel>
#include <QCoreApplication>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace shell {

TfrmPreloader::TfrmPreloader(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmPreloader"));
    setWindowTitle(QStringLiteral("Lütfen Bekleyin..."));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QWidget#frmPreloader { background: #ffffff; border: 2px solid #8a8a8a; }"));

    auto* caption = new QLabel(QStringLiteral("Lütfen Bekleyin..."), this);
    caption->setObjectName(QStringLiteral("lblBekleyin"));
    caption->setAlignment(Qt::AlignCenter);
    QFont font = caption->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    caption->setFont(font);

    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("prgBekleyin"));
    bar->setRange(0, 0);  // no end known: the bar keeps moving
    bar->setTextVisible(false);

    m_detail = new QLabel(this);
    m_detail->setObjectName(QStringLiteral("lblDetay"));
    m_detail->setAlignment(Qt::AlignCenter);
    m_detail->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(caption);
    layout->addWidget(bar);
    layout->addWidget(m_detail);
    setFixedSize(340, 120);
}

void TfrmPreloader::setDetail(const QString& text)
{
    m_detail->setText(text);
    m_detail->setVisible(!text.isEmpty());
}

QString TfrmPreloader::detail() const
{
    return m_detail->text();
}

void TfrmPreloader::showEvent(QShowEvent* event)
{
    // In the middle of the screen the program works on, however it is shown.
    const QWidget* active = QApplication::activeWindow();
    const QScreen* screen = active && active != this ? active->screen() : this->screen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
    QWidget::showEvent(event);
}

void TfrmPreloader::runWhile(const std::function<void(const Progress&)>& work, int showAfterMs)
{
    QTimer later;
    later.setSingleShot(true);
    connect(&later, &QTimer::timeout, this, [this] {
        show();
        raise();
    });
    if (showAfterMs > 0) {
        later.start(showAfterMs);
    } else {
        show();
        raise();
    }

    // The window outlives the work; texts still queued when it ends are dropped below.
    const Progress progress = [this](const QString& text) {
        QMetaObject::invokeMethod(this, [this, text] { setDetail(text); }, Qt::QueuedConnection);
    };

    // The work is waited for as a statement is: the window keeps painting,
    // input waits, and the main window's timers hold their ticks until it ends.
    std::exception_ptr failure;
    try {
        db::StatementWait::run([&] { work(progress); });
    } catch (...) {
        failure = std::current_exception();
    }
    later.stop();

    // Progress texts still queued are of no interest any more.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    hide();
    setDetail(QString());
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace shell
