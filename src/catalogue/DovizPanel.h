#pragma once

#include <QFrame>

class QLabel;

namespace db {
class Connection;
}

namespace catalogue {

// The exchange-rate panel "Döviz Kurları" of the legend strip: the euro and
// dollar rates of TB_DOVIZ, read once when the settings are applied after
// login.
class DovizPanel : public QFrame {
    Q_OBJECT
public:
    explicit DovizPanel(QWidget* parent = nullptr);

    // Reads both rates (ids EuroID and DolarID of the settings).
    void yukle(db::Connection& connection, int euroId, int dolarId);
    void goster(double euro, double dolar);

    // One rate: DOVIZ_DEGER of the id, 0 when there is no row.
    static double kur(db::Connection& connection, int dovizId);
    // "##.0000": 38,1234
    static QString kurMetni(double kur);

private:
    QLabel* m_euro;
    QLabel* m_dolar;
};

}  // namespace catalogue
