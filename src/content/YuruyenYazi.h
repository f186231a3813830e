#pragma once

#include "platform/db/RowSet.h"

#include <QBasicTimer>
#include <QFrame>
#include <QObject>
#include <QString>

class QTimer;

namespace shell {
struct AppContext;
class PageHost;
}  // namespace shell

namespace content {

// The ticker's label (ledHaber): one line of text that moves from the right
// edge to the left, a few pixels every `gecikme` milliseconds, and comes in
// again from the right once it has left. Dark grey band, yellow bold text in
// a narrow face; the hover hint is set by the caller. It only moves while it
// is started and on screen.
class KayanYazi : public QFrame {
    Q_OBJECT
public:
    explicit KayanYazi(QWidget* parent = nullptr);

    void setMetin(const QString& metin);
    QString metin() const { return m_metin; }
    // Milliseconds between two steps; 0 or less takes the usual 50.
    void setGecikme(int ms);
    int gecikme() const { return m_gecikme; }
    // Pixels moved per step.
    static constexpr int kAdim = 2;
    static constexpr int kVarsayilanGecikme = 50;

    void baslat();
    void durdur();
    bool kayiyor() const { return m_calisiyor; }
    // Where the text's left edge is drawn now.
    int konum() const { return m_konum; }
    // One step, as the label's own clock takes it.
    void adim();

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void saatiAyarla();

    QString m_metin;
    int m_gecikme = kVarsayilanGecikme;
    int m_konum = 0;
    bool m_calisiyor = false;
    QBasicTimer m_saat;
};

// The ticker of the search page: the band pnlYuruyenYazi with its label,
// and the step run by the main window's tmrYuruyenYazi. Each step shows the
// next text of "EXEC ap_GetYuruyenYazi :PLAKODU,:CARIKOD" for that text's own
// `sure` seconds; the texts are fetched again after YYaziTekrar complete
// passes (only once per run when it is 0).
class YuruyenYazi : public QObject {
    Q_OBJECT
public:
    YuruyenYazi(shell::AppContext& ctx, QTimer& zamanlayici, KayanYazi& etiket, QObject* parent = nullptr);

    // Puts the band across the top of the search page and ties it to the
    // window's tmrYuruyenYazi. Placing it again changes nothing.
    static YuruyenYazi* yerlestir(shell::PageHost& window);
    // The ticker of a window, once placed.
    static YuruyenYazi* bul(shell::PageHost& window);
    // The settings switched the ticker on: the timer starts and the first
    // step runs at once, so the first text does not wait for the timer's
    // first period. Without a placed ticker only the timer starts.
    static void baslat(shell::PageHost& window);

    // One step (tmrYuruyenYaziTimer). A failing step changes nothing
    // visible; the timer always runs again afterwards.
    void tmrYuruyenYaziTimer();

    // Complete passes since the last fetch, plus one; 0 before the first fetch.
    int gecisSayaci() const { return m_gecis; }
    const db::RowSet& yazilar() const { return m_yazilar; }

private:
    void yazilariGetir();

    shell::AppContext& m_ctx;
    QTimer& m_zamanlayici;
    KayanYazi& m_etiket;
    db::RowSet m_yazilar;
    bool m_acik = false;  // the texts were fetched
    int m_satir = 0;      // the current text
    bool m_sonda = false; // moved past the last text
    int m_gecis = 0;
};

}  // namespace content
