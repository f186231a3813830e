/*
 * Shows the equivalent products of one group in a grid, where each row has an editable quantity
 * and a plus button, and writes one row's quantity into the customer's basket. The constructor
 * builds an empty model and the grid's columns. FormShow runs once, called by the caller or by the
 * first show; it fills a fresh model from ap_MuadilStok and applies the visibilities handed over
 * in m_istek. The model holds the 17 procedure fields followed by MIKTAR, so MIKTAR sits at column
 * 17 and lookups by name go through alanAdlari. A row's button runs sepeteEkle, which checks the
 * quantity, may ask about pending orders, inserts or updates the basket line and accepts the
 * dialog.
 */
#include "orders/basket/TfrmMuadilSiparis.h"

#include "catalogue/StokBilgi.h"
#include "catalogue/StokRenkleri.h"
#include "catalogue/StokSunum.h"
#include "data/ProgramUser.h"
#include "orders/basket/SepetSatiri.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/Properties.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <cmath>

namespace orders {

namespace {

// The model's fields in the order the procedure's values are copied; the
// grid's columns bind to them by name.
const char* const kAlanlar[] = {
    "IMG",          "STOK_KODU",    "STOK_ADI",     "MARKA",        "URETICI_KODU", "BR1_PAYDA",
    "BR2_PAYDA",    "STOKICON",     "STOK_DURUM",   "STOK_DURUM1",  "STOK_DURUM2",  "TSTOKDURUM",
    "STOK_BAKIYE",  "STOK_BAKIYE1", "STOK_BAKIYE2", "NETMALIYET",   "KDVNETMALIYET",
};
// Column 17 of the model, after all of kAlanlar; it holds the typed quantity and is never filled
// from the procedure.
const QString kMiktar = QStringLiteral("MIKTAR");
// Name of the button column; buttonClicked is filtered on it so only this column adds to the
// basket.
const QString kSepeteEkle = QStringLiteral("colSepeteEkle");
// Display format used by the whole-number columns: Min Sip, Koli Adet, the balances and Miktar.
const QString kTamsayi = QStringLiteral(",0;-,0");

// The fields with the quantity last.
QStringList alanAdlari()
{
    // The order matters: the header labels, the item columns built in doldur and the lookups in
    // hucre all rely on index i matching kAlanlar[i], with MIKTAR last at 17.
    QStringList alanlar;
    for (const char* a : kAlanlar)
        alanlar << QLatin1String(a);
    alanlar << kMiktar;
    return alanlar;
}

QIcon artiIkonu()
{
    // A transparent 16 by 16 pixmap with a green disc and a white plus made of two bars crossing
    // at the middle; every Sepete Ekle cell shows it.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(40, 150, 60));
    g.drawEllipse(1, 1, 14, 14);
    g.setBrush(Qt::white);
    g.drawRect(4, 7, 8, 2);
    g.drawRect(7, 4, 2, 8);
    return QIcon(p);
}

grid::GridColumn duzSutun(const char* alan, const QString& baslik, int en, const QString& bicim = QString())
{
    // A text column with sorting switched off; most of the fixed columns of the grid are built
    // here.
    grid::GridColumn c = grid::textColumn(alan, baslik, en, bicim);
    c.sortable = false;
    return c;
}

}  // namespace

// Both values are rounded up first. A quantity of 7.2 against a minimum of 4 becomes 8 and passes,
// since 8 mod 4 is 0, while 6 fails. A minimum below 1 is raised to 1, so then any whole quantity
// passes. A quantity of 0 passes here and is left for the caller to stop.
bool minimumKatiMi(double miktar, double minimum)
{
    const double m = std::ceil(miktar);
    double asgari = std::ceil(minimum);
    if (asgari < 1)
        asgari = 1;
    if (m == 0)
        return true;
    return std::fmod(m, asgari) == 0;
}

// The grid starts on an empty model that already has the final headers, so the columns set in
// gridKur have fields to bind to before any data arrives.
TfrmMuadilSiparis::TfrmMuadilSiparis(shell::AppContext& context, catalogue::MuadilIstegi istek, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_ctx(context), m_istek(std::move(istek))
{
    setObjectName(QStringLiteral("frmMuadilSiparis"));
    setWindowTitle(QStringLiteral("Muadil    (Eklemek için miktar giriniz ve artı tuşuna basınız)"));
    setModal(true);
    resize(1236, 360);

    m_model = new QStandardItemModel(this);
    m_model->setHorizontalHeaderLabels(alanAdlari());

    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdMuadil"));
    m_grid->setSourceModel(m_model);
    gridKur();
    // Buttons of other columns are ignored; the row passed on is a source row, which is what
    // sepeteEkle expects.
    connect(m_grid, &grid::DataGrid::buttonClicked, this, [this](int satir, const QString& kolon) {
        if (kolon == kSepeteEkle)
            sepeteEkle(satir);
    });
    // Every activation goes to hucreCiftTiklandi, which acts only on the picture column.
    connect(m_grid, &grid::DataGrid::rowActivated, this, &TfrmMuadilSiparis::hucreCiftTiklandi);
    menuKur();

    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("btnKapat"));
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(kapat);
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_grid);
    l->addLayout(alt);

