/*
 * Implements the tb_robot word-correction editor on top of TBaseForm's record editing through
 * qryKayit, kayitAc, guncelKayit and the before/after hooks. The grid lists every tb_robot row
 * through m_model. The two line edits are not bound to data, so the code copies between them and
 * the current record. Leaving Doğru Kelime looks up a record or starts one, typing in Yanlış
 * Kelimeler writes y_kelime, and kayittanGoster writes y_kelime back to the box on state changes
 * and resets. Before a post both words are folded by robotKelimesi, and after a post or a delete
 * the form reloads the list.
 */
#include "content/TfrmRobot.h"

#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QValidator>
#include <QVBoxLayout>

namespace content {

namespace {

// The columns copied into each edited record, in this order, for kayitAc. inckeyno is among them
// because updates and deletes find rows by it.
const QStringList kAlanlar = {QStringLiteral("inckeyno"), QStringLiteral("d_kelime"), QStringLiteral("y_kelime")};

// Capitals as they are typed (Turkish rules: i → İ).
class BuyukHarf : public QValidator {
public:
    using QValidator::QValidator;
    // Uppercases the whole text in place and always accepts, so every keystroke shows in capitals.
    // The Turkish locale maps i to İ and ı to I.
    State validate(QString& input, int&) const override
    {
        static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
        input = tr.toUpper(input);
        return Acceptable;
    }
};

}  // namespace

// Folds letter by letter after trimming. Dotted and dotless i and ý/Ý give I, ğ/ð give G, ş/þ give
// S, ç C, ö O, ü U, and any other character gives its own QChar::toUpper. Example: "  şaft " →
// "şaft" → "SAFT".
QString robotKelimesi(const QString& kelime)
{
    QString sonuc;
    const QString t = kelime.trimmed();
    // Each input character yields exactly one output character.
    sonuc.reserve(t.size());
    for (const QChar c : t) {
        switch (c.unicode()) {
        case u'ı': case u'i': case u'İ': case u'ý': case u'Ý': sonuc += u'I'; break;
        case u'ğ': case u'Ğ': case u'ð': case u'Ð': sonuc += u'G'; break;
        case u'ş': case u'Ş': case u'þ': case u'Þ': sonuc += u'S'; break;
        case u'ç': case u'Ç': sonuc += u'C'; break;
        case u'ö': case u'Ö': sonuc += u'O'; break;
        case u'ü': case u'Ü': sonuc += u'U'; break;
        default: sonuc += c.toUpper(); break;
        }
    }
    return sonuc;
}

TfrmRobot::TfrmRobot(shell::AppContext& ctx, QWidget* parent)
    : TBaseForm(ctx, parent)
{
    setObjectName(QStringLiteral("frmRobot"));
    setWindowTitle(QStringLiteral("Robot Kelime Kayıtları"));
    // The main window's colour.
    if (parent) {
        QPalette p = palette();
        p.setColor(QPalette::Window, parent->window()->palette().color(QPalette::Window));
        setPalette(p);
    }

    auto* dikey = new QVBoxLayout(icerik());
    auto* kutular = new QGridLayout;
    auto* dogruEtiket = new QLabel(QStringLiteral("Doğru Kelime"), icerik());
    m_dogru = new QLineEdit(icerik());
    m_dogru->setObjectName(QStringLiteral("edtDogru"));
    m_dogru->setValidator(new BuyukHarf(m_dogru));
    m_dogru->setMaximumWidth(300);
    dogruEtiket->setBuddy(m_dogru);
    auto* yanlisEtiket = new QLabel(QStringLiteral("Yanlış Kelimeler"), icerik());
    m_yanlis = new QLineEdit(icerik());
    m_yanlis->setObjectName(QStringLiteral("edtYanlis"));
    m_yanlis->setValidator(new BuyukHarf(m_yanlis));
    yanlisEtiket->setBuddy(m_yanlis);
    kutular->addWidget(dogruEtiket, 0, 0);
    kutular->addWidget(m_dogru, 0, 1);
    kutular->addWidget(yanlisEtiket, 1, 0);
    kutular->addWidget(m_yanlis, 1, 1);
    kutular->setColumnStretch(1, 1);
    dikey->addLayout(kutular);

    m_model = new db::RowSetModel(this);
    m_liste = new grid::DataGrid(icerik());
    m_liste->setObjectName(QStringLiteral("grdStok"));
    m_liste->setColumns({grid::textColumn("inckeyno", QStringLiteral("Sıra No"), 40),
                         grid::textColumn("d_kelime", QStringLiteral("Doğru Kelime"), 150),
                         grid::textColumn("y_kelime", QStringLiteral("Yanlış Kelimeler"), 500)});
    m_liste->setSourceModel(m_model);
    dikey->addWidget(m_liste, 1);

    // The filter on m_dogru is what runs edtDogruExit when the box loses focus.
    m_dogru->installEventFilter(this);
    // textEdited fires only for the user's edits, not for setText, so kayittanGoster filling the
    // box does not write back into the record.
    connect(m_yanlis, &QLineEdit::textEdited, this, &TfrmRobot::yanlisYaz);
    // Each state change or model reset refreshes Yanlış Kelimeler from the current record.
    connect(qryKayit, &grid::EditTable::stateChanged, this, &TfrmRobot::kayittanGoster);
    connect(qryKayit, &QAbstractItemModel::modelReset, this, &TfrmRobot::kayittanGoster);
    connect(m_liste, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // The view row is mapped to the source row, so the right record loads even when the grid's
        // rows are reordered.
        grdStokDBTableView1DblClick(m_liste->gridModel().sourceRow(index.row()));
    });
}

