/*
 * Adds one product to the current customer's watch list through a modal dialog, and connects the
 * search page's "add to watch list" callback to that dialog. The constructor builds read-only code
 * and name fields, a large quantity spin box and the two buttons. FormShow fills these once,
 * whether the opener calls it or showEvent does. btnTakibeEkleClick checks for an existing entry,
 * then checks the quantity, then inserts the row and accepts. takipListesiEkleBagla installs a
 * lambda on the search page that finds the product's name in the current result and calls
 * takipListesineEkle, which opens the dialog only when there is a company connection, a user and a
 * code.
 */
#include "catalogue/TfrmTakipListesiEkle.h"

#include "catalogue/AramaSayfasi.h"
#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/PageHost.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace catalogue {

TfrmTakipListesiEkle::TfrmTakipListesiEkle(shell::AppContext& context, QWidget* parent)
    : QDialog(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("frmTakipListesiEkle"));
    setWindowTitle(QStringLiteral("Takip Listesine Ekle"));
    setModal(true);

    auto* urun = new QGroupBox(QStringLiteral("Ürün Bilgileri"), this);
    urun->setObjectName(QStringLiteral("grpUrunBilgileri"));
    auto* form = new QFormLayout(urun);
    m_stokKodu = new QLineEdit(urun);
    m_stokKodu->setObjectName(QStringLiteral("edtStokKodu"));
    m_stokAdi = new QLineEdit(urun);
    m_stokAdi->setObjectName(QStringLiteral("edtStokAdi"));
    // Both fields only display fStokKodu and fStokAdi; NoFocus keeps tabbing and the first focus
    // on the quantity.
    for (QLineEdit* e : {m_stokKodu, m_stokAdi}) {
        e->setReadOnly(true);
        e->setFixedWidth(330);
        e->setFocusPolicy(Qt::NoFocus);
    }
    form->addRow(QStringLiteral("Stok Kodu"), m_stokKodu);
    form->addRow(QStringLiteral("Ürün Adı"), m_stokAdi);

    auto* miktarGrubu = new QGroupBox(QStringLiteral("Sipariş Miktarı"), this);
    miktarGrubu->setObjectName(QStringLiteral("grpSiparisMiktari"));
    auto* ml = new QVBoxLayout(miktarGrubu);
    m_miktar = new QSpinBox(miktarGrubu);
    m_miktar->setObjectName(QStringLiteral("edtMiktar"));
    // The Turkish locale with the group separator shown makes 1234567 read as 1.234.567; the value
    // starts at 0, which step 2 of btnTakibeEkleClick refuses.
    m_miktar->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    m_miktar->setGroupSeparatorShown(true);
    m_miktar->setRange(0, 9999999);
    m_miktar->setValue(0);
    m_miktar->setAlignment(Qt::AlignRight);
    m_miktar->setButtonSymbols(QAbstractSpinBox::NoButtons);
    QFont buyuk = m_miktar->font();
    // Doubling the inherited point size, e.g. 9 to 18, makes the quantity the dialog's main field.
    buyuk.setPointSize(buyuk.pointSize() * 2);
    buyuk.setBold(true);
    m_miktar->setFont(buyuk);
    ml->addWidget(m_miktar);

    auto* ekle = new QPushButton(QStringLiteral("Takibe Ekle"), this);
    ekle->setObjectName(QStringLiteral("btnTakibeEkle"));
    // As the default button it is run by Enter pressed in the quantity field.
    ekle->setDefault(true);
    connect(ekle, &QPushButton::clicked, this, &TfrmTakipListesiEkle::btnTakibeEkleClick);
    auto* iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    // Cancel only rejects; nothing is written.
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(ekle);
    dugmeler->addWidget(iptal);

    auto* l = new QVBoxLayout(this);
    l->addWidget(urun);
    l->addWidget(miktarGrubu);
    l->addLayout(dugmeler);
}

TfrmTakipListesiEkle::~TfrmTakipListesiEkle() = default;

void TfrmTakipListesiEkle::FormShow()
{
    // takipListesineEkle calls FormShow itself and showEvent calls it again; the flag keeps the
    // second call from refilling the fields and re-selecting the quantity.
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    m_stokKodu->setText(fStokKodu);
    m_stokAdi->setText(fStokAdi);
    m_miktar->setFocus();
    m_miktar->selectAll();
}

