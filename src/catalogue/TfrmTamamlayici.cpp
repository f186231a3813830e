/*
 * Maintains complementary product groups and their member stock codes in two in-place edit grids.
 * The edit tables call grupKaydet/grupSil and uyeKaydet/uyeSil to write one row each. After a
 * write, their posted and deleted signals reload from the database through gruplariAc and
 * uyeleriAc, which keep the current row on the written record or at its old position. gruplariAc
 * holds off the current-record-changed reload while it loads, so the members are read once at the
 * end. seciliGrup links the grids: its id filters both member queries, fills new member rows and
 * decides whether members can be inserted. The member name column is computed from m_adlar, which
 * is read together with the members.
 */
#include "catalogue/TfrmTamamlayici.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/grid/EditGrid.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/Rehber.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace catalogue {

namespace {

// Groups come sorted by name, so a new or renamed group can land at any row; this is why
// gruplariAc finds it again by id.
const char* const kGrupSorgusu = "SELECT * FROM tb_tamamlayici_urun ORDER BY aciklama";
const char* const kUyeSorgusu = "SELECT *  FROM tb_tamamlayici_urundetay where tamamlayici_id=:tamamlayici_id";
// An inner join with the stock cards: a member whose code has no card has no row here, and stokAdi
// then returns an empty name.
const char* const kAdSorgusu =
    "SELECT  tamamlayici_id,tb_tamamlayici_urundetay.stok_kodu,Stok_adi  FROM tb_tamamlayici_urundetay,tb_stoksabit "
    "where  tb_tamamlayici_urundetay.stok_kodu=tb_stoksabit.stok_kodu and tamamlayici_id=:tamamlayici_id";
// An existence check: uyeKaydet posts a member only when this returns a row.
const char* const kStokKontrol = "select stok_kodu from tb_stoksabit where stok_kodu=:stok_kodu";

const char* const kGrupEkle = "INSERT INTO tb_tamamlayici_urun (aciklama) VALUES (:aciklama)";
// The database numbers new groups; the newest of that name is the one just added.
const char* const kYeniGrup =
    "SELECT MAX(tamamlayici_id) AS tamamlayici_id FROM tb_tamamlayici_urun WHERE aciklama=:aciklama";
const char* const kGrupDegistir = "UPDATE tb_tamamlayici_urun SET aciklama=:aciklama WHERE tamamlayici_id=:tamamlayici_id";
const char* const kGrupUyeleriniSil = "DELETE FROM tb_tamamlayici_urundetay WHERE tamamlayici_id=:tamamlayici_id";
const char* const kGrupSil = "DELETE FROM tb_tamamlayici_urun WHERE tamamlayici_id=:tamamlayici_id";
const char* const kUyeEkle =
    "INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id,stok_kodu) VALUES (:tamamlayici_id,:stok_kodu)";
const char* const kUyeDegistir = "UPDATE tb_tamamlayici_urundetay SET stok_kodu=:stok_kodu WHERE inckeyno=:inckeyno";
const char* const kUyeSil = "DELETE FROM tb_tamamlayici_urundetay WHERE inckeyno=:inckeyno";

// One confirmation text serves both deletes; a "no" answer makes the delete return false.
const QString kSilinsinMi = QStringLiteral("Kayıt silinecek eminmisiniz....");

// Each row's values are copied and handed over with the row set's own columns; an empty row set
// gives a grid with columns and no records.
void kayitlariYukle(grid::EditGrid& grid, const db::RowSet& rows)
{
    QVector<QVector<QVariant>> values;
    values.reserve(rows.rowCount());
    for (int i = 0; i < rows.rowCount(); ++i)
        values << rows.row(i);
    grid.table().setRecords(rows.columns(), std::move(values));
}

// The record whose field reads as the text (case-insensitively); the last
// of several; -1 when none does.
int kayitBul(const grid::EditTable& table, const QString& field, const QString& text)
{
    // The loop never stops early, which is why the last match wins: matches in records 1 and 4
    // give 4. Because the comparison is on text, an id such as 12 is looked up as "12".
    int found = -1;
    for (int i = 0; i < table.recordCount(); ++i)
        if (table.record(i).text(field).compare(text, Qt::CaseInsensitive) == 0)
            found = i;
    return found;
}

db::Query& grupBagla(db::Query& q, std::optional<int> id)
{
    // Without a group, NULL is bound; in SQL "tamamlayici_id = NULL" matches nothing, so both
    // member queries come back empty.
    if (id)
        q.bindInt(QStringLiteral("tamamlayici_id"), *id);
    else
        q.bindNull(QStringLiteral("tamamlayici_id"), db::ParamType::Int32);
    return q;
}

}  // namespace