    // Centres the dialog on the parent's top-level window using the size set above; without a
    // parent the window system places it.
    if (parent) {
        const QRect g = parent->window()->frameGeometry();
        move(g.center() - QPoint(width() / 2, height() / 2));
    }
}

TfrmMuadilSiparis::~TfrmMuadilSiparis() = default;

void TfrmMuadilSiparis::gridKur()
{
    // Column presentation follows the program properties when they exist and falls back to default
    // settings otherwise.
    catalogue::StokSunum sunum(m_ctx, m_ctx.properties ? catalogue::StokSunum::ayarlar(*m_ctx.properties)
                                                         : catalogue::StokSunum::Ayarlar{});
    std::vector<grid::GridColumn> cols;
    grid::GridColumn resim = sunum.resimSutunu(false);
    // The picture column keeps the behaviour the factory gives it but gets its own caption and no
    // header icon.
    resim.caption = QStringLiteral("Resim");
    resim.headerIcon = QIcon();
    cols.push_back(resim);
    cols.push_back(duzSutun("STOK_KODU", QStringLiteral("Stok Kodu"), 100));
    cols.push_back(duzSutun("STOK_ADI", QStringLiteral("Stok Adı"), 220));
    cols.push_back(duzSutun("MARKA", QStringLiteral("Marka"), 75));
    cols.push_back(duzSutun("URETICI_KODU", QStringLiteral("ORJİNAL KODU"), 90));
    cols.push_back(duzSutun("BR1_PAYDA", QStringLiteral("Min Sip"), 40, kTamsayi));
    // Koli Adet starts hidden; FormShow then shows or hides it according to m_istek.koliGorunur.
    grid::GridColumn koli = duzSutun("BR2_PAYDA", QStringLiteral("Koli Adet"), 40, kTamsayi);
    koli.visible = false;
    cols.push_back(koli);
    grid::GridColumn alim = sunum.alimSepetSutunu(QStringLiteral("STOKICON"));
    alim.caption = QStringLiteral("Alım /Sepet");
    cols.push_back(alim);
    const QString durumBasliklari[] = {QStringLiteral("Stok Durum"), QStringLiteral("Durum 1"),
                                       QStringLiteral("Durum 2")};
    // Three stock-state columns bound to STOK_DURUM, STOK_DURUM1 and STOK_DURUM2, where index 0
    // has no suffix; each column's visibility comes from the request.
    for (int d = 0; d < 3; ++d) {
        const QString ek = d ? QString::number(d) : QString();
        grid::GridColumn c = sunum.stokDurumSutunu(d, QStringLiteral("STOK_DURUM") + ek);
        c.caption = durumBasliklari[d];
        c.width = 45;
        c.visible = m_istek.stokDurumGorunur[size_t(d)];
        cols.push_back(c);
    }
    // Three balance columns built the same way, with caption and visibility from the request; alan
    // and d are captured by value, so each colour lambda keeps its own field.
    for (int d = 0; d < 3; ++d) {
        const QString alan = QStringLiteral("STOK_BAKIYE") + (d ? QString::number(d) : QString());
        grid::GridColumn c = sunum.bakiyeSutunu(d, alan);
        c.caption = m_istek.bakiyeBasliklari[size_t(d)];
        c.visible = m_istek.bakiyeGorunur[size_t(d)];
        c.displayFormat = kTamsayi;
        c.width = 45;
        // Green with stock, red without; the factory flag plays no part here.
        c.cellStyle = [alan, d](const grid::GridRow& r) { return catalogue::bakiyeRengi(r.value(alan), d, QVariant()); };
        cols.push_back(c);
    }
    cols.push_back(duzSutun("NETMALIYET", QStringLiteral("Net Maliyet"), 75, catalogue::kFiyatFormati));
    cols.push_back(duzSutun("KDVNETMALIYET", QStringLiteral("KDV'li Net Maliyet"), 80, catalogue::kFiyatFormati));
    // The only editable column: whole numbers from 0 to 1000000. It is named colMiktar so that
    // miktaraOdaklan can find it.
    grid::GridColumn miktar = duzSutun("MIKTAR", QStringLiteral("Miktar"), 55, kTamsayi);
    miktar.name = QStringLiteral("colMiktar");
    miktar.editable = true;
    miktar.editMinimum = 0;
    miktar.editMaximum = 1000000;
    cols.push_back(miktar);
    // A button column with no field; every row shows the same plus icon, drawn once and captured
    // by the lambda.
    grid::GridColumn ekle;
    ekle.name = kSepeteEkle;
    ekle.caption = QStringLiteral("Sepete Ekle");
    ekle.kind = grid::CellKind::Button;
    ekle.width = 60;
    ekle.sortable = false;
    const QIcon arti = artiIkonu();
    ekle.icon = [arti](const grid::GridRow&) { return arti; };
    cols.push_back(ekle);
    // Only the quantity and the button take the keyboard.
    for (grid::GridColumn& c : cols)
        c.focusable = c.editable || c.kind == grid::CellKind::Button;
    m_grid->setColumns(cols);
    m_grid->setColours(sunum.ayarlar().renkler);
}

