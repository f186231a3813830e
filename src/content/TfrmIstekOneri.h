#pragma once

#include <QDialog>
#include <QPlainTextEdit>

class QPushButton;

namespace shell {
struct AppContext;
}

namespace content {

// A text box that holds one paragraph: Enter is swallowed, and line breaks
// in pasted text become blanks.
class TekParagrafKutusu : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TekParagrafKutusu(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

// "İstek Öneri Bildirimi": the user's request or suggestion as free text,
// stored in TB_ISTEKSIKAYET under the current customer and its writer (the
// customer, or the salesman working for it).
class TfrmIstekOneri : public QDialog {
    Q_OBJECT
public:
    explicit TfrmIstekOneri(shell::AppContext& ctx, QWidget* parent = nullptr);

    // "Gönder": refuses a message without text, stores it and closes.
    void btnSepeteEkleClick();
    // "İptal" (Esc).
    void btnIptalClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    shell::AppContext& m_ctx;
    TekParagrafKutusu* m_not;
};

inline const QString kMesajBosMesaji = QStringLiteral("Mesaj Boş geçilemez");

}  // namespace content