TfrmTamamlayici::TfrmTamamlayici(shell::AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmTamamlayici"));
    setWindowTitle(QStringLiteral("Tamamlayıcı Grup Stok Tanımlama"));
    resize(695, 460);

    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(6, 6, 6, 6);
    columns->setSpacing(6);

    // Groups.
    auto* sol = new QVBoxLayout;
    m_gruplar = new grid::EditGrid(this);
    m_gruplar->setObjectName(QStringLiteral("grdTamamlayici"));
    grid::EditColumn ad;
    ad.field = QStringLiteral("aciklama");
    ad.caption = QStringLiteral("Tamamlayıcı Ürün Grubu");
    ad.width = 240;
    ad.ellipsis = true;
    m_gruplar->setColumns({ad});
    m_gruplar->table().setNewItemText(QStringLiteral("Yeni Kayıt Ekleyiniz.."));
    // The name column whole, beside the row indicator and the scroll bar.
    m_gruplar->setMinimumWidth(240 + m_gruplar->verticalHeader()->width() +
                               m_gruplar->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                               2 * m_gruplar->frameWidth() + 2);
    // The group navigator has Append as well; the member navigator below has Insert but no Append.
    m_grupNav = new grid::EditNavigator(*m_gruplar,
                                        grid::EditNavigator::Insert | grid::EditNavigator::Append |
                                            grid::EditNavigator::Delete | grid::EditNavigator::Edit |
                                            grid::EditNavigator::Post | grid::EditNavigator::Cancel,
                                        this);
    m_grupNav->setObjectName(QStringLiteral("navTamamlayici"));
    sol->addWidget(m_gruplar, 1);
    sol->addWidget(m_grupNav);
    columns->addLayout(sol, 0);

    // Members of the current group.
    auto* sag = new QVBoxLayout;
    m_uyeler = new grid::EditGrid(this);
    m_uyeler->setObjectName(QStringLiteral("grdTamamlayiciDetay"));
    grid::EditColumn kod;
    kod.field = QStringLiteral("stok_kodu");
    kod.caption = QStringLiteral("Stok Kodu");
    kod.width = 120;
    kod.ellipsis = true;
    kod.maxLength = 35;
    grid::EditColumn isim;
    isim.field = QStringLiteral("stok_adi");
    isim.caption = QStringLiteral("Stok Adi");
    isim.width = 260;
    // The name is calculated per record, not stored: it reads m_adlar from the last uyeleriAc, so
    // a code typed but not yet posted shows a name only if it is already among the loaded members.
    isim.calculated = [this](const grid::EditRecord& r) -> QVariant {
        return stokAdi(r.text(QStringLiteral("stok_kodu")));
    };
    m_uyeler->setColumns({kod, isim});
    m_uyeler->table().setNewItemText(QStringLiteral("Yeni Kayıt Ekleyiniz..."));
    m_uyeNav = new grid::EditNavigator(*m_uyeler,
                                       grid::EditNavigator::Insert | grid::EditNavigator::Delete |
                                           grid::EditNavigator::Edit | grid::EditNavigator::Post |
                                           grid::EditNavigator::Cancel,
                                       this);
    m_uyeNav->setObjectName(QStringLiteral("navTamamlayiciDetay"));
    sag->addWidget(m_uyeler, 1);
    sag->addWidget(m_uyeNav);
    columns->addLayout(sag, 1);

    grid::EditTable& g = m_gruplar->table();
    g.onPost = [this](const grid::EditRecord& r, bool yeni) { return grupKaydet(r, yeni); };
    g.onDelete = [this](const grid::EditRecord& r) { return grupSil(r); };
    // A member being changed is posted before another group is shown.
    m_gruplar->canLeaveRecord = [this] { return m_uyeler->post(); };
    connect(m_gruplar, &grid::EditGrid::currentRecordChanged, this, [this] {
        // While gruplariAc loads, current-row changes are ignored; it loads the members once
        // itself when it is done.
        if (!m_gruplarYukleniyor)
            uyeleriAc();
    });
    connect(m_gruplar, &grid::EditGrid::ellipsisClicked, this, [this] { grupAra(); });
    // A posted group goes to grupKaydedildi to be found again by id; after a delete the groups are
    // reloaded, and their members with them.
    connect(&g, &grid::EditTable::posted, this, &TfrmTamamlayici::grupKaydedildi);
    connect(&g, &grid::EditTable::deleted, this, [this] { gruplariAc(); });

    grid::EditTable& u = m_uyeler->table();
    u.canInsert = [this] { return uyeEklenebilir(); };
    // A new member row takes the current group's id, which uyeKaydet binds on insert; without a
    // group the id stays unset, but canInsert has already refused that case.
    u.initRecord = [this](grid::EditRecord& r) {
        if (const std::optional<int> id = seciliGrup())
            r.setValue(QStringLiteral("tamamlayici_id"), *id);
    };
    u.onPost = [this](const grid::EditRecord& r, bool yeni) { return uyeKaydet(r, yeni); };
    u.onDelete = [this](const grid::EditRecord& r) { return uyeSil(r); };
    connect(m_uyeler, &grid::EditGrid::ellipsisClicked, this, [this](int kayit) { stokAra(kayit); });
    // After every write the members and their names are read again.
    connect(&u, &grid::EditTable::posted, this,
            [this](const grid::EditRecord& r) { uyeleriAc(r.text(QStringLiteral("stok_kodu"))); });
    connect(&u, &grid::EditTable::deleted, this, [this] { uyeleriAc(); });
}