void TfrmMuadilSiparis::menuKur()
{
    // The grid's context menu; each action passes the current row's stock code and name to the
    // StokHareket or CariBazdaStokHareket hook.
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pmMuadil"));
    // The hook is given as a pointer to a std::function member and read only when the action
    // fires, so a hook assigned after construction still takes effect.
    const auto oge = [this](const char* ad, const QString& baslik,
                            std::function<void(const QString&, const QString&)> TfrmMuadilSiparis::*hook) {
        QAction* a = m_menu->addAction(baslik);
        a->setObjectName(QLatin1String(ad));
        connect(a, &QAction::triggered, this, [this, hook] {
            // When there is no current row or the hook is unset, the action does nothing.
            const int satir = m_grid->currentSourceRow();
            if (satir < 0 || !(this->*hook))
                return;
            (this->*hook)(hucre(satir, "STOK_KODU"), hucre(satir, "STOK_ADI"));
        });
        return a;
    };
    oge("mmStokHareket", QStringLiteral("Stok Hareket"), &TfrmMuadilSiparis::StokHareket);
    oge("mmCariBazdaStokHareket", QStringLiteral("Cari Bazda Stok Hareket"), &TfrmMuadilSiparis::CariBazdaStokHareket);
    // A right click opens the menu at the mouse position, mapped from viewport to screen
    // coordinates.
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_menu->popup(m_grid->viewport()->mapToGlobal(p)); });
}

