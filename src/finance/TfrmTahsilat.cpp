/*
 * Builds and runs the visit and collection form for one customer and one day, together with the
 * plain helpers it uses for methods of payment and the day's summary. tahsilatFormuAc sets the
 * customer and the day, calls FormShow, runs the dialog and then calls done. FormShow loads or
 * starts the visit in m_ziyaret, resets the entry row and loads the day's collections into
 * m_tahsilatlar. That list feeds the grid model and, through tahsilatOzeti, the status-bar
 * figures. Saving or deleting a collection reloads the list. Closing runs FormCloseQuery once, and
 * it stores the visit depending on whether it is new or changed and whether collections exist.
 */
#include "finance/TfrmTahsilat.h"

#include "data/ProgramUser.h"
#include "finance/YaslandirmaRaporu.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace finance {

namespace {

// Display format handed to the grid's amount column.
constexpr const char* kPara = ",0.00;-,0.00";

QString tarihMetni(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

// A value read back from a date column: a date-time, or the stored text.
QDateTime tarihDegeri(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    const QString t = v.toString().trimmed();
    // Text is tried first as a full date-time on its first 19 characters, then as an ISO date on
    // its first 10 at midnight. If both fail the result is an invalid date-time, which callers
    // treat as no date.
    QDateTime dt = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) dt = QDateTime(QDate::fromString(t.left(10), Qt::ISODate), QTime(0, 0));
    return dt;
}

// To the nearest whole number, a half going to the even one.
double yuvarlaCift(double x)
{
    const double alt = std::floor(x);
    const double fark = x - alt;
    // Worked: 2.5 has floor 2 and remainder 0.5, and 2 is even, so the result is 2. 3.5 gives 4.
    // -2.5 has floor -3, which is odd, so the result is -2. Only exact halves take the even
    // branch.
    if (fark > 0.5) return alt + 1;
    if (fark < 0.5) return alt;
    return std::fmod(alt, 2.0) == 0 ? alt : alt + 1;
}

// Adds a sunken, framed label of minimum width to the status bar. Only panels given a name get an
// object name, so caption panels stay unnamed while value panels can be found by name.
QLabel* panel(QStatusBar* bar, const QString& ad, const QString& metin, int genislik)
{
    auto* l = new QLabel(metin, bar);
    if (!ad.isEmpty()) l->setObjectName(ad);
    l->setMinimumWidth(genislik);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    bar->addWidget(l);
    return l;
}

}  // namespace

const QStringList& tahsilatSekilleri()
{
    static const QStringList k{QStringLiteral("Nakit"),   QStringLiteral("Çek"),
                               QStringLiteral("Senet"),   QStringLiteral("Havale"),
                               QStringLiteral("K.Kartı"), QStringLiteral("Taksitli K.Kartı"),
                               QStringLiteral("Virman")};
    return k;
}

bool vadeSecilebilir(const QString& sekil)
{
    // An empty text (the combo with no current item) counts as selectable, so the due date stays
    // editable in that case.
    return sekil.isEmpty() || sekil == u"Çek" || sekil == u"Senet";
}

TahsilatOzeti tahsilatOzeti(const db::RowSet& satirlar, const QDate& bugun)
{
    TahsilatOzeti o;
    o.adet = satirlar.rowCount();
    const QDateTime basla(bugun, QTime(0, 0));
    // Worked: 100 due in 10 days and 300 due in 30 days give 1000 + 9000 = 10000 over a total of
    // 400. That is 25, so the average due date is today plus 25 days.
    for (int i = 0; i < satirlar.rowCount(); ++i) {
        const QDateTime vade = tarihDegeri(satirlar.value(i, QStringLiteral("TL_VADE")));
        const double miktar = satirlar.toDouble(i, QStringLiteral("TL_MIKTAR"));
        // Whole days from today's midnight to the due date, cut toward zero: due ten and a half
        // days ahead counts 10, and one and a half days overdue counts -1. A missing or unreadable
        // due date counts 0 days, but its amount still enters the total.
        const double gun = vade.isValid() ? std::trunc(double(basla.secsTo(vade)) / 86400.0) : 0.0;
        o.toplam += miktar;
        o.agirlikliToplam += gun * miktar;
    }
    // Amounts in kuruş that cancel out may leave a float residue.
    if (o.adet > 0 && std::abs(o.toplam) >= 0.005)
        o.ortalamaVade = bugun.addDays(qint64(yuvarlaCift(o.agirlikliToplam / o.toplam)));
    return o;
}

