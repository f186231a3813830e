#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

class QLabel;

namespace shell {

struct AppContext;

// The notification window: a text message ("M") under the header
// MesajBaslik, or a picture ("R") that fills the window. The caller sets the
// inputs, then shows it modally through Dialogs::exec. Closing a window of
// place "P" records the showing in tb_reklamdetay; place "A" records nothing.
class TfrmBildirim : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBildirim(AppContext& ctx, QWidget* parent = nullptr);

    QString fTip;
    QString fMesaj;
    QString fIslem = QStringLiteral("INSERT");
    QString fYeri;
    int finckeyno = 0;

    // The PNG picture of a "R" message; answers whether it could be read.
    bool resimYukle(const QByteArray& png);

    // Shows the message or picture (FormShow).
    void FormShow();

    // The error of the statement that recorded the showing, when it failed
    // (closing never throws: a poll that cannot record ends silently).
    const QString& kayitHatasi() const { return m_kayitHatasi; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void FormClose();

    AppContext& m_ctx;
    QWidget* m_panel;
    QLabel* m_baslik;
    QLabel* m_mesaj;
    QLabel* m_resim;
    bool m_resimVar = false;
    QString m_kayitHatasi;
};

}  // namespace shell