void TfrmMuadilSiparis::FormShow()
{
    // Runs only once. A caller may call it before exec and showEvent calls it again on show;
    // without this flag the procedure would run twice.
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    doldur();
    // Koli Adet and the Stok Hareket item follow the request; Cari Bazda Stok Hareket always stays
    // visible.
    m_grid->setColumnVisible(QStringLiteral("BR2_PAYDA"), m_istek.koliGorunur);
    if (auto* a = m_menu->findChild<QAction*>(QStringLiteral("mmStokHareket")))
        a->setVisible(m_istek.stokHareketGorunur);
}

void TfrmMuadilSiparis::doldur()
{
    const data::TProgramUser& user = *m_ctx.user;
    // Runs ap_MuadilStok with the logged-in customer, the group code from the request and whether
    // the user is a salesman.
    db::Query q(*m_ctx.company, QStringLiteral("EXEC ap_MuadilStok :CARIKOD,:MUADILID,:ISPLASIYER"));
    q.bindText(QStringLiteral("CARIKOD"), user.CariKodu);
    q.bindText(QStringLiteral("MUADILID"), m_istek.muadilKod);
    q.bindBool(QStringLiteral("ISPLASIYER"), user.isSalesman());
    const db::RowSet rows = q.open();
    // With no rows, the empty model from the constructor stays and the grid shows nothing.
    if (rows.isEmpty())
        return;
    // A new model in one piece: the grid resets once.
    auto* model = new QStandardItemModel(this);
    model->setHorizontalHeaderLabels(alanAdlari());
    for (int r = 0; r < rows.rowCount(); ++r) {
        QList<QStandardItem*> satir;
        for (const char* a : kAlanlar) {
            auto* item = new QStandardItem;
            const QString alan = QLatin1String(a);
            // A field the procedure did not return is stored as a null value, and its column shows
            // empty.
            item->setData(rows.hasColumn(alan) ? rows.value(r, alan) : QVariant(), Qt::EditRole);
            satir << item;
        }
        auto* miktar = new QStandardItem;
        // Every row starts at quantity 0, which sepeteEkle refuses until a real quantity is typed.
        miktar->setData(0, Qt::EditRole);
        satir << miktar;
        model->appendRow(satir);
    }
    // The grid is switched to the new model before the old one is released; deleteLater puts off
    // the deletion until control returns to the event loop.
    m_grid->setSourceModel(model);
    m_model->deleteLater();
    m_model = model;
}

QString TfrmMuadilSiparis::hucre(int satir, const char* alan) const
{
    // The field is looked up by name, and an unknown name gives empty text; callers must pass a
    // source row inside the model.
    const int c = alanAdlari().indexOf(QLatin1String(alan));
    return c < 0 ? QString() : m_model->item(satir, c)->data(Qt::EditRole).toString();
}

void TfrmMuadilSiparis::setMiktar(int satir, int miktar)
{
    // Column 17 is MIKTAR, the same model item that grid edits end up in.
    m_model->item(satir, int(std::size(kAlanlar)))->setData(miktar, Qt::EditRole);
}

void TfrmMuadilSiparis::miktaraOdaklan(int satir)
{
    // The source row is mapped to the row the grid displays, because the grid's row order may
    // differ from the model's; the quantity cell then becomes current so the user can retype it.
    const int c = m_grid->columnOf(QStringLiteral("colMiktar"));
    const QModelIndex i = m_grid->model()->index(m_grid->gridModel().rowOfSource(satir), c);
    m_grid->setFocus();
    m_grid->setCurrentIndex(i);
}