// ---------------------------------------------------------------- the form

TfrmTahsilat::TfrmTahsilat(shell::AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("TfrmTahsilat"));
    setWindowTitle(QStringLiteral("Ziyaret / Tahsilat Formu"));
    setModal(true);
    // The clock and the aging report sit in replaceable functions, and gun() reads the day through
    // bugun. YaslandirmaGoster keeps a reference to ctx, which must outlive the form.
    bugun = [] { return QDate::currentDate(); };
    YaslandirmaGoster = [&ctx](const QString& kod) { YaslandirmaRaporu(ctx, kod); };
    // fdate starts at the system date; tahsilatFormuAc overwrites it before FormShow.
    fdate = QDate::currentDate();
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);

    // Top: the customer and "Yaşlandirma".
    m_cariKodu = new QLineEdit(this);
    m_cariKodu->setObjectName(QStringLiteral("edtCariKodu"));
    m_cariKodu->setEnabled(false);
    m_cariKodu->setMaximumWidth(120);
    m_cariAdi = new QLineEdit(this);
    m_cariAdi->setObjectName(QStringLiteral("edtCariAdi"));
    m_cariAdi->setEnabled(false);
    auto* yaslandirma = new QPushButton(QStringLiteral("Yaşlandirma"), this);
    yaslandirma->setObjectName(QStringLiteral("btnYaslandirma"));
    connect(yaslandirma, &QPushButton::clicked, this, &TfrmTahsilat::btnYaslandirmaClick);
    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Cari Kodu"), this));
    ust->addWidget(m_cariKodu);
    ust->addWidget(new QLabel(QStringLiteral("Cari Adı"), this));
    ust->addWidget(m_cariAdi, 1);
    ust->addWidget(yaslandirma);

    // The visit.
    auto* ziyaret = new QGroupBox(QStringLiteral("Ziyaret"), this);
    ziyaret->setObjectName(QStringLiteral("grpZiyaret"));
    m_giris = new QDateTimeEdit(ziyaret);
    m_giris->setObjectName(QStringLiteral("dtGirisTarih"));
    m_giris->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    // The arrival is displayed but never editable; ziyaretKaydet writes the arrival held in
    // m_ziyaret, not this box.
    m_giris->setEnabled(false);
    m_cikis = new QDateTimeEdit(ziyaret);
    m_cikis->setObjectName(QStringLiteral("dtCikisTarih"));
    m_cikis->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    m_cikis->setCalendarPopup(true);
    auto* simdi = new QToolButton(ziyaret);
    simdi->setObjectName(QStringLiteral("btnCikisBugun"));
    simdi->setText(QStringLiteral("Bugün"));
    connect(simdi, &QToolButton::clicked, this, [this] { m_cikis->setDateTime(QDateTime::currentDateTime()); });
    m_notlar = new QPlainTextEdit(ziyaret);
    m_notlar->setObjectName(QStringLiteral("memNotlar"));
    m_notlar->setFixedHeight(54);
    auto* zg = new QGridLayout(ziyaret);
    zg->addWidget(new QLabel(QStringLiteral("Giriş Tarih"), ziyaret), 0, 0);
    zg->addWidget(m_giris, 0, 1);
    zg->addWidget(new QLabel(QStringLiteral("Çıkış Tarih"), ziyaret), 0, 2);
    auto* cikisSatiri = new QHBoxLayout;
    cikisSatiri->setSpacing(2);
    cikisSatiri->addWidget(m_cikis, 1);
    cikisSatiri->addWidget(simdi);
    zg->addLayout(cikisSatiri, 0, 3);
    zg->addWidget(new QLabel(QStringLiteral("Notlar"), ziyaret), 1, 0, Qt::AlignTop);
    zg->addWidget(m_notlar, 1, 1, 1, 3);
    zg->setColumnStretch(1, 1);
    zg->setColumnStretch(3, 1);
    // A user's change of an existing visit is saved on closing.
    auto degisti = [this] {
        if (!m_dolduruluyor) m_ziyaret.degisti = true;
    };
    // Only the departure and the notes mark the visit as changed, which matches the two fields the
    // update in ziyaretKaydet writes.
    connect(m_cikis, &QDateTimeEdit::dateTimeChanged, this, degisti);
    connect(m_notlar, &QPlainTextEdit::textChanged, this, degisti);

    // The entry row.
    auto* giris = new QGroupBox(QStringLiteral("Tahsilat"), this);
    giris->setObjectName(QStringLiteral("grpTahsilat"));
    m_sekil = new QComboBox(giris);
    m_sekil->setObjectName(QStringLiteral("cmbYapilanTahsilatSekli"));
    m_sekil->addItems(tahsilatSekilleri());
    m_sekil->setMinimumWidth(130);
    // Each change of method re-applies the due-date rule; girisSatiriniSifirla also calls it
    // directly.
    connect(m_sekil, &QComboBox::currentIndexChanged, this, &TfrmTahsilat::cmbYapilanTahsilatSekliPropertiesChange);
    m_vade = new QDateEdit(giris);
    m_vade->setObjectName(QStringLiteral("dtVade"));
    m_vade->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_vade->setCalendarPopup(true);
    m_vade->setMinimumWidth(110);
    m_miktar = new QDoubleSpinBox(giris);
    m_miktar->setObjectName(QStringLiteral("numTahsilatMiktari"));
    // The Turkish locale gives the amount box its decimal and group separators. Negative amounts
    // are allowed; they count in the total and can cancel positive ones.
    m_miktar->setLocale(tr);
    m_miktar->setDecimals(2);
    m_miktar->setRange(-999999999.99, 999999999.99);
    m_miktar->setGroupSeparatorShown(true);
    m_miktar->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_miktar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_miktar->setMinimumWidth(110);
    m_not = new QLineEdit(giris);
    m_not->setObjectName(QStringLiteral("edtNot"));
    m_not->setMaxLength(200);
    auto* kaydet = new QPushButton(QStringLiteral("Kaydet"), giris);
    kaydet->setObjectName(QStringLiteral("btnKaydet"));
    connect(kaydet, &QPushButton::clicked, this, &TfrmTahsilat::btnKaydetClick);
    auto* gg = new QGridLayout(giris);
    gg->addWidget(new QLabel(QStringLiteral("Tahsilat Şekli"), giris), 0, 0);
    gg->addWidget(new QLabel(QStringLiteral("Vade"), giris), 0, 1);
    gg->addWidget(new QLabel(QStringLiteral("Tahsilat Miktarı"), giris), 0, 2);
    gg->addWidget(new QLabel(QStringLiteral("Notlar"), giris), 0, 3);
    gg->addWidget(m_sekil, 1, 0);
    gg->addWidget(m_vade, 1, 1);
    gg->addWidget(m_miktar, 1, 2);
    gg->addWidget(m_not, 1, 3);
    gg->addWidget(kaydet, 1, 4);
    gg->setColumnStretch(3, 1);

    // The day's collections.
    m_model = new db::RowSetModel(this);
    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdTahsilat"));
    m_grid->setColumns({
        grid::textColumn("TL_TAHSILATSEKLI", QStringLiteral("Tahsilat Şekli"), 130),
        grid::textColumn("TL_VADE", QStringLiteral("Vadesi"), 90),
        grid::textColumn("TL_MIKTAR", QStringLiteral("Tahsilat Miktari"), 120, QString::fromLatin1(kPara)),
        grid::textColumn("TL_NOT", QStringLiteral("Notlar"), 260),
    });
    // mmKayitSilClick reads the key from m_tahsilatlar at the grid's source row, so the model must
    // always hold the same rows as m_tahsilatlar, as tahsilatlariYukle ensures.
    m_grid->setSourceModel(m_model);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pmTahsilat"));
    QAction* sil = m_menu->addAction(QStringLiteral("Kayıt Sil"));
    sil->setObjectName(QStringLiteral("mmKayitSil"));
    connect(sil, &QAction::triggered, this, &TfrmTahsilat::mmKayitSilClick);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request's point is mapped through the grid's viewport to screen coordinates for the
    // popup.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_menu->popup(m_grid->viewport()->mapToGlobal(p)); });

    // Bottom: "Tamam" and the status bar.
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    // Tamam only accepts; the closing decision runs in done, whichever way the dialog closes.
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(tamam);
    auto* durum = new QStatusBar(this);
    durum->setObjectName(QStringLiteral("stbTahsilat"));
    durum->setSizeGripEnabled(false);
    // Each figure is a caption panel followed by a named value panel that tahsilatlariYukle fills;
    // the last, stretching label takes up the rest of the bar.
    panel(durum, QString(), QStringLiteral("Ortalama Vade"), 90);
    m_ortalamaVade = panel(durum, QStringLiteral("pnlOrtalamaVade"), QString(), 90);
    panel(durum, QString(), QStringLiteral("Toplam"), 50);
    m_toplam = panel(durum, QStringLiteral("pnlToplam"), QString(), 100);
    panel(durum, QString(), QStringLiteral("Belge Adedi"), 80);
    m_belgeAdedi = panel(durum, QStringLiteral("pnlBelgeAdedi"), QString(), 50);
    durum->addWidget(new QLabel(durum), 1);

    auto* l = new QVBoxLayout(this);
    l->addLayout(ust);
    l->addWidget(ziyaret);
    l->addWidget(giris);
    l->addWidget(m_grid, 1);
    l->addLayout(alt);
    l->addWidget(durum);
    resize(720, 520);
}

