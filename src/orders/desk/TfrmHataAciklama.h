#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace db {
class Connection;
}

namespace orders {

// "Hata Açıklama Ekranı": the ERP transfer error stored on a failed order
// (HATAACK), read-only. "Tekrar Dene" puts the order back to waiting ("H")
// so that it is transferred again, and closes; "İptal" closes.
class TfrmHataAciklama : public QDialog {
    Q_OBJECT
public:
    TfrmHataAciklama(db::Connection& sirket, int siparisNo, const QString& hataAciklamasi, QWidget* parent = nullptr);

    QString hataMetni() const;
    void tekrarDene();

private:
    db::Connection& m_sirket;
    int m_siparisNo;
    QPlainTextEdit* m_hata;
};

}  // namespace orders