TfrmTamamlayici::~TfrmTamamlayici() = default;

void TfrmTamamlayici::FormShow()
{
    // gruplariAc ends by calling uyeleriAc, so this one call loads groups, members and names.
    gruplariAc();
}

std::optional<int> TfrmTamamlayici::seciliGrup() const
{
    const grid::EditTable& g = m_gruplar->table();
    const int r = m_gruplar->currentRecord();
    // The row being inserted has no id yet, so it counts as no group; so does a record whose id
    // value is null or missing.
    if (r < 0 || (g.state() == grid::EditState::Insert && r == g.editingRecord()))
        return std::nullopt;
    const QVariant id = g.record(r).value(QStringLiteral("tamamlayici_id"));
    if (id.isNull() || !id.isValid())
        return std::nullopt;
    return id.toInt();
}

QString TfrmTamamlayici::stokAdi(const QString& stokKodu) const
{
    for (int i = 0; i < m_adlar.rowCount(); ++i)
        if (m_adlar.text(i, QStringLiteral("stok_kodu")).compare(stokKodu, Qt::CaseInsensitive) == 0)
            return m_adlar.text(i, QStringLiteral("Stok_adi"));
    return QString();
}

void TfrmTamamlayici::gruplariAc(std::optional<int> konum)
{
    // The old position is taken before the reload; e.g. row 5 with 3 groups reloaded is clamped to
    // row 2.
    const int satir = m_gruplar->currentRecord();
    m_gruplarYukleniyor = true;
    // The scope guard also clears the flag if the load throws; on the normal path it is cleared
    // explicitly before uyeleriAc.
    const auto bitti = qScopeGuard([this] { m_gruplarYukleniyor = false; });
    kayitlariYukle(*m_gruplar, db::Query(*m_ctx.company, QLatin1String(kGrupSorgusu)).open());
    const grid::EditTable& g = m_gruplar->table();
    int hedef = -1;
    if (konum)
        hedef = kayitBul(g, QStringLiteral("tamamlayici_id"), QString::number(*konum));
    // When konum is not given or not found, the old row is clamped into range; an empty table
    // leaves hedef at -1 and sets no current record.
    if (hedef < 0 && g.recordCount() > 0)
        hedef = std::clamp(satir, 0, g.recordCount() - 1);
    if (hedef >= 0)
        m_gruplar->setCurrentRecord(hedef);
    m_gruplarYukleniyor = false;
    // The members load once, for the group that is current after the reload.
    uyeleriAc();
}