TfrmTahsilat::~TfrmTahsilat() = default;

QDate TfrmTahsilat::gun() const { return bugun ? bugun() : QDate::currentDate(); }

void TfrmTahsilat::FormShow()
{
    // Cleared so that the closing decision can run again for this showing.
    m_kapandi = false;
    m_cariKodu->setText(fCariKod);
    m_cariAdi->setText(fCariIsim);
    // The visit of the listed day; without one, today's (opened from an
    // earlier day, today's visit may already exist: it is the one edited,
    // never a second one); without that either, a new one of today that is
    // stored only by the closing decision.
    if (!ziyaretOku(fdate) && !(fdate != gun() && ziyaretOku(gun()))) {
        // Arrival and departure both start at the current time of day on gun(), and yeni keeps the
        // visit out of the database until closing.
        const QDateTime simdi = QDateTime(gun(), QTime::currentTime());
        m_ziyaret = Ziyaret{};
        m_ziyaret.cariKod = fCariKod;
        m_ziyaret.tarih = gun();
        m_ziyaret.giris = simdi;
        m_ziyaret.cikis = simdi;
        m_ziyaret.yeni = true;
    }
    ziyaretGoster();
    girisSatiriniSifirla();
    // Only this load sets m_listeAcik, which both the delete menu and the closing decision for a
    // new visit require.
    tahsilatlariYukle();
}

