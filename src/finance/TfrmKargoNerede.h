#pragma once

// "Kargom Nerede": the cargo company's tracking page of one shipment in the
// program's embedded browser, 792 x 573, centred on the desktop.

#include <QDialog>
#include <QUrl>

namespace web {
class Tarayici;
}

namespace finance {

class TfrmKargoNerede : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKargoNerede(QWidget* parent = nullptr);
    ~TfrmKargoNerede() override;

    // The shipment asked about.
    QString fKargoNo;
    // The tracking page to open on showing; an invalid address opens nothing.
    void setAdres(const QUrl& adres) { m_adres = adres; }
    QUrl adres() const { return m_adres; }

    web::Tarayici& tarayici() { return *m_tarayici; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    web::Tarayici* m_tarayici;
    QUrl m_adres;
    bool m_yuklendi = false;
};

}  // namespace finance
