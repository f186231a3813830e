/*
 * Keeps a flat hash of setting keys to values between load and save, so the settings store is read
 * and written only at those two points. Grids and check boxes register through trackGrid and
 * trackSwitch, and registering applies the stored values at once. save first captures every
 * registered control into the hash and then writes the whole hash, including keys of controls not
 * registered in this run. Keys join the object name, a column part and Genislik, Gorunur or Secili
 * with '/'.
 */
#include "shell/LayoutStore.h"

#include "platform/db/RowSetModel.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QHeaderView>
#include <QTableView>
#include <QWidget>

#include <algorithm>

namespace shell {

namespace {

const QString kWidth = QStringLiteral("Genislik");
const QString kVisible = QStringLiteral("Gorunur");
const QString kChecked = QStringLiteral("Secili");

// Turns a field name or caption into one key segment: "Net/Brüt" becomes "Net_Brüt". Trimming
// comes last, so a caption of only spaces gives an empty segment.
QString keyPart(QString text)
{
    // '/' and '\' separate groups in QSettings.
    text.replace(QLatin1Char('/'), QLatin1Char('_'));
    text.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return text.trimmed();
}

}  // namespace

TLayoutStore::TLayoutStore(std::unique_ptr<QSettings> settings, QObject* parent)
    : QObject(parent)
    , m_settings(std::move(settings))
{
}

std::unique_ptr<QSettings> TLayoutStore::userSettings(const QString& brand)
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Bayi"), brand);
}

const QStringList& TLayoutStore::deskSwitchNames()
{
    static const QStringList names{QStringLiteral("chkSes"), QStringLiteral("chkMesaj"), QStringLiteral("chkKilit")};
    return names;
}

void TLayoutStore::load()
{
    // Clearing first makes a second load replace the earlier values rather than merge with them;
    // allKeys gives full paths such as "grid/col/Genislik".
    m_values.clear();
    for (const QString& key : m_settings->allKeys())
        m_values.insert(key, m_settings->value(key));
}

void TLayoutStore::save()
{
    // Capturing before writing puts the controls' current state into the hash; grids and boxes
    // already destroyed are skipped by the null checks in the capture methods.
    for (const Grid& g : m_grids)
        captureGrid(g);
    for (const QPointer<QCheckBox>& box : m_switches)
        captureSwitch(box);
    // Every key in the hash is written, so values loaded for controls absent in this run go back
    // unchanged.
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        m_settings->setValue(it.key(), it.value());
    m_settings->sync();
}

void TLayoutStore::restoreSwitches(QWidget& root)
{
    for (const QString& name : deskSwitchNames()) {
        if (auto* box = root.findChild<QCheckBox*>(name))
            trackSwitch(box);
    }
}

void TLayoutStore::trackSwitch(QCheckBox* box)
{
    if (!box)
        return;
    // An invalid QVariant means nothing was stored, and the box keeps the state it was built with.
    const QVariant stored = m_values.value(box->objectName() + QLatin1Char('/') + kChecked);
    if (stored.isValid())
        box->setChecked(stored.toBool());
    m_switches.emplace_back(box);
}

void TLayoutStore::captureSwitch(QCheckBox* box)
{
    if (box)
        m_values.insert(box->objectName() + QLatin1Char('/') + kChecked, box->isChecked());
}

QString TLayoutStore::columnKey(const QTableView& view, int section)
{
    // The field name where the model knows it (captions change with settings),
    // the caption otherwise.
    QString caption;
    if (const QAbstractItemModel* model = view.model()) {
        // FieldNameRole is asked first; a model that does not answer it returns an invalid
        // QVariant, whose string is empty, and the display caption is used instead.
        caption = keyPart(model->headerData(section, Qt::Horizontal, db::RowSetModel::FieldNameRole).toString());
        if (caption.isEmpty())
            caption = keyPart(model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    // A column with neither a name nor a caption is keyed by its index, for example "grdStok/3".
    if (caption.isEmpty())
        caption = QString::number(section);
    return view.objectName() + QLatin1Char('/') + caption;
}

void TLayoutStore::trackGrid(QTableView* grid, bool withVisibility)
{
    if (!grid)
        return;
    // Registering the same view again updates its entry instead of adding a second one, so the
    // header signal is connected only once per view.
    auto known = std::find_if(m_grids.begin(), m_grids.end(), [grid](const Grid& g) { return g.view == grid; });
    if (known == m_grids.end()) {
        m_grids.push_back({grid, withVisibility, nullptr});
        known = m_grids.end() - 1;
        // The lambdas capture a copy of the entry rather than a reference into m_grids, which
        // push_back may reallocate.
        const Grid g = *known;
        // When columns are added, only the new sections get their stored values: going from 5 to 8
        // columns applies sections 5, 6 and 7.
        connect(grid->horizontalHeader(), &QHeaderView::sectionCountChanged, this,
                [this, g](int oldCount, int) { applyGrid(g, oldCount); });
    }
    known->withVisibility = withVisibility;
    const Grid g = *known;

    // A reset model gives the header default sizes: take the widths the user
    // had just before, and give them back afterwards.
    QAbstractItemModel* model = grid->model();
    // The reset signals are connected once per model, so registering again with the same model
    // adds no second pair.
    if (model && known->model != model) {
        known->model = model;
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this, g] { captureGrid(g); });
        connect(model, &QAbstractItemModel::modelReset, this, [this, g] { applyGrid(g); });
    }
    applyGrid(g);
}

void TLayoutStore::applyGrid(const Grid& g, int fromSection)
{
    if (!g.view || !g.view->model())
        return;
    QHeaderView* header = g.view->horizontalHeader();
    // A negative fromSection is treated as zero.
    for (int section = std::max(fromSection, 0); section < header->count(); ++section) {
        const QString key = columnKey(*g.view, section);
        if (g.withVisibility) {
            const QVariant visible = m_values.value(key + QLatin1Char('/') + kVisible);
            if (visible.isValid())
                header->setSectionHidden(section, !visible.toBool());
        }
        // A missing or non-numeric width reads as 0 and is skipped, leaving the header's own size.
        const int width = m_values.value(key + QLatin1Char('/') + kWidth).toInt();
        if (width > 0) {
            // The section is hidden before and after this block; only its width changes.
            if (header->isSectionHidden(section)) {
                // Shown again later at the stored width.
                header->setSectionHidden(section, false);
                header->resizeSection(section, width);
                header->setSectionHidden(section, true);
            } else {
                header->resizeSection(section, width);
            }
        }
    }
}

void TLayoutStore::captureGrid(const Grid& g)
{
    if (!g.view || !g.view->model())
        return;
    QHeaderView* header = g.view->horizontalHeader();
    // Keys come from columnKey exactly as applyGrid builds them, so a captured value lands where
    // it will be applied again.
    for (int section = 0; section < header->count(); ++section) {
        const QString key = columnKey(*g.view, section);
        const bool hidden = header->isSectionHidden(section);
        int width = 0;
        if (hidden) {
            // A hidden column reports no width; it has one for when it shows again.
            header->setSectionHidden(section, false);
            width = header->sectionSize(section);
            header->setSectionHidden(section, true);
        } else {
            width = header->sectionSize(section);
        }
        // A zero width is not stored, so it never overwrites a stored width. Visibility is stored
        // as shown (true) or hidden (false).
        if (width > 0)
            m_values.insert(key + QLatin1Char('/') + kWidth, width);
        if (g.withVisibility)
            m_values.insert(key + QLatin1Char('/') + kVisible, !hidden);
    }
}

}  // namespace shell