bool TfrmTahsilat::ziyaretOku(const QDate& tarih)
{
    // Without a connection or a valid day nothing is read, and the caller treats the visit as
    // absent.
    if (!m_ctx.company || !tarih.isValid()) return false;
    const db::RowSet r =
        db::Query(*m_ctx.company, QStringLiteral("SELECT * FROM TB_ZIYARET where cari_kod=:cari_kod and tarih=:tarih"))
            .bindText(QStringLiteral("cari_kod"), fCariKod)
            .bindDate(QStringLiteral("tarih"), tarih)
            .open();
    if (r.isEmpty()) return false;
    // m_ziyaret is replaced only on a hit, so a miss leaves the previous visit untouched. If
    // several rows match, the first is used.
    m_ziyaret = Ziyaret{};
    m_ziyaret.cariKod = r.text(0, QStringLiteral("cari_kod"));
    m_ziyaret.tarih = tarih;
    m_ziyaret.giris = tarihDegeri(r.value(0, QStringLiteral("giristarih")));
    m_ziyaret.cikis = tarihDegeri(r.value(0, QStringLiteral("cikistarih")));
    m_ziyaret.notlar = r.text(0, QStringLiteral("notlar"));
    return true;
}

void TfrmTahsilat::ziyaretGoster()
{
    // The flag stops the change handlers from marking the visit as edited while these boxes are
    // filled by code.
    m_dolduruluyor = true;
    // A missing arrival shows midnight of the visit day, and a missing departure shows the arrival
    // as displayed.
    m_giris->setDateTime(m_ziyaret.giris.isValid() ? m_ziyaret.giris : QDateTime(m_ziyaret.tarih, QTime(0, 0)));
    m_cikis->setDateTime(m_ziyaret.cikis.isValid() ? m_ziyaret.cikis : m_giris->dateTime());
    m_notlar->setPlainText(m_ziyaret.notlar);
    m_dolduruluyor = false;
    // Clears any mark left from earlier, so only later edits by the user count.
    m_ziyaret.degisti = false;
}

