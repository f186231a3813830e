/*
 * Lets the logged-in user replace their password. The dialog collects the old, new and repeated
 * text, and Tamam checks them in a fixed order. It then compares the digest of the old text with
 * the stored one and writes the digest of the new one. Users of type 0, 3 or 4 keep one column per
 * terminal in tb_carisabit, picked through sifreKolonu, and all other users keep a single sifre in
 * tb_plasiyer. While Zorunlu is set, reject and closeEvent refuse to end the dialog until Tamam
 * succeeds and clears it, and Enter in each box is routed through eventFilter.
 */
#include "data/TfrmUserPasswordChange.h"

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/PasswordDigest.h"
#include "shell/Properties.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace data {

namespace {

// The warning texts that uyar shows; kBos serves all three empty boxes, and kBasarili and kZorunlu
// are shown directly by Tamam and zorunluUyarisi.
const QString kBos = QStringLiteral("Şifre Boş Bırakılamaz");
const QString kUyusmuyor = QStringLiteral("Şifreler Uyuşmuyor....");
const QString kAyni = QStringLiteral("Aynı Şifreyi koyamazsınız. Farklı şifre yazınız...");
const QString kEskiYanlis = QStringLiteral("Eski şifreniz doğru değil. Tekrar deneyiniz...");
const QString kBasarili = QStringLiteral("Şifreniz başarıyla değiştirildi....");
const QString kZorunlu = QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor...");
const QString kTerminalYok = QStringLiteral("Terminal Ayarları bulunamadı...");

// Unpacks a colour stored with red in the low byte and blue in the third: 0x00FF0000 gives red 0,
// green 0 and blue 255.
QColor fromBgr(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

std::optional<QString> sifreKolonu(int terminalNo)
{
    static const QStringList columns = {
        QStringLiteral("sifre1"), QStringLiteral("sifre2"),  QStringLiteral("sifre3"),  QStringLiteral("sifre4"),
        QStringLiteral("sifre5"), QStringLiteral("sifre6"),  QStringLiteral("sifre7"),  QStringLiteral("sifre8"),
        QStringLiteral("sifre9"), QStringLiteral("sifre10"), QStringLiteral("sifre11"), QStringLiteral("sifre12")};
    // Numbers outside 1..12 answer nullopt, and Tamam then warns kTerminalYok instead of indexing;
    // 3 maps to index 2, "sifre3".
    if (terminalNo < 1 || terminalNo > columns.size()) return std::nullopt;
    return columns[terminalNo - 1];
}

TfrmUserPasswordChange::TfrmUserPasswordChange(shell::AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmUserPasswordChange"));
    setWindowTitle(QStringLiteral("Şifre Değiştirme"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Each box hides its text and sends its events to this dialog's eventFilter.
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setEchoMode(QLineEdit::Password);
        e->setMinimumWidth(180);
        e->installEventFilter(this);
        return e;
    };
    edtOldPassword = edit("edtOldPassword");
    edtNewPassword = edit("edtNewPassword");
    edtConfirmPassword = edit("edtConfirmPassword");
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    // Auto-default is off on both buttons, so Enter in a box is not taken by a button becoming the
    // default and is left to eventFilter.
    for (QPushButton* b : {btnTamam, btnIptal}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(88);
    }
    connect(btnTamam, &QPushButton::clicked, this, &TfrmUserPasswordChange::Tamam);
    // Cancel goes through the overridden reject, so during a forced change this button is refused
    // like any other close.
    connect(btnIptal, &QPushButton::clicked, this, &TfrmUserPasswordChange::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Eski Şifre"), edtOldPassword);
    form->addRow(QStringLiteral("Yeni Şifre"), edtNewPassword);
    form->addRow(QStringLiteral("Şifre Tekrarı"), edtConfirmPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnTamam);
    buttons->addWidget(btnIptal);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 16, 20, 14);
    root->addLayout(form);
    root->addLayout(buttons);
    // SetFixedSize holds the dialog at its layout's size, so the user cannot resize it.
    root->setSizeConstraint(QLayout::SetFixedSize);

    // The main window's colour.
    QPalette pal = palette();
    // FP_FormColor is a packed value read through fromBgr; setAutoFillBackground is what makes the
    // Window colour actually paint.
    pal.setColor(QPalette::Window, fromBgr(ctx.properties->FP_FormColor));
    setPalette(pal);
    setAutoFillBackground(true);
    // showEvent sets this focus again each time the dialog is shown.
    edtOldPassword->setFocus();
}

void TfrmUserPasswordChange::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    edtOldPassword->setFocus();
}

bool TfrmUserPasswordChange::eventFilter(QObject* watched, QEvent* event)
{
    // Enter moves to the next box; in the last one it presses "Tamam".
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Only the three boxes are handled, and any other watched object falls through to
            // QDialog; returning true consumes Enter so the box never sees it.
            if (watched == edtOldPassword) edtNewPassword->setFocus();
            else if (watched == edtNewPassword) edtConfirmPassword->setFocus();
            else if (watched == edtConfirmPassword) btnTamam->click();
            else return QDialog::eventFilter(watched, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Shows the warning and then puts the cursor in the box that must be fixed; a null focus leaves
// the focus where it was.
void TfrmUserPasswordChange::uyar(const QString& text, QLineEdit* focus)
{
    m_ctx.dialogs.message(text, shell::MessageKind::Attention);
    if (focus) focus->setFocus();
}

void TfrmUserPasswordChange::Tamam()
{
    const QString eski = edtOldPassword->text();
    const QString yeni = edtNewPassword->text();
    const QString tekrar = edtConfirmPassword->text();
    // The first failing check warns and returns with the dialog still open: first each empty box
    // (old, new, repeat), then a repeat that differs, then new equal to old. For example, old "a",
    // new "a" and repeat "a" pass four checks and stop at kAyni.
    if (eski.isEmpty()) return uyar(kBos, edtOldPassword);
    if (yeni.isEmpty()) return uyar(kBos, edtNewPassword);
    if (tekrar.isEmpty()) return uyar(kBos, edtConfirmPassword);
    if (tekrar != yeni) return uyar(kUyusmuyor, edtConfirmPassword);
    if (yeni == eski) return uyar(kAyni, edtNewPassword);

    const TProgramUser& u = *m_ctx.user;
    db::Connection& conn = *m_ctx.company;
    // Both texts are digested before any query, and only digests are compared or stored.
    const QString eskiOzet = shell::passwordDigest(eski);
    const QString yeniOzet = shell::passwordDigest(yeni);
    const int tip = u.KullaniciTipi;
    // User types 0, 3 and 4 take the per-terminal customer path; every other type is looked up as
    // a salesman row.
    if (tip == 0 || tip == 3 || tip == 4) {
        // Customer passwords: one column per terminal, named from the list
        // of the twelve, never from the number itself.
        const std::optional<QString> kolon = sifreKolonu(u.TerninalNo);
        if (!kolon) return uyar(kTerminalYok, edtOldPassword);
        // All twelve columns are selected, and the one for this terminal is read from the first
        // row by name.
        const db::RowSet r =
            db::Query(conn, QStringLiteral("select sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,"
                                           "sifre10,sifre11,sifre12 from tb_carisabit where cari_kod=:cari_kod"))
                .bindText(QStringLiteral("cari_kod"), u.CariKodu)
                .open();
        // A missing row for the customer code and a stored digest that differs from the old one,
        // ignoring case, both end in kEskiYanlis.
        if (r.isEmpty() || r.text(0, *kolon).compare(eskiOzet, Qt::CaseInsensitive) != 0)
            return uyar(kEskiYanlis, edtOldPassword);
        // The only text joined into this statement is one of sifreKolonu's twelve names; the
        // digest and the code are bound as parameters.
        db::Query(conn, QStringLiteral("update tb_carisabit set ") + *kolon + QStringLiteral("=:sifre where cari_kod=:cari_kod"))
            .bindText(QStringLiteral("sifre"), yeniOzet)
            .bindText(QStringLiteral("cari_kod"), u.CariKodu)
            .exec();
    } else {
        const db::RowSet r =
            db::Query(conn, QStringLiteral("select sifre from tb_plasiyer where plasiyer_giris_kodu=:kodu"))
                .bindText(QStringLiteral("kodu"), u.KullaniciKodu)
                .open();
        // The same old-password check for a salesman, matched on the login code instead of the
        // customer code.
        if (r.isEmpty() || r.text(0, QStringLiteral("sifre")).compare(eskiOzet, Qt::CaseInsensitive) != 0)
            return uyar(kEskiYanlis, edtOldPassword);
        db::Query(conn, QStringLiteral("update tb_plasiyer set sifre=:sifre where plasiyer_giris_kodu=:kodu"))
            .bindText(QStringLiteral("sifre"), yeniOzet)
            .bindText(QStringLiteral("kodu"), u.KullaniciKodu)
            .exec();
    }
    // Reached only after an update has run; clearing Zorunlu means later reject or close calls are
    // no longer refused.
    m_ctx.dialogs.message(kBasarili, shell::MessageKind::Positive);
    Zorunlu = false;
    accept();
}

// Answers true and warns kZorunlu while Zorunlu is set; reject and closeEvent both use this to
// refuse.
bool TfrmUserPasswordChange::zorunluUyarisi()
{
    if (!Zorunlu) return false;
    m_ctx.dialogs.message(kZorunlu, shell::MessageKind::Attention);
    return true;
}

void TfrmUserPasswordChange::reject()
{
    if (zorunluUyarisi()) return;
    QDialog::reject();
}

// Escape reaches reject, while the title bar's close button reaches this method; ignoring the
// event keeps the window open.
void TfrmUserPasswordChange::closeEvent(QCloseEvent* event)
{
    if (zorunluUyarisi()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Returns false without showing anything when IlkSifreDegismeli is unset; otherwise it returns
// true only if Tamam completed.
bool forcedPasswordChange(shell::AppContext& ctx, QWidget* parent)
{
    if (!ctx.IlkSifreDegismeli) return false;
    TfrmUserPasswordChange dialog(ctx, parent);
    dialog.Zorunlu = true;
    return ctx.dialogs.exec(dialog) == QDialog::Accepted;
}

// The same dialog with Zorunlu off, so İptal or closing simply ends it with false.
bool passwordChange(shell::AppContext& ctx, QWidget* parent)
{
    TfrmUserPasswordChange dialog(ctx, parent);
    dialog.Zorunlu = false;
    return ctx.dialogs.exec(dialog) == QDialog::Accepted;
}

}  // namespace data