bool TfrmTakipListesiEkle::btnTakibeEkleClick()
{
    // company and user are dereferenced unchecked; takipListesineEkle returns before creating the
    // dialog when either is null.
    db::Connection& db = *m_ctx.company;
    const QString cariKodu = m_ctx.user->CariKodu;
    // Commits text typed but not yet parsed, so pressing Enter straight after typing reads the
    // typed number through value().
    m_miktar->interpretText();

    // 1. A product is watched once per customer.
    db::Query var(db, QStringLiteral("SELECT STOK_KODU FROM TB_STOKTAKIPLISTESI WHERE CARI_KODU=:CARIKODU AND "
                                     "STOK_KODU=:STOKKODU"));
    var.bindText(QStringLiteral("CARIKODU"), cariKodu);
    var.bindText(QStringLiteral("STOKKODU"), fStokKodu);
    // The duplicate check runs before the quantity check, so a product already watched is refused,
    // and the dialog closed with reject, even when the quantity is 0.
    if (!var.open().isEmpty()) {
        m_ctx.dialogs.message(QStringLiteral("Daha önce Takip listesine eklemişsiniz."), shell::MessageKind::Attention);
        reject();
        return false;
    }
    // 2. Nothing to watch yet: the quantity is asked again.
    const int miktar = m_miktar->value();
    // No reject here: the dialog stays open for a new quantity, and false tells a direct caller
    // nothing was written.
    if (miktar <= 0) {
        m_miktar->setFocus();
        m_miktar->selectAll();
        return false;
    }
    // 3. The entry.
    db::Query ekle(db, QStringList{QStringLiteral("INSERT INTO tb_stoktakiplistesi"),
                                   QStringLiteral("(CARI_KODU,STOK_KODU,MIKTAR)"), QStringLiteral("VALUES"),
                                   QStringLiteral("(:CARI_KODU,:STOK_KODU,:MIKTAR)")});
    ekle.bindText(QStringLiteral("CARI_KODU"), cariKodu);
    ekle.bindText(QStringLiteral("STOK_KODU"), fStokKodu);
    // The integer quantity from the spin box is bound through bindFloat.
    ekle.bindFloat(QStringLiteral("MIKTAR"), miktar);
    ekle.exec();
    // The dialog is accepted only after the insert has run.
    accept();
    return true;
}

void TfrmTakipListesiEkle::showEvent(QShowEvent* event)
{
    // FormShow runs before the base showEvent, so the fields are filled before the dialog first
    // paints.
    FormShow();
    QDialog::showEvent(event);
}

void takipListesineEkle(shell::PageHost& window, const QString& stokKodu, const QString& stokAdi)
{
    shell::AppContext& ctx = window.context();
    // Without a connection, a user or a code there is nothing to check or write, so no dialog
    // opens.
    if (!ctx.company || !ctx.user || stokKodu.isEmpty())
        return;
    // The dialog lives on the stack over the host window and is run modally through ctx.dialogs,
    // so it is destroyed when exec returns.
    TfrmTakipListesiEkle dialog(ctx, &window.hostWindow());
    dialog.fStokKodu = stokKodu;
    dialog.fStokAdi = stokAdi;
    dialog.FormShow();
    ctx.dialogs.exec(dialog);
}

void takipListesiEkleBagla(shell::PageHost& window)
{
    shell::PageHost* w = &window;
    // A host without a search page gets no callback.
    AramaSayfasi* arama = AramaSayfasi::bul(window);
    if (!arama)
        return;
    // QPointer lets the lambda notice a destroyed page and do nothing; the host is captured as a
    // plain pointer.
    QPointer<AramaSayfasi> sayfa = arama;
    arama->TakipListesineEkle = [w, sayfa](const QString& stokKodu) {
        if (!sayfa)
            return;
        // The name as the result gives it: the current row's, or the row of the code.
        const db::RowSet& sonuc = sayfa->sonuc();
        QString ad;
        // Fast path: when the current row holds the code, e.g. row 3 for code X, its name is used
        // without a scan; otherwise the first row with X gives the name, and none gives an empty
        // name while the dialog still opens.
        const int satir = sayfa->grid()->currentSourceRow();
        if (satir >= 0 && satir < sonuc.rowCount() && sonuc.text(satir, QStringLiteral("stok_kodu")) == stokKodu) {
            ad = sonuc.text(satir, QStringLiteral("stok_adi"));
        } else {
            for (int r = 0; r < sonuc.rowCount(); ++r)
                if (sonuc.text(r, QStringLiteral("stok_kodu")) == stokKodu) {
                    ad = sonuc.text(r, QStringLiteral("stok_adi"));
                    break;
                }
        }
        takipListesineEkle(*w, stokKodu, ad);
    };
}

}  // namespace catalogue