void TfrmTahsilat::ziyaretKaydet()
{
    const QDateTime cikis = m_cikis->dateTime();
    const QString notlar = m_notlar->toPlainText();
    // A new visit is inserted with its in-memory arrival and then flagged as stored, so a later
    // save updates the row instead of inserting again.
    if (m_ziyaret.yeni) {
        db::Query(*m_ctx.company,
                  QStringList{QStringLiteral("INSERT INTO TB_ZIYARET (cari_kod,tarih,giristarih,cikistarih,notlar)"),
                              QStringLiteral("VALUES (:cari_kod,:tarih,:giristarih,:cikistarih,:notlar)")})
            .bindText(QStringLiteral("cari_kod"), m_ziyaret.cariKod)
            .bindDate(QStringLiteral("tarih"), m_ziyaret.tarih)
            .bindDateTime(QStringLiteral("giristarih"), m_ziyaret.giris)
            .bindDateTime(QStringLiteral("cikistarih"), cikis)
            .bindText(QStringLiteral("notlar"), notlar)
            .exec();
        m_ziyaret.yeni = false;
    } else {
        // An existing visit is found by customer and day; only the departure and the notes change.
        db::Query(*m_ctx.company,
                  QStringList{QStringLiteral("UPDATE TB_ZIYARET SET cikistarih=:cikistarih, notlar=:notlar"),
                              QStringLiteral("WHERE cari_kod=:cari_kod AND tarih=:tarih")})
            .bindDateTime(QStringLiteral("cikistarih"), cikis)
            .bindText(QStringLiteral("notlar"), notlar)
            .bindText(QStringLiteral("cari_kod"), m_ziyaret.cariKod)
            .bindDate(QStringLiteral("tarih"), m_ziyaret.tarih)
            .exec();
    }
    m_ziyaret.cikis = cikis;
    m_ziyaret.notlar = notlar;
    m_ziyaret.degisti = false;
}

int TfrmTahsilat::tahsilatAdedi(const QDate& tarih) const
{
    // For the listed day the rows already loaded are counted instead of querying again; for other
    // days the rows are counted in the database.
    if (tarih == fdate) return m_tahsilatlar.rowCount();
    return db::Query(*m_ctx.company, QStringLiteral("SELECT COUNT(*) AS ADET FROM TB_TAHSILATLISTESI "
                                                    "WHERE TL_CARIKOD=:CARIKOD AND TL_TARIH=:TARIH"))
        .bindText(QStringLiteral("CARIKOD"), fCariKod)
        .bindDate(QStringLiteral("TARIH"), tarih)
        .open()
        .toInt(0, QStringLiteral("ADET"));
}

void TfrmTahsilat::girisSatiriniSifirla()
{
    m_sekil->setCurrentIndex(0);
    // The rule runs on a change only; "Nakit" may have been chosen already.
    cmbYapilanTahsilatSekliPropertiesChange();
    // A zero amount marks the row as empty, and btnKaydetClick refuses to save it.
    m_miktar->setValue(0);
    m_not->clear();
    m_sekil->setFocus();
}

void TfrmTahsilat::cmbYapilanTahsilatSekliPropertiesChange()
{
    // Worked: choosing Çek leaves the due date editable at its current value. Choosing Havale sets
    // it to gun() and locks it, so the saved due date equals the collection date.
    if (vadeSecilebilir(m_sekil->currentIndex() < 0 ? QString() : m_sekil->currentText())) {
        m_vade->setEnabled(true);
    } else {
        m_vade->setDate(gun());
        m_vade->setEnabled(false);
    }
}

void TfrmTahsilat::tahsilatlariYukle()
{
    // Without a connection the previous list, figures and m_listeAcik stay as they were.
    if (!m_ctx.company) return;
    m_tahsilatlar =
        db::Query(*m_ctx.company,
                  QStringLiteral("SELECT * FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD=:CARIKOD AND TL_TARIH=:TARIH"))
            .bindText(QStringLiteral("CARIKOD"), fCariKod)
            .bindDate(QStringLiteral("TARIH"), fdate)
            .open();
    m_model->setRowSet(m_tahsilatlar);
    m_listeAcik = true;
    // A day without collections shows none: no count, no total, no date.
    const TahsilatOzeti o = tahsilatOzeti(m_tahsilatlar, gun());
    m_belgeAdedi->setText(QString::number(o.adet));
    m_toplam->setText(grid::generalNumber(o.toplam));
    m_ortalamaVade->setText(o.ortalamaVade ? tarihMetni(*o.ortalamaVade) : QString());
}