void TfrmRobot::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    // FormShow runs only on the first show; later shows keep whatever state the form is in.
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

bool TfrmRobot::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dogru && event->type() == QEvent::FocusOut)
        edtDogruExit();
    return TBaseForm::eventFilter(watched, event);
}

void TfrmRobot::FormShow()
{
    // First the list, then kayitYukle(0) opens a set with no current record (0 meaning none), then
    // btnEkleClick asks for a new record.
    listeYukle();
    kayitYukle(0);
    btnEkleClick();
    m_dogru->setFocus();
}

void TfrmRobot::listeYukle()
{
    m_model->setRowSet(db::Query(*m_ctx.company, QStringLiteral("select * from tb_robot order by d_kelime")).open());
}

void TfrmRobot::kayitYukle(int inckeyno)
{
    kayitYukle(db::Query(*m_ctx.company, QStringLiteral("select * from tb_robot where inckeyno=:inckeyno"))
                   .bindInt(QStringLiteral("inckeyno"), inckeyno)
                   .open());
}

void TfrmRobot::kayitYukle(const db::RowSet& satirlar)
{
    // Each row of the set becomes one record holding the kAlanlar values.
    QVector<QVector<QVariant>> kayitlar;
    for (int r = 0; r < satirlar.rowCount(); ++r) {
        QVector<QVariant> kayit;
        for (const QString& alan : kAlanlar)
            kayit << satirlar.value(r, alan);
        kayitlar << kayit;
    }
    kayitAc(kAlanlar, kayitlar);
}

void TfrmRobot::edtDogruExit()
{
    // Does nothing until a record set is open, or when the box is blank.
    if (!kayitAcik())
        return;
    const QString yazilan = m_dogru->text().trimmed();
    if (yazilan.isEmpty())
        return;
    // Words are stored folded: "şaft" is the stored "SAFT".
    const db::RowSet bulunan = db::Query(*m_ctx.company, QStringLiteral("select * from tb_robot where d_kelime=:d_kelime"))
                                   .bindText(QStringLiteral("d_kelime"), robotKelimesi(yazilan))
                                   .open();
    // For an existing word, the stored d_kelime replaces the typed text, so a typed "şaft" shows
    // as "SAFT".
    if (!bulunan.isEmpty()) {
        const int guncel = guncelKayit();
        // The same record only when one is current, it is not a new unsaved one, and its inckeyno
        // equals the found row's. Reloading it would drop its edits.
        const bool zatenGuncel = guncel >= 0 && qryKayit->state() != grid::EditState::Insert &&
                                 qryKayit->record(guncel).value(QStringLiteral("inckeyno")).toInt() ==
                                     bulunan.toInt(0, QStringLiteral("inckeyno"));
        // The record being shown keeps its pending changes.
        if (!zatenGuncel)
            kayitYukle(bulunan);
        m_dogru->setText(bulunan.text(0, QStringLiteral("d_kelime")));
        return;
    }
    // For a new word, a record is started unless one is already being inserted. If qryKayit still
    // is not in Insert afterwards, nothing more happens.
    if (qryKayit->state() != grid::EditState::Insert) {
        btnEkleClick();
        if (qryKayit->state() != grid::EditState::Insert)
            return;
        // The box is set back to the trimmed typed text once the new record exists.
        m_dogru->setText(yazilan);
    }
    // Stored as typed here; qryKayitBeforePost folds it before saving.
    qryKayit->setValue(guncelKayit(), QStringLiteral("d_kelime"), yazilan);
}

void TfrmRobot::grdStokDBTableView1DblClick(int satir)
{
    const db::RowSet& liste = m_model->rowSet();
    // Rows outside the list are ignored.
    if (satir < 0 || satir >= liste.rowCount())
        return;
    kayitYukle(liste.toInt(satir, QStringLiteral("inckeyno")));
    const int guncel = guncelKayit();
    // The box shows the loaded record's correct word, or is emptied when no record became current.
    m_dogru->setText(guncel >= 0 ? qryKayit->record(guncel).text(QStringLiteral("d_kelime")) : QString());
}