bool TfrmMuadilSiparis::sepeteEkle(int satir)
{
    // A row outside the model writes nothing.
    if (satir < 0 || satir >= m_model->rowCount())
        return false;
    // An edit still open in the quantity cell is committed first, so the typed value is read
    // instead of the old one.
    m_grid->commitEdit();
    const double miktar = m_model->item(satir, int(std::size(kAlanlar)))->data(Qt::EditRole).toDouble();
    double minimum = 0;
    // Column 5 is BR1_PAYDA, shown as Min Sip.
    grid::readNumber(m_model->item(satir, 5)->data(Qt::EditRole), &minimum);
    const QString stokKodu = hucre(satir, "STOK_KODU");
    const data::TProgramUser& user = *m_ctx.user;
    db::Connection& db = *m_ctx.company;

    // 1. Whole multiples of the minimum order quantity only.
    if (!minimumKatiMi(miktar, minimum)) {
        // The quantity cell gets the focus before the message appears, so the user can correct it
        // straight away.
        miktaraOdaklan(satir);
        m_ctx.dialogs.message(QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda"),
                              shell::MessageKind::Attention);
        return false;
    }
    // 2. Quantities the customer still has on order.
    if (m_ctx.properties && m_ctx.properties->SiparisUyarisi) {
        // The question appears only when the SiparisUyarisi property is on and the customer still
        // has a quantity on order; declining stops here and nothing is written.
        const double bekleyen = catalogue::bekleyenSiparisMiktari(db, stokKodu, user.CariKodu);
        if (bekleyen > 0
            && !m_ctx.dialogs.confirm(QStringLiteral("Bu stok daha önce sipariş geçilmiş ve bakiyede ")
                                      + grid::generalNumber(bekleyen)
                                      + QStringLiteral(" adet bulunmakta. Tekrar sipariş geçmek istiyormusunuz...")))
            return false;
    }
    // 3. Nothing to add yet.
    if (miktar < 1) {
        // A quantity of 0, or one such as 0.5 that step 1 rounds up to 1, stops here; the focus
        // goes back to the quantity cell.
        miktaraOdaklan(satir);
        return false;
    }
    // 4. The customer's one line of the product.
    db::Query q(db, QStringList{QStringLiteral("SELECT inckeyno,miktar,kayit_id,cep_isk,sp_not,OZELFIYAT from tb_sepet "
                                               "where stok_kodu=:stok_kodu"),
                                QStringLiteral("and cari_kodu=:cari_kodu")});
    q.bindText(QStringLiteral("stok_kodu"), stokKodu);
    q.bindText(QStringLiteral("cari_kodu"), user.CariKodu);
    const db::RowSet mevcut = q.open();
    SepetSatiri yeni;
    yeni.cariKodu = user.CariKodu;
    yeni.stokKodu = stokKodu;
    yeni.miktar = miktar;
    // With no existing line, a new line is made with only customer, product and quantity.
    // Otherwise the first line found is updated by its inckeyno: the quantity is replaced and the
    // pocket discount, note and special price are kept.
    if (mevcut.isEmpty()) {
        orders::sepeteEkle(db, user, yeni);
    } else {
        yeni.cepIsk = mevcut.toDouble(0, QStringLiteral("cep_isk"));
        yeni.not_ = mevcut.text(0, QStringLiteral("sp_not"));
        yeni.ozelFiyat = mevcut.toDouble(0, QStringLiteral("OZELFIYAT"));
        sepetGuncelle(db, user, mevcut.toInt(0, QStringLiteral("inckeyno")), yeni);
    }
    // 5. Done.
    m_yazildi = true;
    // m_yazildi is already set when accept closes the dialog, so a caller reading yazildi after
    // exec sees true.
    accept();
    return true;
}

void TfrmMuadilSiparis::hucreCiftTiklandi(int satir, const QString& kolon)
{
    // Acts only on the picture column, only when IMG holds 1, and only when the ResimGoster hook
    // is set.
    if (kolon == QLatin1String("colResim") && hucre(satir, "IMG") == QLatin1String("1") && ResimGoster)
        ResimGoster(hucre(satir, "STOK_KODU"), hucre(satir, "STOK_ADI"));
}

void TfrmMuadilSiparis::showEvent(QShowEvent* event)
{
    // The grid is filled before the base show, so it appears with its rows; FormShow's flag makes
    // later shows do nothing.
    FormShow();
    QDialog::showEvent(event);
}

}  // namespace orders
