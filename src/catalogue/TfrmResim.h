#pragma once

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPointer>

class QBuffer;
class QLineEdit;
class QMovie;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace db {
class Connection;
}
namespace grid {
class DataGrid;
class PictureCache;
}

namespace catalogue {

// One document's bytes, decoded by what they hold rather than by the file
// name: a ".jpeg" or a wrongly named file still shows its picture. A GIF with
// more than one frame is kept as an animation.
struct CozulmusResim {
    QImage resim;        // the picture, or its first frame; null when undecodable
    bool hareketli = false;
};
CozulmusResim resimCoz(const QByteArray& bytes);

// The program's decoded product pictures, by stock code and ordinal (and the
// bytes' hash), shared by the picture windows.
grid::PictureCache& resimOnbellegi();

// The picture control of one page: shows the picture at its natural size
// from the top left; a click stretches it over the page and the next click
// gives the natural size back. With a cache and a key the picture decodes on
// a worker and the page stays empty until it is ready (an animated GIF plays
// frame by frame as it always does).
class ResimKutusu : public QLabel {
    Q_OBJECT
public:
    explicit ResimKutusu(const QByteArray& bytes, QWidget* parent = nullptr, grid::PictureCache* cache = nullptr,
                         const QString& anahtar = QString());
    ~ResimKutusu() override;

    bool bos() const { return m_bos; }
    // Still decoding on the worker.
    bool bekliyor() const { return m_bekliyor; }
    bool hareketli() const { return m_movie != nullptr; }
    bool gerilmis() const { return hasScaledContents(); }
    void gecisYap();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QByteArray m_bytes;
    QBuffer* m_buffer = nullptr;
    QMovie* m_movie = nullptr;
    bool m_bos = true;
    bool m_bekliyor = false;
};

// "Stok Resim": every picture of one product, one page each ("Resim 1" …).
// With a handed-over list (a grid over a result) "Geri" and "İleri" move the
// grid's current row and show that product; without one they are disabled.
// The store is read again on every step.
class TfrmResim : public QDialog {
    Q_OBJECT
public:
    explicit TfrmResim(db::Connection& company, QWidget* parent = nullptr);
    ~TfrmResim() override;

    QString sStok;
    QString sIsim;
    // The list to step through; the grid's current row follows the window.
    QPointer<grid::DataGrid> fquery;

    // Header, buttons and the pictures of sStok; called before the window shows.
    void FormShow();
    void geri() { adim(-1); }
    void ileri() { adim(1); }

    QTabWidget* sayfalar() const { return m_sayfalar; }
    // The picture control of a page (null for an index out of range).
    ResimKutusu* resim(int sayfa) const;
    // Waits until every page's picture is decoded (tests).
    void resimleriBekle();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void adim(int yon);
    void sayfalariTemizle();
    void resimleriYukle();

    db::Connection& m_company;
    QLineEdit* m_stokKodu = nullptr;
    QPlainTextEdit* m_stokAdi = nullptr;
    QTabWidget* m_sayfalar = nullptr;
    QPushButton* m_geri = nullptr;
    QPushButton* m_ileri = nullptr;
};

}  // namespace catalogue