void TfrmRobot::yanlisYaz(const QString& metin)
{
    if (!kayitAcik())
        return;
    // Typing into the bound box of an empty data set starts a record.
    if (guncelKayit() < 0)
        btnEkleClick();
    const int guncel = guncelKayit();
    // Without a current record, even after trying to start one, the typed text is kept only in the
    // box.
    if (guncel >= 0)
        qryKayit->setValue(guncel, QStringLiteral("y_kelime"), metin);
}

void TfrmRobot::kayittanGoster()
{
    const int guncel = guncelKayit();
    const QString yanlis = guncel >= 0 ? qryKayit->record(guncel).text(QStringLiteral("y_kelime")) : QString();
    // Compared first, so an unchanged value does not reset the cursor while the user types.
    if (m_yanlis->text() != yanlis)
        m_yanlis->setText(yanlis);
}

bool TfrmRobot::qryKayitBeforePost()
{
    const int guncel = guncelKayit();
    // Refuses the post when there is no current record.
    if (guncel < 0)
        return false;
    const grid::EditRecord kayit = qryKayit->record(guncel);
    // A stored record keeps its own correct word: the box only chooses
    // which record is shown, it never renames one.
    QString dogru = m_dogru->text();
    if (qryKayit->state() == grid::EditState::Edit && !kayit.text(QStringLiteral("d_kelime")).trimmed().isEmpty())
        dogru = kayit.text(QStringLiteral("d_kelime"));
    const QString yanlis = kayit.text(QStringLiteral("y_kelime"));
    // Both boxes and the record's y_kelime must be non-blank. The box is checked even where
    // d_kelime comes from the record.
    if (m_dogru->text().trimmed().isEmpty() || m_yanlis->text().trimmed().isEmpty() || yanlis.trimmed().isEmpty())
        return false;
    // Both words are saved folded; for example, Doğru "ŞİŞ" is stored as "SIS".
    qryKayit->setValue(guncel, QStringLiteral("d_kelime"), robotKelimesi(dogru));
    qryKayit->setValue(guncel, QStringLiteral("y_kelime"), robotKelimesi(yanlis));
    return true;
}

// An insert leaves inckeyno to the database. An update finds the row by the record's inckeyno and
// rewrites both words.
void TfrmRobot::kayitYaz(const grid::EditRecord& kayit, bool eklendi)
{
    if (eklendi) {
        db::Query(*m_ctx.company, QStringLiteral("insert into tb_robot (d_kelime,y_kelime) values (:d_kelime,:y_kelime)"))
            .bindText(QStringLiteral("d_kelime"), kayit.text(QStringLiteral("d_kelime")))
            .bindText(QStringLiteral("y_kelime"), kayit.text(QStringLiteral("y_kelime")))
            .exec();
        return;
    }
    db::Query(*m_ctx.company,
              QStringLiteral("update tb_robot set d_kelime=:d_kelime, y_kelime=:y_kelime where inckeyno=:inckeyno"))
        .bindText(QStringLiteral("d_kelime"), kayit.text(QStringLiteral("d_kelime")))
        .bindText(QStringLiteral("y_kelime"), kayit.text(QStringLiteral("y_kelime")))
        .bindInt(QStringLiteral("inckeyno"), kayit.value(QStringLiteral("inckeyno")).toInt())
        .exec();
}

void TfrmRobot::kayitSil(const grid::EditRecord& kayit)
{
    // Removes the row by its identity.
    db::Query(*m_ctx.company, QStringLiteral("delete from tb_robot where inckeyno=:inckeyno"))
        .bindInt(QStringLiteral("inckeyno"), kayit.value(QStringLiteral("inckeyno")).toInt())
        .exec();
}

// Reloads like FormShow but starts no new record. The box is focused and cleared, the list is
// refreshed, and kayitYukle(0) leaves no record current.
void TfrmRobot::yenidenBasla()
{
    m_dogru->setFocus();
    m_dogru->clear();
    listeYukle();
    kayitYukle(0);
}

void TfrmRobot::qryKayitAfterPost()
{
    yenidenBasla();
}

void TfrmRobot::qryKayitAfterDelete()
{
    yenidenBasla();
}

bool TfrmRobot::qryKayitBeforeDelete()
{
    // The delete goes ahead only if the user confirms kKayitSilSorusu.
    return m_ctx.dialogs.confirm(kKayitSilSorusu);
}

void TfrmRobot::qryKayitAfterCancel()
{
    m_dogru->setFocus();
    const int guncel = guncelKayit();
    // Cancelling puts the current record's stored word back into the box, or empties the box when
    // no record is current.
    m_dogru->setText(guncel >= 0 ? qryKayit->record(guncel).text(QStringLiteral("d_kelime")) : QString());
}

}  // namespace content