void TfrmTahsilat::btnKaydetClick()
{
    // Only an exact zero is refused; any other amount, negative ones included, is saved.
    if (m_miktar->value() == 0) {
        m_miktar->setFocus();
        return;
    }
    if (!m_ctx.company) return;
    // The collection is dated gun(), not fdate. The reload lists fdate, so a collection saved
    // while an earlier day is shown is not among the listed rows.
    db::Query(*m_ctx.company,
              QStringList{QStringLiteral("INSERT INTO TB_TAHSILATLISTESI(TL_CARIKOD,TL_TARIH,TL_TAHSILATSEKLI,TL_VADE,"
                                         "TL_MIKTAR,TL_NOT,TL_KAYDEDEN)"),
                          QStringLiteral("VALUES(:CARIKOD,:TARIH,:TAHSILATSEKLI,:VADE,:MIKTAR,:NOT,:KAYDEDEN)")})
        .bindText(QStringLiteral("CARIKOD"), fCariKod)
        .bindDate(QStringLiteral("TARIH"), gun())
        .bindText(QStringLiteral("TAHSILATSEKLI"), m_sekil->currentText())
        .bindDate(QStringLiteral("VADE"), m_vade->date())
        .bindFloat(QStringLiteral("MIKTAR"), m_miktar->value())
        .bindText(QStringLiteral("NOT"), m_not->text())
        .bindText(QStringLiteral("KAYDEDEN"), m_ctx.user ? m_ctx.user->PlasiyerKodu : QString())
        .exec();
    // Resetting before reloading leaves the entry row ready for the next collection, with the
    // method back at its first item.
    girisSatiriniSifirla();
    tahsilatlariYukle();
}

void TfrmTahsilat::mmKayitSilClick()
{
    // There is nothing to delete before the list is loaded or when the day has no rows.
    if (!m_listeAcik || m_tahsilatlar.isEmpty()) return;
    if (!m_ctx.dialogs.confirm(QStringLiteral("Kayıt silinecek eminmisiniz.."))) return;
    // The focused row; a list that has rows always has one (the first).
    const int satir = std::max(0, m_grid->currentSourceRow());
    // A row is deleted by its TL_INCKEYNO, so the other rows stay as they are; the reload then
    // refreshes the grid and the figures.
    const int anahtar = m_tahsilatlar.toInt(satir, QStringLiteral("TL_INCKEYNO"));
    db::Query(*m_ctx.company, QStringLiteral("delete from tb_tahsilatlistesi where tl_inckeyno=:inckeyno"))
        .bindInt(QStringLiteral("inckeyno"), anahtar)
        .exec();
    tahsilatlariYukle();
}

void TfrmTahsilat::btnYaslandirmaClick()
{
    if (YaslandirmaGoster) YaslandirmaGoster(fCariKod);
}

void TfrmTahsilat::FormCloseQuery()
{
    if (!m_ctx.company) return;
    if (m_ziyaret.yeni) {
        // If the list was never loaded, the new visit is dropped without asking.
        if (!m_listeAcik) return;
        // The new visit is today's: today's collections of the customer
        // decide (the same as the list when the form shows today).
        if (tahsilatAdedi(m_ziyaret.tarih) > 0 ||
            m_ctx.dialogs.confirm(QStringLiteral("Ziyaret kaydı oluşturulsun mu?")))
            ziyaretKaydet();
    } else if (m_ziyaret.degisti) {
        // An existing visit is written only if the user changed the departure or the notes.
        ziyaretKaydet();
    }
}

void TfrmTahsilat::done(int result)
{
    // m_kapandi makes the decision run once, even though both the dialog's own close and
    // tahsilatFormuAc call done; FormShow clears it again.
    if (!m_kapandi) {
        m_kapandi = true;
        FormCloseQuery();
    }
    QDialog::done(result);
}

void tahsilatFormuAc(shell::AppContext& ctx, QWidget* parent, const QString& cariKod, const QString& cariIsim,
                     const QDate& tarih)
{
    // The form lives on the stack, so it is destroyed when this function returns.
    TfrmTahsilat form(ctx, parent);
    form.fCariKod = cariKod;
    form.fCariIsim = cariIsim;
    form.fdate = tarih;
    form.FormShow();
    const int sonuc = ctx.dialogs.exec(form);
    // However the window went away, the closing decision is taken once.
    form.done(sonuc);
}

}  // namespace finance