void TfrmTamamlayici::uyeleriAc(const QString& konum)
{
    const int satir = m_uyeler->currentRecord();
    const std::optional<int> id = seciliGrup();
    db::Connection& company = *m_ctx.company;
    db::Query uyeler(company, QLatin1String(kUyeSorgusu));
    db::Query adlar(company, QLatin1String(kAdSorgusu));
    // Both queries use the same id, and m_adlar is replaced before the grid is loaded, so the
    // calculated name column reads the new names.
    const db::RowSet uyeSatirlari = grupBagla(uyeler, id).open();
    m_adlar = grupBagla(adlar, id).open();
    kayitlariYukle(*m_uyeler, uyeSatirlari);
    const grid::EditTable& u = m_uyeler->table();
    // An empty konum only keeps the old position.
    int hedef = konum.isEmpty() ? -1 : kayitBul(u, QStringLiteral("stok_kodu"), konum);
    if (hedef < 0 && u.recordCount() > 0)
        hedef = std::clamp(satir, 0, u.recordCount() - 1);
    if (hedef >= 0)
        m_uyeler->setCurrentRecord(hedef);
}

bool TfrmTamamlayici::grupKaydet(const grid::EditRecord& kayit, bool yeni)
{
    const QString ad = kayit.text(QStringLiteral("aciklama"));
    // A blank or whitespace-only name returns false, and nothing is written; a name that is not
    // blank is written untrimmed.
    if (ad.trimmed().isEmpty())
        return false;
    db::Connection& company = *m_ctx.company;
    // yeni chooses between inserting a group, where the database gives the id, and renaming one by
    // its id.
    if (yeni) {
        db::Query(company, QLatin1String(kGrupEkle)).bindText(QStringLiteral("aciklama"), ad).exec();
    } else {
        db::Query(company, QLatin1String(kGrupDegistir))
            .bindText(QStringLiteral("aciklama"), ad)
            .bindInt(QStringLiteral("tamamlayici_id"), kayit.value(QStringLiteral("tamamlayici_id")).toInt())
            .exec();
    }
    return true;
}

void TfrmTamamlayici::grupKaydedildi(const grid::EditRecord& kayit, bool yeni)
{
    // Loaded again so that a new group shows with the id the database gave it.
    std::optional<int> id;
    // A new group is found again as the largest id with its name; when nothing comes back, id
    // stays empty and gruplariAc keeps the old position.
    if (yeni) {
        const db::RowSet yeniGrup = db::Query(*m_ctx.company, QLatin1String(kYeniGrup))
                                        .bindText(QStringLiteral("aciklama"), kayit.text(QStringLiteral("aciklama")))
                                        .open();
        if (!yeniGrup.isEmpty() && !yeniGrup.isNull(0, QStringLiteral("tamamlayici_id")))
            id = yeniGrup.toInt(0, QStringLiteral("tamamlayici_id"));
    } else {
        id = kayit.value(QStringLiteral("tamamlayici_id")).toInt();
    }
    gruplariAc(id);
}

bool TfrmTamamlayici::grupSil(const grid::EditRecord& kayit)
{
    if (!m_ctx.dialogs.confirm(kSilinsinMi))
        return false;
    // Any pending member edit is cancelled before the group's members are deleted under it.
    m_uyeler->cancel();
    const int id = kayit.value(QStringLiteral("tamamlayici_id")).toInt();
    db::Connection& company = *m_ctx.company;
    {
        // Members go first, then the group; commit is reached only after both deletes have run.
        db::Transaction t(company);
        db::Query(company, QLatin1String(kGrupUyeleriniSil)).bindInt(QStringLiteral("tamamlayici_id"), id).exec();
        db::Query(company, QLatin1String(kGrupSil)).bindInt(QStringLiteral("tamamlayici_id"), id).exec();
        t.commit();
    }
    return true;
}

void TfrmTamamlayici::grupAra()
{
    // The look-up answers with a group id as text; an empty answer moves nothing.
    const QString id = shell::TRehber::RehberCreate(m_ctx, shell::TRehberListType::rbTamamlayici, QStringList(),
                                                    false, this);
    if (id.isEmpty())
        return;
    // The id is matched as text against the loaded groups; an id not in the grid moves nothing.
    const int kayit = kayitBul(m_gruplar->table(), QStringLiteral("tamamlayici_id"), id);
    if (kayit >= 0)
        m_gruplar->setCurrentRecord(kayit);
}

bool TfrmTamamlayici::uyeEklenebilir()
{
    // Without a group the message is shown and the insert is refused.
    if (seciliGrup())
        return true;
    m_ctx.dialogs.message(QStringLiteral("Tamamlayıcı Grubunu tanımlamalısınız..."), shell::MessageKind::Attention);
    return false;
}

bool TfrmTamamlayici::uyeKaydet(const grid::EditRecord& kayit, bool yeni)
{
    const QString kod = kayit.text(QStringLiteral("stok_kodu"));
    // An empty code and a code without a stock card both return false with no message.
    if (kod.isEmpty())
        return false;
    db::Connection& company = *m_ctx.company;
    if (db::Query(company, QLatin1String(kStokKontrol)).bindText(QStringLiteral("stok_kodu"), kod).open().isEmpty())
        return false;
    // A new member is inserted with the id from initRecord; an existing member is found by
    // inckeyno, and only its code changes.
    if (yeni) {
        db::Query(company, QLatin1String(kUyeEkle))
            .bindInt(QStringLiteral("tamamlayici_id"), kayit.value(QStringLiteral("tamamlayici_id")).toInt())
            .bindText(QStringLiteral("stok_kodu"), kod)
            .exec();
    } else {
        db::Query(company, QLatin1String(kUyeDegistir))
            .bindText(QStringLiteral("stok_kodu"), kod)
            .bindInt(QStringLiteral("inckeyno"), kayit.value(QStringLiteral("inckeyno")).toInt())
            .exec();
    }
    return true;
}

bool TfrmTamamlayici::uyeSil(const grid::EditRecord& kayit)
{
    if (!m_ctx.dialogs.confirm(kSilinsinMi))
        return false;
    // The member is deleted by inckeyno; the deleted signal then reloads the members.
    db::Query(*m_ctx.company, QLatin1String(kUyeSil))
        .bindInt(QStringLiteral("inckeyno"), kayit.value(QStringLiteral("inckeyno")).toInt())
        .exec();
    return true;
}

void TfrmTamamlayici::stokAra(int kayit)
{
    grid::EditTable& u = m_uyeler->table();
    // In browse state the clicked record is first put into edit; if that is refused, no look-up
    // opens.
    if (u.state() == grid::EditState::Browse && !u.editRecord(kayit))
        return;
    const QString kod =
        shell::TRehber::RehberCreate(m_ctx, shell::TRehberListType::rbStok, QStringList(), false, this);
    if (!kod.isEmpty())
        u.setValue(u.editingRecord() >= 0 ? u.editingRecord() : kayit, QStringLiteral("stok_kodu"), kod);
}

}  // namespace catalogue
